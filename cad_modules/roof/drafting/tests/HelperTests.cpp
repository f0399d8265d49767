// The module's small helpers on the host in-process.
#include <gtest/gtest.h>

#include <cmath>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "roof/drafting/roof_helpers.h"
#include "roof/drafting/roof_shell.h"

using namespace zeltroof;

TEST(RoofHelpers, TruncationAndSnapSteps) {
  EXPECT_EQ(real_to_int(2.9), 2);
  EXPECT_EQ(real_to_int(-2.9), -2);
  EXPECT_EQ(real_to_int(-0.5), 0);
  EXPECT_EQ(real_to_int(3.0), 3);
  const double degree = std::acos(-1.0) / 180.0;
  EXPECT_NEAR(next_snap_angle(0.0), 30 * degree, 1e-12);
  EXPECT_NEAR(next_snap_angle(30 * degree), 60 * degree, 1e-12);
  EXPECT_EQ(next_snap_angle(60 * degree), 0.0);
  EXPECT_EQ(next_snap_angle(45 * degree), 0.0);
}

class RoofHostHelpers : public HostSession {};

TEST_F(RoofHostHelpers, FormattedRealsAndIntegerSettings) {
  std::string text = "a much longer text than the number";
  assign_formatted_real(1234.0, 2, 0, text);
  EXPECT_EQ(text, "1234");
  assign_formatted_real(2.5, 2, 2, text);
  EXPECT_EQ(text, "2.50");
  int value = 42;
  EXPECT_EQ(read_setting_integer("Zeltroof", "border rows", value), 0);
  EXPECT_EQ(value, 42);
  write_setting("Zeltroof", "border rows", "3");
  EXPECT_EQ(read_setting_integer("Zeltroof", "border rows", value), 1);
  EXPECT_EQ(value, 3);
  // A kept text that is no number is told and not used, never read as its leading digits or 0.
  for (const char* damaged : {"3 rows", "3O", "x", "2,5"}) {
    h().transcript.clear();
    write_setting("Zeltroof", "border rows", damaged);
    EXPECT_EQ(read_setting_integer("Zeltroof", "border rows", value), 0) << damaged;
    EXPECT_EQ(value, 3) << damaged;
    EXPECT_NE(h().transcript.text().find("The registry's setting \"border rows\" of \"Zeltroof\" (\"" +
                                         std::string(damaged) + "\") is no number: it is not used"),
              std::string::npos)
        << h().transcript.text();
  }
}

TEST_F(RoofHostHelpers, PropertiesThroughTheListAndTheChangeCommand) {
  sds_point a{0, 0, 0}, b{1200, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0), RTNORM);
  sds_name line;
  ASSERT_EQ(sds_entlast(line), RTNORM);
  EXPECT_EQ(apply_entity_properties(line, "roof", "DASHED", 3), RTNORM);
  sds_resbuf* list = sds_entget(line);
  std::string layer;
  int colour = -1;
  bool linetype = false;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 8) layer = rb->resval.rstring;
    if (rb->restype == 62) colour = rb->resval.rint;
    if (rb->restype == 6) linetype = true;
  }
  sds_relrb(list);
  EXPECT_EQ(layer, "roof");
  EXPECT_EQ(colour, 3);    // by the "change" command: the line had no colour of its own
  EXPECT_FALSE(linetype);  // by layer it stays
  sds_name ss;
  ASSERT_EQ(sds_ssadd(nullptr, nullptr, ss), RTNORM);
  add_last_entity_to_selection_unchecked(ss);
  long n = 0;
  sds_sslength(ss, &n);
  EXPECT_EQ(n, 1);
  sds_ssfree(ss);
}

TEST_F(RoofHostHelpers, TheTemporaryFolderSymbolEndsInABackslash) {
  setenv("TEMP", "/tmp/roof user", 1);
  vd_tempdir();
  sds_resbuf* value = nullptr;
  ASSERT_EQ(sds_getsym("dir", &value), RTNORM);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value->resval.rstring, "/tmp/roof user\\");
  sds_relrb(value);
}
