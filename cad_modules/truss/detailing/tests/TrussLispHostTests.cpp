// End to end: the detailing functions the host's LISP side calls after drawing a truss (ztwebs,
// ztjoint), their symbols set by (setq ...) lines, in cadhost on an empty sheet; the system data
// file WEB.da6 is written here and the saved drawings are read back by ezdxf
// (data/read_sheet.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"
#include "truss/detailing/tests/temp_folder_test.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-lisp-detailing");
  return folder;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Materials of the "2007" layout: width 89, name, code, colour 5 (web 3), the tensile strength
// (field 13) and thickness (field 19) as bracketed groups.
const char* const kSystem =
    "TRUSS_SYSTEM WEB\n"
    "MATERIAL_C8975 89 C8975 C8975-CODE LC 5 1 x XX XX XX 2 x (550 x) x x 2007 x x (0.75 x)\n"
    "MATERIAL_W8912 89 W8912 W8912-CODE LC 3 1 x XX XX XX 2 x (550 x) x x 2007 x x (1.2 x)\n"
    // The truss data records: the profile of HALF (code 2, detail TRD), its detail record and two
    // design lines, the first of which wins.
    "PROFILE_HALFX (9 x NONE)\n"
    "PROFILE_HALF ( 2 x TRD )\n"
    "SYS_DETAIL_TRD 10 20 30\n"
    "TRD-DEFAULT x x x x BM TM WM 2 3 450 1.1 1.2 1.3 1.4 1.5 1.6 P\n"
    "TRD-N2-TILE-35 UR x x x x OTHER TM WM 2 3 450 1.1 1.2 1.3 1.4 1.5 1.6 F\n";

class TrussLisp : public temp_folder_test {
 protected:
  TrussLisp() : temp_folder_test(dir(), "config-") {}
  std::string run(const std::string& name, const std::string& script,
                  const std::string& sheet = "sheets=1 views=", const char* reader = "read_sheet.py") {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::ofstream(dir() + "/c/zeltwall/library/WEB.da6", std::ios::binary) << kSystem;
    const std::string in = dir() + "/" + name + "-in.dxf";
    MV_TEST_PYTHON("make_detail_sheets.py", "'" + in + "' " + sheet);
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    last = run_cadhost(r);
    EXPECT_EQ(last.exit_code, 0) << last.transcript << last.log;
    return MV_TEST_PYTHON(reader, "'" + last.saved + "'");
  }
  cadhost_run last;
};

// The "x,y" words of a read line, in order.
std::vector<std::pair<double, double>> points_of(const std::string& line) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    const auto comma = word.find(',');
    if (word.front() == '[') break;
    if (comma == std::string::npos) continue;
    try {
      out.emplace_back(std::stod(word.substr(0, comma)), std::stod(word.substr(comma + 1)));
    } catch (...) {
    }
  }
  return out;
}

// A truss of span 4000 with its bottom chord level (zt_start at mid-span) and the apex 1000 up:
// top pitch atan(0.5). Design record: chord depths 10 and 20 (fields 3, 4), the lower extension
// 5 (field 7), plain fixing radius 3 named "SCREW" (fields 11, 12), minimum web length 100
// (field 15), plain capacity 1.5 (field 67). System record: materials C8975, C8975, W8912
// (fields 5 to 7), web spacing 600 (10), minimum 2 (14), count 3 (15), fields 18 and 22.
std::string truss_symbols(const std::string& profile, const std::string& field_18, const std::string& field_22) {
  std::string design = "D 0 0 10 20 0 0 5 0 0 0 3 SCREW 0 0 100";
  for (int i = 16; i < 67; ++i) design += " 0";
  design += " 1.5";
  const std::string sys = "S 0 0 0 0 C8975 C8975 W8912 0 0 600 0 0 0 2 3 0 0 " + field_18 + " 0 0 0 " + field_22;
  return "(setq x1 '(0 0 0))\n(setq x2 '(4000 0 0))\n(setq x3 '(0 0))\n(setq x4 '(4000 0 0))\n"
         "(setq x5 '(2000 1000 0))\n(setq zt_start '(2000 0 0))\n(setq zt_cp 0)\n(setq zt_tp 26.56505118)\n"
         "(setq zt_sy \"WEB\")\n(setq zt_wl \"W35N-SHEET\")\n(setq vd_design \"(" +
         design + ")\")\n(setq vd_sys \"(" + sys + ")\")\n(setq vd_pro \"(" + profile + ")\")\n";
}

}  // namespace

// Webs at x 800, 1400 (left, 1200 and 600 from zt_start), 2000 (centre), 2600 and 3200 (right);
// n = (2000 - 133.5) / 600 = 3.11 per half, so the third webs at 200 and 3800 and the end webs
// at 44.5 and 3955.5 are tried but are not longer than 100 and are left out with their fixings.
// Each web runs from the bottom chord raised by 10 to the top chord lowered by 20 / cos, the lower
// end extended by 5, 89 wide, in the web material's colour. Each end has a plain fixing (radius 3,
// "1.5 1.5 3 ") and a typed one (radius 2.4) whose capacity is the screw's: t1 0.75 (chord),
// t2 1.2 (web), fu 550, the 0.75 chord (G550 under 0.9 mm) at the code's 0.75 fu = 412.5: bearing
// of the chord 2.7 x 0.75 x 4.8 x 412.5 = 4009.5 N at both ends of the interpolation, written x
// 0.0005 as 2.005 (2.673 at the nominal 550).
TEST_F(TrussLisp, WebsAtTheSpacingWithTheirFixings) {
  set_registry("Zelttruss", "zt_load_SHEET", "\"AS/NZS 4600:1996\" SHEET 0.5 0 0.1 0 0 2000 20 20 1");
  const std::string sheet = run("webs", truss_symbols("1 2", "X", "TYPE-1") + "(ztwebs)\n");
  const auto webs =
      lines_holding(sheet, {"TRACE Web 3 ", "[Web=1]", "[zt_sy=WEB]", "[zt_ma=W8912]", "[zt_mc=W8912-CODE]"});
  ASSERT_EQ(webs.size(), 5u) << sheet;
  std::vector<double> xs;
  for (const std::string& web : webs) {
    const auto c = points_of(web);
    ASSERT_EQ(c.size(), 4u) << web;
    const double x = (c[0].first + c[1].first) / 2;
    xs.push_back(x);
    EXPECT_NEAR(c[1].first - c[0].first, -89, 0.02) << web;  // 10 to the right of the upward axis, 11 to the left
    EXPECT_NEAR(c[0].second, 5, 0.02) << web;                // raised by 10, extended by 5
    const double top = (x <= 2000 ? x : 4000 - x) / 2 - 20 / std::cos(std::atan(0.5));
    EXPECT_NEAR(c[2].second, top, 0.02) << web;
  }
  std::sort(xs.begin(), xs.end());
  const double want[] = {800, 1400, 2000, 2600, 3200};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], want[i], 0.02);
  EXPECT_EQ(count_of(sheet, {"CIRCLE Fixing", " r3 ", "[zt_ma=SCREW]", "[zt_min=2]", "[zt_capacity=1.5 1.5 3 ]"}), 10u)
      << sheet;
  EXPECT_EQ(count_of(sheet, {"CIRCLE Fixing", " r2.4 ", "[zt_capacity=2.005 2.005 3 ]"}), 10u) << sheet;
  EXPECT_EQ(count_of(sheet, {"CIRCLE"}), 20u);
}

// The gate and the kinds of fixing: another profile draws nothing; "JNT" leaves only the typed
// fixings; a loading set of another design code has no screw rule, so no typed fixing either.
TEST_F(TrussLisp, WebProfilesAndFixingKinds) {
  set_registry("Zelttruss", "zt_load_SHEET", "\"AS/NZS 4600:1996\" SHEET 0.5 0 0.1 0 0 2000 20 20 1");
  const std::string other = run("webs-other", truss_symbols("1 1", "X", "TYPE-1") + "(ztwebs)\n");
  EXPECT_EQ(count_of(other, {"TRACE"}) + count_of(other, {"CIRCLE"}), 0u) << other;

  const std::string joint = run("webs-jnt", truss_symbols("1 2", "JNT", "TYPE-1") + "(ztwebs)\n");
  EXPECT_EQ(count_of(joint, {"CIRCLE Fixing", " r2.4 "}), 10u) << joint;
  EXPECT_EQ(count_of(joint, {"CIRCLE"}), 10u) << joint;

  set_registry("Zelttruss", "zt_load_SHEET", "\"NZS 3404\" SHEET 0.5 0 0.1 0 0 2000 20 20 1");
  const std::string code = run("webs-code", truss_symbols("1 2", "JNT", "TYPE-1") + "(ztwebs)\n");
  EXPECT_EQ(count_of(code, {"TRACE Web"}), 5u) << code;
  EXPECT_EQ(count_of(code, {"CIRCLE"}), 0u) << code;
}

namespace {

// A truss of span 6000 from x1 (0, 0) with the apex or left knee x5 and the right knee x6, top
// pitch atan(0.5); knees below the cut-off limit x7 100. System record: first heel bolt 40 up
// (field 3), screws of radius 2.5 named "TEK" (11, 12; "0" none), plates (21 "1"), next bolt
// capacity 7.5 (67).
std::string joint_symbols(const std::string& profile, const std::string& extra = "",
                          const std::string& screws = "TEK") {
  std::string sys = "S 0 0 40";
  for (int i = 4; i < 68; ++i)
    sys += i == 11 ? " 2.5" : i == 12 ? " " + screws : i == 21 ? " 1" : i == 67 ? " 7.5" : " 0";
  const bool truncated = profile == "3" || profile == "4";
  return std::string("(setq x1 '(0 0 0))\n(setq x2 '(6000 0 0))\n(setq x3 '(0 0 0))\n(setq x4 '(6000 0 0))\n") +
         (truncated ? "(setq x5 '(2000 1000 0))\n(setq x6 '(4000 1000 0))\n"
                    : "(setq x5 '(3000 1500 0))\n(setq x6 '(3000 1500 0))\n") +
         "(setq x7 100)\n(setq zt_start '(3000 0 0))\n(setq zt_lc 0)\n(setq zt_rc 200)\n(setq zt_cp 0)\n"
         "(setq zt_tp 26.56505118)\n(setq zt_sy \"WEB\")\n(setq zt_ty \"STD\")\n(setq vd_sys \"(" +
         sys + ")\")\n(setq vd_pro \"(" + profile + " 1)\")\n" + extra;
}

std::vector<std::string> plate_names(const std::string& sheet) {
  std::vector<std::string> names;
  for (const std::string& line : lines_holding(sheet, {"TRACE Plate 3 "})) {
    const auto at = line.find("[zt_ma=");
    names.push_back(line.substr(at + 7, line.find(']', at) - at - 7));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The joints of each profile: "2" the left heel, "4" the left heel and knee, "3" both heels and
// the left knee (the right cut-off 200 is not below x7), "1" both heels and the apex, and the
// scissor plate only with a pitched ceiling; a bridge bracket renames the heel plate.
TEST_F(TrussLisp, JointsOfEachProfile) {
  using names = std::vector<std::string>;
  struct {
    const char* profile;
    const char* extra;
    names plates;
  } cases[] = {
      {"2", "", {"LH Heel Plate"}},
      {"4", "", {"LH Heel Plate", "LH Knee Plate"}},
      {"3", "", {"LH Heel Plate", "LH Knee Plate", "RH Heel Plate"}},
      {"1", "", {"Apex Plate", "LH Heel Plate", "RH Heel Plate"}},
      {"1", "(setq zt_cp 10)\n", {"Apex Plate", "LH Heel Plate", "RH Heel Plate", "Scissor Plate"}},
      {"2", "(setq zt_lb 1)\n", {"LH Bridge Plate"}},
      {"5", "", {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string sheet = run("joints-" + std::to_string(n++), joint_symbols(c.profile, c.extra) + "(ztjoint)\n");
    EXPECT_EQ(plate_names(sheet), c.plates) << c.profile << " " << c.extra << sheet;
  }
}

// The left heel of a level ceiling: the plate 144 x 115 from x1 (corners A, D, B, C); bolts at
// 94 along the bottom chord and 40 up, and at 26 in and 89 up, each with a screw 25 beyond it
// along its chord (up the top chord: 25 / cos(pitch) at the pitch). A cut-off of 25 keeps the
// plate without holes; a system without screws ("0") has plates and no holes at all. The numbers
// of the fixing record are written as the host writes them (this drawing's DIMZIN 8 drops
// trailing zeros).
TEST_F(TrussLisp, HeelPlateAndItsHoles) {
  const std::string sheet = run("heel", joint_symbols("2") + "(ztjoint)\n");
  EXPECT_TRUE(holds(sheet,
                    "TRACE Plate 3 0,0 0,115 144,0 144,115 [zt_ma=LH Heel Plate] [zt_part=LH Heel Plate] "
                    "[zt_sy=WEB]"))
      << sheet;
  for (const char* at : {"94,40", "26,89"})
    EXPECT_EQ(count_of(sheet, {std::string("CIRCLE 0 3 ") + at +
                               " r6 [zt_sy=WEB] [ZT_BHOLE=1] [zt_ma=M12 Bolt Set] "
                               "[zt_part=M12 Bolt Set] [zt_capacity=50 7.5 1] "
                               "[zt_min=1]"}),
              1u)
        << at << sheet;
  for (const char* at : {"119,40", "51,101.5"})
    EXPECT_EQ(count_of(sheet, {std::string("CIRCLE 0 4 ") + at +
                               " r2.5 [zt_sy=WEB] [ZT_SHOLE=1] [zt_ma=TEK] "
                               "[zt_part=TEK] [zt_min=1]"}),
              1u)
        << at << sheet;
  EXPECT_EQ(count_of(sheet, {"CIRCLE"}), 4u);

  const std::string cut = run("heel-cut", joint_symbols("2", "(setq zt_lc 25)\n") + "(ztjoint)\n");
  EXPECT_EQ(plate_names(cut), std::vector<std::string>{"LH Heel Plate"});
  EXPECT_EQ(count_of(cut, {"CIRCLE"}), 0u) << cut;

  const std::string bare = run("heel-bare", joint_symbols("1", "", "0") + "(ztjoint)\n");
  EXPECT_EQ(plate_names(bare).size(), 3u) << bare;
  EXPECT_EQ(count_of(bare, {"CIRCLE"}), 0u) << bare;
}

// The left knee of a truncated profile: the pitched chord x1-x5 and the flat one x5-x6, each
// moved 34 into the truss, meet 34 tan(pitch / 2) past the knee (2008.03, 966); the second bolt
// 230 on along the flat chord.
TEST_F(TrussLisp, KneeBoltsWhereTheMovedChordsMeet) {
  const std::string sheet = run("knee", joint_symbols("4") + "(ztjoint)\n");
  const auto bolts = lines_holding(sheet, {"CIRCLE 0 3 ", "[ZT_BHOLE=1]"});
  std::vector<std::string> knee;
  for (const std::string& b : bolts)
    if (holds(b, ",966 ")) knee.push_back(b.substr(11, b.find(' ', 11) - 11));
  EXPECT_EQ(knee, (std::vector<std::string>{"2008.03,966", "2238.03,966"})) << sheet;
}

namespace {

// The symbols the truss drawing step leaves for ztreaddata: a right-hand half truss of span 6000,
// pitch as given, left toe 115, quantity 3, view number 2 (its points go onto view "1"), and a
// data record whose label (field 7) is T1, spacing (2) 1200, oncoming span (23) "0", field 24
// the warning and field 28 "0" (so the web spacing is the design's 450).
std::string data_symbols(double pitch, const std::string& warning = "\\\"REDCHECK SPAN\\\"") {
  std::string spec = "Generic N2-TILE 1200";
  for (int i = 3; i < 29; ++i) spec += i == 7 ? " T1" : i == 24 ? " " + warning : " 0";
  return "(setq zt_th 115)\n(setq zt_wl \"N2-TILE\")\n(setq zt_qty 3.0)\n(setq zt_ty \"RHHALF\")\n"
         "(setq zt_sp 6000)\n(setq zt_lc 0)\n(setq zt_tp " +
         std::to_string(pitch) + ")\n(setq zt_sy \"WEB\")\n(setq vd_vn 2)\n(setq zt_data \"(" + spec + ")\")\n";
}

}  // namespace

// ztreaddata: RHHALF finds PROFILE_HALF (detail TRD), the TRD-DEFAULT line standing before the
// TRD-N2-TILE-35 UR one is the design; its fields are published, the web spacing appended to the
// data record. The sheet gets the warning "CHECK SPAN" in red across it, the pitch marker
// (22.5: rise 621, slope 1624), the mark line, the code label carrying the records, the status
// (P: "Passed", colour 2) and the span line of profile 2: FS 6000, AP 6000, AH tan(22.5) x 6000 +
// 115 = 2600. The points file's three T1 lines go onto view "1" as T1-1, T1-2 and T1-3.
TEST_F(TrussLisp, ReadDataPublishesAndAnnotates) {
  write_temp("zelttruss_points.txt", "T1 0 0 0 1 1 0\nT2 5 5 5 6 6 6\nT1 2 2 0 3 3 0\nT1 4 4 0 5 5 0\n");
  const std::string sheet =
      run("readdata", data_symbols(22.5) + "(ztreaddata)\n!zt_bm\n!zt_pe\n!zt_ws\n!zt_qd\n!zt_pro\n!zt_sys\n",
          "sheets=1 views=1");
  EXPECT_TRUE(holds(last.transcript, "\"BM\"")) << last.transcript;
  EXPECT_TRUE(holds(last.transcript, "\"P\"") && holds(last.transcript, "450") && holds(last.transcript, "1.6"))
      << last.transcript;
  EXPECT_TRUE(holds(last.transcript, "\"(2 x TRD)\"") && holds(last.transcript, "\"(10 20 30)\"")) << last.transcript;
  EXPECT_EQ(count_of(sheet, {"TEXT Warning_Marker 1 'CHECK SPAN'", "rot35.39"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT Pitch_marker 3 '621'", "rot90"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT Pitch_marker 3 '1624'", "rot22.5"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"LINE Pitch_marker 3 352,600 1852,600"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT Truss_Label 3 'Mark As T1 Qty = 3'"}), 1u) << sheet;
  const auto code = lines_holding(sheet, {"TEXT Truss_Label 3 'N2-TILE-1200-22.5%%d'"});
  ASSERT_EQ(code.size(), 1u) << sheet;
  EXPECT_TRUE(holds(code[0], "[zt_wl=N2-TILE] [zt_data=(Generic N2-TILE 1200") && holds(code[0], " 450)]") &&
              holds(code[0], "[zt_design=TRD-DEFAULT x"))
      << code[0];
  EXPECT_EQ(count_of(sheet, {"TEXT Truss_Label 2 'Analysis Status = Passed'", "[zt_status=Analysis Status = Passed]"}),
            1u)
      << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT Truss_Label 3 'FS=6000 AP=6000 AH=2600'"}), 1u) << sheet;

  const std::string views = MV_TEST_PYTHON("read_detail_sheets.py", "'" + last.saved + "'");
  EXPECT_TRUE(holds(views, "[T1-1=T1 0 0 0 1 1 0] [T1-2=T1 2 2 0 3 3 0] [T1-3=T1 4 4 0 5 5 0]")) << views;
  EXPECT_FALSE(holds(views, "T2-")) << views;
}

// The pitch marker by pitch and border: 30 gives rise 866 and slope 1732; 2 and 50 draw none; a
// border at scale 2 (diagonal 32630) puts A at 704, 1200 and keeps the run 1500. A warning field
// of only "RED" draws no warning.
TEST_F(TrussLisp, PitchMarkerByPitchAndBorder) {
  struct {
    double pitch;
    const char* sheet;
    const char* base;  // the run A-B, or none
    const char* rise;
    const char* slope;
  } cases[] = {
      {30, "sheets=1 views=", "352,600 1852,600", "'866'", "'1732'"},
      {2, "sheets=1 views=", nullptr, nullptr, nullptr},
      {50, "sheets=1 views=", nullptr, nullptr, nullptr},
      {22.5, "sheets=1 views= scale=2", "704,1200 2204,1200", "'621'", "'1624'"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string sheet =
        run("pitch-" + std::to_string(n++), data_symbols(c.pitch, "RED") + "(ztreaddata)\n", c.sheet);
    EXPECT_EQ(count_of(sheet, {"Warning_Marker"}), 0u) << sheet;
    EXPECT_EQ(count_of(sheet, {"Truss_Label"}), 4u) << sheet;
    if (!c.base) {
      EXPECT_EQ(count_of(sheet, {"Pitch_marker"}), 0u) << c.pitch << sheet;
      continue;
    }
    EXPECT_EQ(count_of(sheet, {std::string("LINE Pitch_marker 3 ") + c.base}), 1u) << c.pitch << sheet;
    EXPECT_EQ(count_of(sheet, {std::string("TEXT Pitch_marker 3 ") + c.rise}), 1u) << c.pitch << sheet;
    EXPECT_EQ(count_of(sheet, {std::string("TEXT Pitch_marker 3 ") + c.slope}), 1u) << c.pitch << sheet;
    EXPECT_EQ(count_of(sheet, {"TEXT Pitch_marker 3 '1500'"}), 1u) << c.pitch << sheet;
  }
}
