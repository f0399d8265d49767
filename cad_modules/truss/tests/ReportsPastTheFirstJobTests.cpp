// Past the first truss job, on its sheets and the system the module ships: the roof batten check
// of c:tbe and its export, the batten settings of c:rbset, the layout report of c:tlr, the cutting
// optimiser of c:tor and the result diagrams of c:tal, as a designer runs them from the README.
// The exported files are read as text and by Python's csv module; the batten check's deflection
// is worked again by hand from the shipped section, whose values the section calculator gives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "ZeltCodes.h"
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

class PastTheFirstTrussJob : public new_user_test {
 protected:
  PastTheFirstTrussJob()
      : new_user_test(
            "zelttruss-past-first-job-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            {"/c/jobs"}) {}
  void SetUp() override {
    new_user_test::SetUp();
    outline_ = work_ + "/outline.dxf";
    EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline_ + "'"), "");
  }
  cadhost_run cadhost(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_cadhost({work_, name, script, {MODULE_PATH}, drawing, true, {}, 0});
  }
  std::string outline_;
};

// The README's first job up to the take-off.
const char* const kTakeOff =
    "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n"
    "tdt\n0,0\n8000,0\n8000,12000\nG\nG\n"
    "ts\n0,6300\n8000,6300\n\n"
    "tl\n\n"
    "tto\n\n";

// The README's first job up to the builder's sheets of every truss.
const char* const kSheets =
    "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n"
    "tdt\n0,0\n8000,0\n8000,12000\nG\nG\n"
    "ts\n0,6300\n8000,6300\n\n"
    "tl\n\n"
    "tto\n\n"
    "ttd\n<dialog truss_main 1001;1>\n";

}  // namespace

TEST_F(PastTheFirstTrussJob, BattenCheckSettingsLayoutReportAndCuttingList) {
  const std::string script = std::string(kSheets) +
                             // Export before a check exports nothing; Do Check, then the export.
                             "tbe\n<dialog zt_roof_batten_check 276;1036;276;2>\nc:\\jobs\\battens.txt\n"
                             // The settings shown are the system's defaults; Save, then Close.
                             "rbset\n<dialog zt_battens 1032;2>\n"
                             "tlr\n\n<dialog zt_layout_report 253;32785>\nc:\\jobs\\layout.csv\n"
                             "tor\n\n<dialog zt_optomize 32802;32785>\nc:\\jobs\\cuts.txt\n";
  cadhost_run r = cadhost("job", script, outline_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("No Batten Check to Export: press Do Check first"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Batten Spacings Don't Appear to be Set"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Batten and Valley Data Saved"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("a divisor of 0"), std::string::npos) << r.transcript;

  // The check of the shipped TS40 at the sheet roof's 1200 spacing over trusses at 600, three
  // supports: 1.1 kN at the middle of the first span sags 23 P L^3 / (1536 E I) (and its own
  // weight a little more), the shipped Ixx being the section calculator's for its top hat.
  const std::string report = read_file_text(work_ + "/c/jobs/battens.txt");
  ASSERT_FALSE(report.empty()) << r.transcript;
  EXPECT_NE(report.find("TS40"), std::string::npos) << report;
  VdText props = VD_TEXT_INIT;
  ASSERT_EQ(VdProp("TH", "40 40 20 0.55 0.55 550 550", &props), VD_OK);
  std::istringstream words(props.text);
  double w[6] = {};
  for (double& v : w) words >> v;
  VdTextFree(&props);
  EXPECT_NEAR(w[5], 22206, 1) << "Ix of the shipped TS40";
  EXPECT_NEAR(w[1], 86.0, 0.05) << "A of the shipped TS40";
  // By hand on the centre line with square corners: A = t (B' + 2 D' + 2 L') = 86.79 mm2 and
  // Ix = 22512 mm4 about the centroid at mid-depth; the calculator's rounded corners take 1 %
  // of A and 1.4 % of Ix off.
  EXPECT_NEAR(w[1] / 86.79, 1, 0.015);
  EXPECT_NEAR(w[5] / 22512, 1, 0.02);
  const double sag = 23 * 1100 * std::pow(600, 3) / (1536 * 200000.0 * 22206);
  const std::size_t table = report.find("Nodal Results for Combination No.1");
  ASSERT_NE(table, std::string::npos) << report;
  std::istringstream rows(report.substr(table));
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(rows, line);  // title, heading, node 1, node 2
  std::istringstream cells(line);                        // number, x, load, deflection
  std::string number, x, load, y;
  cells >> number >> x >> load >> y;
  EXPECT_NEAR(std::fabs(std::stod(y)), sag, 0.005) << line;
  // The wind of combination 6 lifts the battens with the sheet roof's external pressure
  // coefficient 0.9 and the internal 0.2: 1200 x 1.1 x 35^2 x 6e-7 = 0.97 N/mm.
  EXPECT_NE(report.find("Applied Wind Load                                  0.97"), std::string::npos) << report;
  EXPECT_NE(report.find("Strength & Stability Status                      Passed"), std::string::npos) << report;
  EXPECT_NE(report.find("Serviceability Status                            Passed"), std::string::npos) << report;

  // The layout report orders the TS40 battens and no unset safety batten.
  const std::string layout = run_text(
      "/usr/bin/python3 -c \"import csv,sys\nfor row in csv.reader(open(sys.argv[1], "
      "newline='')): print('|'.join(row))\" '" +
      work_ + "/c/jobs/layout.csv'");
  EXPECT_NE(layout.find("|TS40|"), std::string::npos) << layout;
  EXPECT_EQ(layout.find("None"), std::string::npos) << layout;
  // The cutting list of the builder's sheets: each section's pieces out of its 12 m lengths.
  const std::string cuts = read_file_text(work_ + "/c/jobs/cuts.txt");
  EXPECT_NE(cuts.find("Start of Material Type C8912"), std::string::npos) << cuts;
  EXPECT_NE(cuts.find("Initial Cutting Length of 12000mm"), std::string::npos) << cuts;
  EXPECT_NE(cuts.find("Start of Material Type C7510"), std::string::npos) << cuts;
}

// The result diagrams are the older model's: on a sheet of the builder the command says so after
// the recheck and fails; rbset closed at once saves nothing and fails.
TEST_F(PastTheFirstTrussJob, TheDiagramsOfABuildersTrussAreInItsReport) {
  cadhost_run job = cadhost("job", kSheets, outline_);
  ASSERT_EQ(job.exit_code, 0) << job.transcript;
  cadhost_run r = cadhost("tal", "tal\n", job.saved);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("No result diagrams: they are drawn from the older model's analysis"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.transcript.find("Non Engineered Truss"), std::string::npos) << r.transcript;
  cadhost_run closed = cadhost("rbset", "rbset\n<dialog zt_battens 2>\n", job.saved);
  EXPECT_EQ(closed.exit_code, 1) << closed.transcript;
}

// The batten hold-down of the README's job from what ships, its battens never set and after rbset
// saved the defaults: the sheet roof's TS40 at 900 (ends) and 1200 over trusses at 600, each
// fixed to the C8912 top chords by one 12g screw. By hand: q = 0.6 x 35^2 = 735 Pa, pe = 0.9 q,
// pi = 0.2 q, pl = (0.9 + 0.9) q; Ai = 1.2 x 0.6 = 0.72 m2, Ui = 0.9 x 0.12 x Ai - (pe + pi) Ai =
// -0.504 kN; Ae = 0.54 m2, Ue = 0.9 x 0.12 x Ae - (pi + pl)(Ai - Ae / 2) = -0.603 kN; a screw of
// 5.5 mm through the 0.55 mm TS40 into the 1.2 mm chord of fu 550 holds its design pull-out 0.5 x
// 0.85 x 5.5 x 1.2 x 550 = 1.543 kN, less than the batten's pull-over under its 9.5 mm head, 0.5 x
// 1.5 x 0.55 x 9.5 x 412.5 = 1.616 kN (the thin G550 at 0.75 fu).
TEST_F(PastTheFirstTrussJob, TheBattenHoldDownFromTheShippedSystem) {
  for (const char* settings : {"", "rbset\n<dialog zt_battens 1032;2>\n"}) {
    const cadhost_run r =
        cadhost(*settings ? "tbh-set" : "tbh", std::string(kTakeOff) + settings + "tbh\n5000,5000\n", outline_);
    ASSERT_EQ(r.exit_code, 0) << settings << r.transcript;
    const std::string texts = run_text(
        "/usr/bin/python3 -c \"import ezdxf,sys\nfor t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'): "
        "print(t.dxf.text)\" '" +
        r.saved + "'");
    for (const char* said :
         {"%%uBatten Holddown Design\n", "End Spacing 900mm Maximum\n", "Intermediate Spacing 1200mm Maximum\n",
          "12g x 20 Tek\n", "0.603\n", "0.504\n", "1.543\n"})
      EXPECT_NE(texts.find(said), std::string::npos) << settings << said << texts;
  }
}

// The verandah rafters from the system the module ships, as a designer types them: c:tvr on a
// verandah 6000 along the house wall (y 2000) and 2000 out to its beam (y 0), rafter-only ends,
// then the support lines, labels, c:tov's summary, the take-off, the builder and the machine file.
// By hand from the job's default verandah settings (spacing 1500, pitch 7.5 degrees, overhangs on)
// and the shipped SYS_VER_DEFAULT line (rafter overhang 450): 6000 / 1500 = 4 spaces, so five
// rafters at x 0, 1500, 3000, 4500 and 6000 from the wall to 450 past the beam, 2450 in plan and
// 2450 / cos 7.5 = 2471.1 along the slope, each of the shipped section C8912; the summary
// counts five V1 of 2471 and the machine file holds each one's rafter at that length and no other
// stick (the shipped geometry adds no bottom chord piece at a rafter's ends). Before, the
// shipped system had no SYS_VER_ line and no member line: "Sorry..Verandah Rafter Details Not
// Found..." and no rafter.
TEST_F(PastTheFirstTrussJob, VerandahRaftersFromTheShippedSystemToTheMachineFile) {
  const std::string plan = work_ + "/verandah.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new('R2010')\nm = d.modelspace()\n"
                     "m.add_line((-300, 2000), (6300, 2000), dxfattribs={'layer': 'walls'})\n"
                     "m.add_line((-300, 0), (6300, 0), dxfattribs={'layer': 'walls'})\nd.saveas('" +
                     plan + "')\""),
            "");
  const cadhost_run r = cadhost("verandah",
                                "tvr\n0,0\n0,2000\n6000,2000\n6000,0\nRA\nRA\n"
                                "ts\n750,2000\n750,0\n\n"
                                "tl\n\n"
                                "tov\n\n20000,0\n"
                                "tto\n\n"
                                "ttd\n<dialog truss_main 1>\n"
                                "tcnc\n",
                                plan);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys\nm = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                     "for l in sorted(m.query('LINE[layer==\\\"Truss_verandah\\\"]'), key=lambda l: l.dxf.start.x):\n"
                     "  spec = [v for c, v in l.get_xdata('ZT_SPEC1')][0]\n"
                     "  print('%g,%g %g,%g %s' % (round(l.dxf.start.x), round(l.dxf.start.y), round(l.dxf.end.x), "
                     "round(l.dxf.end.y), spec))\nprint(' '.join(t.dxf.text for t in m.query('TEXT') "
                     "if t.dxf.insert.x > 19000))\" '" +
                     r.saved + "'"),
            "0,2000 0,-450 C8912\n1500,2000 1500,-450 C8912\n3000,2000 3000,-450 C8912\n"
            "4500,2000 4500,-450 C8912\n6000,2000 6000,-450 C8912\n%%uRafter Summary V1 Rafter 5 2471\n");
  // Every stick of the machine file: a verandah rafter is its one rafter, and nothing else goes.
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import csv,sys\nfor row in csv.reader(open(sys.argv[1], newline='')):\n"
                     "  if row[0] == 'COMPONENT':\n    print(row[1], row[2], row[3], row[7])\" '" +
                     work_ + "/c/zeltwall/cnc/verandah.csv'"),
            "V1[1]-T1 C8912 Top Chord 2471.1\nV1[2]-T1 C8912 Top Chord 2471.1\nV1[3]-T1 C8912 Top Chord 2471.1\n"
            "V1[4]-T1 C8912 Top Chord 2471.1\nV1[5]-T1 C8912 Top Chord 2471.1\n");
}
