// The joist cutting list and parts tables on members drawn in the test, and the sheet updates
// c:jus and c:jua over pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/takeoff/zj_update_all.h"
#include "floor/takeoff/zj_update_materials.h"
#include "floor/takeoff/zj_update_parts.h"

namespace {

// A section record whose field 1 is the name and field 7 the area.
std::string section(const std::string& name, const std::string& area) {
  return "PROPERTIES \"" + name + "\" \"Lipped Cee\" 100 40 10 1.0 " + area +
         " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 CNC ENDSP";
}

class Tables : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_real("DIMTXT", 50);
  }
  // A member of the application from (x, y) along x, 40 wide.
  void member(const char* app, const std::string& record, double x, double y, double length) {
    const sds_point a = {x, y, 0}, b = {x, y + 40, 0}, c = {x + length, y, 0}, d = {x + length, y + 40, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "zf_chord", 10, a, 11, b, 12, c, 13, d, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity(app, record);
    add_last_entity_to_selection(set_);
  }
  void circle(const std::string& part, double x) {
    const sds_point at = {x, 0, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "CIRCLE", 8, "zf_part", 10, at, 40, 3.0, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity("zf_part", part);
    add_last_entity_to_selection(set_);
  }
  // Runs the cutting list on the set with the border (0,0)-(10000,7000).
  zj_update_materials cutting_list(double quantity) {
    zj_update_materials m;
    m.border_upper_right[0] = 10000;
    m.border_upper_right[1] = 7000;
    m.table_entities[0] = set_[0];
    m.table_entities[1] = set_[1];
    m.joist_quantity = quantity;
    m.run();
    return m;
  }
  std::string marker(const sds_name ent) {
    std::string mark;
    get_xdata_text(ent, mark, 1000, "zj_cnc_marker");
    return mark;
  }
  void TearDown() override {
    if (set_[0] || set_[1]) sds_ssfree(set_);
    HostSession::TearDown();
  }
  sds_name set_ = {0, 0};
};

struct named {
  sds_name name;
};

std::vector<std::string> texts_of(const char* app) {
  std::vector<std::string> out;
  for (const auto& e : entities_of_type<named>("TEXT")) {
    std::string text;
    if (!has_xdata(e.name, app)) continue;
    get_entity_string(e.name, text, 1);
    out.push_back(text);
  }
  return out;
}

}  // namespace

// Two webs of one section and length (names compared without case) are one row: quantity 2 for
// one joist, 8 for four, and one mark; a web met again after a new row keeps the first row's mark.
TEST_F(Tables, EqualMembersShareARowAndItsMark) {
  for (double quantity : {1.0, 4.0}) {
    host::Host::reset();
    set_sysvar_real("DIMTXT", 50);
    set_[0] = set_[1] = 0;
    member("zf_web", section("W40", "120"), 0, 0, 500);
    member("zf_web", section("w40", "120"), 0, 100, 500);
    member("zf_web", section("W40", "120"), 0, 200, 700);
    member("zf_eweb", section("W40", "120"), 0, 300, 500);
    zj_update_materials m = cutting_list(quantity);
    const std::string three = quantity == 1 ? "3" : "12", one = quantity == 1 ? "1" : "4";
    EXPECT_EQ(m.drawn_rows, (std::vector<std::string>{"W1 \"W40\" " + three + " 500", "W2 \"W40\" " + one + " 700"}));
    std::vector<std::string> marks;
    for (const auto& e : entities_of_type<named>("TRACE")) marks.push_back(marker(e.name));
    EXPECT_EQ(marks, (std::vector<std::string>{"W1", "W1", "W2", "W1"}));
    sds_ssfree(set_);
    set_[0] = set_[1] = 0;
  }
}

// Marks restart for each kind by default ("T B W 1"); with field 3 "0" they run on across the
// kinds: bottom chords B1, B2, then top chords T3, T4.
TEST_F(Tables, MarksRestartOrRunOnByTheOptions) {
  struct Case {
    const char* options;
    std::vector<std::string> marks;
  } cases[] = {{"", {"B1", "B2", "T1", "T2"}},
               {"T B W 0", {"B1", "B2", "T3", "T4"}},
               {"\"X\" \"Y\" \"Z\" 1", {"Y1", "Y2", "X1", "X2"}}};
  for (const Case& c : cases) {
    write_setting("Zeltfloor", "jus_options", c.options);
    host::Host::reset();
    set_sysvar_real("DIMTXT", 50);
    set_[0] = set_[1] = 0;
    member("zf_tchord", section("C75", "300"), 0, 400, 4000);
    member("zf_bchord", section("C75", "300"), 0, 0, 4000);
    member("zf_tchord", section("C75", "300"), 0, 500, 3000);
    member("zf_bchord", section("C75", "300"), 0, 100, 3000);
    cutting_list(1);
    std::vector<std::string> marks;
    for (const auto& e : entities_of_type<named>("TRACE")) marks.push_back(marker(e.name));
    // In drawing order: top, bottom, top, bottom; bottom chords are counted first.
    EXPECT_EQ(marks, (std::vector<std::string>{c.marks[2], c.marks[0], c.marks[3], c.marks[1]})) << c.options;
    sds_ssfree(set_);
  }
}

// The weight of one joist: 7850 kg per cubic metre over area times length, 300 mm2 x 4000 mm and
// 120 mm2 x 500 mm: 9.42 + 0.471 = 9.891 kg, written 9.9kg. With no member at all the frame, the
// title and a weight of 0.0 are still drawn.
TEST_F(Tables, TheWeightLineAndAnEmptyList) {
  member("zf_bchord", section("C75", "300"), 0, 0, 4000);
  member("zf_web", section("W40", "120"), 0, 100, 500);
  zj_update_materials m = cutting_list(1);
  EXPECT_NEAR(m.joist_weight, 9.891, 1e-9);
  const std::vector<std::string> texts = texts_of("zj_member_list");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Joist Weight = 9.9kg"), texts.end());

  host::Host::reset();
  set_sysvar_real("DIMTXT", 50);
  sds_ssfree(set_);
  set_[0] = set_[1] = 0;
  cutting_list(1);
  EXPECT_EQ(texts_of("zj_member_list"), (std::vector<std::string>{"%%uJoist Cutting List", "Joist Weight = 0.0kg"}));
  EXPECT_EQ(entities_of_type<named>("LWPOLYLINE").size(), 1u);
}

// The weight and the parts are counted from numbers read whole: a section's area "3OO" (weighed as
// 3) or a part's count "2O" (counted as 2) is refused naming the member or mark and the field.
TEST_F(Tables, ADamagedAreaOrPartCountIsRefusedNamingIt) {
  member("zf_bchord", section("C75", "3OO"), 0, 0, 4000);
  std::string refusal;
  try {
    cutting_list(1);
  } catch (const record_error& e) {
    refusal = e.what();
  }
  EXPECT_NE(refusal.find("the joist member (handle "), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("has a field 7 (area, \"3OO\") that is no number"), std::string::npos) << refusal;

  host::Host::reset();
  set_sysvar_real("DIMTXT", 50);
  sds_ssfree(set_);
  set_[0] = set_[1] = 0;
  circle("FIXING SCX \"Tek Screw\" \"P/N\" 2O \"ea\" 10 x x ENDPD", 0);
  zj_update_parts p;
  p.border_upper_right[1] = 7000;
  p.table_entities[0] = set_[0];
  p.table_entities[1] = set_[1];
  p.joist_quantity = 3;
  refusal.clear();
  try {
    p.run();
  } catch (const record_error& e) {
    refusal = e.what();
  }
  EXPECT_NE(refusal.find("the part mark (handle "), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("has a field 4 (quantity, \"2O\") that is no number"), std::string::npos) << refusal;
  EXPECT_TRUE(texts_of("zj_part_list").empty());
}

// Parts are counted per record (without case): field 4 times the joists required, so a part with
// 2 per joist on 3 joists totals 6.
TEST_F(Tables, PartsAreTotalledForTheJoistsRequired) {
  const std::string screw = "FIXING SCX \"Tek Screw\" \"P/N\" 2 \"ea\" 10 x x ENDPD";
  circle(screw, 0);
  circle("FIXING SCX \"TEK SCREW\" \"P/N\" 2 \"ea\" 10 x x ENDPD", 100);
  circle("FIXING B12 \"Bolt\" \"P/N\" 1 \"ea\" 10 x x ENDPD", 200);
  zj_update_parts p;
  p.border_upper_right[1] = 7000;
  p.table_entities[0] = set_[0];
  p.table_entities[1] = set_[1];
  p.joist_quantity = 3;
  p.run();
  EXPECT_EQ(p.drawn_parts,
            (std::vector<std::string>{screw + " 12", "FIXING B12 \"Bolt\" \"P/N\" 1 \"ea\" 10 x x ENDPD 3"}));
  EXPECT_EQ(get_record_field(p.drawn_parts[0], 10), "12");
  const std::vector<std::string> texts = texts_of("zj_part_list");
  EXPECT_EQ(texts, (std::vector<std::string>{"%%uJoist Parts Summary", "Tek Screw", "12", "Bolt", "3"}));
}
