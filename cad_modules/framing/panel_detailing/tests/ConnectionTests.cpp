// Connection points where studs, strut braces and webs cross the plates, heads, sills and noggins
// of a detailed wall panel, with the component record of each member's connection text.
#include <gtest/gtest.h>

#include "DetailTestSupport.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"

namespace {

class Connections : public DetailSession {
 protected:
  void SetUp() override {
    DetailSession::SetUp();
    shape(3000, 2400, 2400);
    panel.component_lines = {"COMPONENT SCR A A A 1 EOL", "COMPONENT 003 C C C 1 EOL", "COMPONENT SCR B B B 1 EOL"};
    // The top plate's connection line lies 50 under it, where the studs reach.
    panel.members.add_member(0, 2400, 3000, 2400, material("T_PLATE", 35, 35, -50), "X");
  }
  // A member standing from 2365 down to 35 at x, 41 wide: its centre line is at x + 20.5.
  void upright(const std::string& kind, double x, const std::string& connection) {
    panel.members.add_member(x, 2365, x, 35, material(kind, 41, 10, 0, 0, connection), "X");
  }
  labelled_point_list points;
};

}  // namespace

TEST_F(Connections, EachCrossingGetsItsComponentWithTheCount) {
  struct Case {
    const char* kind;
    const char* connection;
    const char* component;  // field 1 of the record found, empty for no point
    const char* count;
  } cases[] = {
      {"STUD", "SCR-2", "B", "2"},                               // the later of two lines of one key
      {"STUD", "SCR-X", "B", "1"},                               // no number after the dash
      {"STUD", "SCR-0", "B", "1"},   {"STUD", "003", "C", "3"},  // no dash: the whole text counts
      {"JSTUD", "SCR-1", "B", "1"},  {"WEB", "SCR-1", "B", "1"},
      {"SBRACE", "SCR-1", "B", "1"}, {"N_NOGGIN", "SCR-1", "", ""},  // not a member that is fixed across
      {"STUD", "Weld-2", "", ""},    {"STUD", "S2", "", ""},         // too short to name a component
      {"STUD", "XYZ-1", "", ""},                                     // no such component
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.connection);
    panel.members.clear();
    panel.members.add_member(0, 2400, 3000, 2400, material("T_PLATE", 35, 35, -50), "X");
    upright(c.kind, 600, c.connection);
    points.clear();
    panel.add_plate_connections(points);
    if (!*c.component) {
      EXPECT_EQ(points.count(), 0u);
      continue;
    }
    ASSERT_EQ(points.count(), 1u);
    sds_point at;
    std::string record;
    points.get_point_text(0, at, record);
    EXPECT_DOUBLE_EQ(at[0], 620.5);
    EXPECT_DOUBLE_EQ(at[1], 2350);
    EXPECT_EQ(get_record_field(record, 2), c.component);
    EXPECT_EQ(get_record_field(record, 5), c.count);
  }
}

// A connection whose component the system lacks (a file cut before its COMPONENT records) gets no
// point, and the user learns which file lacks which record, once for all its crossings.
TEST_F(Connections, AComponentTheSystemLacksIsToldOnce) {
  panel.cached_system = "Generic";
  panel.component_lines.clear();
  upright("STUD", 600, "TEK-2");
  upright("STUD", 1200, "TEK-2");
  panel.add_plate_connections(points);
  EXPECT_EQ(points.count(), 0u);
  const std::string told = h().transcript.text();
  const std::string said =
      "Generic.wal: there is no COMPONENT record \"TEK\"; the fixings that name it get no part record";
  const std::size_t at = told.find(said);
  ASSERT_NE(at, std::string::npos) << told;
  EXPECT_EQ(told.find(said, at + 1), std::string::npos) << told;
}

TEST_F(Connections, NogginsConnectUnlessTheirStyleSetsThemIn) {
  panel.members.add_member(0, 1200, 3000, 1200, material("N_NOGGIN", 41, 10), "X");
  upright("STUD", 600, "SCR-1");
  panel.noggin_setting = setting_line("NOGGIN_SETTING", {{3, "1"}});
  panel.add_member_connections(points);
  EXPECT_EQ(points.count(), 2u);  // the top plate and the noggin
  points.clear();
  panel.noggin_setting = setting_line("NOGGIN_SETTING", {{3, "3"}});
  panel.add_member_connections(points);
  EXPECT_EQ(points.count(), 1u);
}
