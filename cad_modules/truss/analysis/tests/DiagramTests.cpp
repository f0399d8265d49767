// The result diagrams on the files of a run in a private TEMP folder: what the window draws (on a
// recording canvas), what the page prints, and the window through the headless driver, rendered
// to PNG and printed to a PDF that pdfinfo and pdftotext read.
#include <gtest/gtest.h>

#include <regex>

#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/analysis/tests/private_temp.h"
#include "truss/analysis/zj_line_dwg.h"

namespace {

using gui::RCanvasOp;
using gui::TCanvasOpKind;

// Five nodes (node 1 at 1000,500: the diagram shifts it to 0,0) and six members whose worst
// percentages straddle the colour bands; node 2 moves 1 mm down; member 3 is listed twice as failed.
std::vector<std::string> input_lines() {
  return {"\"T7\" \"N2-SHEET\"",
          "\"AS/NZS 4600:2005-N\" 40",
          "5 6 1 1 0",
          "1.0G + 1.0Q",
          "1 1000 500 FFR XXXX J1",
          "2 3000 500 RRR XXXX J2",
          "3 5000 500 RFR XXXX J3",
          "4 3000 1500 RRR XXXX J4",
          "5 2000 1000 FRR XXXX J5",
          "BC -1 2",
          "BC 2 -3",
          "TC 1 4",
          "TC 4 3",
          "WE -2 -4",
          "WE 2 5",
          "Failed Failed Passed",
          "3 3 "};
}

class ResultDiagram : public PrivateTemp {
 protected:
  void SetUp() override {
    PrivateTemp::SetUp();
    h().drawing().path = "/jobs/job12.dwg";
    write_input(input_lines());
    write_file("trussworst.tmp", {"20", "20.01", "100", "100.01", "45", "61"});
    write_file("trussdisp.txt", {"0 0", "0 -1", "0 0", "0 0", "0 0"});
  }
  // The window's data as it opens, drawn in a client area of 840 x 600: the scale is then
  // 0.9 x 800 / 4000 = 0.18, the x offset 0.5 x (840 - 720) = 60 and the y base 600 - 0.5 x (600
  // - 180) = 390.
  std::vector<RCanvasOp> draw(const std::string& mode) {
    zj_line_dwg w;
    EXPECT_TRUE(w.read_input_lines());
    w.OnInitDialog();
    w.mode = mode;
    gui::TRecordingCanvas canvas({0, 0, 840, 600});
    gui::TDeviceContext dc(canvas);
    w.paint(dc, 840, 600);
    return canvas.Ops();
  }
  static std::vector<RCanvasOp> of(const std::vector<RCanvasOp>& ops, TCanvasOpKind kind) {
    std::vector<RCanvasOp> out;
    for (const RCanvasOp& op : ops)
      if (op.Kind == kind) out.push_back(op);
    return out;
  }
  gui::THeadlessDriver driver_;
};

std::string at(const RCanvasOp& line) {
  return std::to_string(line.Points[0].X) + "," + std::to_string(line.Points[0].Y) + " " +
         std::to_string(line.Points[1].X) + "," + std::to_string(line.Points[1].Y);
}

}  // namespace

// Exactly 20 % is black and 20.01 % yellow, 100 % pink, above 100 % red and twice as wide; the
// supports are blue triangles (node 1 both, node 3 below, node 5 to the right); the member numbers
// stand at the members' middles and the statuses other than "Passed" are red.
TEST_F(ResultDiagram, MembersTakeTheColourOfTheirWorstPercentage) {
  const std::vector<RCanvasOp> ops = draw("Member");
  const std::vector<RCanvasOp> lines = of(ops, TCanvasOpKind::Line);
  ASSERT_EQ(lines.size(), 6u + 12u);
  const struct {
    gui::TColor colour;
    int width;
    const char* where;
  } members[] = {{gui::clBlack, 1, "60,390 420,390"},
                 {gui::RGB(255, 255, 0), 1, "420,390 780,390"},
                 {gui::RGB(255, 100, 200), 1, "60,390 420,210"},
                 {gui::RGB(255, 0, 0), 2, "420,210 780,390"},
                 {gui::RGB(100, 255, 50), 1, "420,390 420,210"},
                 {gui::RGB(0, 0, 255), 1, "420,390 240,300"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(lines[i].Pen.Color, members[i].colour) << "member " << i + 1;
    EXPECT_EQ(lines[i].Pen.Width, members[i].width) << "member " << i + 1;
    EXPECT_EQ(at(lines[i]), members[i].where) << "member " << i + 1;
  }
  for (std::size_t i = 6; i < lines.size(); ++i) EXPECT_EQ(lines[i].Pen.Color, gui::RGB(0, 0, 255));
  EXPECT_EQ(at(lines[6]), "60,390 56,397");     // below node 1
  EXPECT_EQ(at(lines[9]), "60,390 67,386");     // to its right
  EXPECT_EQ(at(lines[12]), "780,390 776,397");  // below node 3
  EXPECT_EQ(at(lines[15]), "240,300 247,296");  // right of node 5, shifted to 1000,500
  std::vector<std::string> texts;
  for (const RCanvasOp& t : of(ops, TCanvasOpKind::Text))
    texts.push_back(t.Text + (t.Font.Color == gui::RGB(255, 0, 0) ? " (red)" : ""));
  const std::vector<std::string> expected = {"Member Diagram for T7 from job12.dwg",
                                             "Serviceability Status = Failed (red)",
                                             "Structural Status = Passed",
                                             "20% Max Load",
                                             "40% Max Load",
                                             "60% Max Load",
                                             "80% Max Load",
                                             "100% Max Load",
                                             "Over Max Load (red)",
                                             "1",
                                             "2",
                                             "3",
                                             "4",
                                             "5",
                                             "6"};
  EXPECT_EQ(texts, expected);
}

// "Show Deflection" adds the shape 20 times magnified (node 2's 1 mm down is 20 mm at the scale
// of 0.18: 3.6 pixels, drawn at 393) and no numbers; "Show Nodes" numbers the nodes below them.
TEST_F(ResultDiagram, DeflectionAndNodeViews) {
  const std::vector<RCanvasOp> deflection = draw("Deflection");
  const std::vector<RCanvasOp> lines = of(deflection, TCanvasOpKind::Line);
  ASSERT_EQ(lines.size(), 6u + 6u + 12u);
  EXPECT_EQ(lines[6].Pen.Color, gui::RGB(0, 255, 0));
  EXPECT_EQ(at(lines[6]), "60,390 420,393");
  EXPECT_EQ(of(deflection, TCanvasOpKind::Text).size(), 9u);  // title, statuses and legend only
  const std::vector<RCanvasOp> nodes = of(draw("Node"), TCanvasOpKind::Text);
  ASSERT_EQ(nodes.size(), 9u + 5u);
  EXPECT_EQ(nodes[9].Text, "1");
  EXPECT_EQ(nodes[13].Text, "5");
}

// On paper a member is thin unless failed (member 4 above 100 % stays thin), and member 3,
// listed twice, is drawn thick once; A4 is 2970 x 2.2 by 2100 x 2.2 dots of 600 per inch.
TEST_F(ResultDiagram, ThePageDrawsFailedMembersThick) {
  zj_line_dwg w;
  ASSERT_TRUE(w.read_input_lines());
  w.OnInitDialog();
  gui::TRecordingCanvas canvas({0, 0, 7016, 4961});
  gui::TDeviceContext dc(canvas, 600, true);
  w.print_page(dc, 2970, 2100);
  std::vector<int> widths;
  for (const RCanvasOp& op : canvas.Ops())
    if (op.Kind == TCanvasOpKind::Line && widths.size() < 6) widths.push_back(op.Pen.Width);
  EXPECT_EQ(widths, (std::vector<int>{3, 3, 12, 3, 3, 3}));
  const std::vector<RCanvasOp> frames = of(canvas.Ops(), TCanvasOpKind::Rectangle);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Rect.Right, 6534 - 40);
  EXPECT_EQ(frames[0].Rect.Bottom, 4620 - 40);
}

// A run's input of fewer than 6 lines, or none at all, opens no window.
TEST_F(ResultDiagram, ANonEngineeredTrussOpensNoWindow) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"\"T7\" \"N2-SHEET\"", "x", "0 0 0 0 0"}, std::vector<std::string>{}}) {
    write_input(lines);
    if (lines.empty()) std::filesystem::remove(temp_ / "trussin.txt");
    h().command_log.clear();
    show_result_diagram();
    EXPECT_NE(log().find("alert Sorry...That was a Non Engineered Truss..."), std::string::npos) << log();
  }
  EXPECT_EQ(driver_.Report(), "");
}

// Through the driver: the window opens on the member view, "Show Deflection" changes it, "Print"
// prints one landscape page, "Show Calculations" closes the window and hands over to the check
// report. The member view is left beside the tests as a picture.
TEST_F(ResultDiagram, TheWindowRendersPrintsAndHandsOver) {
  const std::string pdf = (temp_ / "diagram.pdf").string();
  gui::qt::UsePdfPrinter(pdf);
  gui::SetBackend(&driver_);  // starting Qt takes over the dialogs
  bool report_shown = false;
  driver_.OnModal("zj_line_dwg", [&](gui::TFormDriver& u) {
    auto& window = dynamic_cast<zj_line_dwg&>(u.Form());
    EXPECT_EQ(window.mode, "Member");
    driver_.AnswerPrint(1);
    u.ClickMenu(std::to_string(zj_line_dwg::kPrint));
    gui::SetBackend(&driver_);
    u.ClickMenu(std::to_string(zj_line_dwg::kShowDeflection));
    EXPECT_EQ(window.mode, "Deflection");
    driver_.OnModal("zt_report", [&](gui::TFormDriver& r) {
      report_shown = true;
      r.ClickMenu("32785");
    });
    u.ClickMenu(std::to_string(zj_line_dwg::kShowCalculations));
  });
  show_result_diagram();
  gui::qt::UsePdfPrinter("");
  // As a person sees it, on the member view.
  gui::qt::Initialise();
  auto window = gui::CreateForm<zj_line_dwg>();
  ASSERT_TRUE(window->read_input_lines());
  window->OnInitDialog();
  EXPECT_TRUE(gui::qt::SaveFormImage(*window, std::string(MV_BINARY_DIR) + "/zelttruss_result_diagram.png"));
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_TRUE(report_shown);
  const std::string info = testing_support::CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +842 x 595 pts"))) << "landscape A4\n" << info;
  const std::string text = testing_support::CommandOutput("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Member Diagram for T7 from job12.dwg"), std::string::npos) << text;
  EXPECT_NE(text.find("Serviceability Status = Failed"), std::string::npos) << text;
  // The page fills the paper whatever the printer's resolution (this one's is 1200 dots per inch,
  // its printable area 13699 dots = 2900 tenths of a millimetre long, 10.0 points in from the
  // edge): 6380 dots of 600 per inch wide, the scale 0.9 x 6340 / 4000 = 1.4265 and the offset
  // 337 put member 1's number at 1000 x 1.4265 + 337 = 1763.5 dots, 211.6 + 10.0 points.
  const std::string boxes = testing_support::CommandOutput("pdftotext -bbox '" + pdf + "' -");
  std::smatch one;
  ASSERT_TRUE(std::regex_search(boxes, one, std::regex("xMin=\"([0-9.]+)\" [^>]*xMax=\"([0-9.]+)\"[^>]*>1</word>")))
      << boxes;
  EXPECT_NEAR((std::stod(one[1]) + std::stod(one[2])) / 2, 221.6, 1.0) << boxes;
  testing_support::CommandOutput("pdftoppm -r 40 -png -singlefile '" + pdf + "' '" + std::string(MV_BINARY_DIR) +
                                 "/zelttruss_result_diagram_page'");
}
