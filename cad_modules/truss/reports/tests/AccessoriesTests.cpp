// The accessories table in-process: the roof area of parallel trusses worked by hand, the counting
// rules on a small system data file, the table as drawn (frame, texts and their "toa data") and
// the options dialog under the headless driver, also rendered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/reports/zt_layout_report.h"
#include "truss/reports/zt_onpage_access.h"
#include "truss/reports/zt_roof_area.h"

namespace {

using data = std::initializer_list<std::pair<const char*, const char*>>;

void line_with_xdata(double x1, double y1, double x2, double y2, data xdata) {
  const sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name e;
  sds_entlast(e);
  for (const auto& [app, text] : xdata) set_xdata_text(e, app, text);
}

// A standard plan truss at spacing 600, pitch 0, of the loading set.
void plan_truss(double y, const char* loads = "W35N-SHEET", double length = 6000) {
  line_with_xdata(
      0, y, length, y,
      {{"zt_truss", "1"}, {"zt_std", "1"}, {"zt_ty", "STD"}, {"zt_sp", "600"}, {"zt_pi", "0"}, {"zt_wl", loads}});
}

struct drawn_entity {
  std::string type, contents, toa;
  double x = 0, y = 0;
  std::vector<std::pair<double, double>> vertices;
};

std::vector<drawn_entity> entities(const char* type) {
  std::vector<drawn_entity> out;
  each_entity(sds_buildlist(RTDXF0, type, 0), [&](const sds_name e) {
    drawn_entity d;
    sds_resbuf* list = sds_entget(e);
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) d.type = rb->resval.rstring;
      if (rb->restype == 1) d.contents = rb->resval.rstring;
      if (rb->restype == 11 && d.type == "TEXT") d.x = rb->resval.rpoint[0], d.y = rb->resval.rpoint[1];
      if (rb->restype == 10 && d.type != "TEXT") d.vertices.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1]);
    }
    sds_relrb(list);
    get_xdata_text(e, d.toa, 1000, "toa data");
    out.push_back(d);
  });
  return out;
}

// The system "Generic" of the job's default settings (load class W35N-SHEET).
const char* const kSystem = R"(PLATE W35N-SHEET "Pitching Plate" PP-100 1200 0 PBRK 5 PSCR 10
CTIES W35N-SHEET "Ceiling Tie" CT-1 6000 0 NONE 1 NONE 1
ACCESSORIES TRUSS W35N-SHEET TBRK 1 TSCR 2 TBRK 1 TSCR 1 NONE 0 NONE 0 SBRK 1 SCR 2
AVAILABLE_VALLEY VS1 VS-PN 1 0 VSCR 2 VBRK 1 1000 50
PART PBRK "Plate Bracket" PB-1 1 1
PART PBRK10 "Other Bracket" PB-10 1 1
PART TBRK "Truss Bracket" TB-1 1 1
PART VBRK "Valley Bracket" VB-1 2 5
SCREW PSCR "Plate Screw" PS-1 1 1
DEFAULT_TOA 1110
)";

class Accessories : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/truss-accessories-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    std::ofstream(library_ + "Generic.da6") << kSystem;
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("dimtxt", 2.5);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string stored(const std::string& name) {
    std::string v;
    read_setting("Zelttruss", name, v);
    return v;
  }
  // The rows, parts and fasteners of the whole drawing, as the layout report collects them.
  std::map<std::string, std::string> collected() {
    script("\n");
    zt_onpage_access a;
    std::vector<std::string> rows, parts, fasteners;
    a.collect_for_layout(rows, parts, fasteners);
    a.release();
    std::map<std::string, std::string> out;
    for (const auto* list : {&rows, &parts, &fasteners})
      for (const std::string& r : *list) {
        const std::size_t blank = r.rfind(' ');
        out[r.substr(0, blank)] = r.substr(blank + 1);
      }
    return out;
  }
  std::string transcript() { return h().transcript.text(); }
  std::string library_;
  gui::THeadlessDriver driver_;
};

zt_roof_area area_of_drawing() {
  owned_selection all;
  all.select("X", "LINE", "");
  zt_roof_area area;
  area.compute(all.name());
  return area;
}

}  // namespace

// ---- the roof area

// Three trusses 600 apart: the middle one is 600 wide, the outer ones 300 (one neighbour each); an
// eave line at an end lengthens its truss, one that is also a hip eave does not.
TEST_F(Accessories, RoofAreaOfParallelTrusses) {
  plan_truss(0);
  plan_truss(600);
  plan_truss(1200);
  line_with_xdata(6000, 600, 6500, 600, {{"zt_eave", "1"}});
  line_with_xdata(6000, 1200, 6400, 1200, {{"zt_eave", "1"}, {"zt_heave", "1"}});
  owned_selection all;
  all.select("X", "LINE", "");
  zt_roof_area area;
  area.compute(all.name());
  sds_name middle, outer;
  all.at(1, middle);
  all.at(0, outer);
  EXPECT_DOUBLE_EQ(area.half_spacing(middle, 90, 0.45) + area.half_spacing(middle, 270, 0.45), 600);
  EXPECT_DOUBLE_EQ(area.half_spacing(outer, 90, 0.45) + area.half_spacing(outer, 270, 0.45), 300);
  EXPECT_DOUBLE_EQ(area.plan_area, 6000.0 * 1200);
  EXPECT_DOUBLE_EQ(area.plan_area_with_eaves, 6000.0 * 1200 + 500 * 600);
  EXPECT_DOUBLE_EQ(area.roof_area, area.plan_area_with_eaves);  // pitch 0
  EXPECT_DOUBLE_EQ(area.mean_spacing, 400);
  EXPECT_DOUBLE_EQ(area.mean_width, 6400);
  EXPECT_DOUBLE_EQ(area.plan_perimeter, 2 * (6400 + 7.2e6 / 6400));
  ASSERT_EQ(area.loading_set_areas.size(), 4u);
  EXPECT_EQ(area.loading_set_areas[0], "SHEET");
  EXPECT_EQ(area.loading_set_areas[1], "7500000.00");
  EXPECT_FALSE(area.no_standard_trusses);
}

// A neighbour beyond twice the spacing is not seen; a line crossing closer than 10 to the probe's
// start is ignored, the next one counts; the loading sets TILE and tile (with snow) are one group.
TEST_F(Accessories, RoofAreaNeighboursAndLoadingSets) {
  plan_truss(0, "W35N-TILE");
  plan_truss(1300, "W41N-tile@0.5");
  line_with_xdata(0, -5, 6000, -5, {{"roof_line", "1"}});
  line_with_xdata(0, -400, 6000, -400, {{"roof_line", "1"}});
  owned_selection all;
  all.select("X", "LINE", "");
  zt_roof_area area;
  area.compute(all.name());
  sds_name first;
  all.at(0, first);
  EXPECT_DOUBLE_EQ(area.half_spacing(first, 90, 0.45), 0);
  EXPECT_DOUBLE_EQ(area.half_spacing(first, 270, 0.45), 200);
  ASSERT_EQ(area.loading_set_areas.size(), 4u);
  EXPECT_EQ(area.loading_set_areas[0], "TILE");
  EXPECT_EQ(area.loading_set_areas[1], "1200000.00");  // the first truss's 200 wide strip
}

// Without a standard truss there is no mean width: the perimeters stay 0 instead of NaN.
TEST_F(Accessories, RoofAreaWithoutStandardTrusses) {
  line_with_xdata(0, 0, 3000, 0, {{"zt_jack", "1"}, {"zt_sp", "600"}, {"zt_pi", "0"}, {"zt_wl", "W35N-SHEET"}});
  const zt_roof_area area = area_of_drawing();
  EXPECT_TRUE(area.no_standard_trusses);
  EXPECT_EQ(area.plan_perimeter, 0);
  EXPECT_EQ(area.perimeter_with_eaves, 0);
  EXPECT_TRUE(std::isfinite(area.mean_width));
}

// ---- the type lists and the collection

// The rules' type lists hold codes of the truss type list only, so that every listed type is found.
TEST_F(Accessories, TypeListsHoldTrussTypeCodes) {
  std::vector<std::string> names;
  fill_member_type_names(names);
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < names.size(); i += 2) codes.push_back(names[i]);
  for (const auto* list : {&zt_onpage_access::kClassifyingTypes, &zt_onpage_access::kCountingTypes})
    for (const std::string& type : *list) EXPECT_NE(std::find(codes.begin(), codes.end(), type), codes.end()) << type;
  EXPECT_EQ(zt_onpage_access::kClassifyingTypes.size(), 34u);
}

// Rows are one per text (letter case ignored), the first addition rounded up and later ones summed;
// parts round every addition; a part expands over the PART lines of its whole key only, at the
// line's quantity per unit rounded up to its rounding value.
TEST_F(Accessories, RowsPartsAndTheirExpansion) {
  zt_onpage_access a;
  a.system_lines = {"PART VBRK \"Valley Bracket\" VB-1 2 5", "PART VBRK10 \"Other\" VB-10 1 1",
                    "PART BAD \"Zero\" Z-1 1 0"};
  a.add_row("? \"Trimmer\" \"Trimmer\" 3000", 2.3);
  a.add_row("? \"TRIMMER\" \"trimmer\" 3000", 1.4);
  a.add_row("short", 4);
  a.add_row("NONE \"x\" \"y\" 1000", 4);
  a.add_part("vbrk", 1.2);
  a.add_part("VBRK", 0.5);
  a.add_part("N", 7);
  a.add_part("bad", 1);
  a.expand_into_rows();
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(a.row_quantities[0], 4.4);
  EXPECT_EQ(a.part_names, (std::vector<std::string>{"VBRK", "BAD"}));
  EXPECT_EQ(a.part_quantities[0], 3);
  EXPECT_EQ(a.rows[1], "? \"Valley Bracket\" \"VB-1\" 1");
  EXPECT_EQ(a.row_quantities[1], 10);  // 2 x 3 rounded up to 5s
  EXPECT_NE(transcript().find("divisor of 0 in PART BAD"), std::string::npos) << transcript();
}

TEST_F(Accessories, BattenFactorBySpacing) {
  const struct {
    double batten, truss, factor;
  } cases[] = {{900, 900, 1.075 / 1.018},         {1200, 1000, 1.1}, {1201, 1000, 1.125}, {400, 1200, 1.0},
               {600, 650, 1.025 / 1.018 / 1.025}, {800, 1000, 1.05}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(zt_onpage_access::batten_factor(c.batten, c.truss), c.factor) << c.batten << " " << c.truss;
}

// A support line of 6000 takes 5 plates of 1200; at a bracket divisor of 5 each line needs 2
// brackets and at 10 one and a half screws, so ten lines need 20 brackets and 15 screws.
TEST_F(Accessories, PitchingPlatesPerSupportLine) {
  for (int i = 0; i < 10; ++i) line_with_xdata(0, 1000.0 * i, 6000, 1000.0 * i, {{"support_line", "1"}});
  const auto c = collected();
  EXPECT_EQ(c.at("? \"Pitching Plate\" \"PP-100\" 1200"), "50");
  EXPECT_EQ(c.at("\"Plate Bracket\""), "20");
  EXPECT_EQ(c.at("\"Plate Screw\""), "15");
  EXPECT_EQ(c.count("\"Other Bracket\""), 0u);
}

// A valley support of 7300 on stock 6100 lapped 200 takes two pieces of 3550; its bracket is a part.
TEST_F(Accessories, ValleySupportsCutToLength) {
  write_setting("zelttruss", "zt_valley_SHEET", "VS1 NONE 6100 200 6100 200");
  plan_truss(0);
  plan_truss(600);
  line_with_xdata(0, 3000, 7300, 3000,
                  {{"zt_vsupport", "1"}, {"zt_pi", "0"}, {"zt_wl", "W35N-SHEET"}, {"zt_sy", "Generic"}});
  const auto c = collected();
  EXPECT_EQ(c.at("? \"VS1\" \"VS-PN\" 3550"), "2");
  EXPECT_EQ(c.at("\"Valley Bracket\""), "5");
}

// Trusses whose ends sit on support lines take the truss brackets of the end connections.
TEST_F(Accessories, TrussBracketsAtSupports) {
  plan_truss(0);
  plan_truss(600);
  line_with_xdata(0, -100, 0, 700, {{"support_line", "1"}});
  line_with_xdata(6000, -100, 6000, 700, {{"support_line", "1"}});
  const auto c = collected();
  EXPECT_EQ(c.at("\"Truss Bracket\""), "4");
}

// ---- the table

// At DIMTXT 2.5 the table is 95.83 wide, its title row 5.555 and each row 4.165 high; a row coded
// "?" shows no column A, a length of 1 no column D; the description carries the row and quantity. A
// truss bracket of the data file that no connection needs is still listed, with 0.
TEST_F(Accessories, TableAsDrawn) {
  for (int i = 0; i < 2; ++i) line_with_xdata(0, 1000.0 * i, 6000, 1000.0 * i, {{"support_line", "1"}});
  script("\n10000,5000\n");
  zt_onpage_access::run_toa();
  const auto frames = entities("LWPOLYLINE");
  ASSERT_EQ(frames.size(), 1u) << transcript();
  const auto& v = frames[0].vertices;
  ASSERT_EQ(v.size(), 13u);
  EXPECT_NEAR(v[0].first - v[1].first, 95.83, 0.005);
  EXPECT_NEAR(v[0].second - v[5].second, 5.555, 0.001);
  const double rows = (v[5].second - v[2].second) / 4.165;
  EXPECT_NEAR(rows, 4, 1e-6);
  EXPECT_DOUBLE_EQ(v[1].first, 10000);
  EXPECT_DOUBLE_EQ(v[1].second, 5000);
  std::vector<std::string> texts, toa;
  for (const drawn_entity& t : entities("TEXT")) {
    texts.push_back(t.contents);
    if (!t.toa.empty()) toa.push_back(t.toa);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"%%uTruss Accessories", "Pitching Plate", "10", "1200", "Plate Bracket",
                                             "4", "Truss Bracket", "0", "Plate Screw", "3"}));
  EXPECT_EQ(toa,
            (std::vector<std::string>{"? \"Pitching Plate\" \"PP-100\" 1200 10", "? \"Plate Bracket\" \"PB-1\" 1 4",
                                      "? \"Truss Bracket\" \"TB-1\" 1 0", "? \"Plate Screw\" \"PS-1\" 1 3"}));
  EXPECT_EQ(stored("TOA align"), "L");
}

// With every option off nothing is drawn.
TEST_F(Accessories, EveryOptionOffDrawsNothing) {
  write_setting("Zelttruss", "zt_aoptions", std::string(57, '0'));
  line_with_xdata(0, 0, 6000, 0, {{"support_line", "1"}});
  script("\n0,0\n");
  zt_onpage_access::run_toa();
  EXPECT_TRUE(entities("LWPOLYLINE").empty());
  EXPECT_TRUE(entities("TEXT").empty());
}

// ---- the layout report

// The value "010" lists the job header and the brackets summary only, while the CSV holds all three
// lists (an ID of "?" empty, the length as stored); toggling a summary twice gives the list and the
// registry value back.
TEST_F(Accessories, LayoutReportListsTheChosenSummaries) {
  write_setting("Zelttruss", "zt_layout_report", "010");
  for (int i = 0; i < 2; ++i) line_with_xdata(0, 1000.0 * i, 6000, 1000.0 * i, {{"support_line", "1"}});
  const std::string csv = library_ + "layout.csv";
  script("\n" + csv + "\n");
  std::vector<std::string> shown, all, again;
  driver_.OnModal("zt_layout_report", [&](gui::TFormDriver& u) {
    auto& dialog = static_cast<zt_layout_report&>(u.Form());
    shown = dialog.lines();
    u.ClickMenu("32805");
    all = dialog.lines();
    EXPECT_EQ(stored("zt_layout_report"), "110");
    u.ClickMenu("32805");
    again = dialog.lines();
    u.ClickMenu("253").ClickMenu("32785");
  });
  zt_layout_report::run_tlr();
  EXPECT_EQ(driver_.Report(), "");
  ASSERT_GE(shown.size(), 7u) << transcript();
  EXPECT_EQ(shown[0], "Truss Layout Accessories Summary");
  const std::vector<std::string> brackets(shown.end() - 7, shown.end());
  EXPECT_EQ(brackets,
            (std::vector<std::string>{
                "Truss Layout Brackets Summary", "", "               Part                       Qty", "",
                "               Plate Bracket                4", "               Truss Bracket                0", ""}));
  const std::vector<std::string> members = {"Truss Layout Members Summary",
                                            "",
                                            "ID             Part                       Qty    Length     Total",
                                            "",
                                            "               Pitching Plate              10      1200     12000",
                                            ""};
  EXPECT_NE(std::search(all.begin(), all.end(), members.begin(), members.end()), all.end());
  EXPECT_EQ(again, shown);
  EXPECT_EQ(stored("zt_layout_report"), "010");
  std::ifstream in(csv, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, ",Pitching Plate,10,1200\r\n,Plate Bracket,4,\r\n,Truss Bracket,0,\r\n,Plate Screw,3,\r\n");
  EXPECT_NE(transcript().find("CSV File Created and Complete..."), std::string::npos);
}

// An item counted by piece shows no length and totals its quantity; a long description leaves no
// room for the quantity.
TEST_F(Accessories, LayoutReportMemberLines) {
  zt_layout_report r;
  r.visibility = "100";
  r.rows = {"J1 \"Jack Rafter\" NA 1 3", "? \"" + std::string(31, 'D') + "\" NA 2400 2"};
  const std::vector<std::string> lines = r.list_lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "J1             Jack Rafter                  3                   3");
  EXPECT_EQ(lines[lines.size() - 2], "               " + std::string(31, 'D') + "     2400      4800");
}

// ---- the options dialog

// Unchecking "Truss Components" and Continue stores 57 characters with character 24 "0".
TEST_F(Accessories, OptionsContinueStoresEveryFlag) {
  driver_.OnModal("zt_onpage_access", [](gui::TFormDriver& u) { u.Check("1042", false).Click(1); });
  zt_onpage_access a;
  EXPECT_EQ(a.options_dialog(), 1);
  const std::string text = stored("zt_aoptions");
  ASSERT_EQ(text.size(), 57u);
  EXPECT_EQ(text[24], '0');
  EXPECT_EQ(text.substr(0, 24), std::string(24, '1'));
  EXPECT_EQ(driver_.Report(), "");
}

// "Deselect All" then Cancel stores nothing; "Default" takes the data file's "DEFAULT_TOA": "1110"
// switches on the jack rafter options only, and is stored at once.
TEST_F(Accessories, OptionsDeselectCancelAndDefault) {
  driver_.OnModal("zt_onpage_access", [](gui::TFormDriver& u) { u.Click("1059").Click(2); });
  zt_onpage_access a;
  EXPECT_EQ(a.options_dialog(), 2);
  EXPECT_EQ(stored("zt_aoptions"), "");
  std::vector<bool> shown;
  driver_.OnModal("zt_onpage_access", [&](gui::TFormDriver& u) {
    u.Click("1032");
    for (int id : zt_onpage_access::kOptionBoxes)
      if (id) shown.push_back(u[std::to_string(id)].Checked());
    u.Click(2);
  });
  a.options_dialog();
  EXPECT_EQ(stored("zt_aoptions"), "1110");
  ASSERT_EQ(shown.size(), 32u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i < 3) << i;
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Accessories, RenderOptionsDialog) {
  gui::qt::Initialise();
  auto dialog = gui::CreateForm<zt_onpage_access>();
  dialog->set_flags("1111110001110111111111101111111");
  dialog->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*dialog, std::string(MV_BINARY_DIR) + "/zelttruss_accessory_options.png"));
}
