// Plane geometry, the column tables, the stock length of a member and the unit texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TrussTestSupport.h"
#include "common/record_error.h"
#include "gui/canvas/RecordingCanvas.h"
#include "truss/model/truss_tables.h"
#include "truss/model/truss_text_output.h"

namespace {

constexpr double kPi = std::numbers::pi;
class TrussTables : public HostSession {};

}  // namespace

TEST(TrussGeometry, AnglesAndCrossings) {
  struct Angle {
    truss_point to;
    double expected;
  } angles[] = {
      {{1, 0}, 0},         {{1, 1}, kPi / 4}, {{-1, 1}, 3 * kPi / 4}, {{-1, -1}, 5 * kPi / 4}, {{1, -1}, 7 * kPi / 4},
      {{0, -1}, -kPi / 2}, {{-1, 0}, kPi}};
  for (const Angle& a : angles) EXPECT_NEAR(line_angle({0, 0}, a.to), a.expected, 1e-12) << a.to.x << "," << a.to.y;

  truss_point at;
  // Meeting only at a shared end: the 0.9 lengthening makes it a crossing even in the strict form.
  EXPECT_EQ(intersect_segments({0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, 1, at), 1);
  EXPECT_NEAR(at.x, 1000, 1e-9);
  EXPECT_NEAR(at.y, 0, 1e-9);
  // A line that stops short of the other: strict no, loose yes, and the crossing is still given.
  EXPECT_EQ(intersect_segments({0, 0}, {1000, 0}, {500, 10}, {500, 1000}, 1, at), 0);
  EXPECT_EQ(intersect_segments({0, 0}, {1000, 0}, {500, 10}, {500, 1000}, 0, at), 1);
  EXPECT_NEAR(at.x, 500, 1e-9);
  EXPECT_EQ(intersect_segments({0, 0}, {1000, 0}, {0, 5}, {1000, 5}, 0, at), 0);  // parallel

  EXPECT_EQ(perpendicular_foot({300, 200}, {0, 0}, {1000, 0}, at), 1);
  EXPECT_NEAR(at.x, 300, 1e-9);
  EXPECT_NEAR(at.y, 0, 1e-9);
  EXPECT_EQ(point_in_quadrilateral({0, 0}, {100, 0}, {100, 100}, {0, 100}, {20, 30}), 1);
  EXPECT_EQ(point_in_quadrilateral({0, 0}, {100, 0}, {100, 100}, {0, 100}, {150, 30}), 0);
  EXPECT_NEAR(normalise_direction_degrees(kPi), 0, 1e-9);  // turned to read from the left
  EXPECT_NEAR(normalise_direction_degrees(kPi / 2), 90, 1e-9);
  EXPECT_EQ(support_type_name(221), "Pinned");
  EXPECT_EQ(support_type_name(222), "Fixed");
  EXPECT_EQ(support_type_name(211), "Y Roller");  // held in x, as c:tas's "Y Roller Restraint"
  EXPECT_EQ(support_type_name(121), "X Roller");
  EXPECT_EQ(support_type_name(212), "Free");
}

TEST_F(TrussTables, SegmentsAreStoredLeftEndFirstWithTheirLength) {
  segment_table s;
  s.add_segment({500, 0}, {100, 0}, "MATERIAL_C9010 S", 1);
  s.add_segment({0, 0}, {0, 250.4}, "web", 0);  // equal x: the second point first
  const segment_table::segment first = s.get_segment(0);
  EXPECT_EQ(first.left, (truss_point{100, 0}));
  EXPECT_EQ(first.right, (truss_point{500, 0}));
  EXPECT_EQ(first.cut_positions, "0 400 ");
  EXPECT_EQ(first.note, "");
  EXPECT_EQ(s.get_segment(1).left, (truss_point{0, 250.4}));
  EXPECT_EQ(s.get_cut_positions(1), "0 250 ");
  EXPECT_EQ(s.count(), 2);
  EXPECT_THROW(s.get_segment(2), record_error);
  EXPECT_THROW(s.get_name(-1), record_error);
}

TEST_F(TrussTables, NodesAndMembersShareTheColumns) {
  member_table t;
  t.add_member({0, 0}, {1000, 0}, "MATERIAL_C9010 90 S", "", 1, 0);
  t.add_node({5, 6}, "SCREW B");
  truss_point p;
  std::string label, label2;
  t.get_node(1, p, label);
  EXPECT_EQ(p, (truss_point{5, 6}));
  EXPECT_EQ(label, "SCREW B");
  t.get_node_2(1, p, label, label2);
  EXPECT_EQ(label2, "SCREW B");
  EXPECT_EQ(t.count(), 1);  // members are counted by their end column
  EXPECT_EQ(t.node_count(), 2);
  EXPECT_THROW(t.get_member(1), record_error);  // a node has no end
  EXPECT_EQ(t.get_member(0).flag1, 1);

  analysis_node_table n;
  n.add_entry(0, 0, 1, 1.0, 550);
  n.insert_entry(0, 5, 5, 2, 0.75, 450);
  EXPECT_EQ(n.get_entry(0).release_code, "RRR");
  EXPECT_EQ(n.get_kind(1), 1);
  n.set_entry(1, 3, 0.95, 500);
  EXPECT_EQ(n.get_strength(1), 500);
  EXPECT_THROW(n.get_entry(2), record_error);
  EXPECT_THROW(n.insert_entry(5, 0, 0, 0, 0, 0), record_error);
}

TEST_F(TrussTables, StockLengthOfAMember) {
  member_table t;
  t.add_member({0, 0}, {1000, 0}, "MATERIAL_C9010 90 40", "", 1, 0);  // plumb start, square end
  EXPECT_NEAR(evaluate_member(t, 0), 1000, 1e-9);
  // A member at 30 degrees with plumb cuts at both ends: its far face is the same 1000 long, moved
  // along the member by 90 tan(30) against its near face, so the stock reaches that much further.
  const double a = 30 * kPi / 180;
  t.add_member({0, 0}, {1000 * std::cos(a), 1000 * std::sin(a)}, "MATERIAL_C9010 90 40", "", 1, 1);
  EXPECT_NEAR(evaluate_member(t, 1), 1000 + 90 * std::tan(a), 1e-6);
  t.add_member({5, 5}, {5, 5}, "MATERIAL_C9010 0", "", 0, 0);
  EXPECT_EQ(evaluate_member(t, 2), 0);
}

// The stock length is measured across the member's depth as its record gives it, read whole: a
// damaged depth is refused naming the record, never measured as its leading digits.
TEST_F(TrussTables, ADamagedDepthIsRefusedNotMeasured) {
  for (const char* depth : {"9O", "9,0", "nan", ""}) {
    member_table t;
    t.add_member({0, 0}, {1000, 0}, std::string("MATERIAL_C9010 ") + (*depth ? depth : "\"\"") + " 40", "", 1, 1);
    try {
      evaluate_member(t, 0);
      ADD_FAILURE() << depth;
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find("the material record MATERIAL_C9010: field 1 (depth)"), std::string::npos)
          << e.what();
    }
  }
  member_table cut;
  cut.add_member({0, 0}, {1000, 0}, "MATERIAL_C9010", "", 1, 1);
  EXPECT_THROW(evaluate_member(cut, 0), record_error);
}

TEST_F(TrussTables, UnitTextsInBothSystems) {
  EXPECT_EQ(force_to_text(2, 12345), "12.345");
  EXPECT_EQ(force_to_text(4, 10000), "2.248");
  EXPECT_EQ(length_to_text(2, 1234.5, 1), "1234.5");
  EXPECT_EQ(length_to_text(4, 254, 0), "10.00");
  EXPECT_EQ(pressure_to_text(4, 1), "20.885");
  EXPECT_EQ(moment_to_text(2, 2500), "2.500");
  EXPECT_EQ(stress_to_text(4, 550), "80");
  EXPECT_EQ(mass_to_text(4, 10), "22.046");
}

TEST(TrussTextOutput, AlignmentCodesPlaceTheTextCell) {
  gui::TRecordingCanvas canvas;
  const int height = text_line_height(canvas, 100);
  EXPECT_EQ(canvas.Font.Name, "Arial");
  EXPECT_EQ(canvas.Font.Color, gui::clWhite);
  EXPECT_GT(height, 0);
  const gui::TSize cell = canvas.TextExtent("W35");
  struct Case {
    const char* code;
    int left, top;
  } cases[] = {{"R", 500 - cell.cx, 300 - cell.cy},
               {"BR", 500 - cell.cx, 300 - cell.cy},
               {"TR", 500 - cell.cx, 300},
               {"TL", 500, 300},
               {"TC", 500 - cell.cx / 2, 300},
               {"C", 500 - cell.cx / 2, 300 - cell.cy},
               {"BC", 500 - cell.cx / 2, 300 - cell.cy},
               {"BL", 500, 300 - cell.cy},
               {"?", 500, 300 - cell.cy}};
  for (const Case& c : cases) {
    canvas.Clear();
    draw_text_at(canvas, "W35", 500.7, 300.2, c.code);
    const std::vector<gui::RCanvasOp> texts = canvas.OpsOf(gui::TCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 1u) << c.code;
    EXPECT_EQ(texts[0].Points.at(0), (gui::TPoint{c.left, c.top})) << c.code;
  }
}
