// The result diagrams and engineering tables of a built truss: what the preview draws (recorded on
// a canvas through the dialog's mapping) and what the tables list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineeringTestSupport.h"
#include "common/data_records.h"
#include "gui/canvas/RecordingCanvas.h"
#include "truss/engineering/truss_engdata.h"
#include "truss/engineering/truss_linedwg.h"

namespace {

class Diagrams : public EngineeringSession {
 protected:
  void SetUp() override {
    EngineeringSession::SetUp();
    load(e_takeoff());
    ASSERT_EQ(build(), 1);
  }
  // The diagram drawn as the dialog maps its preview: millimetres, y up, the truss in the middle.
  gui::TRecordingCanvas& draw(int index, const std::string& caption = "Load Case 1 - Summary") {
    canvas_.Clear();
    gui::TDeviceContext dc(canvas_);
    dc.SetMapMode(gui::TMapMode::Isotropic);
    dc.SetWindowExt(11000, -4000);
    dc.SetViewportExt(1000, 600);
    dc.SetViewportOrg(450, 400);
    linedwg_.draw_diagram(t, dc, 0, caption, index);
    return canvas_;
  }
  std::vector<std::string> texts(int index, const std::string& caption = "Load Case 1 - Summary") {
    std::vector<std::string> out;
    for (const gui::RCanvasOp& op : draw(index, caption).OpsOf(gui::TCanvasOpKind::Text)) out.push_back(op.Text);
    return out;
  }
  static bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The pen colour of the line drawn for member i (1-based) in the last drawing.
  gui::TColor member_colour(int i) {
    const std::vector<gui::RCanvasOp> lines = canvas_.OpsOf(gui::TCanvasOpKind::Line);
    return lines.at(static_cast<std::size_t>(i - 1)).Pen.Color;
  }
  gui::TRecordingCanvas canvas_{gui::TRect{0, 0, 1000, 600}};
  truss_linedwg linedwg_;
};

}  // namespace

// The job block: the top chord held by its battens (the batten record's spacing), the bottom
// chord by its ceiling (the load record's); a negative index draws the summary.
TEST_F(Diagrams, TheSummaryShowsTheJobAndItsRestraints) {
  const std::vector<std::string> summary = texts(0);
  const auto after = [&](const std::string& label) {
    const auto at = std::find(summary.begin(), summary.end(), label);
    return at == summary.end() || at + 1 == summary.end() ? std::string() : *(at + 1);
  };
  EXPECT_EQ(after("Top Chord Restraints:"), "1800mm");
  EXPECT_EQ(after("Bottom Chord Restraints:"), "600mm");
  EXPECT_EQ(after("Design Wind Speed:"), "N2");
  EXPECT_EQ(after("Top Chord Live Load:"), "0.250kpa");
  EXPECT_TRUE(has(summary, "Reactions shown are the maximum of all load cases"));
  EXPECT_TRUE(has(summary, "Design Code = AS/NZS 4600:2005-N"));
  EXPECT_EQ(texts(-3), summary);
}

TEST_F(Diagrams, HeadersLegendsAndTheWorstCase) {
  // A member failing in any case is red in the summary, white in a case it does not fail.
  t.element_results[3 * t.element_count + 1][26] = 750;
  draw(0);
  EXPECT_EQ(member_colour(1), gui::RGB(255, 0, 0));
  EXPECT_EQ(member_colour(2), gui::clWhite);
  draw(2, "Load Case 1 - Member");
  EXPECT_EQ(member_colour(1), gui::clWhite);
  // The case's maximum never shows more than 500.
  EXPECT_TRUE(has(texts(6, "Load Case 4 - Axial"), "Maximum for this Load Case = 500%"));
  // Load cases 4 and later are not serviceability cases.
  EXPECT_TRUE(has(texts(3, "Load Case 4 - Deflection"), "Non Serviceability Load Combination"));
  EXPECT_FALSE(has(texts(3, "Load Case 3 - Deflection"), "Non Serviceability Load Combination"));
  EXPECT_TRUE(has(texts(3, "Load Case 3 - Deflection"), "Deflection Scaled 30x"));
}

// Of three station moments only one strictly the largest (and above 20 N m) is labelled.
TEST_F(Diagrams, BendingValuesLabelTheOneLargestStation) {
  for (int i = 1; i <= t.element_count; ++i) {
    std::vector<double>& r = t.element_cases[i];
    r[13] = r[14] = r[15] = 50000;
  }
  EXPECT_FALSE(has(texts(4), "50.0"));
  // The longest bottom chord element (its heel stub is shorter than the 300 labelled).
  int longest = 1;
  for (int i = 1; i <= t.element_count; ++i)
    if (t.element_cases[i][24] == 0 && t.element_cases[i][6] > t.element_cases[longest][6]) longest = i;
  t.element_cases[longest][15] = 60000;
  const std::vector<std::string> one = texts(4);
  EXPECT_EQ(std::count(one.begin(), one.end(), "60.0"), 1);
}

// Nine load cases list in three rows a column.
TEST_F(Diagrams, TheLoadCaseListOfNineCases) {
  t.load_case_count = 9;
  draw(0);
  std::vector<gui::TPoint> at(10);
  for (const gui::RCanvasOp& op : canvas_.OpsOf(gui::TCanvasOpKind::Text))
    for (int n = 1; n <= 9; ++n)
      if (op.Text.rfind("Load Case " + std::to_string(n) + " (", 0) == 0) at[n] = op.Points.at(0);
  EXPECT_EQ(at[2].X, at[1].X);
  EXPECT_EQ(at[3].X, at[1].X);
  EXPECT_GT(at[4].X, at[1].X);
  EXPECT_EQ(at[5].X, at[4].X);
  EXPECT_GT(at[7].X, at[4].X);
  EXPECT_GT(at[2].Y, at[1].Y);  // each row lower down the preview
}

TEST_F(Diagrams, EngineeringTables) {
  gui::TControl list(gui::TControlKind::ListView, "1090", 1090);
  list.SetBounds(0, 0, 700, 400);
  truss_engdata tables;
  tables.show_table(t, 0, "Load Case 1 - Complience", list, 14);
  ASSERT_EQ(list.ListColumns().size(), 13u);
  EXPECT_EQ(list.ListColumns()[12].Caption, "Deflection");
  for (const gui::TItem& row : list.Items()) {
    // "Mb.Nt": the standard's bending with tension of a member in tension, never below its section
    // form "Ms.Nt"; none for a member not in tension.
    if (std::stod(row.SubItems[2]) > 0)
      EXPECT_EQ(row.SubItems[8], "0.0");
    else
      EXPECT_GE(std::stod(row.SubItems[8]) + 0.05, std::stod(row.SubItems[7]));
    // "Mb.Ns" and "Mb.Nc" both show the standard's combined check, to its decimal whether it
    // governs or not, which is never below the compression against Ns nor against Nc.
    EXPECT_EQ(row.SubItems[9], row.SubItems[10]);
    EXPECT_GE(std::stod(row.SubItems[10]), std::max(std::stod(row.SubItems[2]), std::stod(row.SubItems[3])));
  }
  // Member inputs: the marked ends of member lines negative; a doubled member's two names.
  set_record_field(t.bottom_chord_segments.name[0], "D", 17);
  tables.show_table(t, 0, "Load Case 1 - Member Input", list, 9);
  ASSERT_EQ(list.ListColumns().size(), 7u);
  EXPECT_EQ(list.Items()[0].SubItems[0].rfind('-', 0), 0u) << list.Items()[0].SubItems[0];
  // The spread loads are per length: the bottom chord's ceiling dead load in the dead load case,
  // 0.14 kPa over the trusses' 600 mm spacing, is 0.084 kN/m (5.756 lb/ft).
  EXPECT_EQ(list.ListColumns()[5].Caption, "X Force (kN/m)");
  EXPECT_EQ(list.ListColumns()[6].Caption, "Y Force (kN/m)");
  EXPECT_EQ(list.Items()[0].SubItems[5], "-0.084");
  t.lunits = 4;
  tables.show_table(t, 0, "Load Case 1 - Member Input", list, 9);
  EXPECT_EQ(list.ListColumns()[6].Caption, "Y Force (lb/ft)");
  EXPECT_EQ(list.Items()[0].SubItems[5], "-5.756");
  t.lunits = 2;
  tables.show_table(t, 0, "Load Case 1 - Material Input", list, 10);
  EXPECT_EQ(list.Items()[0].SubItems[0], "C9010 + C9010");
  EXPECT_EQ(list.Items()[0].SubItems[1], "LC");
  EXPECT_EQ(list.Items()[0].SubItems[6], "1.00");
  // A table longer than the list leaves the scroll bar its 20 units; a short one the full width.
  const auto widths = [&](int height) {
    list.SetBounds(0, 0, 700, height);
    tables.show_table(t, 0, "Load Case 1 - Node Input", list, 8);
    int sum = 0;
    for (const gui::TListColumn& c : list.ListColumns()) sum += c.Width;
    return sum;
  };
  EXPECT_EQ(widths(60), 680);
  EXPECT_EQ(widths(4000), 700);
  EXPECT_EQ(list.ListColumns().size(), 7u);
  // A non-structural truss leaves the list as it was.
  t.engineer_records[0] = "N";
  tables.show_table(t, 0, "Load Case 1 - Capacities", list, 13);
  EXPECT_EQ(list.ListColumns().size(), 7u);
}
