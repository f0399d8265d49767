// The detailing dialog's preview, bill of materials and usage report: the current panel's grouped
// lines, the painted preview (on a recording canvas and rendered to PNG), the wheel zoom, the
// member tip and the usage report's rows, against the host in-process under the headless driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/controls/x_list_box.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/panel_detailing/zf_panel_build_dialog.h"
#include "framing/reports/zf_usage.h"
#include "gui/Headless.h"
#include "gui/canvas/DeviceContext.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"

using gui::TFormDriver;
using D = zf_panel_build_dialog;

namespace {

// Usage, mass 1.5 kg/m, width 41, section sizes 41 89 12.
std::string material(const std::string& kind, const std::string& name = "C89") {
  return kind + " 0 41 0 0 0 3 " + name + " 0 1.5 0 \"41 89 12\"";
}

// A 3000 by 2400 wall: studs at 100 and 1500 drawn upward and one at 2900 drawn downward, a bottom
// plate, two screws of 2 and a bolt.
void lay_out_frame(zf_panel_create& p) {
  p.reset();
  p.length = 3000;
  p.h1 = p.h2 = 2400;
  p.panel_quantity = 1;
  p.members.add_member(100, 0, 100, 2400, material("STUD"), "X");
  p.members.add_member(1500, 0, 1500, 2400, material("STUD"), "X");
  p.members.add_member(2900, 2400, 2900, 0, material("STUD"), "X");
  p.members.add_member(0, 0, 3000, 0, material("B_PLATE"), "X");
  p.parts.add_point(800, 1200, "0 0 0 Screw 0 2 0 30 C");
  p.parts.add_point(1200, 1200, "0 0 0 Screw 0 2 0 30 H");
  p.parts.add_point(2000, 1200, "0 0 0 Bolt 0 1 0 30 D");
  p.left_join = "W8";
  p.right_join = "W10";
}

// Lays every panel out as the frame above and remembers the names asked for.
class frame_build : public zf_panel_build {
 public:
  std::vector<std::string> loaded;
  int load_panel(const std::string& name) override {
    loaded.push_back(get_record_field(name, 0));
    lay_out_frame(panel);
    panel.request = name;
    return 0;
  }
};

class PanelPreview : public HostSession {
 protected:
  frame_build build_;
};

TEST_F(PanelPreview, MemberLinesGroupByUsageMaterialAndLength) {
  zf_panel_create& p = build_.panel;
  p.reset();
  p.panel_quantity = 1;
  for (double x : {100.0, 600.0, 1100.0}) p.members.add_member(x, 0, x, 2400, material("STUD"), "X");
  p.members.add_member(1600, 0, 1600, 2401, material("STUD"), "X");
  p.members.add_member(2100, 0, 2100, 2400, material("STUD", "c89"), "X");  // joins the first line
  p.members.add_member(2600, 0, 2600, 900, material("STUD"), "X");          // "900" sorts after "2400"
  EXPECT_EQ(build_.collect_member_lines(),
            (std::vector<std::string>{"\"Stud\" \"C89\" 2400 1.5  4", "\"Stud\" \"C89\" 2401 1.5  1",
                                      "\"Stud\" \"C89\" 900 1.5  1"}));
  p.panel_quantity = 2;
  EXPECT_EQ(build_.collect_member_lines().front(), "\"Stud\" \"C89\" 2400 1.5  8");
}

// Each record's quantity counts in full, whichever comes first; the panel quantity multiplies.
TEST_F(PanelPreview, PartLinesSumQuantitiesByName) {
  zf_panel_create& p = build_.panel;
  p.reset();
  p.panel_quantity = 2;
  for (const char* q : {"2", "0.5", "0.5"}) p.parts.add_point(0, 0, std::string("0 0 0 Screw 0 ") + q);
  p.parts.add_point(0, 0, "0 0 0 BOLT 0 1");
  p.parts.add_point(0, 0, "0 0 0 bolt 0 1");
  EXPECT_EQ(build_.collect_part_lines(), (std::vector<std::string>{"\"BOLT\" 4", "\"Screw\" 6"}));
}

TEST_F(PanelPreview, AlignDimensionTextBySide) {
  struct {
    const char* side;
    double a;
    double ax, ay, bx, by;
  } cases[] = {
      {"m", 0, -50, 0, 50, 0},  {"l", 0, 0, 0, 100, 0},  {"r", 0, -100, 0, 0, 0},
      {"r", 90, 0, -100, 0, 0}, {"l", 90, 0, 0, 0, 100}, {"x", 90, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    sds_point A = {0, 0, 0}, B = {0, 0, 0};
    align_dimension_text(c.side, c.a, 100, 20, A, B);
    EXPECT_NEAR(A[0], c.ax, 1e-9) << c.side << c.a;
    EXPECT_NEAR(A[1], c.ay, 1e-9) << c.side << c.a;
    EXPECT_NEAR(B[0], c.bx, 1e-9) << c.side << c.a;
    EXPECT_NEAR(B[1], c.by, 1e-9) << c.side << c.a;
  }
}

// The outline runs across the member by its width, or along the angle text when that is not "X".
TEST_F(PanelPreview, FindMemberAtAndItsTip) {
  zf_panel_create& p = build_.panel;
  lay_out_frame(p);
  p.members.add_member(0, 3000, 1000, 3000, "STRAP 0 100 0 0 0 3 Strap 0 1", "45");
  std::string m;
  double length = 0;
  ASSERT_TRUE(build_.find_member_at(80, 1200, m, length)) << "the stud at 100 lies over 59 to 100";
  EXPECT_EQ(length, 2400);
  EXPECT_FALSE(build_.find_member_at(120, 1200, m, length));
  EXPECT_TRUE(build_.find_member_at(1030, 3040, m, length)) << "beyond the end, inside the slanted outline";
  EXPECT_EQ(get_record_field(m, 7), "Strap");
  EXPECT_FALSE(build_.find_member_at(10, 3060, m, length));

  // 1.5 kg/m x 2.4 m = 3.6 kg = 3.6 / 0.4535924 = 7.9366 lbs.
  EXPECT_EQ(build_.member_tip_text(material("STUD"), 2400),
            "Material         =  C89\nUsage           =   Stud\nLength          =   2400\nWeight (kg)   =   3.600");
  build_.unit_factor = 1 / 25.4;
  build_.units_mode = 4;
  build_.precision = 6;
  const std::string inches = build_.member_tip_text(material("STUD"), 2400);
  EXPECT_NE(inches.find("\nWeight (lbs)  =   7.937"), std::string::npos) << inches;
  EXPECT_EQ(inches.find("2400"), std::string::npos) << inches;
}

// On a context that maps one to one: outlines, section marks (q against the stud's direction),
// part glyphs and texts in their colours.
TEST_F(PanelPreview, PaintPanelDrawsMembersMarksPartsAndTexts) {
  zf_panel_create& p = build_.panel;
  lay_out_frame(p);
  p.members.add_member(3000, 0, 3000, 2400, "ISTUD 0 41 0 0 0 3 C89 0 1.5 0 \"41 89 12\"", "X");
  p.members.add_member(500, 100, 500, 2400, material("STUD"), "X");  // not below 100: no mark
  p.notes.push_back("1000 2000 B 0 Note");
  p.failures.add_member(1500, 1000, 0, 0, "", "Panel Failed");
  p.code_record = "0 2400 2400 0 0 W 9 0 0 0 0 0 0 0 REDLINE EOL";
  gui::TRecordingCanvas rc({0, 0, 4000, 3000});
  gui::TDeviceContext dc(rc);
  const zf_panel_build::preview_mapping m{2, 1000, 500, 1};
  build_.paint_panel(dc, m, "W9   Load Bearing");

  std::vector<std::vector<gui::TPoint>> white, coloured;
  for (const auto& op : rc.OpsOf(gui::TCanvasOpKind::Polyline))
    (op.Pen.Color == gui::clWhite ? white : coloured).push_back(op.Points);
  ASSERT_EQ(coloured.size(), 6u);
  // Stud (100, 0) up to (100, 2400), width 41 to the left (90 degrees past the upward direction).
  EXPECT_EQ(coloured[0], (std::vector<gui::TPoint>{{1100, 500}, {1100, 2900}, {1059, 2900}, {1059, 500}, {1100, 500}}));
  // Marks under the studs at base (ox + x, oy - 15 s) = (x + 1000, 470), sizes 41, 89, 12.
  ASSERT_EQ(white.size(), 4u + 2u) << "four marks, then the hexagon and the diamond";
  EXPECT_EQ(white[0],
            (std::vector<gui::TPoint>{{1011, 458}, {1011, 470}, {1100, 470}, {1100, 429}, {1011, 429}, {1011, 441}}))
      << "drawn upward: q = -1";
  EXPECT_EQ(white[2],
            (std::vector<gui::TPoint>{{3989, 458}, {3989, 470}, {3900, 470}, {3900, 429}, {3989, 429}, {3989, 441}}))
      << "drawn downward: q = +1";
  EXPECT_EQ(white[3],
            (std::vector<gui::TPoint>{{3988, 429}, {4000, 429}, {4000, 470}, {3911, 470}, {3911, 429}, {3923, 429}}))
      << "junction stud";
  // Parts: circle of radius 15 about (1800, 1700); the hexagon starts 15 away at 60 degrees.
  const auto circles = rc.OpsOf(gui::TCanvasOpKind::Ellipse);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].Rect, (gui::TRect{1785, 1685, 1815, 1715}));
  EXPECT_EQ(white[4].size(), 7u);
  EXPECT_EQ(white[4][0], (gui::TPoint{2207, 1712}));
  EXPECT_EQ(white[5].size(), 5u);

  std::map<std::string, gui::RCanvasOp> texts;
  for (const auto& op : rc.OpsOf(gui::TCanvasOpKind::Text)) texts[op.Text] = op;
  ASSERT_EQ(texts.count("Note"), 1u);
  EXPECT_EQ(texts["Note"].Font.Color, gui::clWhite);
  EXPECT_EQ(texts["Panel Failed"].Font.Color, gui::RGB(255, 0, 0));
  EXPECT_EQ(texts["W9   Load Bearing"].Font.Color, gui::RGB(255, 0, 255));
  EXPECT_EQ(texts["<<< Joins W8"].Font.Color, gui::RGB(0, 255, 0));
  EXPECT_EQ(texts.count("Joins W10 >>>"), 1u);
  EXPECT_EQ(texts["REDLINE"].Font.Color, gui::RGB(255, 0, 0)) << "the stamp of field 14";
  rc.Font = texts["Panel Failed"].Font;
  EXPECT_EQ(texts["Panel Failed"].Points[0].X + rc.TextExtent("Panel Failed").cx / 2, 2500) << "centred";
}

// "r" ends the text at the anchor, "l" starts it there and "m" centres the bare length on it.
TEST_F(PanelPreview, DimensionTextsSitOnTheirAnchor) {
  zf_panel_create& p = build_.panel;
  p.reset();
  for (const char* side : {"r", "l", "m"}) p.dimension_texts.add_member_coords(1000, 0, 0, 90, side, 2400);
  gui::TRecordingCanvas rc({0, 0, 4000, 3000});
  gui::TDeviceContext dc(rc);
  build_.paint_panel(dc, {1, 0, 0, 1}, "");
  std::map<std::string, gui::RCanvasOp> texts;
  for (const auto& op : rc.OpsOf(gui::TCanvasOpKind::Text)) texts[op.Text] = op;
  const auto left = [&](const std::string& t) {
    rc.Font = texts.at(t).Font;
    return std::pair{texts.at(t).Points[0].X, rc.TextExtent(t).cx};
  };
  auto [r, rw] = left("2400 ---");
  EXPECT_EQ(r + rw, 1000);
  EXPECT_EQ(left("--- 2400").first, 1000);
  auto [m, mw] = left("2400");
  EXPECT_NEAR(m + mw / 2.0, 1000, 1);
  EXPECT_EQ(texts.at("2400").Font.Height, -11) << "11 x s logical units";
}

class PanelPreviewDialog : public PanelPreview {
 protected:
  void SetUp() override {
    PanelPreview::SetUp();
    folder_ = ::testing::TempDir() + "/panel_preview_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder_);
    write_setting("Zeltseries", "block path", folder_);
    // Walls W9, "215" (a name that starts with digits) and W7[2, whose "[" gives a quantity of 2.
    for (const char* fields : {"W 9", "2 15", "W 7[2"}) {
      sds_point a = {0, 0, 0}, b = {0, -90, 0}, c = {3000, 0, 0}, d = {3000, -90, 0};
      sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, 0);
      ASSERT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
      set_xdata_on_last_entity("panel code", std::string("0 2400 2400 0 0 ") + fields + " 0 0 0 0 0 0 0 0 0 0 EOL");
      set_xdata_on_last_entity("panel load", "0 L 0 EOL");
    }
    ASSERT_EQ(build_.select_panels(), RTNORM);
    set_sysvar_integer("luprec", 0);
  }
  void TearDown() override {
    sds_ssfree(build_.selection);
    std::filesystem::remove_all(folder_);
    PanelPreview::TearDown();
  }
  int run(std::function<void(TFormDriver&)> script) {
    driver_.OnModal("zf_panel_build", std::move(script));
    auto d = gui::CreateForm<D>(build_);
    return d->DoModal();
  }
  static std::vector<std::vector<std::string>> rows(TFormDriver& u) {
    std::vector<std::vector<std::string>> out;
    for (const gui::TItem& item : u["1090"].Items()) {
      out.push_back({item.Caption});
      for (const std::string& s : item.SubItems) out.back().push_back(s);
      out.back().resize(5);
    }
    return out;
  }
  // The device points of the first member outline painted now.
  static std::vector<gui::TPoint> painted_stud(D& d) {
    gui::TRecordingCanvas rc(d.control(D::kPreview).ClientRect());
    d.control(D::kPreview).PaintTo(rc);
    for (const auto& op : rc.OpsOf(gui::TCanvasOpKind::Polyline))
      if (op.Pen.Color != gui::clWhite) return op.Points;
    return {};
  }
  gui::THeadlessDriver driver_;
  std::string folder_;
};

// 3000 by 2400 in a 1000 by 700 area: s = max(3000 / 850, 2400 / 500) = 4.8, ox = (4800 - 3000) / 2
// = 900, oy = (3360 - 2400) / 2 = 480; 4.8 units a pixel on both axes, y up from the bottom.
TEST_F(PanelPreviewDialog, PreviewFitsThePanelAndKeepsItsShape) {
  run([&](TFormDriver& u) {
    auto& d = static_cast<D&>(u.Form());
    d.layout(1346, 800);
    ASSERT_EQ(d.control(D::kPreview).ClientRect(), (gui::TRect{0, 0, 1000, 700}));
    const zf_panel_build::preview_mapping m = d.fit_preview();
    EXPECT_DOUBLE_EQ(m.s, 4.8);
    EXPECT_DOUBLE_EQ(m.ox, 900);
    EXPECT_DOUBLE_EQ(m.oy, 480);
    u.Click("1005");  // inches: margins 215 and 265, so s = max(3000 / 785, 2400 / 435)
    EXPECT_DOUBLE_EQ(d.fit_preview().s, 2400.0 / 435);
    u.Click("1005");
    // Stud (100, 0)-(100, 2400): x (900 + 100) / 4.8 = 208, y from 700 - 480 / 4.8 = 600 up 500.
    EXPECT_EQ(painted_stud(d), (std::vector<gui::TPoint>{{208, 600}, {208, 100}, {200, 100}, {200, 600}, {208, 600}}));
    gui::TRecordingCanvas rc(d.control(D::kPreview).ClientRect());
    d.control(D::kPreview).PaintTo(rc);
    const auto fills = rc.OpsOf(gui::TCanvasOpKind::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].Brush.Color, gui::clBlack);
    for (const auto& op : rc.OpsOf(gui::TCanvasOpKind::Polyline))
      for (const gui::TPoint& q : op.Points)
        EXPECT_TRUE((gui::TRect{0, 0, 1001, 701}).Contains(q)) << q.X << " " << q.Y;
    // An area no larger than its margins shows only black, and a click there finds nothing.
    d.layout(446, 250);
    EXPECT_TRUE(painted_stud(d).empty());
    u.ClickAt("1041", 50, 50);
    driver_.AdvanceTime(d.tip().delay());
    EXPECT_EQ(d.tip().text(), "");
    u.Click(D::kCancel);
  });
}

TEST_F(PanelPreviewDialog, WheelZoomsAboutThePointerAndClickShowsTheMember) {
  run([&](TFormDriver& u) {
    auto& d = static_cast<D&>(u.Form());
    d.layout(1346, 800);
    for (int i = 0; i < 3; ++i) u.Wheel("1041", 120, 400, 300);
    EXPECT_DOUBLE_EQ(d.zoom(), 1.45);
    // The stud drawn now is where a click finds it: the pick maps back through the zoom.
    const std::vector<gui::TPoint> stud = painted_stud(d);
    ASSERT_EQ(stud.size(), 5u);
    EXPECT_LT(stud[0].X - stud[2].X, 8) << "smaller than at zoom 1";
    u.ClickAt("1041", (stud[0].X + stud[2].X) / 2, (stud[0].Y + stud[1].Y) / 2);
    driver_.AdvanceTime(d.tip().delay());
    EXPECT_NE(d.tip().text().find("Weight (kg)   =   3.600"), std::string::npos) << d.tip().text();
    EXPECT_TRUE(d.tip().Visible());

    u.DblClick("1041");
    EXPECT_DOUBLE_EQ(d.zoom(), 1.0);
    EXPECT_EQ(painted_stud(d)[0], (gui::TPoint{208, 600}));
    for (int i = 0; i < 15; ++i) u.Wheel("1041", -120, 400, 300);
    EXPECT_DOUBLE_EQ(d.zoom(), 0.05);
    u.Click("1032");  // the next panel loads at zoom 1
    u.Wheel("1041", 120, 400, 300);
    u.Click("1031");
    EXPECT_DOUBLE_EQ(d.zoom(), 1.0);

    // In inches the weight is in pounds; a click off every member shows nothing new.
    u.Click("1005");
    const std::vector<gui::TPoint> inches = painted_stud(d);
    ASSERT_EQ(inches.size(), 5u);
    u.ClickAt("1041", (inches[0].X + inches[2].X) / 2, (inches[0].Y + inches[1].Y) / 2);
    driver_.AdvanceTime(d.tip().delay());
    EXPECT_NE(d.tip().text().find("Weight (lbs)  =   7.937"), std::string::npos) << d.tip().text();
    const std::string shown = d.tip().text();
    u.ClickAt("1041", 5, 5);
    EXPECT_EQ(d.tip().text(), shown);
    u.Click(D::kCancel);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// 3 studs of 2.4 m and a 3 m plate at 1.5 kg/m: 10.8 + 4.5 = 15.3 kg; in pounds 23.810 + 9.921 =
// 33.731.
TEST_F(PanelPreviewDialog, BillOfMaterialsInKilogramsAndPounds) {
  run([&](TFormDriver& u) {
    auto& d = static_cast<D&>(u.Form());
    d.layout(1346, 800);
    u.Choose("1042", 1);
    EXPECT_TRUE(u["1090"].Visible());
    EXPECT_FALSE(u["1041"].Visible());
    using R = std::vector<std::string>;
    EXPECT_EQ(rows(u), (std::vector<R>{{"Bottom Plate", "C89", "1", "3000", "4.500"},
                                       {"Stud", "C89", "3", "2400", "10.800"},
                                       {" ", "", "", "", ""},
                                       {" ", "", "", "Total Weight (kg)", "15.300"},
                                       {" ", "", "", "", ""},
                                       {" ", "", "", "", ""},
                                       {"Bolt", "", "1", "", ""},
                                       {"Screw", "", "4", "", ""}}));
    u.Click("1005");
    const auto inches = rows(u);
    EXPECT_EQ(inches[1][4], "23.810");
    EXPECT_EQ(inches[3][3], "Total Weight (lbs)");
    EXPECT_EQ(inches[3][4], "33.731");
    EXPECT_NE(inches[1][3], "2400") << "length in inches";
    // Widths of a 1000 wide list: u = 98; 196, 294, 98, 196 and the rest.
    std::vector<int> widths;
    for (const auto& c : u["1090"].ListColumns()) widths.push_back(c.Width);
    EXPECT_EQ(widths, (std::vector<int>{196, 294, 98, 196, 196}));
    EXPECT_EQ(u["1090"].ListColumns()[2].Alignment, gui::TAlignment::taRightJustify);
    u.Click("1001");  // "Select All" goes back to the preview, and the tab row says so
    EXPECT_EQ(u["1042"].ActivePageIndex(), 0);
    EXPECT_TRUE(u["1041"].Visible());
    EXPECT_FALSE(u["1090"].Visible());
    u.Click(D::kCancel);
  });
}

// Every selected line's rows as often as the number after its "["; the name "215" is no quantity.
// The current panel comes back at its own quantity.
TEST_F(PanelPreviewDialog, UsageReportTakesTheBracketQuantity) {
  int members = 0, parts = 0;
  std::vector<std::string> part_rows;
  run([&](TFormDriver& u) {
    CXListBox reader;
    reader.attach(u["1089"]);
    ASSERT_EQ(reader.get_line_text(1), "215   Load Bearing");
    ASSERT_EQ(reader.get_line_text(2), "W7[2   Load Bearing");
    u.SelectItems("1089", {0, 1, 2});
    driver_.OnModal("zf_usage", [&](TFormDriver& r) {
      const usage_report& report = static_cast<zf_usage&>(r.Form()).report();
      members = static_cast<int>(report.member_rows.size());
      parts = static_cast<int>(report.part_records.size());
      part_rows = report.part_rows;
      EXPECT_EQ(std::count(report.member_rows.begin(), report.member_rows.end(),
                           "000W7[2 2400.000000 W7[2 " + material("STUD")),
                6)
          << "three studs of 2400, twice";
      EXPECT_EQ(std::count(report.member_rows.begin(), report.member_rows.end(),
                           "0000215 3000.000000 215 " + material("B_PLATE")),
                1);
      EXPECT_EQ(std::count(report.part_records.begin(), report.part_records.end(), "0 0 0 Bolt 0 1 0 30 D 2"), 2);
      r.ClickMenu(std::to_string(zf_usage::kExit));
    });
    u.Click("1016");
    EXPECT_EQ(build_.loaded, (std::vector<std::string>{"W9", "W9", "215", "W7[2", "W7[2"}));
    u.Choose("1042", 1);
    EXPECT_EQ(rows(u)[1][2], "3") << "the current line W7[2 laid out again at quantity 1";
    u.Click(D::kCancel);
  });
  EXPECT_EQ(members, 4 * (1 + 1 + 2));
  EXPECT_EQ(parts, 3 * (1 + 1 + 2));
  EXPECT_EQ(part_rows, (std::vector<std::string>{"\"Screw\" 16", "\"Bolt\" 4"}));
  EXPECT_EQ(driver_.Report(), "");
}

// As a person sees it, on each page: the panel painted in the preview, the list's captions
// inside their columns.
TEST_F(PanelPreviewDialog, RenderedPages) {
  gui::qt::Initialise();
  auto d = gui::CreateForm<D>(build_);
  d->OnInitDialog();
  d->SetWindowState(gui::TWindowState::wsNormal);
  d->SetClientSize(1346, 800);
  d->layout(1346, 800);
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_panel_preview.png"));
  d->control(D::kPageTabs).InputItemIndex(1);  // the user picks the second tab
  ASSERT_TRUE(d->control(D::kMaterials).Visible());
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_panel_materials.png"));
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  const gui::TControl& list = d->control(D::kMaterials);
  const auto& columns = list.ListColumns();
  for (const gui::TItem& item : list.Items())
    for (std::size_t c = 1; c <= item.SubItems.size(); ++c)
      EXPECT_LT(m.Extent(list.Font(), item.SubItems[c - 1]).cx + 8, columns[c].Width) << item.SubItems[c - 1];
  for (const auto& c : columns) EXPECT_LT(m.Extent(list.Font(), c.Caption).cx + 8, c.Width) << c.Caption;
}

}  // namespace
