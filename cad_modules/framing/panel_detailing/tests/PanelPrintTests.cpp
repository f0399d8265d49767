// Printed panel sheets against the host in-process: the sheet size against hand-worked numbers,
// the parts list and assembly weight, the frame on the page, and the "Print" button of the
// detailing dialog printing to a PDF file that pdfinfo and pdftotext read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "common/data_records.h"
#include "common/printing/print_surfaces.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/panel_detailing/zf_panel_build_dialog.h"
#include "framing/panel_detailing/zf_panel_print.h"
#include "gui/Headless.h"
#include "gui/canvas/DeviceContext.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"

using D = zf_panel_build_dialog;
using gui::TCanvasOpKind;
using testing_support::CommandOutput;

namespace {

// Type, width 89, colour B, material name, mass per metre, section sizes 41 89 10.
const std::string kStud = "STUD 0 89 0 0 0 B C89 0 1.5 0 \"41 89 10\" EOL";
const std::string kPlate = "BPLATE 0 89 0 0 0 3 T89 0 2.0 0 \"0 0 0\" EOL";

// A 6000 by 2700 frame: a stud drawn upward at 100, one drawn downward at 5900, the bottom plate,
// two bolts (a circle and a hexagon), a dimension under the panel, a note and a failure.
class fixed_build : public zf_panel_build {
 public:
  std::vector<std::string> loaded;
  int load_panel(const std::string& name) override {
    loaded.push_back(name);
    panel.reset();
    panel.request = name;
    panel.panel_quantity = 1;
    panel.length = 6000;
    panel.h1 = 2600;
    panel.h2 = 2700;
    panel.local_outline.p[1][0] = 6000;
    panel.local_outline.p[3][0] = 6000;
    panel.local_outline.p[3][1] = 2700;
    panel.members.add_member(100, 0, 100, 2400, kStud, "X");
    panel.members.add_member(5900, 2400, 5900, 0, kStud, "X");
    panel.members.add_member(0, 0, 6000, 0, kPlate, "X");
    panel.parts.add_point(500, 1000, "P 0 0 BOLT 0 2 0 12 C EOL");
    panel.parts.add_point(700, 1000, "P 0 0 BOLT 0 2 0 12 H EOL");
    panel.dimension_texts.add_member(3000, -200, 90, 270, "r", "3000");
    panel.failures.add_member(3000, 1200, 0, 0, "", "Panel Failed");
    panel.notes = {"50 100 B 0 H"};
    panel.left_join = "W0";
    panel.right_join = "W2";
    panel.code_record = "0 2700 2600 0 0 W 1 0 0 0 0 0 0 0 REVISED_A 0 0 EOL";
    return 0;
  }
};

// Pages drawn on a recording canvas of a landscape letter page at 600 dots per inch.
class recording_surface : public print_surface {
 public:
  gui::TRecordingCanvas canvas_{gui::TRect{0, 0, 6600, 5100}};
  int pages = 0, ended = 0;
  gui::TCanvas& canvas() override { return canvas_; }
  int pixels_per_inch() const override { return 600; }
  int page_width() const override { return 6600; }
  int page_height() const override { return 5100; }
  bool start_page() override {
    ++pages;
    return true;
  }
  void end_page() override {}
  void end_document() override { ++ended; }
};

std::vector<std::string> texts(const gui::TRecordingCanvas& c) {
  std::vector<std::string> out;
  for (const auto& op : c.OpsOf(TCanvasOpKind::Text)) out.push_back(op.Text);
  return out;
}

bool has_text(const gui::TRecordingCanvas& c, const std::string& s) {
  const auto all = texts(c);
  return std::find(all.begin(), all.end(), s) != all.end();
}

}  // namespace

// Sheet sizes in the panel's millimetres, worked by hand:
//  6000 x 2700, metric: a 500, c = max(6500, 3818.9) = 6500, f = 6500 x 125 / 15000 = 54.17,
//    W = max(4700 / 0.707, 1000 + 6000 + 2166.7) = 9166.7, H = 0.707 W = 6480.8, margin 20f = 1083.3.
//  1000 x 2400, metric: c = d = 2400 / 0.707 = 3394.6, f = 28.29, W = max(3900 / 0.707, 2000 + 1131.5)
//    = 5516.3, H = 3900.0, margin 565.8.
//  6000 x 2700 in inches: a 750, c = d = 6750, f = 56.25, W = max(4950 / 0.707, 1500 + 6000 + 2250)
//    = 9750, H = 6893.25, margin 1125.
TEST(PanelPrintSheet, SizeAroundThePanel) {
  const struct {
    double length, height, factor, w, h, margin;
  } cases[] = {{6000, 2700, 1.0, 9166.7, 6480.8, 1083.3},
               {1000, 2400, 1.0, 5516.3, 3900.0, 565.8},
               {6000, 2700, 1 / 25.4, 9750.0, 6893.25, 1125.0}};
  for (const auto& c : cases) {
    zf_panel_print p;
    p.panel_length = c.length;
    p.panel_height = c.height;
    p.units_factor = c.factor;
    p.size_sheet();
    EXPECT_NEAR(p.sheet_width, c.w, 0.05) << c.length << " x " << c.height;
    EXPECT_NEAR(p.sheet_height, c.h, 0.05) << c.length << " x " << c.height;
    EXPECT_NEAR(p.margin_unit, c.margin, 0.05) << c.length << " x " << c.height;
  }
}

class PanelPrint : public HostSession {
 protected:
  // One sheet on the recording page with the given lines and quantity.
  void print_sheet(zf_panel_print& p) {
    gui::TDeviceContext dc(page_, 600, true);
    p.dc = &dc;
    p.print_sheet();
    p.dc = nullptr;
  }
  gui::TRecordingCanvas page_{gui::TRect{0, 0, 6600, 5100}};
};

// Lines that differ only in letter case are one row; counts and parts are multiplied by the
// assemblies on the sheet and the weight printed is that of one assembly. A sheet for 0 assemblies
// is printed as for one, not with an endless weight.
TEST_F(PanelPrint, PartsListTotalsAndAssemblyWeight) {
  const struct {
    int quantity;
    double factor;
    const char* stud_count;  // the row's count
    const char* bolts;       // the part row's quantity
    const char* weight;
  } cases[] = {
      // 3 assemblies: studs 3 x (2 + 1) = 9 of 2.4 m at 1.5 kg/m = 32.4 kg, 10.8 kg each.
      {3, 1.0, "9", "6", "Assembly Weight 11kg"},
      // the same in pounds: 10.8 / 0.4535924 = 23.8
      {3, 1 / 25.4, "9", "6", "Assembly Weight 24lbs"},
      // no quantity: one assembly of 3 studs, 10.8 kg
      {0, 1.0, "3", "2", "Assembly Weight 11kg"},
  };
  for (const auto& c : cases) {
    zf_panel_print p;
    p.panel_length = 6000;
    p.panel_height = 2700;
    p.units_factor = c.factor;
    p.quantity = c.quantity;
    p.material_lines = {"\"Stud\" \"C89\" 2400 1.5  2", "\"Stud\" \"c89\" 2400 1.5  1"};
    p.part_lines = {"\"BOLT\" 2"};
    page_.Clear();
    print_sheet(p);
    ASSERT_EQ(p.material_lines.size(), 2u);
    EXPECT_EQ(fields_of(p.material_lines[0]), std::string("XX \"C89\" 2400 1.5 ") + c.stud_count);
    EXPECT_EQ(fields_of(p.material_lines[1]), std::string("XX \"BOLT\" 0 0 ") + c.bolts);
    EXPECT_NEAR(p.assembly_weight, 10.8, 1e-9);
    EXPECT_TRUE(has_text(page_, c.weight)) << c.weight;
    EXPECT_TRUE(has_text(page_, "Total Parts List"));
    EXPECT_TRUE(has_text(page_, "C89"));
    EXPECT_TRUE(has_text(page_, c.stud_count));
  }
}

// Without lines the table keeps its heading and ends 246.25 units below the top of the page.
TEST_F(PanelPrint, EmptyPartsList) {
  zf_panel_print p;
  p.panel_length = 6000;
  p.panel_height = 2700;
  print_sheet(p);
  EXPECT_TRUE(has_text(page_, "Total Parts List"));
  EXPECT_TRUE(has_text(page_, "Assembly Weight 0kg"));
  // The page: 6600 x 5100 pixels; s = max(9166.7 / 6600, 6480.8 / 5100) = 1.38889, so W = 9166 and
  // H = 7083 logical; u = 600 / 600 x max(6000 / 6600, 2700 / 5100) = 0.90909.
  EXPECT_EQ(p.sheet_width, 9166);
  EXPECT_EQ(p.sheet_height, 7083);
  EXPECT_NEAR(p.unit, 6000.0 / 6600, 1e-12);
  const auto rects = page_.OpsOf(TCanvasOpKind::Rectangle);
  ASSERT_EQ(rects.size(), 2u);                   // border and table
  const double bottom = 7083 - 246.25 * p.unit;  // logical, y up
  EXPECT_NEAR(rects[1].Rect.Bottom, 5100 - bottom / 1.38889, 1.5);
  EXPECT_NEAR(rects[1].Rect.Top, 5100 - (7083 - 40 * p.unit) / 1.38889, 1.5);
}

// Three of ten lines print three pages in list order; a line whose name is all digits and has
// no "[" prints one assembly.
TEST_F(PanelPrint, PagesOfTheSelectedLines) {
  fixed_build build;
  for (int i = 0; i < 10; ++i) build.lines.push_back("W" + std::to_string(i) + "   Load Bearing [2]");
  build.lines[7] = "215   Load Bearing";
  build.selected.assign(10, false);
  build.selected[1] = build.selected[4] = build.selected[7] = true;
  recording_surface surface;
  zf_panel_print p;
  EXPECT_EQ(p.print_pages(build, surface), 3);
  EXPECT_EQ(surface.pages, 3);
  EXPECT_EQ(build.loaded, (std::vector<std::string>{"W1", "W4", "215"}));
  EXPECT_EQ(p.quantity, 1);
  EXPECT_EQ(p.sheet_count, 3);
  const auto all = texts(surface.canvas_);
  for (const char* s : {"Sheet 1 of 3", "Sheet 2 of 3", "Sheet 3 of 3", "Wall W1", "Wall 215", "REVISED_A",
                        " <<< Joins W0", "Joins W2 >>> ", "Panel Failed", "H", "3000 ---"})
    EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << s;
  // Studs 2 x 2.4 m x 1.5 kg/m + plate 6 m x 2 kg/m = 19.2 kg for one assembly.
  EXPECT_NEAR(p.assembly_weight, 19.2, 1e-9);
}

// The page's parts list totals a panel's parts as the bill of materials does: every record's
// quantity counts in full whichever comes first (2 + 0.5 + 0.5 screws), names that differ only in
// letter case are one part, and the sheet's 2 assemblies multiply the totals.
TEST_F(PanelPrint, PartsListTotalsAsTheBillOfMaterials) {
  struct fractional_parts : fixed_build {
    int load_panel(const std::string& name) override {
      fixed_build::load_panel(name);
      for (const char* q : {"2", "0.5", "0.5"}) panel.parts.add_point(900, 1000, std::string("P 0 0 Screw 0 ") + q);
      panel.parts.add_point(900, 1000, "P 0 0 bolt 0 1");
      return 0;
    }
  } build;
  build.lines = {"W1 [2]"};
  build.selected = {true};
  recording_surface surface;
  zf_panel_print p;
  ASSERT_EQ(p.print_pages(build, surface), 1);
  EXPECT_EQ(build.collect_part_lines(), (std::vector<std::string>{"\"BOLT\" 5", "\"Screw\" 3"}));
  std::vector<std::string> rows;
  for (const std::string& line : p.material_lines) rows.push_back(fields_of(line));
  // The two bolts of the frame and the "bolt" record: 5, twice; the screws: 3, twice.
  EXPECT_EQ(rows, (std::vector<std::string>{"XX \"C89\" 2400 1.5 4", "XX \"T89\" 6000 2.0 2", "XX \"BOLT\" 0 0 10",
                                            "XX \"Screw\" 0 0 6"}));
  EXPECT_TRUE(has_text(surface.canvas_, "6"));
  EXPECT_FALSE(has_text(surface.canvas_, "bolt"));
}

// The frame on the page: members outlined, section marks under the studs pointing away from the
// way they were drawn, a rotated dimension text ending at its anchor.
TEST_F(PanelPrint, FrameOnThePage) {
  fixed_build build;
  build.lines = {"W1"};
  build.selected = {true};
  recording_surface surface;
  zf_panel_print p;
  ASSERT_EQ(p.print_pages(build, surface), 1);
  gui::TDeviceContext dc(surface.canvas_, 600, true);
  // The same mapping the page had.
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(9166, -6480);
  dc.SetViewportExt(6600, 5100);
  dc.SetViewportOrg(0, 5100);
  const auto device = [&](double x, double y) {
    return dc.LPtoDP(gui::TPoint{static_cast<int>(p.margin_unit + x), static_cast<int>(p.base_height + y)});
  };
  const auto lines = surface.canvas_.OpsOf(TCanvasOpKind::Polyline);
  // 3 member outlines, 2 section marks, 1 hexagon.
  ASSERT_EQ(lines.size(), 6u);
  // The upward stud: S (100, 0), E (100, 2400), built out 89 to the left.
  EXPECT_EQ(lines[0].Points.at(0), device(100, 0));
  EXPECT_EQ(lines[0].Points.at(2), device(100 - 89, 2400));
  // Its mark runs left (180 degrees) from B = (100, -150u): first vertex B + 89 along D + 10 down.
  const double below = -150 * p.unit;
  EXPECT_EQ(lines[1].Points.at(0), device(100 - 89, below - 10));
  EXPECT_EQ(lines[1].Points.at(2), device(100, below));
  // The downward stud's mark runs right (0 degrees).
  EXPECT_EQ(lines[3].Points.at(0), device(5900 + 89, below - 10));
  // The bolts: a circle of radius 6 about (500, 1000) and a closed hexagon.
  const auto circles = surface.canvas_.OpsOf(TCanvasOpKind::Ellipse);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(lines[5].Points.size(), 7u);
  EXPECT_EQ(lines[5].Points.front(), lines[5].Points.back());
  // The dimension text under the panel reads upward (rotation 90): it starts below its anchor,
  // 80 units under the point, and ends there, its line of text centred on the anchor's x.
  int seen = 0;
  const gui::TPoint anchor = device(3000, -200 - 80 * p.unit);
  for (const auto& op : surface.canvas_.OpsOf(TCanvasOpKind::Text)) {
    if (op.Text != "3000 ---") continue;
    ++seen;
    EXPECT_EQ(op.Font.Orientation, 900);
    const gui::TPoint at = op.Points.at(0);
    EXPECT_GT(at.Y, anchor.Y) << "starts below the anchor";
    EXPECT_GT(anchor.X, at.X);
    EXPECT_LE(anchor.X - at.X, -op.Font.Height) << "by half the text's height";
  }
  EXPECT_EQ(seen, 1);
}

// A wall sheet is titled by the panel's name with its description; a joist sheet names the
// assemblies and has no description.
TEST_F(PanelPrint, WallAndJoistTitles) {
  for (int kind : {0, 1}) {
    zf_panel_print p;
    p.panel_length = 6000;
    p.panel_height = 2700;
    p.sheet_kind = kind;
    p.quantity = 3;
    p.panel_name = "J1";
    p.description_record = "0 2700 2600 0 0 W 1 0 0 0 0 0 0 0 REVISED_A 0 0 EOL";
    page_.Clear();
    print_sheet(p);
    EXPECT_EQ(has_text(page_, "Wall J1"), kind == 0);
    EXPECT_EQ(has_text(page_, "Joist J1 [3 of]"), kind == 1);
    EXPECT_EQ(has_text(page_, "REVISED_A"), kind == 0);
  }
}

// With the dialog in inches, lengths are written in feet and inches and the weight in pounds:
// 19.2 kg / 0.4535924 = 42.3 lbs.
TEST_F(PanelPrint, InchesOnThePage) {
  fixed_build build;
  build.lines = {"W1"};
  build.selected = {true};
  build.units_mode = 4;
  build.precision = 6;
  build.unit_factor = 1 / 25.4;
  recording_surface surface;
  zf_panel_print p;
  ASSERT_EQ(p.print_pages(build, surface), 1);
  EXPECT_TRUE(has_text(surface.canvas_, "Assembly Weight 42lbs"));
  int feet = 0;
  for (const std::string& t : texts(surface.canvas_))
    if (t.rfind("Diagonal = ", 0) == 0 || t.find(" ---") != std::string::npos)
      feet += t.find('\'') != std::string::npos;
  EXPECT_EQ(feet, 2) << "the diagonal and the dimension in feet and inches";
}

// The dialog's "Print": the print dialog, then the document "Panel Details" with a landscape page
// per selected line, numbered; the buttons rest while it prints and come back after.
class PanelPrintDialog : public PanelPrint {
 protected:
  void SetUp() override {
    PanelPrint::SetUp();
    folder_ = ::testing::TempDir() + "/panel_print_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder_);
    for (int i = 0; i < 10; ++i) {
      sds_point a = {0, 0, 0}, b = {0, -90, 0}, c = {6000, 0, 0}, d = {6000, -90, 0};
      sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, 0);
      ASSERT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
      set_xdata_on_last_entity("panel code", "0 2700 2600 0 0 W " + std::to_string(i + 1) + " 0 0 0 0 0 0 0 0 0 0 EOL");
      set_xdata_on_last_entity("panel load", "0 L 0 EOL");
    }
    ASSERT_EQ(build_.select_panels(), RTNORM);
  }
  void TearDown() override {
    zf_panel_print::set_output({});
    sds_ssfree(build_.selection);
    std::filesystem::remove_all(folder_);
    PanelPrint::TearDown();
  }
  void run(std::function<void(gui::TFormDriver&)> script) {
    driver_.OnModal("zf_panel_build", std::move(script));
    auto d = gui::CreateForm<D>(build_);
    d->DoModal();
  }
  gui::THeadlessDriver driver_;
  fixed_build build_;
  std::string folder_;
};

TEST_F(PanelPrintDialog, ThreeOfTenLinesPrintThreePages) {
  const std::string pdf = folder_ + "panels.pdf";
  std::vector<std::string> documents;
  bool print_enabled_while_printing = true;
  gui::TFormDriver* dialog = nullptr;
  zf_panel_print::set_output([&](const std::string& name) {
    documents.push_back(name);
    print_enabled_while_printing = (*dialog)["1010"].Enabled() || (*dialog)["1"].Enabled();
    auto surface = make_pdf_surface(pdf, 279.4, 215.9, 600);
    gui::SetBackend(&driver_);  // the PDF surface starts Qt, which takes over the dialogs
    return surface;
  });
  run([&](gui::TFormDriver& u) {
    dialog = &u;
    ASSERT_EQ(u["1089"].ItemCount(), 10);
    build_.loaded.clear();
    driver_.AnswerPrint(1);
    u.SelectItems("1089", {2, 5, 8}).Click(D::kPrint);
    for (int id : {1032, 1, 2, 1001, 1002, 1003, 1005, 1031, 1014, 1016, 1010, 1015})
      EXPECT_TRUE(u[std::to_string(id)].Enabled()) << id;
    u.Click(D::kCancel);
  });
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(documents, std::vector<std::string>{"Panel Details"});
  EXPECT_FALSE(print_enabled_while_printing);
  EXPECT_EQ(build_.loaded, (std::vector<std::string>{"W3", "W6", "W9"}));

  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +792 x 612"))) << "landscape letter\n" << info;
  const struct {
    int page;
    const char* name;
  } pages[] = {{1, "Wall W3"}, {2, "Wall W6"}, {3, "Wall W9"}};
  for (const auto& page : pages) {
    const std::string n = std::to_string(page.page);
    const std::string text = CommandOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -");
    EXPECT_NE(text.find("Sheet " + n + " of 3"), std::string::npos) << text;
    EXPECT_NE(text.find(page.name), std::string::npos) << text;
    EXPECT_NE(text.find("Total Parts List"), std::string::npos) << text;
    EXPECT_NE(text.find("Assembly Weight 19kg"), std::string::npos) << text;
  }
  // To look at: the first page as a picture.
  std::system(("pdftoppm -r 100 -f 1 -l 1 -png '" + pdf + "' '" + std::string(MV_BINARY_DIR) +
               "/zeltseries_panel_print' >/dev/null 2>&1")
                  .c_str());
}

// Without an output of the test's own the document goes to the printer the GUI layer prints on,
// here its PDF printer.
TEST_F(PanelPrintDialog, TheGuiLayersPdfPrinterTakesTheDocument) {
  const std::string pdf = folder_ + "printer.pdf";
  gui::qt::UsePdfPrinter(pdf);
  gui::SetBackend(&driver_);  // starting Qt takes over the dialogs
  run([&](gui::TFormDriver& u) {
    driver_.AnswerPrint(1);
    u.SelectItems("1089", {0, 1}).Click(D::kPrint);
    gui::SetBackend(&driver_);
    u.Click(D::kCancel);
  });
  gui::qt::UsePdfPrinter("");
  EXPECT_EQ(driver_.Report(), "");
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\\n"))) << info;
  const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Wall W2"), std::string::npos) << text;
  EXPECT_NE(text.find("Sheet 2 of 2"), std::string::npos) << text;
}

// Nothing selected, a cancelled print dialog or a printer that refuses the document: no page, and
// the buttons as they were.
TEST_F(PanelPrintDialog, NothingPrintedWhenCancelledOrRefused) {
  int asked = 0;
  zf_panel_print::set_output([&](const std::string&) {
    ++asked;
    return std::unique_ptr<print_surface>();
  });
  run([&](gui::TFormDriver& u) {
    u.SelectItems("1089", {}).Click(D::kPrint);  // no line: no print dialog either
    driver_.AnswerPrint(std::nullopt);
    u.SelectItems("1089", {1}).Click(D::kPrint);
    EXPECT_EQ(asked, 0);
    driver_.AnswerPrint(1);
    u.Click(D::kPrint);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(u["1010"].Enabled());
    EXPECT_TRUE(u["1"].Enabled());
    u.Click(D::kCancel);
  });
  EXPECT_EQ(driver_.Report(), "");
}
