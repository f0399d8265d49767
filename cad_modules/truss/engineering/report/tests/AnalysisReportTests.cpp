// The analysis report's data read from a results file made by hand (data/trussoutput.txt: four
// nodes, five members, two load cases of which the first is a service case), its table pages
// against a golden text, the text grid, the design summary's texts, and the line diagram on a
// recording canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "gui/canvas/RecordingCanvas.h"
#include "truss/analysis/tests/private_temp.h"
#include "truss/engineering/report/analysis_diagram.h"
#include "truss/engineering/report/analysis_report.h"

namespace {

const std::string kData = REPORT_DATA_DIR;

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class AnalysisReport : public PrivateTemp {
 protected:
  analysis_report read(const std::vector<std::string>& lines) {
    write_file("trussoutput.txt", lines);
    analysis_report r;
    r.read_results((temp_ / "trussoutput.txt").string());
    r.find_critical_case();
    r.current_case = r.start_case();
    return r;
  }
  analysis_report fixture() { return read(lines_of(kData + "/trussoutput.txt")); }
};

}  // namespace

// Two load cases whose maxima are both 100 (100.1 in each): the earlier governs. Service cases
// are the first ones; a name is its header field.
TEST_F(AnalysisReport, CountsGoverningCaseAndCaseEntries) {
  analysis_report r = fixture();
  EXPECT_EQ(r.node_count, 4);
  EXPECT_EQ(r.member_count, 5);
  EXPECT_EQ(r.case_count, 2);
  EXPECT_EQ(r.design_code, "AS/NZS 4600:2005-N");
  EXPECT_EQ(r.member_usages, (std::vector<std::string>{"BC", "BC", "TC", "TC", "WC"}));
  EXPECT_EQ(r.case_maxima, (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(r.critical_case, "1");
  EXPECT_EQ(r.start_case(), 0);
  EXPECT_EQ(r.case_entry(1), "Load Case 1 (1.2G + 1.5Q) Service");
  EXPECT_EQ(r.case_entry(2), "Load Case 2 (0.9G + Wu)");
  EXPECT_EQ(r.status_text(),
            "Truss = T1     System = GEN     Status = Passed 85%     Code = AS/NZS 4600:2005-N   Case Status = 100%");

  // A later case strictly above governs; ten cases, all service or none.
  std::vector<std::string> lines = lines_of(kData + "/trussoutput.txt");
  lines.back() = "XX2 0 0 1 1 0 0 0 0 2 0 101";
  EXPECT_EQ(read(lines).critical_case, "2");
  std::string header = "T9 SYS \"BS 5950\"";
  for (int n = 1; n <= 10; ++n) header += " \"Case " + std::to_string(n) + "\"";
  for (int service : {0, 3, 10}) {
    analysis_report many = read({header, "0 0 10 " + std::to_string(service) + " 0 Passed"});
    EXPECT_EQ(many.case_entry(10), service == 10 ? "Load Case 10 (Case 10) Service" : "Load Case 10 (Case 10)");
    EXPECT_EQ(many.case_entry(3), service >= 3 ? "Load Case 3 (Case 3) Service" : "Load Case 3 (Case 3)");
    // Nothing above 0: no governing case, the first is shown.
    EXPECT_EQ(many.critical_case, "");
    EXPECT_EQ(many.start_case(), 0);
  }
}

// The design text grows with the combinations: a line far over 1509 characters is read whole and
// the lines after it still read. A missing file reads as empty; a short file as empty lines.
TEST_F(AnalysisReport, LongLinesMissingAndShortFiles) {
  std::vector<std::string> lines = lines_of(kData + "/trussoutput.txt");
  lines[0] += " " + std::string(3000, 'x');
  analysis_report r = read(lines);
  EXPECT_EQ(r.node_count, 4);
  EXPECT_EQ(r.compliance_records.back(), "XX2 0 0 1 1 0 0 0 0 2 0 20.5 ");
  EXPECT_EQ(r.case_maxima, (std::vector<std::string>{"100", "100"}));

  analysis_report missing;
  missing.read_results((temp_ / "none.txt").string());
  missing.find_critical_case();
  EXPECT_EQ(missing.case_count, 0);
  EXPECT_TRUE(missing.page_rows(7).empty());

  lines.resize(5);
  analysis_report short_file = read(lines);
  ASSERT_EQ(short_file.compliance_records.size(), 10u);
  EXPECT_EQ(short_file.compliance_records.back(), "");
  EXPECT_EQ(short_file.page_rows(5).at(4).at(6), "0");
  EXPECT_EQ(short_file.member_usage(2), "");
}

// A number the tables weigh or the diagram draws with that is no number refuses the results file,
// naming its line and field, before anything is shown: never drawn as its leading digits or 0.
TEST_F(AnalysisReport, ADamagedNumberRefusesTheFileNamingItsLine) {
  const std::vector<std::string> intact = lines_of(kData + "/trussoutput.txt");
  for (const char* damage : {"9OO", "1,5", "nan", "12kN"}) {
    for (const bool node : {true, false}) {
      std::vector<std::string> lines = intact;
      // The first node's x (file line 3, field 1), or the last member's governing ratio (the file's
      // last line, field 11).
      const std::size_t at = node ? 2 : lines.size() - 1;
      std::string& line = lines[at];
      set_record_field(line, damage, node ? 1 : 11);
      std::string refused;
      try {
        read(lines);
      } catch (const record_error& e) {
        refused = e.what();
      }
      EXPECT_NE(refused.find("trussoutput.txt, line " + std::to_string(at + 1) + ": "), std::string::npos)
          << damage << " " << refused;
      EXPECT_NE(refused.find(std::string("field ") + (node ? "1" : "11") + " (field " + (node ? "1" : "11") + ", \"" +
                             damage + "\") that is no number"),
                std::string::npos)
          << refused;
    }
  }
}

// Every page of both load cases as the text report lays it out, against the golden text; a
// changed text is left in the build folder.
TEST_F(AnalysisReport, TablePagesMatchTheGoldenText) {
  analysis_report r = fixture();
  std::string text;
  for (int c = 0; c < 2; ++c) {
    r.current_case = c;
    for (int page = 0; page < analysis_report::kPages; ++page)
      for (const std::string& l : r.page_lines(page)) text += l + "\n";
  }
  const std::string golden = kData + "/golden/analysis_pages.txt";
  std::ifstream in(golden);
  std::stringstream expected;
  expected << in.rdbuf();
  if (text != expected.str()) {
    const std::string changed = std::string(MV_BINARY_DIR) + "/analysis_pages.txt";
    std::ofstream(changed) << text;
    ADD_FAILURE() << "changed; the new text is " << changed;
  }
  // The cells a person checks first.
  r.current_case = 0;
  const auto members = r.page_rows(5);
  EXPECT_EQ(members[1][5], "0");  // -1234.6: no tension
  EXPECT_EQ(members[1][6], "1235");
  EXPECT_EQ(members[4][5], "0");
  EXPECT_EQ(r.page_rows(4)[2][11], "-100");  // capacity 800, load 900
  EXPECT_EQ(r.page_rows(4)[3][11], "0");
  EXPECT_EQ(r.page_rows(1)[4][2], "C7510/C7508");
  EXPECT_EQ(r.page_rows(2)[4][1], "C7508");
  EXPECT_EQ(r.page_rows(2)[4][3], "L");
  EXPECT_EQ(r.page_rows(3)[0][5], "1500000");
}

// Headings of capacities and compliance by the code's first two letters.
TEST_F(AnalysisReport, DesignCodeChoosesTheHeadings) {
  analysis_report r = fixture();
  const struct {
    const char* code;
    const char* capacity;
    const char* compliance;
  } cases[] = {{"AS/NZS 4600:2005-N", "Vv", "Mb + Vv"},
               {"SASFA:2007", "Vv", "Mb + Vv"},
               {"BS 5950-5:1998", "Pv", "Mb + Pv"},
               {"bs 5950", "Vv", "Mb + Vv"}};
  for (const auto& c : cases) {
    r.design_code = c.code;
    EXPECT_EQ(r.page_headings(6)[2], c.capacity) << c.code;
    EXPECT_EQ(r.page_headings(7)[8], c.compliance) << c.code;
    EXPECT_EQ(r.page_headings(6).size(), 15u);
    EXPECT_EQ(r.page_headings(7).size(), 13u);
  }
}

// 8 columns: w = 13, columns ending at 18, 31, ..., 96; 15 columns: column 1 ends at 5 and a
// text wider than its room is cut on its left.
TEST_F(AnalysisReport, TextGridColumns) {
  std::vector<std::string> eight = {"A", "b", "c", "d", "e", "f", "g", "h"};
  const std::string line = analysis_report::grid_line(eight);
  ASSERT_EQ(line.size(), 96u);
  for (int g = 1; g < 8; ++g) EXPECT_EQ(line[static_cast<std::size_t>(18 + 13 * (g - 1) - 1)], eight[g][0]) << g;
  std::vector<std::string> fifteen(15, "x");
  fifteen[0] = "No.", fifteen[1] = "Usage";
  EXPECT_EQ(analysis_report::grid_line(fifteen).substr(0, 5), "No.ge");
  EXPECT_EQ(analysis_report::grid_line(fifteen).size(), 96u);
}

// Reactions are each support's own: 5.2 and 4.8 in case 1, -1.3 and 2.0 in case 2. A zero
// reaction of one support stays on that support. Materials: each name once, letter case ignored.
TEST_F(AnalysisReport, SummaryReactionsAndMaterials) {
  analysis_report r = fixture();
  EXPECT_EQ(r.reactions_up_text(), "5,5,");
  EXPECT_EQ(r.reactions_down_text(), "1,0,");
  EXPECT_EQ(r.materials_used_text(), "C7512,  C7508,  ");
  std::vector<std::string> lines = lines_of(kData + "/trussoutput.txt");
  lines[2] = "FFR 0 0 0 0 0 0 0 0 0 0 1200 2 0 0 3000 ";  // support 1 holds nothing in case 1
  analysis_report zero = read(lines);
  EXPECT_EQ(zero.reactions_up_text(), "0,5,");
  EXPECT_EQ(zero.reactions_down_text(), "1,0,");
  // Fewer reactions than load cases: still one value a support.
  lines[6] = "FFR 0 0 0 0 0 0 0 0 0 0 300 0 0 0 3000 ";
  EXPECT_EQ(read(lines).reactions_down_text(), "0,0,");
}

// ---- The line diagram on a recording canvas ----

namespace {

struct drawn {
  std::vector<gui::RCanvasOp> lines, texts, arcs, beziers, polylines;
};

drawn draw(analysis_diagram& d, int kind, bool hide = false) {
  gui::TRecordingCanvas canvas({0, 0, 1000, 500});
  gui::TDeviceContext dc(canvas);
  d.case_text = d.report.case_entry(d.report.current_case + 1);
  d.draw_line_diagram(dc, {0, 0, 1000, 500}, kind, hide);
  drawn out;
  for (const gui::RCanvasOp& op : canvas.Ops()) {
    if (op.Kind == gui::TCanvasOpKind::Line) out.lines.push_back(op);
    if (op.Kind == gui::TCanvasOpKind::Text) out.texts.push_back(op);
    if (op.Kind == gui::TCanvasOpKind::Arc) out.arcs.push_back(op);
    if (op.Kind == gui::TCanvasOpKind::Bezier) out.beziers.push_back(op);
    if (op.Kind == gui::TCanvasOpKind::Polyline) out.polylines.push_back(op);
  }
  return out;
}

bool has_text(const drawn& d, const std::string& text) {
  for (const gui::RCanvasOp& op : d.texts)
    if (op.Text == text) return true;
  return false;
}

}  // namespace

// Bands of case 1 (60, 60.1, 100, 100.1, 20 %): band green, blue, pink, red, white; the axial
// forces 2500, -1234.6, -250, 250, -249: red, blue, blue, red, green.
TEST_F(AnalysisReport, LineDiagramColours) {
  analysis_report r = fixture();
  analysis_diagram d(r);
  const gui::TColor band[] = {gui::RGB(100, 255, 50), gui::RGB(0, 0, 255), gui::RGB(255, 100, 200), gui::RGB(255, 0, 0),
                              gui::RGB(255, 255, 255)};
  const drawn members = draw(d, 0);
  ASSERT_GE(members.lines.size(), 5u);
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(d.usage_colour(m, 0), band[m]) << m;
    EXPECT_EQ(members.lines[static_cast<std::size_t>(m)].Pen.Color, band[m]) << m;
    EXPECT_EQ(d.usage_colour(m, 3), gui::RGB(255, 255, 255));
  }
  const gui::TColor axial[] = {gui::RGB(255, 0, 0), gui::RGB(0, 0, 255), gui::RGB(0, 0, 255), gui::RGB(255, 0, 0),
                               gui::RGB(0, 255, 0)};
  const drawn forces = draw(d, 4);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(forces.lines[static_cast<std::size_t>(5 + m)].Pen.Color, axial[m]) << m;
  EXPECT_TRUE(has_text(forces, "Compression Load"));
  EXPECT_EQ(analysis_diagram::axial_letter(-250), "N");
  EXPECT_EQ(analysis_diagram::axial_letter(-251), "C");
  EXPECT_EQ(analysis_diagram::axial_letter(251), "T");
}

// Fitting a truss 6000 wide and 1500 high into 1000 x 500 pixels: 7 units a pixel, centred;
// numbers follow the check box; releases, bending and shear leave out what they should.
TEST_F(AnalysisReport, LineDiagramKinds) {
  analysis_report r = fixture();
  analysis_diagram d(r);
  const drawn members = draw(d, 0);
  EXPECT_EQ(d.window_width, 7000);
  EXPECT_EQ(d.window_height, 3500);
  EXPECT_EQ(d.origin_x, -500);
  EXPECT_EQ(d.origin_y, -1000);
  EXPECT_TRUE(has_text(members, "5"));
  EXPECT_TRUE(has_text(members, "100% Max Load"));
  EXPECT_TRUE(has_text(members,
                       "Status for Load Case 1 (1.2G + 1.5Q) Service Combination 100% of Full Capacity "
                       "for this Load Case Only"));
  EXPECT_FALSE(has_text(draw(d, 0, true), "5"));
  EXPECT_TRUE(has_text(draw(d, 1, true), "4"));  // node numbers whatever the box says
  // Releases: "RF", "FR" and "RR": four circles.
  EXPECT_EQ(draw(d, 7).arcs.size(), 4u);
  // Bending and shear leave out the web.
  EXPECT_EQ(draw(d, 5).beziers.size(), 4u);
  const drawn shear = draw(d, 6);
  std::size_t outlines = 0;
  for (const gui::RCanvasOp& op : shear.polylines) outlines += op.Points.size() == 4 ? 1 : 0;
  EXPECT_GE(outlines, 4u);
  EXPECT_TRUE(has_text(shear, "Horizontal Chord"));
  // A member naming a node the records do not hold stops the drawing with the reason.
  std::vector<std::string> lines = lines_of(kData + "/trussoutput.txt");
  lines[25] = "FF 1 9 0 0 0 3000 3000 0 0 0 -0.5 2500";
  analysis_report bad = read(lines);
  analysis_diagram bd(bad);
  EXPECT_THROW(draw(bd, 0), std::invalid_argument);
}
