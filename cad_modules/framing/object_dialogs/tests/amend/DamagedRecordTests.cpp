// A picked object whose record lacks its "EOL" (or whose outline cannot be re-made) is left as it
// was, with an alert, while the other picked objects are amended.
#include <gtest/gtest.h>

#include "AmendTestSupport.h"
#include "framing/object_dialogs/zf_list_beam.h"
#include "framing/object_dialogs/zf_list_post.h"
#include "framing/object_dialogs/zf_list_snx.h"
#include "framing/object_dialogs/zf_list_stud.h"

using gui::TFormDriver;

namespace {

class DamagedRecord : public AmendSession {
 protected:
  ent trace(double y, const char* app, const std::string& record) {
    sds_point c[4] = {{0, y, 0}, {0, y + 75, 0}, {3000, y, 0}, {3000, y + 75, 0}};
    return make(sds_buildlist(RTDXF0, "TRACE", 8, "beam", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0), {{app, record}});
  }
};

TEST_F(DamagedRecord, IsLeftAloneWithAnAlert) {
  const std::string beam =
      "\"LB 150\" P-0 150 75 0 \"Lipped Cee\" \"Old note\" S1 TestSystem 5.63 2400 3 0 0 B 0 X X X";
  const std::string post = "90 3000 90 S P90 NA 6.704 0 3000 0 X X X MC 0 X";
  const struct {
    const char* what;
    const char* app;
    std::string good, damaged;
    std::function<void(const long*)> run;
    std::function<void(TFormDriver&)> user;
    const char* alert;
  } cases[] = {
      {"beam", "panel beam", beam + " EOL", beam, [](const long* ss) { zf_list_beam::run(ss); },
       [](TFormDriver& u) { u.Type("1014", "New").Click(1); }, "Error in Data Detected...\nNo Change Made..."},
      {"post", "panel post", post + " EOL", post, [](const long* ss) { zf_list_post::run(ss); },
       [](TFormDriver& u) { u.Type("1006", "2700").Click(1); }, "no EOL at field 16"},
      {"noggin", "panel snx", "SNX \"N\" CN1 A 600 \"2100\" EOL", "SNX \"N\" CN1 A 600 \"2100\" X",
       [](const long* ss) { zf_list_snx::run(ss); }, [](TFormDriver& u) { u.Type("1003", "650").Click(1); },
       "no EOL at field 6"},
  };
  for (const auto& c : cases) {
    const ent good = trace(0, c.app, c.good), damaged = trace(1000, c.app, c.damaged);
    script("A\n");
    driver_.OnModal(std::string("zf_list_") + (c.app == std::string("panel snx") ? "snx" : c.what), c.user);
    c.run(pick({damaged, good}));
    EXPECT_EQ(damaged.record(c.app), c.damaged) << c.what;
    EXPECT_NE(good.record(c.app), c.good) << c.what;
    EXPECT_NE(said().find(c.alert), std::string::npos) << c.what << "\n" << said();
  }
  EXPECT_EQ(driver_.Report(), "");
}

// A stud outline of four vertices cannot be re-made: it keeps its outline and record.
TEST_F(DamagedRecord, AStudOfFourVerticesIsNotReMade) {
  sds_point v[4] = {{41, 0, 0}, {0, 0, 0}, {0, 90, 0}, {41, 90, 0}};
  const ent s = make(
      sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "panel_stud", 90, 4, 10, v[0], 10, v[1], 10, v[2], 10, v[3], 70, 0, 0),
      {{"panel stud", "STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X C X"}});
  driver_.OnModal("zf_list_stud", [](TFormDriver& u) { u.Check("1017", true).Click(1); });
  zf_list_stud::run(pick({s}));
  EXPECT_EQ(saved("LWPOLYLINE"),
            "LWPOLYLINE panel_stud 256 (41.000,0.000)(0.000,0.000)(0.000,90.000)(41.000,90.000) | panel "
            "stud=STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X C X\n");
  EXPECT_NE(said().find("fewer than five vertices"), std::string::npos) << said();
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
