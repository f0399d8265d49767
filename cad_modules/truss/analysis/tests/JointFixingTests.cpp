// The fixings of analysed joints in-process: the count a joint's load needs, written back into
// its fixing record, and the "F" texts of the joints that need more than the job minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/analysis/joint_listing.h"

namespace {

// A fixing circle at the point with its records (empty texts left out); its handle.
std::string fixing(double x, double y, const std::string& capacity, const std::string& minimum = "") {
  sds_point at = {x, y, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "CIRCLE", 8, "0", 10, at, 40, 6.0, 0);
  EXPECT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name made;
  sds_entlast(made);
  if (!capacity.empty()) set_xdata_text(made, "zt_capacity", capacity);
  if (!minimum.empty()) set_xdata_text(made, "zt_min", minimum);
  sds_resbuf* data = sds_entget(made);
  std::string handle;
  for (sds_resbuf* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 5) handle = rb->resval.rstring;
  sds_relrb(data);
  return handle;
}

std::string record_of(const std::string& handle, const char* app) {
  sds_name ent;
  std::string out;
  if (sds_handent(handle.c_str(), ent) == RTNORM) get_xdata_text(ent, out, 1000, app);
  return out;
}

class JointFixings : public HostSession {};

}  // namespace

// n = ceil((load / 1000 - first) / next) + 1, raised to the joint's minimum (at least 1); with no
// next capacity the count stays finite at that minimum.
TEST_F(JointFixings, CountsFromTheLoad) {
  struct {
    double load;
    const char* capacity;
    const char* minimum;
    const char* record;
  } cases[] = {
      {70000, "50.000 5.000 1", "", "50.000 5.000 5"},  // ceil(20 / 5) + 1
      {40000, "50.000 5.000 1", "", "50.000 5.000 1"},  // -1 raised to 1
      {40000, "50.000 5.000 1", "3", "50.000 5.000 3"},
      {71000, "50.000 5.000 1", "0", "50.000 5.000 6"},  // ceil(21 / 5) + 1
      {90000, "50.000 0.000 1", "2", "50.000 0.000 2"},
  };
  zt_list_joint listing;
  for (const auto& c : cases) {
    const std::string handle = fixing(0, 0, c.capacity, c.minimum);
    listing.update_joint_fixings(c.load, handle);
    EXPECT_EQ(record_of(handle, "zt_capacity"), c.record) << c.load << " " << c.capacity;
    EXPECT_EQ(record_of(handle, "zt_jload"), std::to_string(static_cast<int>(c.load)));
  }
  // A circle without a fixing record, or no entity of the handle: nothing is written.
  const std::string bare = fixing(0, 0, "");
  listing.update_joint_fixings(70000, bare);
  EXPECT_EQ(record_of(bare, "zt_jload"), "");
  listing.update_joint_fixings(70000, "FFFFF");
}

// The job minimum 3 (a zt_min_screw text in the window): the joint needing 5 gets "F5" one text
// height (0.65 x DIMTXT 50) below the bottom chord's edge it sits over, along the chord; the joint
// needing 3 gets nothing; a joint straight above the chord's end gets a level text placed without
// the free-place search. The selection is freed.
TEST_F(JointFixings, TextsOfJointsAboveTheJobMinimum) {
  set_sysvar_real("dimtxt", 50);
  sds_point c10 = {0, 950, 0}, c11 = {0, 1040, 0}, c12 = {3000, 950, 0}, c13 = {3000, 1040, 0};
  sds_resbuf* chord = sds_buildlist(RTDXF0, "TRACE", 8, "Chord", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  ASSERT_EQ(sds_entmake(chord), RTNORM);
  sds_relrb(chord);
  sds_name made;
  sds_entlast(made);
  set_xdata_text(made, "bottom_chord", "1");
  sds_point at = {5000, 5000, 0};
  sds_resbuf* minimum = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "min", 0);
  ASSERT_EQ(sds_entmake(minimum), RTNORM);
  sds_relrb(minimum);
  sds_entlast(made);
  set_xdata_text(made, "zt_min_screw", "3");

  fixing(1000, 1000, "50.000 5.000 5");
  fixing(2000, 1000, "50.000 5.000 3");
  fixing(3000, 1000, "50.000 5.000 4");
  zf_update_joint_text updater;
  updater.window[0][0] = -100, updater.window[0][1] = -100;
  updater.window[1][0] = 6000, updater.window[1][1] = 6000;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "CIRCLE", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, updater.selection), RTNORM);
  sds_relrb(filter);
  sds_name given = {updater.selection[0], updater.selection[1]};
  updater.run();
  long n = 0;
  EXPECT_NE(sds_sslength(given, &n), RTNORM);

  sds_name texts;
  sds_resbuf* apps = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "m_joint", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, apps, texts), RTNORM);
  sds_relrb(apps);
  ASSERT_EQ(sds_sslength(texts, &n), RTNORM);
  ASSERT_EQ(n, 2);
  for (long i = 0; i < n; ++i) {
    sds_name t;
    sds_ssname(texts, i, t);
    sds_resbuf* data = sds_entget(t);
    std::string value;
    double x = 0, y = 0, rotation = 0;  // no group 50: level
    for (sds_resbuf* rb = data; rb; rb = rb->rbnext) {
      if (rb->restype == 1) value = rb->resval.rstring;
      if (rb->restype == 11) x = rb->resval.rpoint[0], y = rb->resval.rpoint[1];
      if (rb->restype == 50) rotation = rb->resval.rreal;
    }
    sds_relrb(data);
    EXPECT_NEAR(y, 950 - 32.5, 1e-6) << value;
    EXPECT_NEAR(rotation, 0, 1e-9) << value;
    if (value == "F5")
      EXPECT_NEAR(x, 1000, 1e-6);  // the first free place is the point itself
    else
      EXPECT_TRUE(value == "F4" && std::abs(x - 3000) < 1e-6) << value << " " << x;
  }
  sds_ssfree(texts);
}

// The joints' records are read whole when the "F" texts are written: a count of fixings or a job
// minimum that is no number, or a record given twice, is refused naming the text and the record,
// never read as its leading digits (a count "5,0" read as 5, a minimum "3O" as 3); the intact
// records give the two texts of the test above.
TEST_F(JointFixings, ADamagedCountOrJobMinimumIsRefusedNamingIt) {
  const struct {
    std::vector<std::string> count, minimum;
    const char* refused;  // empty: the texts are written
  } cases[] = {
      {{"50.000 5.000 5"}, {"3"}, ""},
      {{"50.000 5.000 5,0"},
       {"3"},
       "\"zt_capacity\" record has a field 2 (number of fixings, \"5,0\") that is no number"},
      {{"50.000 5.000 5"}, {"3O"}, "\"zt_min_screw\" record has a field 0 (its value, \"3O\") that is no number"},
      {{"50.000 5.000 5", "50.000 5.000 9"}, {"3"}, "\"zt_capacity\" record is given twice"},
      {{"50.000 5.000"}, {"3"}, "\"zt_capacity\" record is cut short: its field 2 (number of fixings) is missing"},
      {{"50.000 5.000 5"}, {"3", "9"}, "\"zt_min_screw\" record is given twice"},
  };
  set_sysvar_real("dimtxt", 50);
  for (const auto& c : cases) {
    sds_resbuf* all = sds_buildlist(RTDXF0, "*", 0);
    sds_name everything;
    if (sds_ssget("X", nullptr, nullptr, all, everything) == RTNORM) {
      long n = 0;
      sds_sslength(everything, &n);
      for (long i = 0; i < n; ++i) {
        sds_name e;
        if (sds_ssname(everything, i, e) == RTNORM) sds_entdel(e);
      }
      sds_ssfree(everything);
    }
    sds_relrb(all);
    sds_point at = {5000, 5000, 0};
    sds_resbuf* minimum = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, "min", 0);
    ASSERT_EQ(sds_entmake(minimum), RTNORM);
    sds_relrb(minimum);
    sds_name made;
    sds_entlast(made);
    set_xdata_texts(made, "zt_min_screw", c.minimum);
    sds_name joint;
    sds_handent(fixing(1000, 1000, "1").c_str(), joint);
    set_xdata_texts(joint, "zt_capacity", c.count);
    zf_update_joint_text updater;
    updater.window[0][0] = -100, updater.window[0][1] = -100;
    updater.window[1][0] = 6000, updater.window[1][1] = 6000;
    sds_resbuf* filter = sds_buildlist(RTDXF0, "CIRCLE", 0);
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, updater.selection), RTNORM);
    sds_relrb(filter);
    std::string said;
    try {
      updater.run();
    } catch (const record_error& e) {
      said = e.what();
    }
    sds_resbuf* apps = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "m_joint", 0);
    sds_name texts;
    long written = 0;
    if (sds_ssget("X", nullptr, nullptr, apps, texts) == RTNORM) {
      sds_sslength(texts, &written);
      sds_ssfree(texts);
    }
    sds_relrb(apps);
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(written, 1);  // "F5": 5 fixings above the job minimum 3
    } else {
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
      EXPECT_EQ(written, 0) << c.refused;
    }
  }
}
