// Sheets on drawings made in the host in-process: borders placed from a border drawing made by
// ezdxf, revisions, and the other modules' title blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "host/HostPaths.h"
#include "host/SysVars.h"
#include "roof/drafting/borders.h"
#include "roof/drafting/revisions.h"
#include "roof/drafting/title_blocks.h"
#include "testing/RunCommand.h"

using namespace zeltroof;

namespace {

using entity = std::vector<long>;

std::vector<entity> all_of(sds_resbuf* filter) {
  std::vector<entity> out;
  each_entity(filter, [&](const sds_name e) { out.push_back({e[0], e[1]}); });
  return out;
}

std::vector<entity> borders() { return all_of(sds_buildlist(RTDXF0, "INSERT", -3, 1001, "vd_bsize", 0)); }

std::map<std::string, std::string> attributes(const entity& insert) {
  std::map<std::string, std::string> out;
  sds_name ent = {insert[0], insert[1]}, next;
  while (sds_entnext(ent, next) == RTNORM) {
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag, text;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(ent, tag, 2);
    get_entity_string(ent, text, 1);
    out[tag] = text;
  }
  return out;
}

bool view_exists(const std::string& name) {
  sds_resbuf* v = sds_tblsearch("VIEW", name.c_str(), 0);
  if (v) sds_relrb(v);
  return v != nullptr;
}

class Sheets : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    root_ = (std::filesystem::path(::testing::TempDir()) /
             ("zeltroof-sheets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid())))
                .string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/c/zeltwall/blocks");
    host::set_windows_root(root_);
    testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_border.py '" + root_ +
                                   "/c/zeltwall/blocks/generic.dxf' '" + root_ + "/plan.dxf'");
    ASSERT_TRUE(std::filesystem::exists(root_ + "/c/zeltwall/blocks/generic.dxf"));
  }
  void TearDown() override {
    host::set_windows_root("");
    if (!HasFailure()) std::filesystem::remove_all(root_);  // a failed test's folder stays to be looked at
    HostSession::TearDown();
  }
  std::string root_;
};

}  // namespace

TEST(SheetSizes, FactorsAgainstA3AndTheDrawingName) {
  double h = 0, v = 0;
  sheet_size_factors("Legal", h, v);  // 355.6 x 215.9 mm against 420 x 297 mm
  EXPECT_NEAR(h, 355.6 / 420, 0.001);
  EXPECT_NEAR(v, 215.9 / 297, 0.001);
  sheet_size_factors("17 x 11", h, v);
  EXPECT_EQ(h, 1.029);
  EXPECT_EQ(v, 0.939);
  sheet_size_factors("a3-sheet", h, v);  // names compare exactly
  EXPECT_EQ(h, 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(sheet_size_names().size(), 24u);
  EXPECT_EQ(drawing_name_of("Roof plan.dwg"), "Roof plan");
  EXPECT_EQ(drawing_name_of("ROOF.DWG"), "ROOF");
  EXPECT_EQ(drawing_name_of("roof.dxf"), "");
}

TEST_F(Sheets, SheetsFillColumnsOfRowsWithTheirViewsAndTitleBlocks) {
  border_values v;
  v.quantity = "4";
  v.client = "Smith House";
  v.revision = "B";
  std::string problem;
  ASSERT_TRUE(insert_borders(v, problem)) << problem;
  const std::vector<entity> placed = borders();
  ASSERT_EQ(placed.size(), 4u);
  std::vector<std::pair<double, double>> at;
  for (const entity& b : placed) {
    sds_name e = {b[0], b[1]};
    sds_point p;
    get_entity_point(e, p, 10);
    at.push_back({p[0], p[1]});
  }
  // 28564 up plus the gap of 100 x 20; a new column after three sheets, 40564 plus the gap across.
  EXPECT_EQ(at, (std::vector<std::pair<double, double>>{{0, 0}, {0, 30564}, {0, 61128}, {42564, 0}}));
  EXPECT_EQ(attributes(placed[1])["VIEW"], "2 of 4");
  EXPECT_EQ(attributes(placed[1])["NAME"], "Smith House");
  EXPECT_EQ(attributes(placed[1])["SCALE"], "1:100");
  EXPECT_EQ(attributes(placed[1])["REVISION"], "B");
  for (const char* name : {"A", "B", "C", "D"}) EXPECT_TRUE(view_exists(name)) << name;
  EXPECT_FALSE(view_exists("E"));
  EXPECT_EQ(job_text("vd_name"), "Smith House");
  EXPECT_EQ(h().sysvars().integer("LUNITS"), 2);
  // Revision "0" leaves the attribute empty.
  v.revision = "0";
  ASSERT_TRUE(insert_borders(v, problem));
  EXPECT_EQ(attributes(borders()[0])["REVISION"], "");
}

TEST_F(Sheets, ScaleAndImperialUnitsScaleStepsGapsAndInserts) {
  border_values v;
  v.quantity = "2";
  v.rows = 1;
  v.scale = "50";
  v.imperial = 1;
  std::string problem;
  ASSERT_TRUE(insert_borders(v, problem)) << problem;
  const std::vector<entity> placed = borders();
  ASSERT_EQ(placed.size(), 2u);
  sds_name second = {placed[1][0], placed[1][1]};
  sds_point p;
  get_entity_point(second, p, 10);
  EXPECT_NEAR(p[0], (40564 * 0.5 + 50 * 20) / 25.4, 1e-6);  // rows 1: one row left to right
  EXPECT_NEAR(p[1], 0, 1e-9);
  double xs = 0;
  get_entity_real(second, xs, 41);
  EXPECT_NEAR(xs, 0.5 / 25.4, 1e-9);
  EXPECT_EQ(h().sysvars().integer("LUNITS"), 4);
}

TEST_F(Sheets, AQuantityOverFiftyPlacesFiftySheetsViewsAToAX) {
  border_values v;
  v.quantity = "60";
  std::string problem;
  ASSERT_TRUE(insert_borders(v, problem)) << problem;
  EXPECT_EQ(borders().size(), 50u);
  EXPECT_TRUE(view_exists("AX"));
  EXPECT_FALSE(view_exists("AY"));
  EXPECT_EQ(attributes(borders()[49])["VIEW"], "50 of 50");
}

// Nothing is erased before the border drawing and the quantity are known to be good.
TEST_F(Sheets, AnInsertThatCannotPlaceABorderKeepsTheSheets) {
  border_values v;
  v.quantity = "2";
  std::string problem;
  ASSERT_TRUE(insert_borders(v, problem));
  v.quantity = "0";
  EXPECT_FALSE(insert_borders(v, problem));
  EXPECT_NE(problem.find("at least 1"), std::string::npos);
  // A number of borders or a scale that is no number ("3O" once 3, "1,5" once 1) is refused too.
  const struct {
    const char *quantity, *scale, *problem;
  } damaged[] = {{"3O", "100", "The number of borders \"3O\" is no number"},
                 {"", "100", "The number of borders \"\" is no number"},
                 {"2", "1,5", "The border scale \"1,5\" is no number"},
                 {"2", "-100", "The border scale \"-100\" is less than 0"}};
  for (const auto& d : damaged) {
    v.quantity = d.quantity;
    v.scale = d.scale;
    EXPECT_FALSE(insert_borders(v, problem)) << d.quantity << " " << d.scale;
    EXPECT_EQ(problem, d.problem);
  }
  v.scale = "100";
  std::filesystem::remove(root_ + "/c/zeltwall/blocks/generic.dxf");
  v.quantity = "3";
  EXPECT_FALSE(insert_borders(v, problem));
  EXPECT_NE(problem.find("generic.dwg"), std::string::npos);
  EXPECT_EQ(borders().size(), 2u);
  EXPECT_TRUE(view_exists("A"));
  EXPECT_TRUE(view_exists("B"));
}

TEST_F(Sheets, ARevisionRaisesEveryBorderItsRevAttributesAndTheJobRecord) {
  border_values v;
  v.quantity = "2";
  v.revision = "2";
  std::string problem;
  ASSERT_TRUE(insert_borders(v, problem));
  for (const entity& b : borders()) {
    sds_name e = {b[0], b[1]};
    set_xdata_text(e, "vd_revision", "2");
  }
  EXPECT_EQ(add_revision("First change\n  second change  \nthird", 250), "3");
  for (const entity& b : borders()) {
    std::string revision;
    sds_name e = {b[0], b[1]};
    get_xdata_text(e, revision, 1000, "vd_revision");
    EXPECT_EQ(revision, "3");
    auto a = attributes(b);
    EXPECT_EQ(a["REVISION"], "3");
    EXPECT_EQ(a["REVNOTE"], "3");
    EXPECT_EQ(a["rev"], "-");  // lower case tags keep their text
  }
  EXPECT_EQ(job_text("vd_revision"), "3");
  // The heading and three lines, all carrying the entry's start point: 3h left of view A's top.
  const std::vector<entity> texts = all_of(sds_buildlist(RTDXF0, "TEXT", -3, 1001, "vd_rev_loc", 0));
  ASSERT_EQ(texts.size(), 4u);
  sds_point ll, ur;
  ASSERT_EQ(get_view_extents("A", ll, ur), RTNORM);
  std::vector<std::string> contents;
  for (const entity& t : texts) {
    sds_name e = {t[0], t[1]};
    sds_point start;
    ASSERT_TRUE(get_xdata_point(e, start, 1011, "vd_rev_loc"));
    EXPECT_NEAR(start[0], ll[0] - 750, 1e-6);
    EXPECT_NEAR(start[1], ur[1], 1e-6);
    std::string text;
    get_entity_string(e, text, 1);
    contents.push_back(text);
  }
  EXPECT_EQ(contents[0].rfind("Rev.3 ", 0), 0u);
  EXPECT_EQ(contents[2], "second change");
}

TEST_F(Sheets, OtherModulesTitleBlocksCountTheNumberedViews) {
  for (const char* name : {"1", "2", "4"}) {
    sds_point a = {0, 0, 0}, b = {100, 100, 0};
    sds_command(RTSTR, "view", RTSTR, "w", RTSTR, name, RTPOINT, a, RTPOINT, b, 0);
  }
  EXPECT_EQ(count_sheet_views(), 2);
  for (const char* name : {"3", "5", "6", "7"}) {
    sds_point a = {0, 0, 0}, b = {100, 100, 0};
    sds_command(RTSTR, "view", RTSTR, "w", RTSTR, name, RTPOINT, a, RTPOINT, b, 0);
  }
  // A "bor7" block with a VIEW attribute reading "3 of 5".
  sds_point origin = {0, 0, 0};
  sds_resbuf* head = sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 70, 2, 10, origin, 0);
  sds_entmake(head);
  sds_relrb(head);
  sds_resbuf* def = sds_buildlist(RTDXF0, "ATTDEF", 10, origin, 40, 2.5, 1, "3 of 5", 2, "VIEW", 3, "View", 70, 0, 0);
  sds_entmake(def);
  sds_relrb(def);
  sds_resbuf* end = sds_buildlist(RTDXF0, "ENDBLK", 0);
  sds_entmake(end);
  sds_relrb(end);
  sds_point at = {0, 0, 0};
  sds_command(RTSTR, "insert", RTSTR, "bor7", RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0, RTSTR, "0", 0);
  sds_name insert;
  ASSERT_EQ(sds_entlast(insert), RTNORM);
  const std::vector<std::vector<long>> found = title_block_selection();
  ASSERT_EQ(found.size(), 1u);
  refresh_all_title_blocks();
  EXPECT_EQ(attributes({insert[0], insert[1]})["VIEW"], "3 of 7");
}
