#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "common/views/reference_views.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "host/Database.h"
#include "host/sds.h"

namespace {

class ReferenceViews : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    view("A", 5000, 5000);
    view("B", 55000, 5000);
  }
  // A named view 10000 square around its centre.
  void view(const std::string& name, double x, double y) {
    using host::Group;
    h().drawing().add_record("VIEW", name,
                             {Group::str(2, name), Group::integer(70, 0), Group::real(40, 10000),
                              Group::point(10, {x, y, 0}, 2), Group::real(41, 10000)});
  }
  void mark(const char* app, const std::string& id, double x, double y, const char* type = "LWPOLYLINE") {
    sds_point p = {x, y, 0}, q = {x + 100, y, 0};
    sds_resbuf* l = std::string(type) == "CIRCLE" ? sds_buildlist(RTDXF0, type, 10, p, 40, 50.0, 0)
                                                  : sds_buildlist(RTDXF0, type, 90, 2, 10, p, 10, q, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, app, id);
  }
  void member(double x, double y, sds_name out) {
    sds_point p = {x, y, 0}, q = {x + 500, y, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, p, 11, q, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_entlast(out);
  }
};

}  // namespace

TEST_F(ReferenceViews, SecondaryViewMapsOntoThePrimary) {
  mark("vd_ref_a", "R1", 1000, 1000);
  mark("vd_ref_b", "R1", 51000, 1000);
  sds_name in_b, in_a, outside, ss;
  member(51500, 1200, in_b);
  member(10000, 10000, in_a);  // on the very corner of view "A"
  member(30000, 0, outside);
  set_xdata_text(in_b, "panel code", "P0 1 2 3 4 5 6 7 8 9 10 11 12 13 14");
  set_xdata_text(in_a, "panel opening", "O0 1 2 3 4 5 6 7");
  ASSERT_EQ(sds_ssadd(in_b, nullptr, ss), RTNORM);
  sds_name r;
  sds_ssadd(in_a, ss, r);
  sds_ssadd(outside, ss, r);

  zt_ref ref;
  reference_point_list points;
  ref.assign_reference_views(ss, points);
  ASSERT_EQ(points.size(), 3u);
  sds_point p, q;
  EXPECT_EQ(points.get(0, p, q), RTNORM);
  EXPECT_EQ(q[0], 1500);
  EXPECT_EQ(q[1], 1200);
  points.get(2, p, q);
  EXPECT_EQ(q[0], 30000);

  std::string record;
  ASSERT_TRUE(get_xdata_text(in_b, record, 1000, "panel code"));
  EXPECT_EQ(get_record_field(record, 13), "R1");
  EXPECT_EQ(get_record_field(record, 14), "14");
  ASSERT_TRUE(get_xdata_text(in_a, record, 1000, "panel opening"));
  EXPECT_EQ(get_record_field(record, 7), "R1");
  ASSERT_TRUE(get_xdata_text(outside, record, 1000, "reference"));
  EXPECT_EQ(record, "1");
  sds_ssfree(ss);
}

TEST_F(ReferenceViews, TwoMarksInOneViewShowTheErrorOnce) {
  gui::THeadlessDriver driver;
  driver.AnswerMessage("There appears to be an error in the Reference", gui::mrOk);
  mark("vd_ref_a", "R1", 1000, 1000);
  mark("vd_ref_b", "R2", 2000, 1000);
  zt_ref ref;
  ref.collect_reference_points();
  EXPECT_EQ(ref.table().size(), 1u);
  EXPECT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Report(), "");
}

TEST_F(ReferenceViews, MarkListIsSortedAndDisabledByAnOddCount) {
  mark("vd_ref_a", "2", 1000, 1000);
  mark("vd_ref_b", "1", 51000, 2000, "CIRCLE");
  std::vector<std::string> marks;
  list_reference_marks(marks);
  EXPECT_EQ(marks, (std::vector<std::string>{"0 0 0", "0 1 1", "1B 51000 2000", "2A 1000 1000"}));
  mark("vd_ref_a", "3", 3000, 1000);
  list_reference_marks(marks);
  EXPECT_EQ(marks, (std::vector<std::string>{"0 0 0", "0 1 1"}));
  EXPECT_NE(log().find("alert Odd Number of Reference Points Found..."), std::string::npos);

  std::vector<std::string> names;
  fill_view_names(names);
  ASSERT_EQ(names.size(), 52u);
  EXPECT_EQ(names[26], "AA");
  EXPECT_EQ(names[51], "AZ");
}
