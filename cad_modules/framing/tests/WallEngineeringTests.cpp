// The wall engineering of whole houses, as the engineer who signs it checks it: cadhost traces and
// codes a house on a plan made by ezdxf, runs the engineering update and prints the stud report;
// the report is read by pdftotext, the drawing by ezdxf, and the studs, straps and tie-downs are
// worked again by hand from the printed loads, with the section calculator's capacities
// (VdCode) for the lengths the report prints and the clauses of AS/NZS 4600 written out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>

#include "ZeltCodes.h"
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

using words = std::vector<std::string>;

words split(const std::string& line) {
  std::istringstream in(line);
  words w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// The words of the first line starting with `first` after the first occurrence of `after`.
words line_after(const std::string& text, const std::string& after, const std::string& first) {
  const std::size_t at = text.find(after);
  if (at == std::string::npos) return {};
  std::istringstream lines(text.substr(at));
  for (std::string line; std::getline(lines, line);) {
    words w = split(line);
    if (!w.empty() && w[0] == first) return w;
  }
  return {};
}

double number(const words& w, std::size_t i) { return i < w.size() ? std::atof(w[i].c_str()) : NAN; }

// The downward wind LC5 adds to 1.2G under the report's design code: all of Wd under an "-N" code
// (a job without a set of its own carries the shipped truss system's "AS/NZS 4600:2005-N" sets),
// none under "-S".
double lc5_wind_down(const std::string& text, const words& loads) {
  const words code = line_after(text, "Design Code", "Design");
  if (code.size() < 4 || code[1] != "Code") return NAN;
  return code.back().back() == 'N' ? number(loads, 5) : 0;
}

// The roof live line load (kN/m) a member of `length` mm takes, from the wall's printed live line
// load q: q is the tile set's 0.25 kPa over the roof width the wall carries (q / 0.25 m), the
// member carries that width times its length, and AS/NZS 1170.1 gives non-trafficable roofs
// 0.12 + 1.8/A kPa there, at least 0.25.
double member_live(double q, double length) {
  if (q <= 0) return q;
  const double width = q / 0.25, area = length / 1000 * width;
  return std::max(0.25, 0.12 + 1.8 / area) * width;
}

// The largest spacing up to 9000 at which a stud carries s (a G + b Q(s)) within phi N, its roof
// live load Q(s) being its own tributary area's.
double axial_spacing_by_hand(double phi_n, double a_g, double b, double q) {
  double lo = 0, hi = 9000;
  if (9000 * (a_g + b * member_live(q, 9000)) <= phi_n) return 9000;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (mid * (a_g + b * member_live(q, mid)) <= phi_n ? lo : hi) = mid;
  }
  return lo;
}

// The section calculator's answer for a stud of ST75 over the lengths the report prints. Its
// 0.75 mm G550 is designed to AS/NZS 4600 at 0.75 fy = 412.5, held to 410 MPa, and 0.75 fu =
// 412.5 MPa: the steel is handed over at those strengths.
struct stud_capacities {
  double ns = 0, nc = 0, ms = 0, mb = 0, ix = 0;
};
stud_capacities code_capacities(const std::string& code, const std::string& member) {
  VdText p = VD_TEXT_INIT, c = VD_TEXT_INIT;
  EXPECT_EQ(VdCode(code.c_str(), "LC", "75 41 11 1 0.75 410 412.5", member.c_str(), &p, &c), VD_OK) << member;
  const words pw = split(p.text ? p.text : ""), cw = split(c.text ? c.text : "");
  VdTextFree(&p);
  VdTextFree(&c);
  return {number(cw, 3), number(cw, 4), number(cw, 5), number(cw, 6), number(pw, 5)};
}

// AS/NZS 4600 bending with compression of a stud pinned at its plates under a uniform wind, Cm 1:
// the larger of N/Nc + M/(Mb an) and N/Ns + M/Ms, an = 1 - N/Ne; N/Nc + M/Mb when N/Nc <= 0.15.
double combined(const stud_capacities& c, double ne, double n, double m) {
  if (n / c.nc <= 0.15) return n / c.nc + m / c.mb;
  return std::max(n / c.nc + m / (c.mb * (1 - n / ne)), n / c.ns + m / c.ms);
}

class WallEngineering : public new_user_test {
 protected:
  WallEngineering()
      : new_user_test("zeltseries-wall-engineering-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                      {"/c/jobs"}) {}
  std::string plan(const char* maker, const std::string& size = "") {
    const std::string path = work_ + "/" + maker + ".dxf";
    EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + std::string(maker) + ".py '" + path + "' " + size),
              "");
    return path;
  }
  cadhost_run cadhost(const std::string& script, const std::string& drawing) {
    return run_cadhost({work_, "run", script, {MODULE_PATH}, drawing, true, {}, 0});
  }
  std::string report() { return run_text("pdftotext -layout '" + work_ + "/c/jobs/studs.pdf' -"); }
  std::string drawing() {
    return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_engineering.py '" + work_ + "/c/jobs/plan.dxf'");
  }

  // The stud check of panel `id` rebuilt from the report: the loads of sheet D, the lengths and
  // capacities of sheet E against the section calculator's, N*, M* and LC5 at the spacing built,
  // the LC5 and LC7 spacings of sheet C, and the governing spacing of sheet B.
  void rebuild_stud(const std::string& text, const std::string& id, double height) {
    const words loads = line_after(text, "Applied Loads", id), caps = line_after(text, "Stud Capacities", id),
                checks = line_after(text, "Stud Checks at", id), cases = line_after(text, "Load Case Results", id),
                design = line_after(text, "Design Results", id);
    ASSERT_EQ(loads.size(), 9u) << text;
    ASSERT_EQ(caps.size(), 9u) << text;
    ASSERT_EQ(checks.size(), 10u) << text;
    ASSERT_EQ(cases.size(), 9u) << text;
    const double g = number(loads, 1), wh = number(loads, 6), ws = number(loads, 7);
    EXPECT_NEAR(ws, 0.6 * wh, 0.006) << "the serviceability load is 0.6 Wh";
    EXPECT_EQ(number(caps, 1), height);
    const std::string member = caps[1] + " " + caps[2] + " " + caps[3] + " 1";
    const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", member);
    EXPECT_NEAR(number(caps, 4), c.ns / 1000, 0.006);
    EXPECT_NEAR(number(caps, 5), c.nc / 1000, 0.006);
    EXPECT_NEAR(number(caps, 6), c.ms / 1e6, 0.0006);
    EXPECT_NEAR(number(caps, 7), c.mb / 1e6, 0.0006);
    const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (height * height);
    EXPECT_NEAR(number(caps, 8), ne / 1000, 0.006);
    // At the spacing the studs stand at: N* = (1.2 G + Wd) s, M* = Wh s H^2 / 8 over the full height.
    const double wd = lc5_wind_down(text, loads);
    ASSERT_FALSE(std::isnan(wd)) << text;
    const double s = number(checks, 1), n = (1.2 * g + wd) * s, m = wh * 1e-3 * s * height * height / 8;
    EXPECT_NEAR(number(checks, 2), n / 1000, 0.01 + 0.006 * n / 1000);
    EXPECT_NEAR(number(checks, 3), m / 1e6, 0.0006 + 0.006 * m / 1e6);
    EXPECT_NEAR(number(checks, 5), 100 * combined(c, ne, n, m), 0.6 + 0.005 * 100 * combined(c, ne, n, m));
    EXPECT_EQ(checks[9], "Pass");
    // The largest spacing the clause passes (the printed loads are rounded to 2 places).
    double lo = 0, hi = 9000;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      const bool ok = combined(c, ne, (1.2 * g + wd) * mid, wh * 1e-3 * mid * height * height / 8) <= 1;
      (ok ? lo : hi) = mid;
    }
    EXPECT_NEAR(number(cases, 5), std::min(lo, 9000.0), 0.01 * lo + 1) << "LC5";
    // LC1 1.2G + 1.5Q and LC2 1.2G + 0.4Q: each spacing tried carries the roof live load of its
    // own area (no floor here, so the printed live load is the roof's).
    const double q = number(loads, 2), phi_n = std::min(c.ns, c.nc);
    const double lc1 = axial_spacing_by_hand(phi_n, 1.2 * g, 1.5, q),
                 lc2 = axial_spacing_by_hand(phi_n, 1.2 * g, 0.4, q);
    EXPECT_NEAR(number(cases, 1), lc1, 0.005 * lc1 + 1) << "LC1";
    EXPECT_NEAR(number(cases, 2), lc2, 0.005 * lc2 + 1) << "LC2";
    // LC7: the wind deflection 5 Ws s H^4 / (384 E I) within min(H / 150, 20).
    const double lc7 = std::min(height / 150, 20.0) * 384 * 200000 * c.ix / (5 * ws * 1e-3 * std::pow(height, 4));
    // (Ws is printed to 2 places: 0.13 for the internal wall's 0.1323.)
    EXPECT_NEAR(number(cases, 7), std::min(lc7, 9000.0), (0.005 / ws + 0.005) * lc7 + 1) << "LC7";
    double smallest = 9000;
    for (std::size_t k = 1; k <= 8; ++k) smallest = std::min(smallest, number(cases, k));
    EXPECT_EQ(number(design, 5), std::floor(smallest / 25) * 25) << "governing, down to 25";
    EXPECT_EQ(number(design, 6), std::min(600.0, std::floor(smallest / 25) * 25)) << "spacing";
  }
};

// The first job's house: 10 x 6 m, W35, no roof, and its strap braces.
const char* const kFirstHouse =
    "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"
    "tf\n0,0\n10000,0\n5000,100\n"
    "tf\n10000,0\n10000,6000\n9900,3000\n"
    "tf\n10000,6000\n0,6000\n5000,5900\n"
    "tf\n0,6000\n0,0\n100,3000\n"
    "tf\n4000,75\n4000,5925\n\n"
    "uw\n1200\n1800\n2000,0\n3800,0\n<esc>\n"
    "ud\n2100\n820\n4000,2000\n4000,2820\n<esc>\n"
    "gn\n\n"
    "pue\n"
    "ib\n5000,40\n9500,40\n10000,500\n10000,5500\n40,500\n40,5500\n4000,4500\n4000,200\n<esc>\n"
    "pue\n"
    "pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n5000,-2000\n";

const char* const kReport =
    "par\n<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32776;32785>\n<print c:\\jobs\\studs.pdf>\n"
    "save\nc:\\jobs\\plan\n";

// A 12 x 8 m house, 2700 high walls (unless told) under an 8000 truss span typed on them, a roof at 22.5
// degrees, one window 1200 high (1200 wide unless told) from x 3000; the wind class given.
// The 9 x 12 m hip-roof house in N2 under a tile roof, walls 2700 high, an internal wall along the
// middle and a 2400 window in the front wall, the trusses laid at 600 by the truss module: its job
// script, the trusses coded to bear on the outer walls and on the support lines picked at the
// points given after them (the internal wall's, unless told), then the walls broken, their studs
// laid and designed, and the stud report written.
std::string hip_roof_house(const std::string& further_supports = "4500,6000\n") {
  return std::string(
             "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N2;1052=Tile;1>\n"
             "tf\n0,0\n9000,0\n4500,100\ntf\n9000,0\n9000,12000\n8900,6000\n"
             "tf\n9000,12000\n0,12000\n4500,11900\ntf\n0,12000\n0,0\n100,6000\n"
             "tf\n4500,75\n4500,11925\n\n"
             "uw\n1200\n2400\n1000,0\n3400,0\n<esc>\n"
             "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1125=N2;1127=TILE;1019=2700;1>\n"
             "tdt\n0,0\n9000,0\n9000,12000\nH\nH\n"
             "ts\n40,6000\n8960,6000\n4000,40\n7000,11960\n") +
         further_supports + "\ntl\n\npab\ngn\n\npue\n" + kReport;
}

// The 9 x 12 m N2 house under a sheet roof with gable ends: its four walls traced (and any further
// trace given), the trusses laid at 600 over it by the truss module, coded to bear on the support
// lines picked at the points given, taken off and designed by the builder (each on its sheet),
// then the walls broken, their studs laid and designed, and the stud report written. (Under a
// tile roof the side walls' 75 x 0.75 studs, at their thin G550's design strengths, fail under
// the clear 9 m trusses whatever their spacing.)
std::string gable_truss_house(const std::string& further_traces, const std::string& support_picks) {
  return "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N2;1052=Sheet;1>\n"
         "tf\n0,0\n9000,0\n4500,100\ntf\n9000,0\n9000,12000\n8900,6000\n"
         "tf\n9000,12000\n0,12000\n4500,11900\ntf\n0,12000\n0,0\n100,6000\n" +
         further_traces +
         "\ntset\n<dialog zt_truss_set 1031=600;1007=22.5;1125=N2;1127=SHEET;1019=2700;1>\n"
         "tdt\n0,0\n9000,0\n9000,12000\nG\nG\nts\n" +
         support_picks + "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\npab\ngn\n\npue\n" + kReport;
}

std::string high_wind_house(const std::string& wind, const std::string& roof = "Tile", int window = 1200,
                            int height = 2700) {
  return "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=" + std::to_string(height) +
         ";1000=8000;1001=22.5;1051=" + wind + ";1052=" + roof +
         ";1>\n"
         "tf\n0,0\n12000,0\n6000,100\n"
         "tf\n12000,0\n12000,8000\n11900,4000\n"
         "tf\n12000,8000\n0,8000\n6000,7900\n"
         "tf\n0,8000\n0,0\n100,4000\n"
         "uw\n1200\n" +
         std::to_string(window) + "\n3000,0\n" + std::to_string(3000 + window) +
         ",0\n<esc>\n"
         "gn\n\npue\n";
}

}  // namespace

// Both houses' studs, rebuilt by hand from what the report prints: the first job's (W35, its
// studs at 600 use 56 % of their capacity: 8 x 564290 / (0.735e-3 x 2400^2) = 1066 governs) and a
// 2700 house in N2 under a tile roof (boxed studs where the single stud needs them closer than
// 450): both jobs keep no set of their own and are designed to the shipped sets' "AS/NZS
// 4600:2005-N", the tile house's LC5 with its Wd 3.24 kN/m: (1.2 x 5.32 + 3.24) s / 13350 + 0.96e-3
// s 2700^2 / 8 / (564000 (1 - 9.624 s / 33200)) = 1 at 403.6 (458.8 without Wd), 400 built.
TEST_F(WallEngineering, TheStudChecksOfTwoHousesRebuiltByHand) {
  cadhost_run first = cadhost(std::string(kFirstHouse) + kReport, plan("make_first_plan"));
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  std::string text = report();
  rebuild_stud(text, "L1", 2400);
  EXPECT_EQ(number(line_after(text, "Stud Checks at", "L1"), 5), 56.3);  // 0.3175 / 0.5643
  rebuild_stud(text, "L3", 2400);                                        // the internal wall, 0.3 q

  const words code = line_after(text, "Design Code", "Design");
  ASSERT_EQ(code.size(), 4u) << text;
  EXPECT_EQ(code[2] + " " + code[3], "AS/NZS 4600:2005-N");
  cadhost_run high = cadhost(high_wind_house("N2") + kReport, plan("make_engineering_house"));
  ASSERT_EQ(high.exit_code, 0) << high.transcript;
  text = report();
  for (const char* id : {"L1", "L2", "L3", "L4"}) rebuild_stud(text, id, 2700);
  const words design = line_after(text, "Design Results", "L1");
  ASSERT_GE(design.size(), 9u);
  EXPECT_EQ(design[2], "Boxed") << text;
  EXPECT_LT(number(design, 6), 450);
}

// Raised to N4, the ST75 studs of the 2700 house would have to stand 200 apart (G 5.32, Wd 7.53,
// Wh 2.23: (1.2 x 5.32 + 7.53) s / 13350 + 2.23e-3 s 2700^2 / 8 / (564000 (1 - 13.914 s / 33200)) = 1
// at 200.9), closer than the 300 the wall system builds: each wall is named with its combination
// and check, the report says so, and the update and the report fail.
TEST_F(WallEngineering, StudsThatCannotCarryTheWindFailAndSaySo) {
  cadhost_run r = cadhost(high_wind_house("N4") + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  const std::string text = report();
  const words checks = line_after(text, "Stud Checks at", "L1");
  ASSERT_EQ(checks.size(), 10u) << text;
  // The spacing named, by hand: the largest at which LC5 passes with the printed loads and the
  // capacities of ST75 at 410 MPa, down to 25.
  const words loads = line_after(text, "Applied Loads", "L1"), caps = line_after(text, "Stud Capacities", "L1");
  ASSERT_EQ(loads.size(), 9u) << text;
  ASSERT_EQ(caps.size(), 9u) << text;
  const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
  const double g = number(loads, 1), wd = lc5_wind_down(text, loads), wh = number(loads, 6), h = 2700;
  EXPECT_EQ(wd, number(loads, 5)) << text;  // the shipped "-N" set's LC5
  const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (h * h);
  double lo = 0, hi = 9000;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (combined(c, ne, (1.2 * g + wd) * mid, wh * 1e-3 * mid * h * h / 8) <= 1 ? lo : hi) = mid;
  }
  EXPECT_EQ(std::floor(lo / 25) * 25, 200) << lo;
  for (const char* id : {"L1", "L2", "L3", "L4"})
    EXPECT_NE(r.transcript.find(std::string("\nStud Design Failed for Panel ") + id +
                                ": LC5 1.2G + 0.4Q3 + Wd + Wh, Bending and Compression: the studs would have to stand "
                                "200 mm apart, closer than the smallest spacing of 300 mm...\n"),
              std::string::npos)
        << r.transcript;
  EXPECT_NE(r.transcript.find("c:pue failed"), std::string::npos);
  EXPECT_NE(r.transcript.find("c:par failed"), std::string::npos);
  EXPECT_EQ(checks[9], "Fails");
  EXPECT_GT(number(checks, 5), 100);  // LC5 at the smallest spacing, 300
  // One spacing, the one the checks are worked at, and the wall said not to be designed.
  const words design = line_after(text, "Design Results", "L1");
  ASSERT_EQ(design.size(), 10u) << text;
  EXPECT_EQ(design[2] + " " + design[3], "Not Designed");
  EXPECT_EQ(number(design, 6), number(checks, 1));
  EXPECT_EQ(number(design, 7), number(checks, 1));
  EXPECT_EQ(design.back(), "Failed");
  EXPECT_NE(text.find("L1: Fails LC5 1.2G + 0.4Q3 + Wd + Wh, Bending and Compression"), std::string::npos) << text;
  // The record says what the report says: no earlier design's 600, but the spacing the checks were
  // worked at, as its spacing and its governing one.
  const std::string seen = drawing();
  for (const char* id : {"L1", "L2", "L3", "L4"})
    EXPECT_NE(seen.find(std::string("\nload ") + id + " " + design[6] + " 1 " + design[6] + "\n"), std::string::npos)
        << id << seen;
}

// The N3 house braced with strap pairs, under a tile and a sheet roof: each strap's rating rebuilt
// from the printed loads (a sheet roof's light dead load leaves the hold-downs nothing), the
// tie-downs' largest force from the printed uplift and the positions the drawing holds, and the
// bracing, short of the wind, said to be short.
TEST_F(WallEngineering, StrapBracesAndTieDownsOfAHighWindHouseRebuiltByHand) {
  for (const char* roof : {"Tile", "Sheet"}) {
    SCOPED_TRACE(roof);
    const std::string script = high_wind_house("N3", roof) +
                               "ib\n6000,40\n11500,40\n12000,500\n12000,7500\n40,500\n40,7500\n<esc>\npue\n"
                               "pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n6000,-2000\n" +
                               kReport;
    cadhost_run r = cadhost(script, plan("make_engineering_house"));
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("\nBracing Short in the 'Y' Direction: the force "), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("c:pcw failed"), std::string::npos);
    const std::string text = report(), seen = drawing();
    ASSERT_NE(seen.find("errors 0\n"), std::string::npos) << seen;
    // The wall along y 0, with the window and two straps.
    std::string bottom;
    {
      std::istringstream lines(seen);
      for (std::string line; std::getline(lines, line);) {
        const words w = split(line);
        if (w.size() > 6 && w[0] == "panel" && w[2] == "y" && number(w, 3) == 0 && number(w, 5) == 12000) bottom = w[1];
      }
    }
    ASSERT_FALSE(bottom.empty()) << seen;
    // Its printed loads: G and Wu in kN/m.
    const words loads = line_after(text, "Applied Loads", bottom);
    ASSERT_EQ(loads.size(), 9u) << text;
    const double g = number(loads, 1), wu = number(loads, 4), h = 2700;
    // The roof's own dead load, from the truss system the suite ships (no loading set of the job's
    // own): sheet 0.12 kPa, tile 0.9, over half the 8000 span and the 600 eave at 22.5 degrees, with
    // the set's 0.06 for the trusses and its ceiling's 0.14 kPa over half the span. A sheet roof
    // weighed as the built-in tile set's 0.70 held the walls down with G 4.16.
    const double roof_kpa = std::string(roof) == "Sheet" ? 0.12 : 0.9;
    EXPECT_NEAR(g, (roof_kpa / std::cos(22.5 * std::numbers::pi / 180) + 0.06) * 4.6 + 0.14 * 4, 0.006) << text;
    EXPECT_NE(text.find(std::string("Roof ") + roof + ": dead " + (std::string(roof) == "Sheet" ? "0.12" : "0.9") +
                        " kPa, live 0.25 kPa, from the " + (std::string(roof) == "Sheet" ? "SHEET" : "TILE") +
                        " set of truss system Generic.da6 (shipped)"),
              std::string::npos)
        << text;
    // The net load holding the wall down: 0.9 (G + (0.11 + 0.06) x 2.7) - Wu, the code frame's wall
    // mass 0.11 kPa and 0.06 for the frame.
    const double net = 0.9 * (g + 0.17 * h / 1000) - wu;
    ASSERT_LT(net, 0) << "the house is lifted";
    // Tie-downs: each carries the uplift from halfway to its neighbours, against the HDOWN line's
    // 10 kN, or at a strap's end (within the brace distance 100 and 1) the one device's lesser
    // rating, the strap's 4 kN; the report's row is the hardest worked.
    const words ties = line_after(text, "Tie-Downs", bottom);
    ASSERT_EQ(ties.size(), 6u) << text;
    EXPECT_NEAR(number(ties, 1), -net, 0.006 + 0.005 * -net);
    std::istringstream lines(seen);
    int straps = 0;
    std::vector<double> at, strap_ends;  // the bottom wall's hold-downs and strap ends, mm along it
    for (std::string line; std::getline(lines, line);) {
      const words w = split(line);
      if (w.size() > 8 && w[0] == "panel" && w[1] == bottom)
        for (std::size_t i = 9; i < w.size(); ++i) at.push_back(std::atof(w[i].c_str()));
      if (w.size() == 8 && w[0] == "brace" && std::atof(w[1].substr(w[1].find(',') + 1).c_str()) <= 100)
        for (int k : {1, 2}) strap_ends.push_back(std::atof(w[k].c_str()));
    }
    std::sort(at.begin(), at.end());
    ASSERT_EQ(strap_ends.size(), 4u) << seen;
    double force = 0, capacity = 0, worst = -1;
    std::vector<std::string> short_ones;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const double from = i == 0 ? 0 : (at[i - 1] + at[i]) / 2,
                   to = i + 1 == at.size() ? 12000 : (at[i] + at[i + 1]) / 2;
      const double f = -net * (to - from);
      const bool at_strap =
          std::any_of(strap_ends.begin(), strap_ends.end(), [&](double e) { return std::fabs(e - at[i]) <= 101; });
      const double c = at_strap ? 4000 : 10000;
      if (f / c > worst) worst = f / c, force = f, capacity = c;
      if (f > c) short_ones.push_back(std::to_string(static_cast<int>(std::lround(at[i]))));
    }
    EXPECT_NEAR(number(ties, 3), force / 1000, 0.01 + 0.005 * force / 1000) << text;
    EXPECT_EQ(number(ties, 4), capacity / 1000) << text;
    EXPECT_EQ(ties[5], worst > 1 ? "Fails" : "Pass") << text;
    // Each short tie-down is named, not only the panel's worst.
    for (const std::string& x : short_ones)
      EXPECT_NE(r.transcript.find(": the tie-down at " + x + " mm carries "), std::string::npos) << x << r.transcript;
    std::istringstream brace_lines(seen);
    for (std::string line; std::getline(brace_lines, line);) {
      const words w = split(line);
      // A strap in that wall: 30 x 0.8 G550 through its 5.5 hole, at 0.75 fu = 412.5 MPa for sheet
      // that thin, 0.75 x 0.85 x 24.5 x 0.8 x 412.5 = 5154 N; four SJ10 screws, each tilting in the
      // 0.75 G550 plates at the same 412.5: 0.5 x 4.2 x sqrt(0.75^3 x 4.8) x 412.5 = 1232.7 N
      // (1643.6 at 550), 4930.8 N the four; the lesser along the wall,
      // cos(atan(H / L)). Held down by the 4000 N hold-downs at its ends, from which the uplift on
      // the wall each of them carries (from halfway to its neighbours, the larger end's) is taken:
      // (4000 + net t) L / H. The panel line comes first.
      if (w.size() == 8 && w[0] == "brace") {
        const double y = std::atof(w[1].substr(w[1].find(',') + 1).c_str());
        if (y > 100) continue;
        const double x1 = std::atof(w[1].c_str()), x2 = std::atof(w[2].c_str()), l = std::fabs(x2 - x1);
        const double screws = 4 * 0.5 * 4.2 * std::sqrt(0.75 * 0.75 * 0.75 * 4.8) * 412.5;
        const double brace = std::min(screws, 0.75 * 0.85 * 24.5 * 0.8 * 412.5) * std::cos(std::atan(h / l));
        double t = 0;
        for (double end : {x1, x2}) {
          std::size_t k = 0;
          for (std::size_t i = 1; i < at.size(); ++i)
            if (std::fabs(at[i] - end) < std::fabs(at[k] - end)) k = i;
          ASSERT_FALSE(at.empty());
          EXPECT_LE(std::fabs(at[k] - end), 101) << "a hold-down at each end of the strap, 100 beyond it";
          const double from = k == 0 ? 0 : (at[k - 1] + at[k]) / 2,
                       to = k + 1 == at.size() ? 12000 : (at[k] + at[k + 1]) / 2;
          t = std::max(t, to - from);
        }
        const double hold = std::max(0.0, (4000 + net * t) * l / h);
        EXPECT_NEAR(std::atof(w[6].c_str()), brace, 1.5) << line;
        EXPECT_NEAR(std::atof(w[7].c_str()), hold, 0.005 * hold + 1) << line;
        EXPECT_NEAR(std::atof(w[5].c_str()), std::min(brace, hold), 0.005 * hold + 1.5) << line;
        ++straps;
      }
    }
    EXPECT_EQ(straps, 2) << seen;
  }
}

// C3 is not one of the classes the shipped wall system lists: the code frame refuses it, naming the
// word and the file, and a wall whose record holds such a class (or a roof type the system does not
// list) is refused by the update before any step writes, with status 1.
TEST_F(WallEngineering, AWindClassTheSystemDoesNotListIsRefused) {
  cadhost_run r = cadhost(high_wind_house("C3") + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  // The list holds no C3: the choice arrives blank, which would be designed at 50 m/s.
  EXPECT_NE(r.transcript.find("\nNo wind class of the list is chosen: c:\\zeltwall\\library\\Generic.wal lists "
                              "AVAILABLE_WIND N1 N2 N3 N4 C1 C2 W28 W33 W35 W41 W50...\n"),
            std::string::npos)
      << r.transcript;
}
// The plate lintel's heads rebuilt by hand from the printed loads of the wall over the window.
// The downward wind case is the opening record's 1.2G + 0.4Q + Wd, the uplift 0.9G - Wu a case of
// its own, the point load 1.5 x 1.5 kN at mid-span with 1.2G. Each plate, 200 x 1 on its edge, is
// a web of d/t 200 in shear: Vv = 0.905 E kv t^3 / d = 4.83 kN (kv 5.34), phi 0.9: 4.35 kN; in
// bending 0.9 fy Z = 2.70 kNm with its held top edge compressed and, under uplift, the 2005
// edition's rating of its compressed free half, an unstiffened element at k 0.43 under the largest
// stress: 0.858 kNm (the later editions' k 0.85 over the depth gave 0.935).
namespace {

// The window heads' rows of the report for the opening of that width: sheet E's bending row and
// its shear and stiffness row.
struct head_rows {
  words bending, shear;
};
head_rows rows_of(const std::string& text, const std::string& width) {
  head_rows out;
  const std::size_t at = text.find("Window Heads (mm, kNm)");
  if (at == std::string::npos) return out;
  std::istringstream lines(text.substr(at));
  for (std::string line; std::getline(lines, line) && out.bending.empty();)
    if (const words w = split(line); w.size() >= 9 && w[1] == width) out.bending = w;
  if (!out.bending.empty()) out.shear = line_after(text, "Shear and the Second Moment", out.bending[0]);
  return out;
}

constexpr double kPlateShear = 0.9 * 0.905 * 200000 * 5.34 * 1 / 200 / 1000;  // phi Vv, kN
double plate_uplift_capacity() {                                              // phi M up of one plate, kNm
  const double fy = 450, e = 200000, half = 100, t = 1;
  const double lambda = 1.052 / std::sqrt(0.43) * (half / t) * std::sqrt(fy / e);
  const double rho = std::min(1.0, (1 - 0.22 / lambda) / lambda), effective = half + rho * half;
  return 0.9 * fy * t * effective * effective / 6 / 1e6;
}

// V* by hand from the wall's printed loads (kN/m) over the span (mm): the line-load cases at a
// support and the point load's 1.2G L / 2 + 1.5 x 1.5 / 2.
double shear_by_hand(const words& loads, double span) {
  const double g = number(loads, 1), q = member_live(number(loads, 2), span), wu = number(loads, 4),
               wd = number(loads, 5);
  const double line = std::max({1.2 * g + 1.5 * q, 1.2 * g + 0.4 * q + wd, std::fabs(0.9 * g - wu)});
  return std::max(line * span / 2, 1.2 * g * span / 2 + 1125) / 1000;
}

}  // namespace

// A 900 window in a 2400 N3 house (its studs pass, LC5 with the shipped "-N" set's Wd): one plate's 4.35 kN is short of
// the shear, two plates carry it and the uplift at their free edges.
TEST_F(WallEngineering, WindowHeadsRebuiltByHandFromThePrintedLoads) {
  cadhost_run r = cadhost(high_wind_house("N3", "Tile", 900, 2400) + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  std::string text = report();
  // Its studs by hand too, each axial combination at its own tributary area (LC1 at about 1300,
  // A = 6 m2, where the wall's line load alone would give a spacing well beyond it).
  for (const char* id : {"L1", "L3"}) rebuild_stud(text, id, 2400);
  const head_rows head = rows_of(text, "900");
  ASSERT_FALSE(head.bending.empty()) << text;
  const words loads = line_after(text, "Applied Loads", head.bending[0]);
  ASSERT_EQ(loads.size(), 9u) << text;
  const double span = number(head.bending, 2);
  EXPECT_EQ(span, 900 + 41) << "from the middle of one jamb stud to the other's";
  // The head's roof live load is its own area's: 0.941 x 4.6 = 4.33 m2, 0.536 kPa, 2.47 kN/m.
  EXPECT_EQ(number(loads, 2), 1.15) << "0.25 kPa over the 8000 span's half and the 600 eave";
  const double g = number(loads, 1), q = member_live(number(loads, 2), span), wu = number(loads, 4),
               wd = number(loads, 5);
  EXPECT_NEAR(q, (0.12 + 1.8 / (0.941 * 4.6)) * 4.6, 1e-9);
  const double down = std::max(1.2 * g + 0.4 * q + wd, 1.2 * g + 1.5 * q), up = wu - 0.9 * g;
  const double point = 1.2 * g * span * span / 8e6 + 2.25 * span / 4e3;
  EXPECT_NEAR(number(head.bending, 3), std::max(down * span * span / 8e6, point), 0.006) << "M* down";
  EXPECT_NEAR(number(head.bending, 4), up * span * span / 8e6, 0.006) << "M* up, the uplift case";
  ASSERT_EQ(head.bending[5] + head.bending[6] + head.bending[7], "LintelType2") << text;
  EXPECT_NEAR(number(head.bending, head.bending.size() - 2), 2 * plate_uplift_capacity(), 0.006) << "phiM up";
  EXPECT_NEAR(number(head.bending, head.bending.size() - 3), 2 * 0.9 * 450 * 200 * 200 / 6 / 1e6, 0.006);
  EXPECT_EQ(head.bending.back(), "Pass");
  // The shear: beyond one plate, within two.
  ASSERT_EQ(head.shear.size(), 7u) << text;
  const double v = shear_by_hand(loads, span);
  EXPECT_NEAR(number(head.shear, 2), v, 0.006 + 0.002 * v);
  EXPECT_GT(v, kPlateShear);
  EXPECT_NEAR(number(head.shear, 3), 2 * kPlateShear, 0.006) << "phiV of two plates";
  EXPECT_LE(v, 2 * kPlateShear);
  // The second moment the deflection limits need: the largest of the gravity (G, W / 300), uplift
  // (0.64 Wu, W / 200) and point-load (1.5 kN, W / 300) demands against 2 x 200^3 / 12.
  const double e = 200000, w4 = std::pow(span, 4);
  const double i_req = std::max({g * w4 / (span / 300) / e / 76.8, 0.64 * wu * w4 / (span / 200) / e / 76.8,
                                 1.5 * span * span * span * 20.83 / e / (span / 300)});
  EXPECT_NEAR(number(head.shear, 4), i_req / 1e6, 0.0006 + 0.003 * i_req / 1e6);
  EXPECT_NEAR(number(head.shear, 5), 2 * 200.0 * 200 * 200 / 12 / 1e6, 0.0006);

  // A 1200 window in the 2700 N4 house: its shear is beyond two plates too, and the head fails,
  // named with the shear (the studs of that house fail as well).
  r = cadhost(high_wind_house("N4") + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  text = report();
  const head_rows n4 = rows_of(text, "1200");
  ASSERT_FALSE(n4.bending.empty()) << text;
  const words n4_loads = line_after(text, "Applied Loads", n4.bending[0]);
  const double v4 = shear_by_hand(n4_loads, 1241);
  EXPECT_GT(v4, 2 * kPlateShear);
  const std::string said = "\nHead Failed for Panel " + n4.bending[0] + ", opening 1200 wide: the shear needs ";
  const std::size_t at = r.transcript.find(said);
  ASSERT_NE(at, std::string::npos) << r.transcript;
  EXPECT_NEAR(std::atof(r.transcript.c_str() + at + said.size()), v4, 0.006 + 0.002 * v4) << r.transcript;
  EXPECT_NE(r.transcript.find(" kN, the strongest head carries 8.7 kN...\n", at), std::string::npos) << r.transcript;
  EXPECT_EQ(n4.bending[5], "None");

  // An N2 house's 2200 window needs more than two plates' 5.4 kNm (5.74 under a tile roof's 0.7
  // kPa, 6.33 under its truss system's 0.9): the head fails, named, status 1.
  r = cadhost(high_wind_house("N2", "Tile", 2200) + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  text = report();
  const words n2 = line_after(text, "Applied Loads", "L3");
  ASSERT_EQ(n2.size(), 9u) << text;
  const double need =
      (1.2 * number(n2, 1) + 0.4 * member_live(number(n2, 2), 2241) + number(n2, 5)) * 2241.0 * 2241 / 8e6;
  EXPECT_GT(need, 5.4);
  char n2_said[160];
  std::snprintf(n2_said, sizeof n2_said,
                "\nHead Failed for Panel L3, opening 2200 wide: the bending down needs %.2f kNm, the "
                "strongest head carries 5.4 kNm...\n",
                need);
  EXPECT_NE(r.transcript.find(n2_said), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("c:pue failed"), std::string::npos);
}

// A 9 x 12 m hip-roof house in N2, walls 2700 high under a tile roof, an internal wall along the middle
// and a 2400 window in the front wall: the walls traced by the wall module and the trusses laid by
// the truss module over the same outline at 600 in one drawing, both modules loaded, c:ts picking
// the walls' traces. Each in-line stud's printed check is the check of its heaviest truss's
// reaction, worked from the drawing alone (truss_house_reactions.py: the truss lines, the support
// lines and the truss system's loading set): the truncated truss at 1050 centres over a clear 9 m
// span puts 9.97 kN (1.2G + Wd) on the side walls' studs, which fail. With the internal wall no support line
// of the trusses it carries none of their load and is named; coded as one, it carries its share.
TEST_F(WallEngineering, TheStudsUnderTrussesCarryTheReactionsTheTrussesWereDesignedFor) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  for (const std::string supports : {"", "4500,6000\n"}) {
    const cadhost_run r =
        run_cadhost({work_, "house", hip_roof_house(supports), {MODULE_PATH, TRUSS_PATH}, outline, true});
    ASSERT_NE(r.exit_code, -1);
    const std::string text = report(), library = work_ + "/c/zeltwall/library/Generic.da6";
    const std::string hand = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/truss_house_reactions.py '" + work_ +
                                      "/c/jobs/plan.dxf' '" + library + "'");
    std::istringstream lines(hand);
    int walls = 0;
    for (std::string line; std::getline(lines, line);) {
      const words w = split(line);
      if (w.size() == 4 && w[0] == "not") {
        // "not a support L4": named on the command line.
        EXPECT_TRUE(supports.empty()) << hand;
        // Named with the trusses that cross it.
        EXPECT_TRUE(std::regex_search(r.transcript, std::regex("Panel " + w[3] +
                                                               ": trusses cross this load-bearing wall \\([A-Z]+[0-9]+"
                                                               "(, [A-Z]+[0-9]+)*\\), but no support line")))
            << r.transcript;
        continue;
      }
      ASSERT_EQ(w.size(), 3u) << hand;
      ++walls;
      const words checks = line_after(text, "Stud Checks at", w[0]), caps = line_after(text, "Stud Capacities", w[0]);
      ASSERT_EQ(checks.size(), 10u) << text;
      ASSERT_EQ(caps.size(), 9u) << text;
      // N* of the stud under the heaviest truss, printed to 2 places.
      const double n = number(w, 1) * 1000;
      EXPECT_NEAR(number(checks, 2) * 1000, n, 6) << w[0] << " " << hand;
      // LC5 at that N* and the printed wind moment, by the clause with the calculator's capacities.
      const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
      const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (2700.0 * 2700);
      const double lc5 = 100 * combined(c, ne, n, number(checks, 3) * 1e6);
      EXPECT_NEAR(number(checks, 5), lc5, 0.6 + 0.01 * lc5) << w[0];
      EXPECT_EQ(checks[9], lc5 > 100 ? "Fails" : "Pass") << w[0];
    }
    // The side walls' four pieces always; the internal wall's two when it is a support.
    EXPECT_EQ(walls, supports.empty() ? 4 : 6) << hand;
    if (supports.empty()) {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_NE(r.transcript.find("Stud Design Failed for Panel L2: LC5 1.2G + 0.4Q3 + Wd + Wh, Bending and "
                                  "Compression of the stud under a truss (N* 9966 N)"),
                std::string::npos)
          << r.transcript;
      // Named with the truss whose reaction is the heaviest on the wall (a girder's end with the girder).
      EXPECT_TRUE(std::regex_search(r.transcript, std::regex("Stud Design Failed for Panel L2: [^\n]*300 mm; the "
                                                             "heaviest truss on the wall is [A-Z]+[0-9]+, [0-9.]+ kN "
                                                             "dead\\.\\.\\.\n")))
          << r.transcript;
    } else {
      EXPECT_EQ(r.transcript.find("no support line of theirs runs along it"), std::string::npos) << r.transcript;
    }
  }
}

// The same hip house with its walls coded by crossing windows, each over an outer wall's outline
// and its trace, so that both the outline and the wall's centre line, 37.5 mm apart, are support
// lines (and the internal wall's centre line): the trusses taken off and built by the builder,
// which keeps their reactions. Rebuilt from the drawing alone (kept_truss_points.py): every truss
// line whose sheet passed keeps its reactions; each truss standing on the internal wall's two
// pieces is a truss point of the wall at its place with its kept G and Wd, and the trusses' kept
// dead loads there are the wall's truss points' and its dead line load's (statics); the printed N* of its studs is the
// heaviest kept reaction's 1.2 G + Wd, and LC5 the clause's check at it with the printed capacities.
TEST_F(WallEngineering, AWallCodedByItsOutlineAndCentreLineCarriesTheTrussesKeptReactions) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  std::string job = hip_roof_house();
  job = job.substr(0, job.find("ts\n")) +
        "ts\nC\n-30,5990\n60,6010\nC\n8940,5990\n9030,6010\nC\n4190,-30\n4210,60\nC\n4190,11940\n4210,12030\n"
        "C\n4480,5990\n4520,6010\n\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\npab\ngn\n\npue\n" +
        kReport;
  const cadhost_run r = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_NE(r.exit_code, -1);
  const std::string text = report();
  std::istringstream lines(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/kept_truss_points.py '" + work_ + "/c/jobs/plan.dxf' L4 L7"));
  int walls = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    if (w.size() == 2 && w[0] == "supports") {
      EXPECT_EQ(w[1], "9") << "four outlines, four centre lines and the internal wall's";
    } else if (w.size() == 4 && w[0] == "status") {
      if (w[1] == "Passed") {
        EXPECT_EQ(w[3], w[2]) << line;
        EXPECT_GE(number(w, 2), 40) << line;
      }
    } else if (w.size() == 9 && w[0] == "wall") {
      ++walls;
      EXPECT_EQ(w[2], w[3]) << line;  // one truss point for each truss standing on the wall
      EXPECT_EQ(w[7], "-") << line;   // each at its place, carrying at least its kept reaction
      EXPECT_GE(number(w, 5), number(w, 4) - 1e-3) << line;
      // The wall's dead line load carries what the trusses kept on it, no less, no more.
      EXPECT_NEAR(number(w, 8), number(w, 4), 0.002 * number(w, 4) + 0.002) << line;
      const words checks = line_after(text, "Stud Checks at", w[1]), caps = line_after(text, "Stud Capacities", w[1]);
      ASSERT_EQ(checks.size(), 10u) << text;
      ASSERT_EQ(caps.size(), 9u) << text;
      const double n = number(w, 6) * 1000;
      EXPECT_NEAR(number(checks, 2) * 1000, n, 6) << line;
      const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
      const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (2700.0 * 2700);
      const double lc5 = 100 * combined(c, ne, n, number(checks, 3) * 1e6);
      EXPECT_NEAR(number(checks, 5), lc5, 0.6 + 0.01 * lc5) << line;
      EXPECT_EQ(checks[9], lc5 > 100 ? "Fails" : "Pass") << line;
    } else {
      ADD_FAILURE() << line;
    }
  }
  EXPECT_EQ(walls, 2);

  // Coded once, on the walls' centre lines alone, the house gives what it gave coded twice: every
  // truss sheet's status, and every wall's loads, stud checks and tie-downs as the report prints them.
  const std::string twice_statuses =
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/kept_truss_points.py '" + work_ + "/c/jobs/plan.dxf'");
  job = job.substr(0, job.find("ts\n")) + "ts\n40,6000\n8960,6000\n4000,40\n7000,11960\n4500,6000\n\ntl\n\ntto\n\n" +
        job.substr(job.find("ttd\n"));
  const cadhost_run once = run_cadhost({work_, "once", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_EQ(once.exit_code, r.exit_code) << once.transcript;
  const std::string once_statuses =
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/kept_truss_points.py '" + work_ + "/c/jobs/plan.dxf'");
  EXPECT_EQ(once_statuses.substr(once_statuses.find('\n')), twice_statuses.substr(twice_statuses.find('\n')));
  EXPECT_EQ(once_statuses.substr(0, once_statuses.find('\n')), "supports 5");
  const std::string once_text = report();
  int panels = 0;
  for (int k = 1; k <= 20; ++k) {
    const std::string id = "L" + std::to_string(k);
    for (const char* table : {"Applied Loads", "Stud Checks at", "Load Case Results", "Tie-Downs, the Hardest"}) {
      const words twice_row = line_after(text, table, id), once_row = line_after(once_text, table, id);
      EXPECT_EQ(once_row, twice_row) << id << " " << table;
      panels += std::string(table) == "Applied Loads" && !once_row.empty();
    }
  }
  EXPECT_GE(panels, 9);
}

// The same gable house with no internal wall, its trusses designed on the side walls alone: pab
// breaks each 9 m gable wall into frames at 6750, which is no support of the trusses, so the gable
// truss on it still spans between the side walls as designed. Every side wall frame's studs are
// rebuilt by hand from the drawing (truss_own_weight.py: each truss cut midway between the walls
// it bears on, its kept reaction there; a gable truss whose 6750 piece reached one side wall would
// put 6.75 m of its line load there), their line loads are the kept reactions on them, and the
// walls took what the trusses kept, dead and live.
TEST_F(WallEngineering, AGableTrussSpansItsSupportsWhereverThePanelBreakCutsItsWall) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  const std::string job = gable_truss_house("", "40,6300\n8960,6300\n");
  const cadhost_run r = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.transcript.find("Stud Design Failed"), std::string::npos) << r.transcript;
  const std::string plan = work_ + "/c/jobs/plan.dxf";
  // The gable walls are broken at 6750 (the frames along y 0 and 12000 end there).
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                     "print(sorted({round(v[0]) for e in d.modelspace().query('TRACE') if e.has_xdata('panel code') "
                     "for v in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3) if abs(v[1]) < 1}))\" '" +
                     plan + "'"),
            "[0, 75, 6750, 8925, 9000]\n");
  const std::string text = report(), hand = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/truss_own_weight.py '" +
                                                     plan + "' '" + work_ + "/c/zeltwall/library/Generic.da6'");
  std::istringstream lines(hand);
  int walls = 0, totals = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    if (w[0] == "truss") continue;
    if (w[0] == "total") {
      ASSERT_EQ(w.size(), 5u) << hand;
      ++totals;
      EXPECT_NEAR(number(w, 3), number(w, 1), 0.001 * number(w, 1)) << hand;
      EXPECT_NEAR(number(w, 4), number(w, 2), 0.001 * number(w, 2)) << hand;
      continue;
    }
    ASSERT_EQ(w.size(), 8u) << hand;
    ++walls;
    const std::string& id = w[1];
    const words loads = line_after(text, "Applied Loads", id), checks = line_after(text, "Stud Checks at", id),
                caps = line_after(text, "Stud Capacities", id);
    ASSERT_EQ(loads.size(), 9u) << text;
    ASSERT_EQ(checks.size(), 10u) << text;
    ASSERT_EQ(caps.size(), 9u) << text;
    EXPECT_NEAR(number(loads, 1), number(w, 2), 0.006) << id;
    // The wall's line loads are what the trusses kept on it.
    EXPECT_NEAR(number(w, 2), number(w, 4), 0.002) << id << "\n" << hand;
    EXPECT_NEAR(number(w, 3), number(w, 5), 0.002) << id << "\n" << hand;
    // N* of the stud under the heaviest truss, and LC5 at it by the clause.
    EXPECT_NEAR(number(checks, 2), number(w, 6), 0.006) << id << "\n" << hand;
    const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
    const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (2700.0 * 2700);
    const double lc5 = 100 * combined(c, ne, number(w, 6) * 1000, number(checks, 3) * 1e6);
    EXPECT_NEAR(number(checks, 5), lc5, 0.6 + 0.01 * lc5) << id;
    EXPECT_LT(lc5, 100) << id;
    EXPECT_EQ(checks[9], "Pass") << id;
  }
  EXPECT_EQ(walls, 4) << hand;  // the side walls' two frames each
  EXPECT_EQ(totals, 1) << hand;
}

// The truss module's builder and the wall engineering in one job: the 9 x 12 m N2 house under a sheet
// roof with gable ends, its internal wall coded as a support with the side walls, the trusses laid,
// taken off and designed by the builder (ttd, each drawn on its sheet), then the walls designed in
// the same drawing. Rebuilt by hand from what the truss module wrote (truss_own_weight.py: the
// reactions the builder kept on the plan lines, the members on its sheets, the loading set): the
// studs of the internal wall, over which N1 runs on, carry its kept middle reaction (1.2 G + Wd),
// and the walls' dead line load counts the trusses' own weight, the dead load the builder put on
// the supports beyond the roof's (within a tenth of the drawn members' mass times their lengths,
// and beyond the 0.06 kN/m allowance). With the reactions taken off the lines, the walls take the
// drawn members' weight, and the internal wall's studs only the trusses' share.
TEST_F(WallEngineering, TheBuildersTrussesCarryTheirReactionsAndWeightToTheStuds) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  const std::string job = gable_truss_house("tf\n4500,75\n4500,11925\n", "40,6300\n8960,6300\n4500,6300\n");
  const cadhost_run built = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_EQ(built.exit_code, 0) << built.transcript;
  const std::string library = work_ + "/c/zeltwall/library/Generic.da6";
  struct wall_hand {
    double g3, g4, n;
    std::string dead, live;
    bool mixed;
  };
  // The script's trusses (label: length, kept dead, roof dead, members, kN) and walls.
  auto by_hand = [&](const std::string& drawing, std::map<std::string, std::array<double, 4>>& trusses) {
    std::map<std::string, wall_hand> walls;
    const std::string hand =
        run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/truss_own_weight.py '" + drawing + "' '" + library + "'");
    std::istringstream lines(hand);
    for (std::string line; std::getline(lines, line);) {
      const words w = split(line);
      if (w.size() == 6 && w[0] == "truss")
        trusses[w[1]] = {number(w, 2), number(w, 3), number(w, 4), number(w, 5)};
      else if (w.size() == 8 && w[0] == "wall")
        walls[w[1]] = {number(w, 2), number(w, 3), number(w, 6), w[4], w[5], w[7] == "mixed"};
      else if (w.size() == 5 && w[0] == "total") {
        // Statics: the walls took what the trusses carry, dead and live.
        EXPECT_NEAR(number(w, 3), number(w, 1), 0.001 * number(w, 1)) << hand;
        EXPECT_NEAR(number(w, 4), number(w, 2), 0.001 * number(w, 2)) << hand;
      } else
        ADD_FAILURE() << hand;
    }
    return walls;
  };
  // The dead and live line loads of every wall are the trusses' kept reactions on it over its
  // length; under trusses of one kind that keep none they stand as the trusses' (kN/m over the
  // spacing); each wall's printed dead load is its own, and so is the N* of its
  // studs under the heaviest truss, whose LC5 the clause gives with the calculator's capacities.
  // Leaves the N* printed for each wall of one kind of truss.
  auto check_walls = [&](const std::map<std::string, wall_hand>& walls, const std::string& text,
                         std::map<std::string, double>& printed, bool kept) {
    for (const auto& [id, w] : walls) {
      const words loads = line_after(text, "Applied Loads", id);
      ASSERT_EQ(loads.size(), 9u) << text;
      EXPECT_NEAR(number(loads, 1), w.g3, 0.006) << id;
      if (kept) {
        EXPECT_NEAR(w.g3, std::atof(w.dead.c_str()), 0.002) << id;
        EXPECT_NEAR(w.g4, std::atof(w.live.c_str()), 0.002) << id;
      }
      if (w.mixed) continue;
      EXPECT_NEAR(w.g3 / w.g4, std::atof(w.dead.c_str()) / std::atof(w.live.c_str()), 1e-4 * w.g3 / w.g4) << id;
      const words checks = line_after(text, "Stud Checks at", id), caps = line_after(text, "Stud Capacities", id);
      ASSERT_EQ(checks.size(), 10u) << text;
      ASSERT_EQ(caps.size(), 9u) << text;
      EXPECT_NEAR(number(checks, 2), w.n, 0.006) << id;
      const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
      const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (2700.0 * 2700);
      const double lc5 = 100 * combined(c, ne, w.n * 1000, number(checks, 3) * 1e6);
      EXPECT_NEAR(number(checks, 5), lc5, 0.6 + 0.01 * lc5) << id;
      EXPECT_EQ(checks[9], lc5 > 100 ? "Fails" : "Pass") << id;
      printed[id] = number(checks, 2);
    }
    // The internal wall's pieces, under one kind of truss; the side walls under N1 and the gable
    // trusses, which the internal wall does not reach.
    EXPECT_EQ(printed.size(), 2u) << text;
  };

  std::map<std::string, std::array<double, 4>> trusses;
  const std::map<std::string, wall_hand> walls = by_hand(work_ + "/c/jobs/plan.dxf", trusses);
  EXPECT_EQ(walls.size(), 6u);  // two pieces of each side wall and of the internal wall
  ASSERT_EQ(trusses.count("N1"), 1u);
  for (const auto& [label, t] : trusses) {
    const double metres = t[0] / 1000, own = t[1] - t[2];
    EXPECT_NEAR(own, t[3], 0.1 * t[3]) << label << ": the kept dead load beyond the roof's is the truss's weight";
    EXPECT_GT(own / metres, 0.06 + 0.005) << label;
    EXPECT_GT(t[3] / metres, 0.06 + 0.005) << label;
  }
  std::map<std::string, double> kept, shared;
  check_walls(walls, report(), kept, true);

  // The reactions taken off the lines (as a truss whose build solved no frame leaves them): the
  // weight comes from the sheets, the internal wall's studs carry the share.
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                     "[e.discard_xdata('zt_reactions') for e in d.modelspace() if e.has_xdata('zt_reactions')]; "
                     "d.saveas(sys.argv[2])\" '" +
                     work_ + "/c/jobs/plan.dxf' '" + work_ + "/unkept.dxf'"),
            "");
  const cadhost_run unkept = run_cadhost(
      {work_, "unkept", std::string("pul\n\npue\n") + kReport, {MODULE_PATH, TRUSS_PATH}, work_ + "/unkept.dxf", true});
  ASSERT_EQ(unkept.exit_code, 0) << unkept.transcript;
  std::map<std::string, std::array<double, 4>> drawn;
  const std::map<std::string, wall_hand> unkept_walls = by_hand(work_ + "/c/jobs/plan.dxf", drawn);
  for (const auto& [label, t] : drawn) EXPECT_EQ(t[1], 0) << label;
  check_walls(unkept_walls, report(), shared, false);
  for (const auto& [id, n] : kept) {
    ASSERT_EQ(shared.count(id), 1u) << id;
    EXPECT_GT(n, shared.at(id) + 1) << id << ": the truss is continuous over the internal wall";
  }
}

// An L plan, a 16 x 9 m hip roof with a 6 x 7 m wing on its back wall, open into it (the truss
// module's wing outline): the walls traced and coded as the trusses' supports, the trusses laid
// (the wing with a girder-and-saddles end at its mouth), taken off and built, the walls designed.
// The girder GI1 across the wing's mouth carries the main roof's trusses there to the wing's side
// walls. The stud under each of its ends carries the reaction GI1's model kept there, every load
// of it, with the share of each truss standing on it that keeps none (J18, the stub too short to
// build, which no model holds), worked from the drawing alone (girder_end_stud.py): N* = 1.2 G +
// Wd, and LC5 the clause's check at it with the printed capacities. The share rule's wind down
// there (its truncated trusses' whole strips, where their models carry the roof over their flat
// tops by the jacks) once stood in for the model's: L4's stud took N* 18.04 kN, kept G with the
// share's Wd, where GI1's model gives 16.96.
TEST_F(WallEngineering, TheStudUnderAGirdersEndCarriesWhatItsModelKept) {
  const std::string outline = work_ + "/wing.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_SOURCE_DIR "/cad_modules/truss/tests/data/make_wing_outline.py '" +
                     outline + "' L"),
            "");
  const std::string job =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N2;1052=Sheet;1>\n"
      "tf\n0,0\n16000,0\n8000,100\ntf\n16000,0\n16000,16000\n15900,8000\n"
      "tf\n16000,16000\n10000,16000\n13000,15900\ntf\n10000,16000\n10000,9000\n10100,12500\n"
      "tf\n10000,9000\n0,9000\n5000,8900\ntf\n0,9000\n0,0\n100,4500\n\n"
      "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1125=N2;1127=SHEET;1019=2700;1>\n"
      "tdt\n0,0\n0,9000\n16000,9000\nH\nH\ntdt\n10000,9000\n16000,9000\n16000,16000\nS\nH\n"
      "ts\n15500,40\n15960,8500\n15500,15960\n10040,15500\n500,8960\n40,500\n\ntl\n\ntto\n\n"
      "ttd\n<dialog truss_main 1001;1>\npab\ngn\n\npue\n" +
      std::string(kReport);
  const cadhost_run r = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_NE(r.exit_code, -1);
  const std::string text = report();
  const std::string hand = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/girder_end_stud.py '" + work_ +
                                    "/c/jobs/plan.dxf' '" + work_ + "/c/zeltwall/library/Generic.da6' GI1");
  std::istringstream lines(hand);
  int ends = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    if (w.size() == 4 && w[0] == "unkept") {
      EXPECT_EQ(w[1], "J18") << hand;
      continue;
    }
    ASSERT_EQ(w.size(), 7u) << hand;
    ASSERT_EQ(w[0], "end") << hand;
    ++ends;
    const words checks = line_after(text, "Stud Checks at", w[1]), caps = line_after(text, "Stud Capacities", w[1]);
    ASSERT_EQ(checks.size(), 10u) << w[1] << "\n" << text;
    ASSERT_EQ(caps.size(), 9u) << text;
    const double n = number(w, 6);
    EXPECT_NEAR(number(checks, 2), n, 0.006) << line;
    // What no model holds is the stub's share alone: the kept reaction gives N* within it.
    EXPECT_NEAR(n, 1.2 * number(w, 2) + number(w, 3), 0.2) << line;
    const stud_capacities c = code_capacities("AS/NZS 4600:2005-S", caps[1] + " " + caps[2] + " " + caps[3] + " 1");
    const double ne = std::numbers::pi * std::numbers::pi * 200000 * c.ix / (2700.0 * 2700);
    const double lc5 = 100 * combined(c, ne, n * 1000, number(checks, 3) * 1e6);
    EXPECT_NEAR(number(checks, 5), lc5, 0.6 + 0.01 * lc5) << line;
    EXPECT_EQ(checks[9], lc5 > 100 ? "Fails" : "Pass") << line;
  }
  EXPECT_EQ(ends, 2) << hand;
  // The girder's ends, named with it where their studs fail.
  EXPECT_TRUE(
      std::regex_search(r.transcript, std::regex("Stud Design Failed for Panel L[0-9]+: [^\n]*the heaviest truss "
                                                 "on the wall is GI1, ")))
      << r.transcript;
}

// The older truss model's design-code truss T7 (its sheet and four plan lines at 900, the truss
// module's fixture) over three walls traced at 3000 centres, the middle one under its king post:
// c:tan keeps the truss's reactions on its plan lines, and the stud under it in the middle wall
// is checked for the kept reaction, 1.2 G + Wd of the record c:tan left (G 1.660 kN, of which
// the apex load is 1.0, where the wall's share of the roof over 3000 gives some 0.74), more than
// the same drawing's stud without the analysis. The outer walls' studs carry the heels' kept
// reactions too, 1.2 G + Wd, less than their share of the roof over 1500 (the strip rule's, which
// a truss continuous over the middle wall does not put there). Both modules are loaded.
TEST_F(WallEngineering, TheStudUnderADesignCodeTrussCarriesTheReactionItsAnalysisKept) {
  const std::string drawing = work_ + "/sheet_truss_walls.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_sheet_truss_walls.py '" + drawing + "'"), "");
  const std::string walls =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N2;1052=Sheet;1>\n"
      "tf\n20000,19000\n20000,23000\n20100,21000\n"
      "tf\n23000,19000\n23000,23000\n23100,21000\n"
      "tf\n26000,19000\n26000,23000\n26100,21000\n"
      "ts\n20030,21000\n23030,21000\n26030,21000\n\npab\ngn\n\n";
  struct run_result {
    std::map<double, double> axial;  // N* (kN) of each wall's printed stud check, by its centre line's x
    std::vector<std::string> records;
  };
  auto design = [&](const std::string& name, const std::string& analysis) {
    const cadhost_run r =
        run_cadhost({work_, name, walls + analysis + "pue\n" + kReport, {MODULE_PATH, TRUSS_PATH}, drawing, true});
    EXPECT_NE(r.exit_code, -1) << r.transcript;
    const std::string text = report();
    run_result out;
    std::istringstream lines(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_sheet_truss_walls.py read '" + work_ +
                                      "/c/jobs/plan.dxf'"));
    for (std::string line; std::getline(lines, line);) {
      const words w = split(line);
      if (w.size() == 3 && w[0] == "wall") {
        const words checks = line_after(text, "Stud Checks at", w[1]);
        EXPECT_EQ(checks.size(), 10u) << w[1] << "\n" << text;
        out.axial[std::round(number(w, 2) / 1000)] = number(checks, 2);
      } else if (!w.empty() && w[0] == "T7") {
        out.records.push_back(line.substr(3));
      }
    }
    EXPECT_EQ(out.axial.size(), 3u) << text << r.transcript;
    return out;
  };
  const run_result share = design("share", "");
  EXPECT_TRUE(share.records.empty());
  const run_result analysed = design("analysed", "zoom\nc\n6650,4725\n10000\ntan\n");
  ASSERT_EQ(analysed.records.size(), 4u);
  for (const std::string& record : analysed.records) {
    std::istringstream in(record);
    std::vector<std::array<double, 6>> kept;
    for (std::array<double, 6> s; in >> s[0] >> s[1] >> s[2] >> s[3] >> s[4] >> s[5];) kept.push_back(s);
    ASSERT_EQ(kept.size(), 3u) << record;
    std::sort(kept.begin(), kept.end());
    EXPECT_NEAR(kept[1][0] - kept[0][0], 3000, 1e-3) << record;
    const double middle = 1.2 * kept[1][1] + kept[1][4];
    EXPECT_NEAR(analysed.axial.at(23), middle, 0.006) << record;
    EXPECT_GT(middle, share.axial.at(23) + 0.5) << record;
    const double heels[] = {1.2 * kept[0][1] + kept[0][4], 1.2 * kept[2][1] + kept[2][4]};
    for (double x : {20.0, 26.0}) {
      EXPECT_LT(std::min(std::fabs(analysed.axial.at(x) - heels[0]), std::fabs(analysed.axial.at(x) - heels[1])), 0.006)
          << x << " " << record;
      EXPECT_GT(share.axial.at(x), analysed.axial.at(x)) << x;
    }
  }
}

// A damaged copy of the analysed drawing of T7 over three walls: each record one command kept on it
// for another (the truss lines' records for the walls, the job's loading set, what the imposed
// loads kept on L2 for its studs and tie-downs) cut, given a decimal comma, "nan", units, a number
// too many, given twice or taken out. The engineering (pue) and the stud report (par) fail naming
// the line or wall, the record and the field, where they used to design the walls lighter; the
// intact copy, saved through ezdxf the same way, designs as before.
TEST_F(WallEngineering, ADamagedRecordOfTheAnalysedDrawingFailsTheWallsNamingIt) {
  const std::string drawing = work_ + "/sheet_truss_walls.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_sheet_truss_walls.py '" + drawing + "'"), "");
  const cadhost_run analysed =
      run_cadhost({work_,
                   "analysed",
                   "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N2;1052=Sheet;1>\n"
                   "tf\n20000,19000\n20000,23000\n20100,21000\n"
                   "tf\n23000,19000\n23000,23000\n23100,21000\n"
                   "tf\n26000,19000\n26000,23000\n26100,21000\n"
                   "ts\n20030,21000\n23030,21000\n26030,21000\n\npab\ngn\n\nzoom\nc\n6650,4725\n10000\ntan\npue\n"
                   "save\nc:\\jobs\\plan\n",
                   {MODULE_PATH, TRUSS_PATH},
                   drawing,
                   true});
  // (T7's analysis fails, which c:tan says, and keeps its reactions all the same.)
  ASSERT_NE(analysed.transcript.find("Updating Stud Positions"), std::string::npos) << analysed.transcript;
  const std::string plan = work_ + "/analysed.dxf";
  std::filesystem::copy_file(work_ + "/c/jobs/plan.dxf", plan, std::filesystem::copy_options::overwrite_existing);
  const struct {
    const char* damage;  // as damage_analysed_plan.py takes it
    const char* command;
    std::vector<std::string> named;  // what the refusal says, in order
  } cases[] = {
      {"none", "pue", {}},
      {"none", "par", {}},
      {"none", "tan", {}},
      // (Word 0 of the reactions is the count of supports, word 1 the first one's place.)
      {"line:zt_reactions:cut:18", "pue", {"the truss line T7 (handle ", "\"zt_reactions\" record is cut"}},
      {"line:zt_reactions:cut:7",
       "pue",
       {"truss line T7", "\"zt_reactions\" record is cut or holds a number too many: 6 numbers for its 3 supports"}},
      {"line:zt_reactions:field:2:1,6600",
       "pue",
       {"truss line T7", "\"zt_reactions\" record at support 1: G (\"1,6600\") is no number"}},
      {"line:zt_reactions:field:8:nan", "pue", {"truss line T7", "at support 2: G (\"nan\") is no number"}},
      {"line:zt_reactions:field:2:1.6600kN", "pue", {"truss line T7", "G (\"1.6600kN\") is no number"}},
      // A sign flipped: signed as the supports are, they no longer sum to the record's total.
      {"line:zt_reactions:field:8:-1.6600",
       "pue",
       {"truss line T7", "\"zt_reactions\" record does not add up: its supports' G sum to"}},
      {"line:zt_reactions:field:1:0.000 1",
       "pue",
       {"truss line T7", "\"zt_reactions\" record is cut or holds a number too many"}},
      {"line:zt_reactions:field:1:0.000,", "pue", {"truss line T7", "its place (\"0.000,\") is no number"}},
      {"line:zt_reactions:field:0:2", "pue", {"truss line T7", "holds a number too many: 23 numbers for its 2"}},
      {"line:zt_reactions:twice:0 0.1 0 0 0 0", "pue", {"truss line T7", "\"zt_reactions\" record is given twice"}},
      {"line:zt_sp:drop", "pue", {"truss line T7", "\"zt_sp\" record is missing"}},
      {"line:zt_rl:drop", "pue", {"truss line T7", "\"zt_rl\" record is missing"}},
      {"line:zt_wl:drop", "pue", {"truss line T7", "\"zt_wl\" record is missing"}},
      {"line:zt_ty:drop", "pue", {"truss line T7", "\"zt_ty\" record is missing"}},
      {"line:zt_std:drop", "pue", {"truss line T7", "the record of its kind"}},
      {"line:zt_sp:set:9OO",
       "pue",
       {"truss line T7", "\"zt_sp\" record has a field 0 (its value, \"9OO\") that is no number"}},
      {"line:zt_wl:set:W35N-", "pue", {"truss line T7", "\"zt_wl\" record (\"W35N-\") names no loading set"}},
      {"line:zt_wl:set:W35N-SHEEX",
       "pue",
       {"truss line T7", "\"zt_wl\" record (\"W35N-SHEEX\") names the loading set \"SHEEX\", which neither"}},
      {"line:zt_wl:set:W35N-SHEET@O.5", "pue", {"truss line T7", "the snow load after \"@\" is no number"}},
      // The job's loading set (words 5 and 7 of its text are fields 4 and 6: its quoted code holds a blank).
      {"layer0:zt_load_SHEET:field:5:0,1",
       "pue",
       {"the drawing's layer \"0\": the \"zt_load_SHEET\" record has a field 4 (roof dead load, \"0,1\") that is no "
        "number"}},
      {"layer0:zt_load_SHEET:field:5:nan", "pue", {"(roof dead load, \"nan\") that is no number"}},
      {"layer0:zt_load_SHEET:field:7:0,1", "pue", {"(ceiling dead load, \"0,1\") that is no number"}},
      {"layer0:zt_load_SHEET:cut:7", "pue", {"\"zt_load_SHEET\" record is cut short: it has 6 fields; it needs 11"}},
      {"layer0:zt_load_SHEET:twice:\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.01 0 0.01 2000 20 20 0.9 1",
       "pue",
       {"\"zt_load_SHEET\" record is given twice"}},
      // What the imposed loads kept on L2, read by the steps after them.
      {"wall:panel truss points:field:1:1,660000|1 1 1 0 1 0 0 EOL",
       "pue",
       {"wall panel L2", "\"panel truss points\" record has a field 1 (G, \"1,660000\") that is no number"}},
      {"wall:panel truss points:field:1:nan|1 1 1 0 1 0 0 EOL",
       "pue",
       {"wall panel L2", "(G, \"nan\") that is no number"}},
      {"wall:panel truss points:cut:2|1 1 1 0 1 0 0 EOL",
       "pue",
       {"wall panel L2", "\"panel truss points\" record entry", "holds 2 fields; each holds 7"}},
      {"wall:panel load:group:cut:3",
       "par",
       {"the wall panel L2 (handle ", "load group (field 4) of the \"panel load\" record holds 3 values; it needs 11"}},
      {"wall:panel load:group:3:nan", "par", {"wall panel L2", "(value 3, \"nan\") that is no number"}},
      {"wall:panel load:group:3:0,905424", "par", {"wall panel L2", "(value 3, \"0,905424\") that is no number"}},
      {"wall:panel truss load:field:0:1,66",
       "par",
       {"wall panel L2", "\"panel truss load\" record has a field 0 (G, \"1,66\") that is no number"}},
      {"wall:panel truss load:field:3:nan", "par", {"wall panel L2", "field 3 (Wd, \"nan\") that is no number"}},
      {"wall:panel truss load:cut:1", "par", {"wall panel L2", "\"panel truss load\" record holds 1 value;"}},
      {"wall:panel hdown:set:39OO",
       "par",
       {"wall panel L2", "\"panel hdown\" record has a field 0 (tie-down 1, \"39OO\") that is no number"}},
      {"wall:panel build:field:0:4,5",
       "par",
       {"wall panel L2", "\"panel build\" record has a field 0 (start clearance, \"4,5\") that is no number"}},
      // The truss's own sheet, which its analysis (tan) reads: refused before a reaction is kept.
      {"label:zt_data:field:2:9OO",
       "tan",
       {"the truss label (handle ", "\"zt_data\" record has a field 2 (truss spacing, \"9OO\") that is no number"}},
      {"label:zt_data:field:2:nan", "tan", {"(truss spacing, \"nan\") that is no number"}},
      {"label:zt_data:field:2:0,9e3", "tan", {"(truss spacing, \"0,9e3\") that is no number"}},
      {"label:zt_data:cut:3", "tan", {"the truss label (handle ", "\"zt_data\" record is cut short"}},
      {"label:zt_data:twice:(T7 W35N-SHEET 9",
       "tan",
       {"the truss label (handle ", "\"zt_data\" record is given twice"}},
      {"label:zt_data:field:1:W35N-SHEET@1,5",
       "tan",
       {"the truss label (handle ",
        "field 1 (loading designation, \"W35N-SHEET@1,5\") whose snow load after \"@\" "
        "(\"1,5\") is no number"}},
      {"pload:zt_pload:set:1,0 0,5 -0,3 0",
       "tan",
       {"the point load mark (handle ", "\"zt_pload\" record has a field 0 (dead load, \"1,0\") that is no number"}},
      {"pload:zt_pload:set:nan nan nan 0", "tan", {"the point load mark", "(dead load, \"nan\") that is no number"}},
      {"pload:zt_pload:twice:0 0 0 0", "tan", {"the point load mark", "\"zt_pload\" record is given twice"}},
      {"support:zt_support:set:XXX",
       "tan",
       {"the support mark (handle ", "\"zt_support\" record (\"XXX\") is no restraint code"}},
      {"topchord:zt_mt:field:17:0,4",
       "tan",
       {"the top chord (handle ",
        "the section dimensions (field 13) of the \"zt_mt\" record has a field 4 "
        "(thickness, \"0,4\") that is no number"}},
      {"topchord:zt_mt:field:18:45O", "tan", {"the top chord", "(yield strength, \"45O\") that is no number"}},
      {"layer0:zt_batten_SHEET:field:7:12OO",
       "tan",
       {"zt_batten_SHEET", "field 7, the intermediate batten spacing (\"12OO\"), is no number"}},
      {"layer0:zt_batten_SHEET:field:6:9OO", "tan", {"field 6, the end batten spacing (\"9OO\"), is no number"}},
      {"joint:zt_capacity:field:1:0,5",
       "tan",
       {"the joint capacity text (handle ", "\"zt_capacity\" record has a field 1 (next fixing capacity, \"0,5\")"}},
  };
  for (const auto& c : cases) {
    const std::string damaged = work_ + "/damaged.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/damage_analysed_plan.py '" + plan + "' '" + damaged +
                       "' '" + c.damage + "'"),
              "")
        << c.damage;
    const std::string command = c.command;
    const std::string script = command == "pue"   ? "pue\n"
                               : command == "tan" ? "zoom\nc\n6650,4725\n10000\ntan\n"
                                                  : kReport;
    const cadhost_run r = run_cadhost({work_, "damaged", script, {MODULE_PATH, TRUSS_PATH}, damaged, true});
    if (command == "tan") {
      // The intact sheet is analysed (T7 fails its checks, which c:tan says); a damaged one is not.
      const bool analysed = r.transcript.find("Analysis Status = ") != std::string::npos;
      EXPECT_EQ(analysed, c.named.empty()) << c.damage << "\n" << r.transcript;
    }
    if (c.named.empty() && command == "tan") {
      EXPECT_EQ(r.transcript.find("\" record "), std::string::npos) << r.transcript;
      continue;
    }
    if (c.named.empty()) {  // the intact copy: designed as before
      EXPECT_EQ(r.exit_code, 0) << c.command << "\n" << r.transcript;
      EXPECT_EQ(r.transcript.find("\" record "), std::string::npos) << c.command << "\n" << r.transcript;
      EXPECT_NE(r.transcript.find(std::string(c.command) == "pue" ? "Updating Stud Positions" : "studs.pdf]"),
                std::string::npos)
          << c.command << "\n"
          << r.transcript;
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << c.damage << "\n" << r.transcript;
    std::size_t at = 0;
    for (const std::string& words : c.named) {
      at = r.transcript.find(words, at);
      EXPECT_NE(at, std::string::npos) << c.damage << ": " << words << "\n" << r.transcript;
      if (at == std::string::npos) break;
    }
  }
}

// The N2 house's 2200 window head fails; its frame is built all the same (ppd says so and fails).
// The machine output names it with its design's own words: Return writes the frames that passed,
// holds the failed one back by name and fails; Yes writes every frame, the failed one too, and says
// which was written as asked.
TEST_F(WallEngineering, AFrameWhoseDesignFailedReachesNoMachineFileUnasked) {
  std::string job = high_wind_house("N2", "Tile", 2200);
  job.replace(job.find("gn\n\npue\n"), 9,
              "pab\ngn\n\npue\nsave\nc:\\jobs\\plan\nppd\n<dialog zf_panel_build 1001;1>\n");
  const cadhost_run built = cadhost(job, plan("make_engineering_house"));
  ASSERT_EQ(built.exit_code, 1) << built.transcript;
  ASSERT_NE(built.transcript.find("Head Failed for Panel L5, opening 2200 wide"), std::string::npos)
      << built.transcript;
  const std::string csv = work_ + "/c/zeltwall/cnc/run.csv";
  std::filesystem::remove(csv);
  const std::string named =
      "1 frame failed its design:\n  Frame L5 (view 5): Head Failed for Panel L5, opening 2200 wide: the bending down "
      "needs ";
  cadhost_run r = run_cadhost({work_, "no", "pcnc\n\n", {MODULE_PATH}, built.saved, false});
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find(named), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Held back from the machine file, their design failed: L5. The other frames are written"),
            std::string::npos)
      << r.transcript;
  // Python's csv reader finds the frames in the file: the failed one's members only when asked.
  const std::string frames_in_file =
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1]))); "
      "print(sorted({r[1].split('-')[0] for r in rows if r and r[0]=='COMPONENT'}))\" '" +
      csv + "'";
  EXPECT_EQ(run_text(frames_in_file), "['L1', 'L2', 'L3', 'L4', 'L6', 'L7', 'L8']\n");
  r = run_cadhost({work_, "yes", "pcnc\nYes\n", {MODULE_PATH}, built.saved, false});
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Written as asked, although their design failed: L5"), std::string::npos) << r.transcript;
  EXPECT_EQ(run_text(frames_in_file), "['L1', 'L2', 'L3', 'L4', 'L5', 'L6', 'L7', 'L8']\n");
  // The failed frame's record emptied, or given twice: the gate refuses the drawing naming the
  // frame and the record, and writes nothing whatever the answer.
  const struct {
    const char* damage;
    const char* said;
  } damaged[] = {{"[(1000, '')]", "empty"}, {"[(1000, 'x'), (1000, 'y')]", "given twice"}};
  for (const auto& [damage, said] : damaged) {
    std::filesystem::remove(csv);
    ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                       "[e.set_xdata('detail design failed', " +
                       std::string(damage) +
                       ") for e in d.modelspace() if e.has_xdata('detail design failed')]; d.saveas(sys.argv[2])\" '" +
                       built.saved + "' '" + work_ + "/emptied.dxf'"),
              "");
    r = run_cadhost({work_, "emptied", "pcnc\nYes\n", {MODULE_PATH}, work_ + "/emptied.dxf", false});
    EXPECT_EQ(r.exit_code, 1) << damage << r.transcript;
    EXPECT_NE(r.transcript.find("the frame label L5 (handle "), std::string::npos) << damage << r.transcript;
    EXPECT_NE(r.transcript.find(std::string("\"detail design failed\" record is ") + said), std::string::npos)
        << damage << r.transcript;
    EXPECT_FALSE(std::filesystem::exists(csv));
  }
}

// Webbed heads (HEAD_SETTINGS 21 0 1) over a 1300 window in the 2400 house in N3 under a sheet
// roof (its studs pass; in N4 they would not): Web Type 2's one plate is short of the shear and,
// under uplift, of its free edge's 0.858 kNm; Web Type 3's two plates carry both, rated as the
// lintel heads rate them.
TEST_F(WallEngineering, WebbedHeadsRateTheirPlatesFreeEdge) {
  const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
  ASSERT_EQ(cadhost("", plan("make_engineering_house")).exit_code, 0);  // the first load makes the library
  std::string system = read_file_text(library);
  const std::size_t at = system.find("HEAD_SETTINGS 20 0 0 ");
  ASSERT_NE(at, std::string::npos) << system;
  system.replace(at, 21, "HEAD_SETTINGS 21 0 1 ");
  std::ofstream(library, std::ios::binary | std::ios::trunc) << system;
  const cadhost_run r = cadhost(high_wind_house("N3", "Sheet", 1300, 2400) + kReport, plan("make_engineering_house"));
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  const std::string text = report();
  const head_rows head = rows_of(text, "1300");
  ASSERT_FALSE(head.bending.empty()) << text;
  ASSERT_EQ(head.bending[5] + head.bending[6] + head.bending[7], "WebType3") << text;
  const words loads = line_after(text, "Applied Loads", head.bending[0]);
  ASSERT_EQ(loads.size(), 9u) << text;
  const double span = 1341, up = (number(loads, 4) - 0.9 * number(loads, 1)) * span * span / 8e6;
  EXPECT_NEAR(number(head.bending, 4), up, 0.006);
  EXPECT_GT(up, plate_uplift_capacity()) << "beyond one plate's free edge";
  EXPECT_NEAR(number(head.bending, head.bending.size() - 2), 2 * plate_uplift_capacity(), 0.006) << "phiM up";
  EXPECT_NEAR(number(head.bending, head.bending.size() - 3), 5.4, 0.006) << "phiM down";
  EXPECT_EQ(head.bending.back(), "Pass");
  ASSERT_EQ(head.shear.size(), 7u) << text;
  const double v = shear_by_hand(loads, span);
  EXPECT_NEAR(number(head.shear, 2), v, 0.006 + 0.002 * v);
  EXPECT_GT(v, kPlateShear);
  EXPECT_NEAR(number(head.shear, 3), 2 * kPlateShear, 0.006);
}

// Straps, tie-downs and hold-downs of the three houses the wall engineer signed off: every strap
// end and every frame end held down or named, every panel in the tie-down table.
namespace {

// A box house `w` x `d` traced on its outer faces, coded with the code frame's answers `coding`,
// with the opening commands given.
std::string box_house(int w, int d, const std::string& coding, const std::string& openings) {
  const std::string W = std::to_string(w), D = std::to_string(d), hw = std::to_string(w / 2),
                    hd = std::to_string(d / 2);
  return "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame " + coding + ";1>\n" + "tf\n0,0\n" + W + ",0\n" +
         hw + ",100\n" + "tf\n" + W + ",0\n" + W + "," + D + "\n" + std::to_string(w - 100) + "," + hd + "\n" + "tf\n" +
         W + "," + D + "\n0," + D + "\n" + hw + "," + std::to_string(d - 100) + "\n" + "tf\n0," + D + "\n0,0\n100," +
         hd + "\n" + openings;
}

// The saved drawing's panels: label -> (y, length, hold-downs); and its braces' lines.
struct drawn {
  std::map<std::string, std::pair<double, std::pair<double, std::vector<double>>>> panels;
  std::vector<words> braces;
};
drawn read_drawn(const std::string& seen) {
  drawn out;
  std::istringstream lines(seen);
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    if (w.size() >= 9 && w[0] == "panel") {
      std::vector<double> at;
      for (std::size_t i = 9; i < w.size(); ++i) at.push_back(std::atof(w[i].c_str()));
      std::sort(at.begin(), at.end());
      out.panels[w[1]] = {number(w, 3), {number(w, 5), at}};
    }
    if (w.size() == 8 && w[0] == "brace") out.braces.push_back(w);
  }
  return out;
}

// The text of the HDOWN line of the shipped system, and the library's copy rewritten with `line`.
constexpr const char* kShippedHoldDown = "HDOWN XXXX 10000 1200 1200 1200 1200 1200 100 500 600 EOL";

}  // namespace

// The 16 x 10 m N3 house under a sheet roof on 10 m trusses, its front straps picked before pab
// broke the 16 m wall at 4000 and 10000 (no wall meets it: 4000, 6000 and 6000): each strap that
// runs across a joint has an end no hold-down of its frame holds. It is named with how far it runs
// past its frame and the joint, counts for nothing, and the bracing fails without being marked
// current. (Under a tile roof its 2700 studs, designed to the shipped set's "AS/NZS 4600:2005-N"
// with LC5's downward wind, would have to stand 250 apart and are laid out otherwise.)
TEST_F(WallEngineering, AStrapAcrossAFrameJointIsRefusedNamingItAndTheJoint) {
  const std::string script = box_house(16000, 10000, "1007=2700;1000=10000;1001=22.5;1051=N3;1052=Sheet", "") +
                             "gn\n\npue\nib\n8300,40\n11800,40\n<esc>\npab\ngn\n\npue\n"
                             "pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n8000,-2000\n" +
                             kReport;
  cadhost_run r = cadhost(script, plan("make_engineering_house", "16000 10000"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  const drawn seen = read_drawn(drawing());
  std::vector<double> front;
  for (const auto& [label, p] : seen.panels)
    if (p.first == 0) front.push_back(p.second.first);
  std::sort(front.begin(), front.end());
  ASSERT_EQ(front, (std::vector<double>{4000, 6000, 6000})) << drawing();
  int crossing = 0;
  for (const words& b : seen.braces) {
    const double x1 = std::atof(b[1].c_str()), x2 = std::atof(b[2].c_str());
    if (std::atof(b[1].substr(b[1].find(',') + 1).c_str()) > 100) continue;
    for (double joint : {4000.0, 10000.0}) {
      if (std::min(x1, x2) >= joint || std::max(x1, x2) <= joint) continue;
      ++crossing;
      EXPECT_EQ(b[5] + b[6] + b[7], "000") << "no rating for a strap across a joint";
      // The refusal names the strap's handle, the joint and how far the strap runs past the
      // frame it was rated in: to one side of the joint or the other.
      const std::string joint_text = ", across the frame joint at " + std::to_string(int(joint)) + ",";
      const std::size_t at = r.transcript.find(joint_text);
      ASSERT_NE(at, std::string::npos) << r.transcript;
      const std::size_t line = r.transcript.rfind("\nBrace ", at), runs = r.transcript.find(" runs ", line);
      ASSERT_LT(runs, at) << r.transcript;
      const double past = std::atof(r.transcript.c_str() + runs + 6);
      EXPECT_TRUE(std::fabs(past - std::fabs(joint - x1)) <= 1 || std::fabs(past - std::fabs(joint - x2)) <= 1)
          << past << " " << x1 << " " << x2;
    }
  }
  EXPECT_EQ(crossing, 2) << drawing();
  EXPECT_NE(r.transcript.find("\nBracing Not Designed: 2 brace(s) refused, named above...\n"), std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("c:pcw failed"), std::string::npos);
  const std::string status =
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_brace_results.py '" + work_ + "/c/jobs/plan.dxf'");
  EXPECT_NE(status.find("status|1 1 1 1 1 0 0 EOL"), std::string::npos) << status;
}

// The 12 x 8 m N1 house under a sheet roof with two 1800 windows 450 apart, which pab breaks in
// the pier between them (5775). Every frame end and jamb has a tie-down within the spacing the
// tie-downs are checked at (1200, the HDOWN line's: its 10 kN carry 2.04 kN/m over 4.9 m), and the
// front piece's table row is its hardest worked tie-down's stretch, from halfway to its neighbours.
// With the HDOWN line's least spacing raised to 2500 the tie-downs cannot stand so: each end, jamb
// and gap beyond 1200 outside a window is named, and the update fails.
TEST_F(WallEngineering, EveryFrameEndAndJambHasItsTieDownWithinTheSpacingOrIsNamed) {
  const std::string windows = "uw\n1800\n1800\n3750,0\n5550,0\n<esc>\nuw\n1800\n1800\n6000,0\n7800,0\n<esc>\n";
  const std::string script = box_house(12000, 8000, "1007=2700;1000=8000;1001=22.5;1051=N1;1052=Sheet", windows) +
                             "pab\ngn\n\npue\n" + kReport;
  const std::string house = plan("make_engineering_house");
  for (const char* least : {"600", "2500"}) {
    SCOPED_TRACE(least);
    if (std::string(least) != "600") {
      const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
      std::string system = read_file_text(library);
      const std::size_t at = system.find(kShippedHoldDown);
      ASSERT_NE(at, std::string::npos) << system;
      system.replace(at + std::string(kShippedHoldDown).size() - 7, 3, least);
      std::ofstream(library, std::ios::binary | std::ios::trunc) << system;
    }
    cadhost_run r = cadhost(script, house);
    const drawn seen = read_drawn(drawing());
    const std::string text = report();
    // The two front pieces: 0 to 5775 with the first window's jambs at 3750 and 5550, and 5775 to
    // 12000 with the second's at 225 and 2025 along it. Both run to their ends (the one at the
    // outer corner, the pieces of a broken wall abutting).
    struct piece {
      double length;
      std::vector<double> jambs;
    };
    std::map<std::string, piece> front;
    for (const auto& [label, p] : seen.panels)
      if (p.first == 0)
        front[label] = {p.second.first,
                        p.second.first == 5775 ? std::vector<double>{3750, 5550} : std::vector<double>{225, 2025}};
    ASSERT_EQ(front.size(), 2u) << drawing();
    const words ties_head = line_after(text, "Tie-Downs", front.begin()->first);
    ASSERT_GE(ties_head.size(), 6u) << text;
    const double uplift = number(ties_head, 1);
    EXPECT_NEAR(10000 / uplift, 4902, 3) << "the capacity's reach is beyond the line's 1200";
    std::vector<std::string> named;
    for (const auto& [label, p] : front) {
      const std::vector<double>& at = seen.panels.at(label).second.second;
      ASSERT_FALSE(at.empty());
      auto unheld = [&](double x, const std::string& what) {
        double nearest = at[0];
        for (double a : at)
          if (std::fabs(a - x) < std::fabs(nearest - x)) nearest = a;
        if (std::fabs(nearest - x) > 1200.5)
          named.push_back("Panel " + label + ": " + what + " at " + std::to_string(int(x)) +
                          " mm has no tie-down within 1200 mm, the spacing the tie-downs are checked at (the "
                          "nearest stands at " +
                          std::to_string(int(std::lround(nearest))) + " mm)");
      };
      unheld(0, "the frame's start");
      unheld(p.length, "the frame's end");
      for (double j : p.jambs) unheld(j, "the jamb");
      for (std::size_t k = 0; k + 1 < at.size(); ++k) {
        const double middle = (at[k] + at[k + 1]) / 2;
        const bool in_window = middle > p.jambs[0] && middle < p.jambs[1];
        if (at[k + 1] - at[k] > 1200.5 && !in_window)
          named.push_back("Panel " + label + ": the tie-downs at " + std::to_string(int(std::lround(at[k]))) + " and " +
                          std::to_string(int(std::lround(at[k + 1]))) + " mm stand ");
      }
      // Its row: the hardest worked tie-down's stretch, from halfway to each neighbour (to the
      // frame's ends beyond the first and last), under the printed uplift.
      double largest = 0;
      for (std::size_t i = 0; i < at.size(); ++i) {
        const double from = i == 0 ? 0 : (at[i - 1] + at[i]) / 2,
                     to = i + 1 == at.size() ? p.length : (at[i] + at[i + 1]) / 2;
        largest = std::max(largest, uplift * (to - from) / 1000);
      }
      const words row = line_after(text, "Tie-Downs", label);
      ASSERT_EQ(row.size(), 6u) << text;
      EXPECT_NEAR(number(row, 3), largest, 0.01 + 0.005 * largest) << label << text;
    }
    if (std::string(least) == "600") {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_TRUE(named.empty()) << named.front();
      // Each end beside the pier has its own tie-down, 100 in from it, which also holds the jamb.
      for (const auto& [label, p] : front) {
        const std::vector<double>& at = seen.panels.at(label).second.second;
        EXPECT_EQ(at.front(), 100) << label;
        EXPECT_EQ(at.back(), p.length - 100) << label;
      }
    } else {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_FALSE(named.empty());
      for (const std::string& n : named)
        EXPECT_NE(r.transcript.find("\nTie-Downs Short: " + n), std::string::npos) << n << "\n" << r.transcript;
      EXPECT_NE(r.transcript.find("c:pue failed"), std::string::npos);
    }
  }
}

// The 9 x 7 m N4 house under a tile roof on 9 m trusses with a 6000 door in a 7 m wall, 500 from
// either end of its wall: the door's panel has its tie-downs, one at each side of the door, each
// carrying half the frame's uplift, named short against its 10 kN,
// and every panel has its row in the tie-down table. With the HDOWN line's edge distance raised
// to 4000 no tie-down fits in any of the house's frames: every panel is still in the table, said to
// have none, and the update names its ends.
TEST_F(WallEngineering, EveryPanelHasItsTieDownsInTheTableOrIsNamed) {
  const std::string door = "ud\n2100\n6000\n9000,500\n9000,6500\n<esc>\n";
  const std::string script =
      box_house(9000, 7000, "1007=2400;1000=9000;1001=22.5;1051=N4;1052=Tile", door) + "pab\ngn\n\npue\n" + kReport;
  const std::string house = plan("make_engineering_house", "9000 7000");
  for (const char* edge : {"100", "4000"}) {
    SCOPED_TRACE(edge);
    if (std::string(edge) != "100") {
      const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
      std::string system = read_file_text(library);
      const std::size_t at = system.find(kShippedHoldDown);
      ASSERT_NE(at, std::string::npos) << system;
      system.replace(at, std::string(kShippedHoldDown).size(),
                     "HDOWN XXXX 10000 1200 1200 1200 1200 1200 4000 500 600 EOL");
      std::ofstream(library, std::ios::binary | std::ios::trunc) << system;
    }
    cadhost_run r = cadhost(script, house);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;  // the 6000 door's head fails as well
    const drawn seen = read_drawn(drawing());
    const std::string text = report();
    ASSERT_EQ(seen.panels.size(), 6u) << drawing();
    for (const auto& [label, p] : seen.panels) {
      const words row = line_after(text, "Tie-Downs", label);
      ASSERT_EQ(row.size(), 6u) << label << text;
      if (std::string(edge) == "4000") {
        EXPECT_TRUE(p.second.second.empty()) << label;
        EXPECT_EQ(row[2] + " " + row[5], "0 Fails") << label;
        EXPECT_NE(text.find(label + ": no tie-downs"), std::string::npos) << label << text;
        EXPECT_NE(r.transcript.find("\nTie-Downs Short: Panel " + label + ": the frame's start at "), std::string::npos)
            << label << r.transcript;
      }
    }
    if (std::string(edge) != "100") continue;
    // The door's wall: the 7000 wall at x 9000, whose frame runs to both outer corners (0 to
    // 7000), its door from 500 to 6500: a tie-down at each side, within the 1200 spacing of the
    // frame's end and of the jamb, none across the door.
    std::string wall;
    for (const auto& [label, p] : seen.panels)
      if (p.second.first == 7000 && p.second.second.size() == 2) wall = label;
    ASSERT_FALSE(wall.empty()) << drawing();
    const words row = line_after(text, "Tie-Downs", wall);
    const std::vector<double>& at = seen.panels.at(wall).second.second;
    const double uplift = number(row, 1);
    EXPECT_LE(at[0], 500);
    EXPECT_GE(at[1], 6500);
    EXPECT_LE(std::max(at[0], 7000 - at[1]), 1200);
    // Each carries from the frame's end to halfway across the door, against its 10 kN.
    const double middle = (at[0] + at[1]) / 2, largest = uplift * std::max(middle, 7000 - middle) / 1000;
    EXPECT_NEAR(number(row, 3), largest, 0.01 + 0.005 * largest) << text;
    EXPECT_GT(largest, 10);
    EXPECT_EQ(row[5], "Fails");
    for (double x : at)
      EXPECT_NE(r.transcript.find("\nTie-Downs Short: Panel " + wall + ": the tie-down at " +
                                  std::to_string(int(std::lround(x))) + " mm carries "),
                std::string::npos)
          << x << r.transcript;
  }
}

namespace {

// The words of the stud update's top plate check of `truss` on panel `wall`, and the word after
// `key` in them (NAN where there is none).
words plate_check(const std::string& transcript, const std::string& wall, const std::string& truss) {
  const std::size_t at =
      transcript.find("Top Plate Check for Panel " + wall + ": the top plate under " + truss + " at ");
  if (at == std::string::npos) return {};
  return split(transcript.substr(at, transcript.find('\n', at) - at));
}
double after(const words& w, const std::string& key, std::size_t k = 1) {
  const auto it = std::find(w.begin(), w.end(), key);
  return it == w.end() || it + k >= w.end() ? NAN : std::atof((it + k)->c_str());
}

// A plate check rebuilt by hand from what it prints and from the drawing: P* the largest of the
// downward combinations of the printed reaction (1.2G + 1.5Q, 1.2G + 0.4Q + 1.5S, 1.2G + 0.4Q +
// Wd, 1.2G + 1.5 x 1.1 kN), the uplift Wu - 0.9G; the load a from one stud's face and b from the
// other's, the nearer being how far the drawing's truss line lands off the studs and a + b the
// span between their faces; M* = P a b / L and V* = P max(a, b) / L on the simple span L = a + b;
// the plate laid on its web (the calculator's channel on its side, LE) over that span, and the
// largest of M/Ms, M/Mb, V/Vv and sqrt((M/Ms)^2 + (V/Vv)^2).
void rebuild_plate_check(const words& w, double off, double span, const std::string& plate) {
  ASSERT_FALSE(w.empty());
  const double g = after(w, "S", 1), q = after(w, "S", 2), wu = after(w, "S", 3), wd = after(w, "S", 4),
               s = after(w, "S", 5);
  const double p = std::max({1.2 * g + 1.5 * q, 1.2 * g + 0.4 * q + 1.5 * s, 1.2 * g + 0.4 * q + wd, 1.2 * g + 1.65});
  EXPECT_NEAR(after(w, "P*"), p, 0.002);
  EXPECT_NEAR(after(w, "uplift"), wu - 0.9 * g, 0.002);
  const double a = after(w, "a"), b = after(w, "b"), l = a + b;
  EXPECT_NEAR(std::min(a, b), off, 0.15);
  EXPECT_NEAR(l, span, 0.15);
  const double m = p * a * b / l, v = p * std::max(a, b) / l;  // kN mm, kN
  EXPECT_NEAR(after(w, "M*"), m / 1000, 0.001);
  EXPECT_NEAR(after(w, "V*"), v, 0.002);
  VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
  const std::string member = std::to_string(l) + " " + std::to_string(l) + " 1 1";
  ASSERT_EQ(VdCode("AS/NZS 4600:2005-S", "LE", plate.c_str(), member.c_str(), &props, &caps), VD_OK);
  const words c = split(caps.text);
  VdTextFree(&props);
  VdTextFree(&caps);
  const double vv = number(c, 1) / 1000, ms = number(c, 5) / 1e6, mb = number(c, 6) / 1e6;
  const double mk = m / 1000;
  const double u = 100 * std::max({mk / ms, mk / mb, v / vv, std::hypot(mk / ms, v / vv)});
  EXPECT_NEAR(after(w, "%", -1), u, 0.15);
  EXPECT_EQ(w.back(), u > 100 ? "Fails" : "Pass");
}

}  // namespace

// The hip-roof house's trusses on the studs under them (read_truss_studs.py: the truss lines and
// the stud outlines of the saved drawing). Every truss over 1 m that bears on a wall stands within
// a flange (41) of a stud: the jacks over the 2400 window too, on the cripples the head cuts from
// the studs there (they stood 38 to 119 off the opening's own layout), and the front wall's frame
// as ppd builds it has each cripple's web where its truss bears (read_sheet_studs.py). The jacks of 1 m or less
// keep landing where the studs stand (a stud each would crowd the corners they stand by), and the
// top plate is checked under each that lands off a stud, as between any two studs. By hand, J3
// (800 long) on L1: G 0.520, Q 1.851 kN gives P* = 1.2 x 0.520 + 1.5 x 1.851 = 3.40 kN, 110.7 off
// the stud at 800 + 110.7 and 266.1 from the one before: M* = 3.40 x 266.1 x 110.7 / 376.8 =
// 266 kNmm, V* = 3.40 x 266.1 / 376.8 = 2.40 kN, against the plate's 0.387 kNm over 376.8 (its
// 0.75 G550 at the 410 MPa its thickness is designed at): 69 %.
TEST_F(WallEngineering, TrussesBearOnCripplesOverTheWindowAndTheTopPlateCarriesTheShortJacks) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  const cadhost_run r = run_cadhost({work_,
                                     "house",
                                     hip_roof_house() + "ppd\n<dialog zf_panel_build 1001;1>\n",
                                     {MODULE_PATH, TRUSS_PATH},
                                     outline,
                                     true});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  // The front wall's frame as built: its window's jambs, and the studs cut over the head.
  std::vector<std::pair<double, double>> jambs, cripples;
  std::istringstream sheet(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_sheet_studs.py '" + r.saved + "' L8"));
  for (std::string line; std::getline(sheet, line);) {
    const words w = split(line);
    ASSERT_EQ(w.size(), 3u) << line;
    (w[0] == "jamb" ? jambs : cripples).push_back({number(w, 1), number(w, 2)});
  }
  ASSERT_EQ(jambs.size(), 2u);
  // The window stands from 1000 along the wall: the sheet's x is the wall's moved to its inner jamb face.
  const double shift = std::min(jambs[0].second, jambs[1].second) - 1000;
  std::istringstream lines(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_truss_studs.py '" + work_ + "/c/jobs/plan.dxf'"));
  int over_window = 0, short_checked = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);  // wall truss type length along off span over
    ASSERT_EQ(w.size(), 8u) << line;
    if (w[2].rfind("HIP", 0) == 0) continue;  // hips bear at the corners
    const double length = number(w, 3), off = number(w, 5);
    if (length > 1000) {
      EXPECT_LE(off, 41) << line;
      if (w[7] == "1") {
        ++over_window;
        // The frame cuts the stud under it over the head: a cripple with its web where the truss bears.
        const double at = number(w, 4) + shift;
        EXPECT_TRUE(std::any_of(cripples.begin(), cripples.end(), [at](const std::pair<double, double>& c) {
          return std::fabs(c.first - at) < 0.5 || std::fabs(c.second - at) < 0.5;
        })) << line;
      }
    } else if (off > 0.05 && w[7] == "0") {
      ++short_checked;
      SCOPED_TRACE(line);
      rebuild_plate_check(plate_check(r.transcript, w[0], w[1]), off, number(w, 6), "75 41 11 1 0.75 550 550");
    }
  }
  EXPECT_EQ(over_window, 4);  // J5 to J8 over the front wall's window
  EXPECT_GE(short_checked, 6);
  const words j3 = plate_check(r.transcript, "L1", "J3");
  EXPECT_NEAR(after(j3, "P*"), 3.40, 0.005);
  EXPECT_NEAR(after(j3, "M*"), 0.266, 0.001);
  EXPECT_NEAR(after(j3, "%", -1), 68.7, 0.5);
}

// The same house framed with a top plate of 0.42 steel: the plate between the studs either side of
// each short jack off a stud no longer carries its reaction. Each is named with its panel, truss
// and place, the check printed rebuilt by hand as above, and the update fails.
TEST_F(WallEngineering, ATopPlateThatCannotCarryATrussBetweenStudsIsNamedAndFails) {
  const std::string outline = work_ + "/truss_house.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_truss_house.py '" + outline + "'"), "");
  ASSERT_EQ(cadhost("", outline).exit_code, 0);  // the first load makes the library
  const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
  std::string system = read_file_text(library);
  const std::string plate = "LC \"75 41 11 1 0.75 550 550\" EOL";
  const std::size_t at = system.find("T_PLATE");
  ASSERT_NE(at, std::string::npos) << system;
  const std::size_t section = system.find(plate, at);
  ASSERT_NE(section, std::string::npos) << system;
  system.replace(section, plate.size(), "LC \"75 41 11 1 0.42 550 550\" EOL");
  std::ofstream(library, std::ios::binary | std::ios::trunc) << system;
  const cadhost_run r = run_cadhost({work_, "house", hip_roof_house(), {MODULE_PATH, TRUSS_PATH}, outline, true});
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  const std::string named = "Top Plate Failed for Panel L1: the top plate under J3 at 800 mm, between studs ";
  EXPECT_NE(r.transcript.find(named), std::string::npos) << r.transcript;
  std::istringstream lines(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_truss_studs.py '" + work_ + "/c/jobs/plan.dxf'"));
  int failed = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    ASSERT_EQ(w.size(), 8u) << line;
    if (w[2].rfind("HIP", 0) == 0 || number(w, 3) > 1000 || !(number(w, 5) > 0.05) || w[7] != "0") continue;
    SCOPED_TRACE(line);
    const words check = plate_check(r.transcript, w[0], w[1]);
    rebuild_plate_check(check, number(w, 5), number(w, 6), "75 41 11 1 0.42 550 550");
    if (!check.empty() && check.back() == "Fails") {
      ++failed;
      EXPECT_NE(r.transcript.find("Top Plate Failed for Panel " + w[0] + ": the top plate under " + w[1] + " at "),
                std::string::npos);
    }
  }
  EXPECT_GE(failed, 1);
}

// A 12 x 8 m house in N4 under a sheet roof at 30 degrees with gable ends, trusses at 900, a 5.4 m
// garage door in the front wall and an internal wall along the middle, both modules loaded: its
// end walls traced first, so that they run through the corners and the front and back walls' frames
// stop at their faces. The gable truss at each end keeps its uplift (Wu 8.89 kN against G 1.27)
// at the corner, on the front and back walls' centre lines just past those frames' ends and over
// the end walls' frames that run through the corners: each frame's end tie-down there, whichever
// way the frame runs, carries at least that support's net uplift, Wu - 0.9 G (8.886 - 0.9 x 1.274
// = 7.74 kN), by hand from the kept reactions (data/corner_uplift.py), as does the tie-down at each
// frame end a truss stands at.
TEST_F(WallEngineering, ATrussUpliftAtACornerReachesTheTieDownThatHoldsIt) {
  const std::string outline = work_ + "/gable_house.dxf";
  ASSERT_EQ(
      run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.new('R2000'); d.header['\\$LUNITS']=2; "
               "d.header['\\$INSUNITS']=4; m=d.modelspace(); "
               "[m.add_line(a, b) for a, b in (((0,0),(12000,0)),((12000,0),(12000,8000)),((12000,8000),(0,8000)),"
               "((0,8000),(0,0)))]; d.saveas(sys.argv[1])\" '" +
               outline + "'"),
      "");
  const std::string job =
      std::string("qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N4;1052=Sheet;1>\n") +
      "tf\n0,8000\n0,0\n100,4000\ntf\n12000,0\n12000,8000\n11900,4000\ntf\n0,0\n12000,0\n6000,100\n"
      "tf\n12000,8000\n0,8000\n6000,7900\ntf\n75,4000\n11925,4000\n\nud\n2100\n5400\n3000,0\n8400,0\n<esc>\n"
      "tset\n<dialog zt_truss_set 1031=900;1007=30;1125=N4;1127=SHEET;1019=2700;1>\n"
      "tdt\n0,0\n0,8000\n12000,8000\nG\nG\nts\n1500,40\n1500,7960\n1500,4000\n\ntl\n\ntto\n\n"
      "ttd\n<dialog truss_main 1001;1>\npab\ngn\n\npue\n" +
      kReport;
  const cadhost_run r = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
  ASSERT_NE(r.exit_code, -1) << r.transcript;
  const std::string text = report();
  std::istringstream lines(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/corner_uplift.py '" + work_ + "/c/jobs/plan.dxf'"));
  int across = 0, along = 0;
  for (std::string line; std::getline(lines, line);) {
    const words w = split(line);
    ASSERT_EQ(w.size(), 4u) << line;
    ++(w[3] == "along" ? along : across);
    const words row = line_after(text, "Tie-Downs, the Hardest Worked", w[1]);
    ASSERT_EQ(row.size(), 6u) << w[1] << "\n" << text;
    EXPECT_GE(number(row, 3), number(w, 2) - 0.005) << line;
  }
  // The front and back walls' frames at the four corners at least, and the end walls' under them.
  EXPECT_GE(across, 4);
  EXPECT_EQ(along, 4);
  // Every tie-down carries at least the kept uplift of the trusses over it by the lever rule
  // (data/tie_down_uplift.py): the front wall's frame's end tie-down by the corner, 175 in, takes
  // G1's 7.74 kN net and a share of the next truss's (8.63 kN, where the wall's own points give it
  // 10.12, which fails against the 10 kN capacity); one that carries more than that fails its row
  // and is named.
  std::istringstream ties(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/tie_down_uplift.py '" + work_ + "/c/jobs/plan.dxf'"));
  int frames = 0;
  for (std::string line; std::getline(ties, line);) {
    const words w = split(line);
    ASSERT_EQ(w.size(), 4u) << line;
    ++frames;
    const words row = line_after(text, "Tie-Downs, the Hardest Worked", w[1]);
    ASSERT_EQ(row.size(), 6u) << w[1] << "\n" << text;
    EXPECT_GE(number(row, 3), number(w, 3) - 0.005) << line;
    if (number(row, 3) > 10) {
      EXPECT_EQ(row[5], "Fails") << line;
      EXPECT_NE(r.transcript.find("\nTie-Downs Short: Panel " + w[1] + ": the tie-down at "), std::string::npos)
          << line;
    }
  }
  EXPECT_GE(frames, 8);
  // The internal wall's two frames (L3 and L7, joined at 6000) are designed on the dead line load
  // the trusses kept on them (data/kept_truss_points.py: the trusses over the joint counted once),
  // 20.61 kN, not the trusses' share of the roof.
  std::istringstream inside(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/kept_truss_points.py '" + work_ + "/c/jobs/plan.dxf' L3 L7"));
  double kept = 0, line_g = 0;
  int walls = 0;
  for (std::string line; std::getline(inside, line);) {
    const words w = split(line);
    if (w.empty() || w[0] != "wall") continue;
    ASSERT_EQ(w.size(), 9u) << line;
    ++walls;
    EXPECT_GE(number(w, 2), 6) << line;
    kept += number(w, 4);
    line_g += number(w, 8);
  }
  EXPECT_EQ(walls, 2);
  EXPECT_GT(kept, 15);
  EXPECT_NEAR(line_g, kept, 0.002 * kept) << "the internal wall's dead load on the line";
}

// A 10 x 7 m N3 gable house under a sheet roof at 25 degrees, trusses at 600 over the 7 m span and
// a 4.8 m garage door in the front wall, both modules loaded; the front wall traced whole, or in
// two with a 575 frame at the corner, and the trusses coded to bear on the front and back walls
// alone, or on the end walls too, which then carry the gable trusses along their top plates. Every
// tie-down carries at least the uplift the trusses' kept reactions put on it by the lever rule
// (data/tie_down_uplift.py: each support's Wu - 0.9 G, whole to the end tie-down beyond the last,
// at a corner on both frames there): the gable truss G1 on the end wall carries the roof of the
// 300 mm inside it, so that it keeps at the corner about Wu 1.73 kN (N3's 1.65 kPa uplift over
// 0.3 x 3.5 m of plan) against G 0.59 (the sheet's 0.12 kPa over the slope, the ceiling's 0.14 kPa
// and half G1's members), 1.20 kN net by hand, which the 575 frame's one tie-down and the end
// wall's end one hold whoever runs through (0 and 0.51 kN where the end walls carried G1 as their line load alone). A
// tie-down carrying more than its 10 kN fails its row and is named.
TEST_F(WallEngineering, EveryTieDownCarriesTheKeptUpliftOfTheTrussesOverIt) {
  const std::string outline = work_ + "/gable_house.dxf";
  ASSERT_EQ(
      run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.new('R2000'); d.header['\\$LUNITS']=2; "
               "d.header['\\$INSUNITS']=4; m=d.modelspace(); "
               "[m.add_line(a, b) for a, b in (((0,0),(10000,0)),((10000,0),(10000,7000)),((10000,7000),(0,7000)),"
               "((0,7000),(0,0)))]; d.saveas(sys.argv[1])\" '" +
               outline + "'"),
      "");
  const struct {
    const char *front, *supports;
  } cases[] = {
      {"tf\n0,0\n10000,0\n5000,100\n", "1500,40\n1500,6960\n"},
      {"tf\n0,0\n575,0\n300,100\ntf\n575,0\n10000,0\n5000,100\n", "1500,40\n1500,6960\n"},
      {"tf\n0,0\n575,0\n300,100\ntf\n575,0\n10000,0\n5000,100\n", "1500,40\n1500,6960\n40,3500\n9960,3500\n"},
      {"tf\n0,0\n10000,0\n5000,100\n", "1500,40\n1500,6960\n40,3500\n9960,3500\n"},
  };
  for (const auto& c : cases) {
    const std::string at = std::string(c.front) + c.supports;
    const std::string job =
        std::string("qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1051=N3;1052=Sheet;1>\n") +
        c.front +
        "tf\n10000,0\n10000,7000\n9900,3500\ntf\n10000,7000\n0,7000\n5000,6900\ntf\n0,7000\n0,0\n100,3500\n\n" +
        "ud\n2100\n4800\n2000,0\n6800,0\n<esc>\n"
        "tset\n<dialog zt_truss_set 1031=600;1007=25;1125=N3;1127=SHEET;1019=2700;1>\n"
        "tdt\n0,0\n0,7000\n10000,7000\nG\nG\nts\n" +
        c.supports + "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\npab\ngn\n\npue\n" + kReport;
    const cadhost_run r = run_cadhost({work_, "house", job, {MODULE_PATH, TRUSS_PATH}, outline, true});
    ASSERT_NE(r.exit_code, -1) << r.transcript;
    const std::string text = report();
    std::istringstream lines(
        run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/tie_down_uplift.py '" + work_ + "/c/jobs/plan.dxf'"));
    int frames = 0, short_frame = 0;
    for (std::string line; std::getline(lines, line);) {
      const words w = split(line);
      ASSERT_EQ(w.size(), 4u) << line;
      ++frames;
      const words row = line_after(text, "Tie-Downs, the Hardest Worked", w[1]);
      ASSERT_EQ(row.size(), 6u) << w[1] << "\n" << text;
      EXPECT_GE(number(row, 3), number(w, 3) - 0.005) << at << line;
      if (number(row, 3) > 10) {
        EXPECT_EQ(row[5], "Fails") << at << line;
        EXPECT_NE(r.transcript.find("\nTie-Downs Short: Panel " + w[1] + ": the tie-down at "), std::string::npos)
            << at << line;
      }
      // The 575 frame's one tie-down, 100 in from its end at the end wall's face: G1's corner.
      if (w[2] == "175" && row[2] == "1") {
        ++short_frame;
        EXPECT_GT(number(w, 3), 1.2) << line;
        EXPECT_LT(number(w, 3), 1.45) << line;
      }
    }
    EXPECT_GE(frames, 6) << at;
    EXPECT_EQ(short_frame, std::string(c.front).find("575") == std::string::npos ? 0 : 1) << at;
  }
}
