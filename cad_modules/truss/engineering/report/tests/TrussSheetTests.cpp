// The truss sheet's parts on hand-made truss records, drawn on a recording canvas: the pitch
// triangles, the member list with its quantities and weight, the support symbols and joints; the
// report tables' cells.
#include <gtest/gtest.h>

#include "common/tests/CommonTestSupport.h"
#include "gui/canvas/RecordingCanvas.h"
#include "truss/engineering/report/truss_ereport.h"
#include "truss/engineering/report/truss_print.h"
#include "truss/engineering/truss_columns.h"

namespace {

// A member record: depth 75, section C7510 in field 2, mass 1.5 kg/m in field 6, the second
// member C7510-BOX of 3 kg/m in fields 8 and 11, "D" for a doubled member, the mark.
std::string member_record(const std::string& mark, bool doubled = false) {
  return "MATERIAL_C7510 75 C7510 0.95 LC 4 1.5 x C7510-BOX x S 3.0 0.75 \"75 40 10 1.5 0.95 550 550\" x x 2007 " +
         std::string(doubled ? "D" : "N") + " " + mark;
}

class TrussSheet : public HostSession {
 protected:
  std::vector<gui::RCanvasOp> draw(const std::function<void(gui::TDeviceContext&)>& f) {
    gui::TRecordingCanvas canvas({0, 0, 4000, 3000});
    gui::TDeviceContext dc(canvas, 600, true);
    f(dc);
    return canvas.Ops();
  }
  static std::vector<std::string> texts(const std::vector<gui::RCanvasOp>& ops) {
    std::vector<std::string> out;
    for (const gui::RCanvasOp& op : ops)
      if (op.Kind == gui::TCanvasOpKind::Text) out.push_back(op.Text);
    return out;
  }
  static bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  }
  truss_globals t;
  truss_print p;
};

}  // namespace

// Pitch triangles in metric drawings of shapes below 6, from 5 degrees: 4.9 draws none.
TEST_F(TrussSheet, PitchTriangles) {
  p.drawing_area = {0, 3000, 4000, 0};
  const struct {
    double left, right;
    int lunits, type;
    int triangles;
  } cases[] = {{4.9, 4.9, 2, 1, 0}, {5, 4.9, 2, 1, 1}, {20, 35, 2, 1, 2}, {20, 20, 4, 1, 0}, {20, 20, 2, 6, 0}};
  for (const auto& c : cases) {
    t.left_pitch = c.left, t.right_pitch = c.right, t.lunits = c.lunits, t.truss_type = c.type;
    const auto ops = draw([&](gui::TDeviceContext& dc) { p.draw_pitches(t, dc); });
    int triangles = 0;
    for (const gui::RCanvasOp& op : ops) triangles += op.Kind == gui::TCanvasOpKind::Polyline ? 1 : 0;
    EXPECT_EQ(triangles, c.triangles) << c.left << " " << c.right;
    if (c.triangles == 2) {
      EXPECT_TRUE(has(texts(ops), "Pitch = 20.000"));
      EXPECT_TRUE(has(texts(ops), "Pitch = 35.000"));
      EXPECT_TRUE(has(texts(ops), "364"));   // tan 20 x 1000
      EXPECT_TRUE(has(texts(ops), "1064"));  // 1000 / cos 20
    }
  }
}

// Two members of one mark, section and length make one line of quantity 2; a doubled member adds
// its twin, one number higher, of the record's second member and its mass; a member of 198 has no mark printed but its
// line.
TEST_F(TrussSheet, MemberListAndWeight) {
  t.bottom_chord_members.add_member({0, 0}, {1000, 0}, member_record("000001-B1"), "", 0, 0);
  t.bottom_chord_members.add_member({0, 500}, {1000, 500}, member_record("000001-B1"), "", 0, 0);
  t.web_members.add_member({0, 0}, {0, 2000}, member_record("000003-W3", true), "", 0, 0);
  t.web_members.add_member({500, 0}, {500, 198}, member_record("000005-W5"), "", 0, 0);
  t.lunits = 2;
  const auto ops = draw([&](gui::TDeviceContext& dc) {
    p.drawing_area = {0, 3000, 4000, 0};
    p.build_member_list(t, dc);
    p.draw_member_list(t, dc);
  });
  EXPECT_EQ(p.member_lines,
            (std::vector<std::string>{"B000001-B1 \"C7510\" 1000 2", "W000003-W3 \"C7510\" 2000 1",
                                      "W000004-W4 \"C7510-BOX\" 2000 1", "W000005-W5 \"C7510\" 198 1"}));
  // 1.5 kg/m over 1 + 1 + 2 + 0.198 m and 3 kg/m over the twin's 2 m: 12.297 kg, 27.11 lbs.
  EXPECT_NEAR(p.total_weight, 12.297, 1e-9);
  const std::vector<std::string> shown = texts(ops);
  // Marks on the members and once more in the list.
  auto count = [&](const std::string& s) { return std::count(shown.begin(), shown.end(), s); };
  EXPECT_EQ(count("B1"), 3);
  EXPECT_EQ(count("W3"), 2);
  EXPECT_EQ(count("W4"), 2);
  EXPECT_EQ(count("W5"), 1) << "198 long: no mark on the member";
  EXPECT_TRUE(has(shown, "Weight  12.30(kg)"));
  t.lunits = 4;
  const auto imperial = draw([&](gui::TDeviceContext& dc) { p.draw_member_list(t, dc); });
  EXPECT_TRUE(has(texts(imperial), "Weight  27.11(lbs)"));
}

// The support symbols: "FFR" two triangles, "RFR" and "FRR" one, 70 from the node; others none.
// A joint of radius 1 draws nothing; a boxed joint and one at its minimum show no count.
TEST_F(TrussSheet, SupportsAndJoints) {
  for (const char* code : {"FFR", "RFR", "FRR", "RRR"}) t.bearing_members.add_member({0, 0}, {0, 0}, code, "", 0, 0);
  std::vector<std::size_t> points;
  for (const gui::RCanvasOp& op : draw([&](gui::TDeviceContext& dc) { p.draw_supports(dc, t.bearing_members); }))
    if (op.Kind == gui::TCanvasOpKind::Polygon) points.push_back(op.Points.size());
  EXPECT_EQ(points, (std::vector<std::size_t>{6, 4, 4}));
  truss_point r{50, 75};
  truss_print::plumb_point({0, 0}, {100, 100}, r);
  EXPECT_NEAR(r.x, 0, 1e-9);
  EXPECT_NEAR(r.y, 50, 1e-9);

  t.joint_nodes.add_node({0, 0}, "J a b c d 2 x 20 x 4");
  t.joint_nodes.add_node({500, 0}, "J a b c d 2 x 1.0 x 4");
  t.joint_nodes.add_node({900, 0}, "BOX a b c d 2 x 20 x 4");
  t.joint_nodes.add_node({1300, 0}, "J a b c d 4 x 20 x 4");
  t.joint_nodes.add_node({1700, 0}, "J a b c d 2 x 20 x 6 B");
  int circles = 0;
  std::vector<std::string> counts;
  for (const gui::RCanvasOp& op : draw([&](gui::TDeviceContext& dc) { p.draw_joints(t, dc); })) {
    circles += op.Kind == gui::TCanvasOpKind::Ellipse ? 1 : 0;
    if (op.Kind == gui::TCanvasOpKind::Text) counts.push_back(op.Text);
  }
  EXPECT_EQ(circles, 4);
  EXPECT_EQ(counts, (std::vector<std::string>{"4", "6"}));
}

// Table cells: a compliance ratio of 85.27 prints "85.3%"; support codes name the fixity; units
// follow the record.
TEST_F(TrussSheet, ReportTableCells) {
  using namespace truss_columns;
  truss_ereport r;
  t.element_count = 1, t.node_count = 5, t.load_case_count = 1, t.lunits = 2;
  t.element_results.assign(2, std::vector<double>(kTableColumns, 0.0));
  t.element_results[1][kBendingMs] = 85.27;
  t.node_cases.assign(6, std::vector<double>(kTableColumns, 0.0));
  const double codes[] = {221, 222, 211, 121, 0};
  for (int n = 1; n <= 5; ++n) t.node_cases[static_cast<std::size_t>(n)][kSupport] = codes[n - 1];
  t.node_cases[2][kDownward] = -1234.5;
  const auto compliance = r.member_compliance(t);
  EXPECT_EQ(compliance.headings.size(), 13u);
  EXPECT_EQ(compliance.rows.at(0).at(4), "85.3%");
  const auto nodes = r.node_inputs(t);
  std::vector<std::string> fixity;
  for (const auto& row : nodes.rows) fixity.push_back(row.at(2));
  EXPECT_EQ(fixity, (std::vector<std::string>{"Pinned", "Fixed", "Y Roller", "X Roller", "Free"}));
  EXPECT_EQ(nodes.headings[1], "X Coordinate (mm)");
  EXPECT_EQ(r.node_results(t).headings[3], "Force Dn (kN)");
  EXPECT_EQ(r.node_results(t).rows.at(1).at(2), "-1.235");
  EXPECT_EQ(r.member_results(t).headings[2], "Bending A (N-m)");
  EXPECT_EQ(r.material_inputs(t).headings[8], "Yield (MPa)");
  t.lunits = 4;
  EXPECT_EQ(r.node_inputs(t).headings[1], "X Coordinate (in)");
  EXPECT_EQ(r.node_results(t).headings[3], "Force Dn (kip)");
  EXPECT_EQ(r.member_results(t).headings[2], "Bending A (lb-ft)");
  EXPECT_EQ(r.material_inputs(t).headings[8], "Yield (ksi)");
  EXPECT_EQ(r.member_compliance(t).headings, compliance.headings);
  // A record whose tables are shorter than its counts prints empty figures, not past their end.
  t.element_count = 3;
  EXPECT_EQ(r.member_compliance(t).rows.at(2).at(0), "0.0%");
}
