// The truss reports in-process: the material cutting rule against hand-worked cuts, the plan
// tables drawn by the host's commands and read back entity by entity, the engineering summary's
// records, text and CSV files and printed PDF (pdftotext), and the check report viewer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/text/text_functions.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/analysis/zt_report.h"
#include "truss/reports/onpage_summaries.h"
#include "truss/reports/tests/ReportsTestSupport.h"
#include "truss/reports/zt_optomize.h"
#include "truss/reports/zt_summary.h"

namespace {

using reports_tests::read_bytes;

void last_xdata(const std::string& app, const std::string& text) {
  sds_name e;
  sds_entlast(e);
  set_xdata_text(e, app, text);
}

void line(double x1, double y1, double x2, double y2, std::initializer_list<std::pair<const char*, const char*>> data) {
  const sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  for (const auto& [app, text] : data) last_xdata(app, text);
}

void text(double x, double y, const std::string& contents, const char* app, const std::string& record) {
  const sds_point at = {x, y, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 10, at, 11, at, 40, 50.0, 1, contents.c_str(), 72, 1, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  last_xdata(app, record);
}

struct drawn {
  std::string type, layer, contents;
  int colour = 0;
  double x = 0, y = 0;
  std::vector<std::pair<double, double>> vertices;
};

// Every entity on layer "Report", in drawing order.
std::vector<drawn> report_entities() {
  std::vector<drawn> out;
  each_entity(sds_buildlist(8, "Report", 0), [&](const sds_name e) {
    drawn d;
    sds_resbuf* data = sds_entget(e);
    for (sds_resbuf* rb = data; rb; rb = rb->rbnext) {
      if (rb->restype == 0) d.type = rb->resval.rstring;
      if (rb->restype == 8) d.layer = rb->resval.rstring;
      if (rb->restype == 1) d.contents = rb->resval.rstring;
      if (rb->restype == 62) d.colour = rb->resval.rint;
      if (rb->restype == 11 && d.type == "TEXT") d.x = rb->resval.rpoint[0], d.y = rb->resval.rpoint[1];
      if (rb->restype == 10 && d.type != "TEXT") d.vertices.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1]);
    }
    sds_relrb(data);
    out.push_back(d);
  });
  return out;
}

std::vector<std::string> texts_of(const std::vector<drawn>& entities) {
  std::vector<std::string> out;
  for (const drawn& d : entities)
    if (d.type == "TEXT") out.push_back(d.contents);
  return out;
}

class Reports : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = ::testing::TempDir() + "/truss-reports-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 1);
    set_sysvar_real("dimtxt", 2.5);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  std::string stored(const std::string& name) {
    std::string v;
    read_setting("Zelttruss", name, v);
    return v;
  }
  std::string transcript() { return h().transcript.text(); }
  std::string folder_;
  gui::THeadlessDriver driver_;
};

// ---- the cutting rule

struct cut_case {
  const char* name;
  std::vector<std::pair<std::string, double>> pieces;  // label, length
  const char* stock;
  std::vector<std::string> cuts;  // the cutting lines, without their leading blank
  int lengths;
  int waste;
};

std::vector<std::string> cutting_lines(const zt_optomize& o) {
  std::vector<std::string> out;
  for (const std::string& l : o.report_lines)
    if (!l.empty() && l[0] == ' ') out.push_back(l.substr(1));
  return out;
}

}  // namespace

// Hand-worked cuts of stock 6000: the first length takes T2-3000 and T1-2400 and wastes 601, the
// second T1-2400 and T2-1150 and wastes 2449 + 1; a piece of S - 1 or more fills a length alone
// (and is cut before the shorter pieces); a piece longer than the stock is still one length; a
// line of more than 50 characters goes on in the next line.
TEST_F(Reports, MaterialIsCutLongestFirstFromEachStockLength) {
  const std::vector<cut_case> cases = {
      {"worked",
       {{"T2", 3000}, {"T1", 2400}, {"T1", 2400}, {"T2", 1150}},
       "6000",
       {"T2-3000 T1-2400", "T1-2400 T2-1150"},
       2,
       3051},
      {"two halves", {{"T1", 3000}, {"T1", 3000}}, "6000", {"T1-3000 T1-3000"}, 1, 1},
      {"full length", {{"A", 1000}, {"B", 5999}}, "6000", {"B-5999", "A-1000"}, 2, 1 + 4999 + 1},
      {"too long", {{"A", 7000}}, "6000", {"A-7000"}, 1, 1},
      {"long line",
       std::vector<std::pair<std::string, double>>(12, {"TRUSS1", 100}),
       "6000",
       {"TRUSS1-100 TRUSS1-100 TRUSS1-100 TRUSS1-100 TRUSS1-100",
        "TRUSS1-100 TRUSS1-100 TRUSS1-100 TRUSS1-100 TRUSS1-100", "TRUSS1-100 TRUSS1-100"},
       1,
       6000 - 1200 + 1},
  };
  for (const cut_case& c : cases) {
    zt_optomize o;
    for (const auto& [label, length] : c.pieces) o.add_piece("C7510", length, label);
    o.add_material("C7510", c.stock);
    o.optimise_all();
    EXPECT_EQ(cutting_lines(o), c.cuts) << c.name;
    const std::string& lengths = "Lengths Required of C7510 will be " + std::to_string(c.lengths);
    const std::string& waste = "Expected Waste for C7510 will be " + std::to_string(c.waste) + "mm";
    EXPECT_NE(std::find(o.report_lines.begin(), o.report_lines.end(), lengths), o.report_lines.end()) << c.name;
    EXPECT_NE(std::find(o.report_lines.begin(), o.report_lines.end(), waste), o.report_lines.end()) << c.name;
    EXPECT_TRUE(o.piece_materials.empty()) << c.name;
  }
  // The list as the dialog shows it: the header, then the lines without their leading blank.
  zt_optomize o;
  for (const auto& [label, length] : cases[0].pieces) o.add_piece("C7510", length, label);
  o.add_material("C7510", "6000");
  o.optimise_all();
  o.job = "\"Pellion\" \"Client\" 17 \"J17.dxf\" \"19/12/2026\"";
  const std::vector<std::string> list = o.list_lines();
  const std::vector<std::string> tail(list.begin() + 9, list.end());
  EXPECT_EQ(list[0], "Truss Material Optimization Summary");
  EXPECT_EQ(list[2], "Company Name        Pellion");
  EXPECT_EQ(tail, (std::vector<std::string>{"Start of Material Type C7510", "Initial Cutting Length of 6000mm", "",
                                            "T2-3000 T1-2400", "", "T1-2400 T2-1150", "",
                                            "Lengths Required of C7510 will be 2",
                                            "Expected Waste for C7510 will be 3051mm", "", ""}));
}

// Stock texts above 500 are millimetres, others metres; the placeholders "XX", "0 ", "00" and an
// empty text stand for 12 m in either record layout; the first member of a material sets it.
// A stock of 2 mm or less holds no piece: its pieces are listed one a length, with a message,
// instead of a cut that would never end.
TEST_F(Reports, StockLengthsAndTheirPlaceholders) {
  std::string material, stock;
  zt_optomize::read_material(
      "M 0 1 2 3 OLD90 6 7 8 9 10 11 12 13 14 15 1999 17 18 19 20 21 22 23 OLD90B 25 26 "
      "27 28 (7.5 9.0)",
      false, material, stock);
  EXPECT_EQ(material + " " + stock, "OLD90 7.5");
  zt_optomize::read_material_2007("MATERIAL_C7510 75 C7510 x LC 4 1.05 6000 C7510B x x 2.1 7200 x x x 2007", true,
                                  material, stock);
  EXPECT_EQ(material + " " + stock, "C7510B 7200");
  zt_optomize o;
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"A", "7.5"}, {"B", "7500"}, {"C", "600"}, {"D", "12.0"}};
  for (const auto& [m, s] : texts) o.add_material(m, s);
  o.add_material("a", "1");  // a material met again keeps its stock length
  EXPECT_EQ(o.stock_lengths, (std::vector<std::string>{"7500", "7500", "600", "12000"}));

  zt_optomize tiny;
  tiny.add_piece("THIN", 900, "T1");
  tiny.add_piece("THIN", 400, "T2");
  tiny.add_material("THIN", "0.001");
  tiny.optimise_all();
  EXPECT_EQ(cutting_lines(tiny), (std::vector<std::string>{"T1-900", "T2-400"}));
  EXPECT_NE(transcript().find("The Stock Length of THIN is 1 mm"), std::string::npos) << transcript();
}

// ---- the plan tables

// c:tos at DIMTXT 2.5: a frame 87.5 wide with a title row 5.555 and rows 4.165 high, dividers at
// 46.25 and 55; HIP, LH-HIP and RH-HIP make one "Hip Rafter" row, "girder" counts as GIRDER, an
// unknown keyword adds nothing, rows keep the order first met; every entity on layer "Report" in
// colour 41; the alignment stored.
TEST_F(Reports, TrussSummaryCountsKindsInTheOrderMet) {
  line(0, 0, 0, 6000, {{"zt_ty", "GABLE"}});
  line(1000, 0, 1000, 6000, {{"zt_ty", "STD"}});
  line(2000, 0, 2000, 6000, {{"zt_ty", "HIP"}});
  line(3000, 0, 3000, 5000, {{"zt_ty", "LH-HIP"}});
  line(4000, 0, 4000, 6000, {{"zt_ty", "STD"}});
  line(5000, 0, 5000, 4000, {{"zt_ty", "RH-HIP"}});
  line(6000, 0, 6000, 6000, {{"zt_ty", "girder"}});
  line(7000, 0, 7000, 6000, {{"zt_ty", "NOSUCH"}});
  line(8000, 0, 8000, 6000, {{"zt_ty", "GABLE"}});
  script("\n10000,10000\n");
  zt_truss_onpage::run_tos();
  const std::vector<drawn> table = report_entities();
  EXPECT_EQ(texts_of(table),
            (std::vector<std::string>{"%%uTruss Summary", "Gable Truss", "2", "12000.0", "Standard Truss", "2",
                                      "12000.0", "Hip Rafter", "3", "15000.0", "Girder Truss", "1", "6000.0"}));
  ASSERT_FALSE(table.empty());
  for (const drawn& d : table) EXPECT_EQ(d.colour, 41) << d.contents;
  const drawn& frame = table[0];
  ASSERT_EQ(frame.type, "LWPOLYLINE");
  ASSERT_EQ(frame.vertices.size(), 11u);
  const double top = 10000, title = top - 5.555, bottom = title - 4 * 4.165;
  const std::vector<std::pair<double, double>> expected = {
      {10000, top},     {10087.5, top}, {10087.5, bottom}, {10000, bottom},    {10000, top},     {10000, title},
      {10087.5, title}, {10055, title}, {10055, bottom},   {10046.25, bottom}, {10046.25, title}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(frame.vertices[i].first, expected[i].first, 1e-6) << i;
    EXPECT_NEAR(frame.vertices[i].second, expected[i].second, 1e-6) << i;
  }
  // The title centred in its row; the first row's label, count and length on its mid-line.
  EXPECT_NEAR(table[1].x, 10043.75, 1e-6);
  EXPECT_NEAR(table[1].y, top - 5.555 / 2, 1e-6);
  EXPECT_NEAR(table[2].x, 10000 + 2.5 / 1.8, 1e-6);
  EXPECT_NEAR(table[3].x, 10055 - 2.5 / 1.8, 1e-6);
  EXPECT_NEAR(table[4].x, 10087.5 - 2.5 / 1.8, 1e-6);
  EXPECT_NEAR(table[2].y, title - 4.165 / 2, 1e-6);
  EXPECT_NEAR(table[5].y, title - 4.165 * 1.5, 1e-6);
  EXPECT_EQ(stored("TOS align"), "L");
  EXPECT_NE(transcript().find("Select Location for Report...Left, Centre, Right < L >..."), std::string::npos);
}

// "R" puts the table's top-right corner on the point, "C" the middle of its top edge; typing C
// re-prompts "< C >" and stores C even when that prompt is cancelled, and nothing is drawn then.
TEST_F(Reports, AlignmentMovesTheTableAndIsRemembered) {
  line(0, 0, 0, 6000, {{"zt_ty", "GABLE"}});
  for (const auto& [typed, left] :
       std::vector<std::pair<const char*, double>>{{"R", 1000 - 87.5}, {"C", 1000 - 43.75}}) {
    script(std::string("\n") + typed + "\n1000,2000\n");
    zt_truss_onpage::run_tos();
    const std::vector<drawn> table = report_entities();
    ASSERT_FALSE(table.empty());
    EXPECT_NEAR(table.back().vertices.empty() ? 0 : 0, 0, 0);
    double lowest_x = 1e9;
    for (const drawn& d : table)
      for (const auto& v : d.vertices) lowest_x = std::min(lowest_x, v.first);
    EXPECT_NEAR(lowest_x, left, 1e-6) << typed;
    EXPECT_EQ(stored("TOS align"), typed);
    sds_name all;
    sds_resbuf* f = sds_buildlist(8, "Report", 0);
    if (sds_ssget("X", nullptr, nullptr, f, all) == RTNORM) {
      erase_selection(all);
      sds_ssfree(all);
    }
    sds_relrb(f);
  }
  script("\nC\n<esc>\n");
  write_setting("Zelttruss", "TOS align", "R");
  zt_truss_onpage::run_tos();
  EXPECT_NE(transcript().find("Select Location for Report...Left, Centre, Right < R >..."), std::string::npos);
  EXPECT_NE(transcript().find("Select Location for Report...< C >..."), std::string::npos);
  EXPECT_EQ(stored("TOS align"), "C");
  EXPECT_TRUE(report_entities().empty());
}

// c:tov: three rafters R1 of plan length 2000 at 15 degrees are 2070.55 along the slope, counted as
// 2071; one without its own label or pitch counts with an empty label and as flat. In an inch
// drawing of plan length 78.74 the key length is still 2071 mm, shown as 81.5 inches.
TEST_F(Reports, RafterSummaryCountsByLabelAndSlopeLength) {
  for (int i = 0; i < 3; ++i)
    line(i * 500.0, 0, i * 500.0, 2000, {{"zt_ver", "1"}, {"zt_labeled", "R1"}, {"zt_pi", "15"}});
  line(3000, 0, 3000, 1200, {{"zt_ver", "1"}});
  script("\n0,0\n");
  zt_tov_summary::run_tov();
  EXPECT_EQ(texts_of(report_entities()),
            (std::vector<std::string>{"%%uRafter Summary", " Rafter", "1", "1200.0", "R1 Rafter", "3", "2071.0"}));
  host::Host::reset();
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 1);
  set_sysvar_real("dimtxt", 2.5);
  line(0, 0, 0, 78.74, {{"zt_ver", "1"}, {"zt_labeled", "R1"}, {"zt_pi", "15"}});
  zt_tov_summary inch;
  script("\n0,0\n");
  inch.run();
  ASSERT_EQ(inch.rows.size(), 1u);
  EXPECT_EQ(inch.rows[0], "R1 2071 1");
  std::vector<std::string> t = texts_of(report_entities());
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[3], format_real(2071 / 25.4, 4, 1));
}

// c:ton at DIMTXT 2.5: rows 4.375 high in a table 87.5 wide; a hip of pitch 30 crossed by a
// support 1000 plan units from its start lists 1154.7 (1000 / cos 30); of crossings 8 apart
// along the plan (9.2 along the hip) only the first is listed, 11 apart (12.7) both; an eave line
// in line with the hip whose end is 1.5 from its start moves the start to its far end; the row
// ends with a comma.
TEST_F(Reports, HipLocationsAlongTheHip) {
  line(0, 0, 3000, 0, {{"zt_hip", "1"}, {"zt_labeled", "H1"}, {"zt_pi", "30"}});
  line(1000, -500, 1000, 500, {{"support_line", "1"}});
  line(2000, -500, 2000, 500, {{"zt_hi", "1"}});
  line(2008, -500, 2008, 500, {{"zt_hi", "1"}});
  line(0, 1000, 3000, 1000, {{"zt_hip", "1"}, {"zt_labeled", "H2"}, {"zt_pi", "30"}});
  line(-598.5, 1000, 1.5, 1000, {{"zt_eave", "1"}});
  line(1000, 500, 1000, 1500, {{"support_line", "1"}});
  line(1011, 500, 1011, 1500, {{"support_line", "1"}});
  script("0,5000\n");
  zt_hip_notch::run_ton();
  const std::vector<drawn> table = report_entities();
  EXPECT_FALSE(table.empty()) << transcript();
  const double along = 1000 / std::cos(30 * 3.14159265358979323846 / 180);
  EXPECT_EQ(texts_of(table),
            (std::vector<std::string>{"%%uHip Location Summary", "H1",
                                      format_real(along, 2, 1) + "," +
                                          format_real(2000 / std::cos(30 * 3.14159265358979323846 / 180), 2, 1) + ",",
                                      "H2",
                                      format_real(1598.5 / std::cos(0.5235987755982988), 2, 1) + "," +
                                          format_real(1609.5 / std::cos(0.5235987755982988), 2, 1) + ","}));
  EXPECT_EQ(format_real(along, 2, 1), "1154.7");
  ASSERT_FALSE(table.empty());
  ASSERT_EQ(table[0].vertices.size(), 7u);
  EXPECT_NEAR(table[0].vertices[1].first - table[0].vertices[0].first, 87.5, 1e-6);
  EXPECT_NEAR(table[0].vertices[5].second - table[0].vertices[3].second, 2 * 4.375, 1e-6);
  EXPECT_EQ(stored("TON Align"), "L");

  host::Host::reset();
  script("\n");
  zt_hip_notch::run_ton();
  EXPECT_NE(transcript().find("\nSorry Hip Rafters Not Found...\n"), std::string::npos);
}

// ---- the engineering summary

namespace {

// Labels T2, T10, T1 (that order in the drawing) with their status texts 100 below: T1 passed,
// T10 non structural, T2 found unstable by the analysis; T3 bracketed with no status within 900.
void summary_drawing() {
  const std::string fields = " 5 STD 6 7 ";
  auto record = [&](const std::string& label, const std::string& type, const std::string& loads) {
    return "0 " + loads + " 2 3 " + type + " 5 6 " + label +
           std::string(
               " 8 9 10 11 12 13 14 15 16 17 18 19 20 21 "
               "22 23 24 25 26 2");
  };
  (void)fields;
  text(0, 0, "T2", "zt_data", record("T2", "STD", "N2-SHEET"));
  text(0, -100, "Analysis Status = Internal Error 0%", "zt_status", "F");
  text(5000, 0, "T10", "zt_data", record("T10", "GIRDER", "C1-TILE@0.5"));
  text(5000, -100, "Analysis Status = Non Structural", "zt_status", "P");
  text(10000, 0, "T1", "zt_data", record("T1", "GABLE", "N3-SHEET"));
  text(10000, -100, "Analysis Status = Passed 45%", "zt_status", "P");
  text(20000, 0, "T3", "zt_data", "(" + record("T3", "NOSUCH", "N3") + ")");
  text(20000, -1000, "Analysis Status = Passed 45%", "zt_status", "P");
}

}  // namespace

// Records sorted as text (T1, T10, T2); unstable and status-less trusses fail; a bracketed record
// reads as one without brackets; a loads text without a dash is both wind load and roof type.
TEST_F(Reports, EngineeringSummaryRecordsAndColumns) {
  summary_drawing();
  zt_summary s;
  ASSERT_EQ(s.select_labels(), RTNORM);
  s.build_records();
  EXPECT_EQ(s.records, (std::vector<std::string>{
                           "T1 \"Gable Truss\" N3 SHEET \"Passed\"", "T10 \"Girder Truss\" C1 TILE \"Non Structural\"",
                           "T2 \"Standard Truss\" N2 SHEET \"Failed\"", "T3 \"NOSUCH\" N3 N3 \"Failed\""}));
  s.job = "\"Pellion\" \"Client\" 17 \"J17.dxf\" \"19/12/2026\"";
  const std::vector<std::string> lines = s.table_lines();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "Truss Engineering Status");
  EXPECT_EQ(lines[5], "Dwg Number          J17.dxf");
  EXPECT_EQ(lines[10], "Truss     Truss Type               Wind Load    Roof Type   Status");
  EXPECT_EQ(lines[12], "T1        Gable Truss              N3           SHEET       Passed");
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(s.csv_lines(),
            (std::vector<std::string>{"T1,Gable Truss,N3,SHEET,Passed,", "T10,Girder Truss,C1,TILE,Non Structural,",
                                      "T2,Standard Truss,N2,SHEET,Failed,", "T3,NOSUCH,N3,N3,Failed,"}));
}

// Dialog 322 as a person sees it (PNG); "To Text File" twice to one name leaves exactly the list's
// lines, empty ones included; "To CSV File" one line a truss; "Print" a PDF whose text holds the
// header and " Page 1", a line wider than the page cut, not wrapped; the list keeps its size when
// the dialog is resized before the list had the focus, and follows it afterwards.
TEST_F(Reports, EngineeringSummaryDialogSavesAndPrints) {
  summary_drawing();
  const std::string txt = folder_ + "summary.txt", csv = folder_ + "summary.csv", pdf = folder_ + "summary.pdf";
  script(txt + "\n" + txt + "\n" + csv + "\n");
  gui::qt::UsePdfPrinter(pdf);
  gui::SetBackend(&driver_);
  std::vector<std::string> shown;
  int width_before = 0, width_after_resize = 0, width_after_focus = 0;
  driver_.OnModal("zt_summary", [&](gui::TFormDriver& u) {
    auto& dialog = static_cast<zt_summary&>(u.Form());
    shown = dialog.lines();
    dialog.add_line(std::string(300, 'W') + "END");  // wider than the page
    u.ClickMenu("32802").ClickMenu("32802").ClickMenu("249");
    driver_.AnswerPrint(1);
    u.ClickMenu("32783");
    gui::SetBackend(&driver_);
    width_before = u["1089"].Width();
    dialog.InputResized(dialog.Width() + 200, dialog.Height() + 100);
    width_after_resize = u["1089"].Width();
    u.Focus("1089");
    dialog.InputResized(dialog.Width() + 100, dialog.Height());
    width_after_focus = u["1089"].Width();
    EXPECT_EQ(width_after_focus, dialog.ClientWidth() - 25);
    EXPECT_FALSE(u["250"].Enabled());  // "Add to Project" is greyed
    u.ClickMenu("32785");
  });
  zt_summary::run();
  gui::qt::UsePdfPrinter("");
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(width_after_resize, width_before);
  EXPECT_NE(width_after_focus, width_before);
  ASSERT_EQ(shown.size(), 17u);
  std::string expected;
  for (const std::string& l : shown) expected += l + "\r\n";
  expected += std::string(300, 'W') + "END\r\n";
  EXPECT_EQ(read_bytes(txt), expected);
  EXPECT_EQ(read_bytes(csv),
            "T1,Gable Truss,N3,SHEET,Passed,\r\nT10,Girder Truss,C1,TILE,Non Structural,\r\n"
            "T2,Standard Truss,N2,SHEET,Failed,\r\nT3,NOSUCH,N3,N3,Failed,\r\n");
  const std::string printed = testing_support::CommandOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* part : {"Truss Engineering Status", "Company Name", "Current Date", " Page 1", "Non Structural"})
    EXPECT_NE(printed.find(part), std::string::npos) << part << "\n" << printed;
  EXPECT_EQ(printed.find("END"), std::string::npos) << "the long line is cut at the page's edge";
  EXPECT_NE(transcript().find("\nBuilding Report...Please Wait..."), std::string::npos);
  EXPECT_NE(transcript().find("\nReport Complete..."), std::string::npos);

  // As a person sees it.
  gui::qt::Initialise();
  auto dialog = gui::CreateForm<zt_summary>();
  dialog->job = "\"Pellion\" \"Client\" 17 \"J17.dxf\" \"19/12/2026\"";
  dialog->records = {"T1 \"Gable Truss\" N3 SHEET \"Passed\""};
  dialog->OnInitDialog();
  EXPECT_TRUE(gui::qt::SaveFormImage(*dialog, std::string(MV_BINARY_DIR) + "/zelttruss_engineering_summary.png"));
}

// A file that cannot be written is reported, never announced as written; the optimisation's alert
// follows only a written file.
TEST_F(Reports, UnwritableReportFilesAreReported) {
  script(folder_ + "no/such/folder/out.txt\n" + folder_ + "ok.txt\n");
  EXPECT_FALSE(write_report_file("txt", {"a"}, "Text File Created and Complete..."));
  EXPECT_EQ(log().find("Text File Created and Complete"), std::string::npos) << log();
  EXPECT_NE(transcript().find("Could not write "), std::string::npos) << transcript();
  EXPECT_TRUE(write_report_file("txt", {"a", ""}, "Text File Created and Complete..."));
  EXPECT_EQ(read_bytes(folder_ + "ok.txt"), "a\r\n\r\n");
  EXPECT_NE(log().find("Text File Created and Complete"), std::string::npos) << log();
}

// ---- the check report viewer

// A report of n lines shows n lines; "Truss Diagram" before the list had the focus does nothing;
// "Save" copies the file as it is on disk then; closing redraws.
TEST_F(Reports, CheckReportViewerShowsTheFile) {
  const std::string temp = folder_ + "temp";
  std::filesystem::create_directories(temp);
  const char* old = std::getenv("TEMP");
  const std::string kept = old ? old : "";
  setenv("TEMP", temp.c_str(), 1);
  std::ofstream(temp + "/trusscheck.txt", std::ios::binary) << "Truss Check\r\n\r\nMember 1 Passed\r\nlast";
  script(folder_ + "copy.txt\n");
  gui::SetBackend(&driver_);
  std::vector<std::string> shown;
  driver_.OnModal("zt_report", [&](gui::TFormDriver& u) {
    auto& viewer = static_cast<zt_report&>(u.Form());
    shown = viewer.lines();
    EXPECT_EQ(viewer.loaded_lines(), 4);
    u.ClickMenu("32792");  // not ready: no diagram window
    std::ofstream(temp + "/trusscheck.txt", std::ios::binary) << "changed\n";
    u.ClickMenu("32782");
    u.ClickMenu("32785");
  });
  zt_report::run_report();
  if (old)
    setenv("TEMP", kept.c_str(), 1);
  else
    unsetenv("TEMP");
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(shown, (std::vector<std::string>{"Truss Check", "", "Member 1 Passed", "last"}));
  EXPECT_EQ(read_bytes(folder_ + "copy.txt"), "changed\r\n");
  EXPECT_EQ(log().find("Non Engineered"), std::string::npos) << log();
}
