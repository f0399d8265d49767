// A first floor job end to end, as a new user runs it: cadhost loads zeltfloor.so with nothing set
// up (no library, settings or folders of theirs) on a 9 x 6 m outline drawn by ezdxf, whose last
// vertex repeats its first as many programs write it. The shipped floor system is all there is:
// sheeting, layout, labels, take-off, a pier, the member summary and the framing report, then the
// machine output and a webbed joist sheet. ezdxf and shapely read the drawings, python the files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "testing/RunCommand.h"

namespace {

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

class FirstFloorJob : public new_user_test {
 protected:
  FirstFloorJob() : new_user_test("zeltfloor-first-job", {"/support", "/c/jobs"}) {}
  void SetUp() override {
    new_user_test::SetUp();
    // c:addhatch adds its patterns to the first pattern file it finds: a copy, not the one beside cadhost.
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/../../../../platform/host/support/icad.pat",
                               work_ + "/support/icad.pat");
    plan_ = work_ + "/plan.dxf";
    EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nd.modelspace().add_lwpolyline("
                       "[(0, 0), (9000, 0), (9000, 6000), (0, 6000), (0, 0)], close=True, "
                       "dxfattribs={'layer': 'outline'})\nd.saveas('" +
                       plan_ + "')\""),
              "");
  }
  cadhost_run cadhost(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_cadhost({work_, name, script, {MODULE_PATH}, drawing, true, {"--support", work_ + "/support"}});
  }
  // The outline ("x,y x,y ...") drawn as one closed polyline on the layer "outline"; what the
  // drawing script said (nothing when it drew).
  std::string draw_outline(const std::string& path, const std::string& outline) {
    return run_text(
        "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\n"
        "p = [tuple(float(v) for v in q.split(',')) for q in '" +
        outline +
        "'.split()]\nd.modelspace().add_lwpolyline(p, close=True, dxfattribs={'layer': "
        "'outline'})\nd.saveas('" +
        path + "')\"");
  }
  // The joist ends' bearings of the saved floor, read from the drawing alone (joist_bearings.py
  // against the outline), passed through the shell filter given.
  std::string bearings(const cadhost_run& r, const std::string& outline, const std::string& filter = "") {
    return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joist_bearings.py '" + r.saved + "' '' 'outline:" + outline +
                    "'" + filter);
  }
  // The job file the floor's machine output wrote under its drawing's name holds the drawing's
  // members, each with its own corners; what the reader read.
  std::string expect_job_file_is_the_drawing(const cadhost_run& r, const std::string& name) {
    const std::string cnc = work_ + "/c/zeltwall/cnc/";
    const std::string written = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_floor_job_file.py '" + r.saved +
                                         "' '" + cnc + name + "f.x1p' '" + cnc + "Client Namef.x1j'");
    EXPECT_NE(written.find("\nunmatched 0\nmissing 0\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("\nwidth "), std::string::npos) << written;
    return written;
  }
  // Every joist end bears over its whole width, no member lies outside the outline, and the job
  // file is the drawing; the bearings and the job file as read.
  std::string expect_framed(const cadhost_run& r, const std::string& outline, const std::string& name) {
    const std::string read = bearings(r, outline);
    EXPECT_NE(read.find("joist "), std::string::npos) << read;
    EXPECT_EQ(read.find("-|"), std::string::npos) << read;
    EXPECT_EQ(read.find("|-"), std::string::npos) << read;
    EXPECT_NE(read.find("outside -\n"), std::string::npos) << read;
    return read + expect_job_file_is_the_drawing(r, name);
  }
  // The take-off's data file, in the user's temporary folder of the cadhost sessions.
  std::string takeoff_file() const {
    return work_ + "/tmp/cadhost-" + std::to_string(::getuid()) + "/zeltfloor_data.txt";
  }
  std::string plan_;
};

// What the user types: the sheeting first (the layout takes the outline into its members), joists
// at 90 degrees from the corner, every member labelled and taken off, a pier at the corner, the
// member summary right of the floor and the framing report written as text.
const char* const kJob =
    "jset\n<dialog zj_jset 1001=Vandrel;1>\n"
    "addhatch\n"
    "jdf\nall\n\n0,0\n90\n"
    "jd\nall\n\n0,0\n90\n"
    "jla\n\n\n"
    "jto\n\n"
    "usi\n0,0\n\n"
    "jos\n\nR\n12000,0\n"
    "jlr\n\n<dialog zj_report 32802;32785>\nc:\\jobs\\floor.txt\n"
    "jcnc\n";

// The README's webbed job after its settings: the layout, labels and take-off, a page made with the
// host's "view" command (a window saved as the named view "1"), the joist detailed on it, the
// machine output.
const char* const kWebbedJob =
    "jd\nall\n\n0,0\n90\n"
    "jla\n\n\n"
    "jto\n\n"
    "view\nW\n1\n20000,0\n34000,10000\n"
    "jjd\n"
    "jcnc\n";

}  // namespace

TEST_F(FirstFloorJob, FromTheShippedFloorSystemToTheReports) {
  const cadhost_run r = cadhost("job", kJob, plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Started the floor system library c:\\zeltwall\\library\\ with the shipped Generic.da7"),
            std::string::npos)
      << r.transcript;
  // Worked by hand: joists at 450 across 9000 are 21 lines less the two on the side bearers, each
  // 6000 less the two 75 end bearers; internal bearers at 3300 spread evenly to one line at 3000,
  // doubled; 54 m2 of sheeting is 16.7 sheets of 3600 x 900, so 17. Weight: 129.15 m of C20015 at
  // 4.44 kg/m and 29.7 m of C20019 at 5.62 kg/m make 740 kg.
  EXPECT_EQ(
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_floor.py '" + r.saved + "' '" + takeoff_file() + "'"),
      "audit 0\n"
      "pier 0,0\n"
      "zf_ebearer 2x9000\n"
      "zf_ibearer 2x9000\n"
      "zf_joist 19x5850\n"
      "zf_sbearer 2x5850\n"
      "sheeting 54.00 m2 on Floor_Sheet\n"
      "labels E2 I2 J19 S2\n"
      "table %%uFloor Member Summary | I4 | C20015 | 9000 | 2 | J3 | C20015 | 5850 | 19 | E1 | C20019 | 9000 | 2 "
      "| S2 | C20019 | 5850 | 2 | Total Member Weight (kg) | 740\n"
      "takeoff E1 C20019 9000 x2\n"
      "takeoff I4 C20015 9000 x2\n"
      "takeoff J3 C20015 5850 x19\n"
      "takeoff S2 C20019 5850 x2\n");
  const std::string report = read_file_text(work_ + "/c/jobs/floor.txt");
  for (const char* line : {"J3      C20015           CNCS         19      5850      mm",
                           "C20015                   CNCS         21    129150      mm",
                           "C20019                   CNCP          4     29700      mm",
                           "Total Weight                                   740      kg",
                           "22mm Red Tounge Sheet    NA           17             sheet"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

  // The Vandrel system's name chooses the plain-joist job file: a line for each of the 25
  // members, read back against the traces of the saved drawing (label, section, length, corners
  // at the section's actual width), and the pier.
  const std::string cnc = work_ + "/c/zeltwall/cnc/";
  EXPECT_NE(r.transcript.find("CNC Takeoff Complete..."), std::string::npos) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_floor_job_file.py '" + r.saved + "' '" + cnc +
                     "planf.x1p' '" + cnc + "Client Namef.x1j'"),
            "project P,planf, | J,Client Namef\n"
            "job J SAFLOOR F SAFLOOR\n"
            "CNCP E1-C20019 9000 x2\n"
            "CNCP S2-C20019 5850 x2\n"
            "CNCS I4-C20015 9000 x2\n"
            "CNCS J3-C20015 5850 x19\n"
            "unmatched 0\n"
            "missing 0\n"
            "pier SQT2.09090DG 0,0\n");

  // A report into a folder that does not exist names it as the user typed it, and fails.
  const cadhost_run no_folder =
      cadhost("no-folder", "jlr\n\n<dialog zj_report 32802;32785>\nc:\\nowhere\\floor.txt\n", r.saved);
  EXPECT_EQ(no_folder.exit_code, 1);
  EXPECT_NE(
      no_folder.transcript.find("Could not write c:\\nowhere\\floor.txt: the folder c:\\nowhere\\ does not exist..."),
      std::string::npos)
      << no_folder.transcript;

  // Without the user's temporary folder the take-off writes nothing elsewhere: it names the file
  // it could not write there and fails.
  std::filesystem::remove_all(work_ + "/tmp");
  const cadhost_run no_temp = cadhost("no-temp", "jto\n\n", r.saved);
  EXPECT_EQ(no_temp.exit_code, 1);
  EXPECT_NE(no_temp.transcript.find("Could not write " + takeoff_file()), std::string::npos) << no_temp.transcript;
  EXPECT_EQ(no_temp.transcript.find("Takeoff Complete"), std::string::npos) << no_temp.transcript;
  std::filesystem::create_directories(work_ + "/tmp");

  // The Wendo system's name chooses the Dolv file of the same members, which its converter (not
  // installed here) would take on: the file is kept, the missing converter named and the run fails.
  const cadhost_run dolv =
      cadhost("dolv", "jset\n<dialog zj_jset 1001=Wendo;1>\njd\nall\n\n0,0\n90\njla\n\n\njcnc\n", plan_);
  EXPECT_EQ(dolv.exit_code, 1);
  EXPECT_NE(dolv.transcript.find("Wendo_Utility.exe could not be started"), std::string::npos) << dolv.transcript;
  EXPECT_EQ(
      run_text("/usr/bin/python3 -c \"import re,sys\nlines = open(sys.argv[1], newline='').read().split('\\r\\n')\n"
               "print(lines[1], lines[-3], lines[-2])\n"
               "for l in lines[2:-3]: print(re.sub(r'P-[0-9]+,', '', l), len(re.findall('P-', l)))\" '" +
               work_ + "/c/zeltwall/cnc/plan-J.out' | sort | uniq -c"),
      // Each line less its crossings, and their count: the end bearers are crossed by the 19
      // joists and both side bearers, the doubled internal bearers too; a joist or side
      // bearer, which stops at the end bearers, by the two internal bearers. The drawing drops
      // trailing zeros from its numbers (ezdxf's DIMZIN 8), the file keeps them: thicknesses of
      // two decimals, the layout factor of three.
      "      2 +++BRE1$BEAR_C20019_1.90_01,L-9000---BRE1 21\n"
      "      2 +++BRI4$BEAR_C20015_1.50_01,L-9000---BRI4 21\n"
      "      2 +++BRS2$BEAR_C20019_1.90_01,L-5850---BRS2 2\n"
      "     19 +++JTJ3$JOST_C20015_1.50_01,L-5850---JTJ3 2\n"
      "      1 [START] [END] 0.000\n");

  // Without the settings' button the form opens on a shipped system, never on one the library
  // folder does not hold: Create at once builds the sheet.
  const cadhost_run at_once = cadhost("joist-at-once", "jwb\n<dialog zj_wbeam 1>\n", "");
  ASSERT_EQ(at_once.exit_code, 0) << at_once.transcript;
  EXPECT_EQ(at_once.transcript.find("Pelmorn_CJoist"), std::string::npos) << at_once.transcript;
  // The webbed beam form's defaults name the shipped RA2515 type: its sheet is built on a new
  // drawing once the form takes the floor system of the settings.
  const cadhost_run joist = cadhost("joist", "jwb\n<dialog zj_wbeam 1027;1>\n<dialog zj_jset 1>\n", "");
  ASSERT_EQ(joist.exit_code, 0) << joist.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.readfile('" + joist.saved +
                     "')\ntexts = {t.dxf.text for t in d.modelspace().query('TEXT')}\n"
                     "print(len(d.modelspace().query('TRACE[layer==\\\"zf_chord\\\"]')) > 0, "
                     "'Beam Type RA2515' in texts, 'Mark as J1' in texts)\""),
            "True True True\n");
}

// An L floor of one's own from the shipped Vandrel system: 8400 x 6600 with a wing of 4200 x 5400,
// joists at 600 from the corner spanning 4200 to the doubled internal bearer under them at 4200,
// whose line runs through the inside corner; the joist on the corner's line (J3 at 6600) ends on
// the wing's end bearer E4. Read back from the drawing (shapely), every joist end lies against an
// end bearer from side to side: E4 runs on past the corner to the side bearer's inner face (6525),
// so the joist on the corner bears on all of its width and the corner is framed, and the take-off
// names what the drawing shows at each end; the two halves of the doubled bearer are written at
// 4163 and 4088 along every joist and side bearer that crosses them, each half rounded up, so the
// ten long joists are one line. The same floor with a stair void of 2400 x 1200 drawn inside it,
// as a polyline or as four lines either way round, is refused by the sheeting and the layout,
// naming the void, and nothing is drawn.
TEST_F(FirstFloorJob, AnLFloorBearsEveryJoistEndAndRefusesAVoid) {
  const std::string l = work_ + "/l.dxf";
  auto outline = [&](const std::string& path, const std::string& void_points, bool as_lines) {
    return run_text(
        "/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nm = d.modelspace()\n"
        "m.add_lwpolyline([(0, 0), (8400, 0), (8400, 6600), (4200, 6600), (4200, 12000), (0, 12000)], "
        "close=True, dxfattribs={'layer': 'outline'})\np = [" +
        void_points + "]\n" +
        (as_lines ? "for a, b in zip(p, p[1:] + p[:1]): m.add_line(a, b, dxfattribs={'layer': 'stair'})\n"
                  : "if p: m.add_lwpolyline(p, close=True, dxfattribs={'layer': 'stair'})\n") +
        "d.saveas('" + path + "')\"");
  };
  ASSERT_EQ(outline(l, "", false), "");
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const std::string layout = "jd\nall\n\n0,0\n0\njla\n\n\njto\n\n";
  const cadhost_run r = cadhost("l-floor", settings + layout, l);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joist_bearings.py '" + r.saved + "' '" + takeoff_file() +
                     "' 4125,6525,4200,6600"),
            "joist J3 E1|E4 x9\n"
            "joist J5 E1|E9 x10\n"
            "takeoff J3 E1 E4 x9\n"
            "takeoff J5 E1 E9 x10\n"
            "framed 4125,6525,4200,6600 True\n");
  const cadhost_run dolv =
      cadhost("l-dolv", "jset\n<dialog zj_jset 1001=Wendo;1006=600;1007=4200;1>\n" + layout + "jcnc\n", l);
  EXPECT_EQ(dolv.exit_code, 1);
  EXPECT_NE(dolv.transcript.find("The converter c:\\zeltwall\\exe\\Wendo_Utility.exe could not be started (No such "
                                 "file or directory); c:\\zeltwall\\cnc\\l-J.out is kept..."),
            std::string::npos)
      << dolv.transcript;
  const std::string file = read_file_text(work_ + "/c/zeltwall/cnc/l-J.out");
  EXPECT_NE(file.find("+++BRS8$BEAR_C20019_1.90_01,P-04088,P-04163,L-8250---BRS8\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("+++JTJ5$JOST_C20015_1.50_01,P-04088,P-04163,L-8250---JTJ5\r\n"), std::string::npos) << file;

  const char* const voids[] = {"(1000, 8000), (3400, 8000), (3400, 9200), (1000, 9200)",
                               "(1000, 9200), (3400, 9200), (3400, 8000), (1000, 8000)"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::string drawing = work_ + "/void-" + std::to_string(k) + ".dxf";
    ASSERT_EQ(outline(drawing, voids[k % 2], k > 0), "");
    const std::string named = k == 0 ? "the LWPOLYLINE of handle " : "4 LINEs on layer \"stair\" from 1000,8000";
    for (const std::string& command : {std::string("jdf\nall\n\n0,0\n0\n"), std::string("jd\nall\n\n0,0\n0\n")}) {
      const cadhost_run refused = cadhost("void", settings + command, drawing);
      EXPECT_EQ(refused.exit_code, 1) << refused.transcript;
      EXPECT_NE(refused.transcript.find("The floor outline picked holds another closed outline, " + named),
                std::string::npos)
          << refused.transcript;
      EXPECT_NE(refused.transcript.find(" to 3400,9200: "), std::string::npos) << refused.transcript;
      EXPECT_EQ(
          run_text("/usr/bin/python3 -c \"import ezdxf\nm = ezdxf.readfile('" + refused.saved +
                   "').modelspace()\nprint(len(m.query('TRACE HATCH CIRCLE')), len(m.query('LWPOLYLINE LINE')))\""),
          k == 0 ? "0 2\n" : "0 5\n");
    }
  }
}

// A T floor from the shipped Vandrel system: a bar of 12600 x 4200 with a stem of 4200 x 4200 on
// its middle, joists at 600 from the corner. Where the stem's sides lie on the joists' grid the
// joist line along a side runs on through the bar, and only its piece in the bar is a joist: by
// hand 20 joists (19 lines across the bar, the six in the stem's width running on to its end) and
// a side bearer on each of the 4 edges along the joists. The bar's outer end bearer of 12600 is longer
// than the 12000 of C20019: it is split midway between the two joists either side of 6300, so that
// each joist bears on one piece (5 end bearers; the stem's six joists are labelled by the piece they
// bear on, three and three). Drawn either way round, mirrored, and with
// the stem off the grid (the joist line 4200, 100 inside the stem's west edge, is the side bearer's
// there and runs on in the bar on that edge's line 4100, its end on the bar's end bearer run on
// past the corner as at the other corner, not 100 off it: its bay is 100 wider), read back from
// the drawing alone (labels left out, as they follow the winding): every joist end bears over the bearer's whole width,
// no member lies outside the outline, and the job file is the drawing.
TEST_F(FirstFloorJob, ATFloorGetsASideBearerOnEveryEdgeAlongTheJoists) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const std::string job = "jd\nall\n\n0,0\n90\njla\n\n\njto\n\njcnc\n";
  const char* const outlines[] = {
      "0,0 12600,0 12600,4200 8400,4200 8400,8400 4200,8400 4200,4200 0,4200",
      "0,4200 4200,4200 4200,8400 8400,8400 8400,4200 12600,4200 12600,0 0,0",
      "0,8400 12600,8400 12600,4200 8400,4200 8400,0 4200,0 4200,4200 0,4200",
      "0,0 12600,0 12600,4200 8300,4200 8300,8400 4100,8400 4100,4200 0,4200",
  };
  for (const char* outline : outlines) {
    SCOPED_TRACE(outline);
    const std::string t = work_ + "/t.dxf";
    ASSERT_EQ(draw_outline(t, outline), "");
    const cadhost_run r = cadhost("t-floor", settings + job, t);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    EXPECT_EQ(bearings(r, outline, " | sed -E 's/(^| |\\|)[EIJS][0-9]+/\\1E/g; s/joist E /joist /' | sort"),
              std::string(outline == outlines[3] ? "joist E|E x3\njoist E|E x3\njoist E|E x7\njoist E|E x7\n"
                                                 : "joist E|E x1\njoist E|E x3\njoist E|E x3\njoist E|E x6\njoist "
                                                   "E|E x7\n") +
                  "members zf_ebearer x5\nmembers zf_ibearer x2\nmembers zf_joist x20\nmembers zf_sbearer x4\n"
                  "outside -\n");
    expect_job_file_is_the_drawing(r, "t");
  }
}

// An L floor from the shipped Vandrel system (end bearers in line with the joists) whose end runs
// at 30 degrees to the joists' cross direction: 12600 x 4200 with a wing of 4200 x 4200, the bar's
// far end from 12600,0 to 10175,4200. Joists either way: along x they meet the leaning end bearer
// at a skew, along y they run beside it; each joist end is cut along the face of the bearer it
// meets, and the side bearer meeting the leaning end at its corner along that bearer's face. Read
// back from the drawing alone: every joist end bears over its whole width, no member lies outside
// the outline, and the job file is the drawing.
TEST_F(FirstFloorJob, AnLFloorWithAnEdgeAtAnAngleIsFramed) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const char* const outline = "0,0 12600,0 10175,4200 4200,4200 4200,8400 0,8400";
  for (const char* direction : {"0", "90"}) {
    SCOPED_TRACE(direction);
    const std::string l = work_ + "/l30.dxf";
    ASSERT_EQ(draw_outline(l, outline), "");
    const cadhost_run r =
        cadhost("l30-floor", settings + "jd\nall\n\n0,0\n" + direction + "\njla\n\n\njto\n\njcnc\n", l);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    const std::string read = expect_framed(r, outline, "l30");
    std::cout << read;
  }
}

// Two trapezoids from the shipped Vandrel system (joists 600 apart, bearers at most 4200), joists
// either way: 16000 x 5000 with its ends at 15 and 60 degrees to the joists' cross direction (top
// 1339.75 to 7339.75: 5000 tan 15 and 5000 / tan 30), and 12000 x 5000 with its ends at 30 and 45
// (top 2886.75 to 7000). Members cut at 15, 30, 45 and 60 degrees at one end and at both go to the
// job file with their own four corners, read back against the drawing (written 75 from the first
// corner along the cut before, 106 long at 45 degrees). Along x the side bearers of the first, 15772
// long on C20019's 12000, and the joists of the second, 11913 on C20015's 10000, are split over the
// doubled internal bearer they cross whatever their ends' angle (refused before: an end cut at an
// angle was taken for the member's width, so no bearer seemed to pass under all of it). Along y the
// first's joist by the 30-degree corner, 91 long, is shorter than the floor system's least piece
// (200): it is left out and named, and no member line is shorter.
TEST_F(FirstFloorJob, MembersCutAtAnAngleGoToTheJobFileAsDrawn) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const struct {
    const char* outline;
    const char* direction;
    std::vector<const char*> cuts;  // the reader's "cut" lines expected among others
    const char* said;               // on the command line, where not empty
  } floors[] = {
      {"0,0 16000,0 7339.75,5000 1339.75,5000",
       "0",
       {"cut zf_joist 0|15 x4", "cut zf_joist 0|60 x4", "cut zf_joist 15|60 x4", "cut zf_ebearer 60|60 x1",
        "cut zf_sbearer 0|15 x1", "cut zf_sbearer 0|60 x1"},
       ""},
      {"0,0 16000,0 7339.75,5000 1339.75,5000",
       "90",
       {"cut zf_joist 0|30 x13", "cut zf_joist 0|75 x2"},
       "A joist of 91 at 15600,99 is shorter than the least piece of the floor system (FLOOR_LAYOUT field 1, 200) "
       "and is left out..."},
      {"0,0 12000,0 7000,5000 2886.75,5000",
       "0",
       {"cut zf_joist 0|30 x1", "cut zf_joist 0|45 x1", "cut zf_joist 30|45 x7", "cut zf_ebearer 45|45 x1",
        "cut zf_sbearer 30|45 x2"},
       ""},
      {"0,0 12000,0 7000,5000 2886.75,5000", "90", {"cut zf_joist 0|45 x8", "cut zf_joist 0|60 x4"}, ""},
  };
  for (const auto& f : floors) {
    SCOPED_TRACE(std::string(f.outline) + " at " + f.direction);
    const std::string plan = work_ + "/trapezoid.dxf";
    ASSERT_EQ(draw_outline(plan, f.outline), "");
    std::filesystem::remove_all(work_ + "/c/zeltwall/cnc");
    const cadhost_run r =
        cadhost("trapezoid", settings + "jd\nall\n\n0,0\n" + f.direction + "\njla\n\n\njto\n\njcnc\n", plan);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    const std::string read = expect_framed(r, f.outline, "trapezoid");
    for (const char* cut : f.cuts)
      EXPECT_NE(read.find(std::string("\n") + cut + "\n"), std::string::npos) << cut << read;
    if (*f.said) {
      EXPECT_NE(r.transcript.find(f.said), std::string::npos) << r.transcript;
    }
    // Every member line within its section's stock and no shorter than the least piece.
    EXPECT_EQ(run_text("/usr/bin/python3 -c \"import csv\nfor row in csv.reader(open('" + work_ +
                       "/c/zeltwall/cnc/Client Namef.x1j', newline='')):\n  if row and row[0] == 'EF' and not 200 <= "
                       "int(row[5]) <= {'C20015': 10000, 'C20019': 12000}[row[2].split('-')[1]]:\n    print(row)\""),
              "");
  }
}

// The + floor of four arms of 4200 whose north arm leans at 45 degrees, from the shipped Vandrel
// system: the joists' grid from 0,0 passes through the leaning arm's corners, where a joist on it
// would end on two edges (refused before, naming the edge). Joists either way, each is moved
// across until its face passes the corner. Read back from the drawing alone (shapely): every joist
// end bears over its whole width on a bearer's face or over a bearer under it, no member lies
// outside the outline, and the job file is the drawing.
TEST_F(FirstFloorJob, TheLeaningPlusFloorIsFramedAtEveryCorner) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const char* const outline =
      "4200,0 8400,0 8400,4200 12600,4200 12600,8400 8400,8400 11400,11400 7200,11400 4200,8400 0,8400 0,4200 "
      "4200,4200";
  for (const char* direction : {"90", "0"}) {
    SCOPED_TRACE(direction);
    const std::string plus = work_ + "/leaning.dxf";
    ASSERT_EQ(draw_outline(plus, outline), "");
    const cadhost_run r =
        cadhost("leaning-floor", settings + "jd\nall\n\n0,0\n" + direction + "\njla\n\n\njto\n\njcnc\n", plus);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    expect_framed(r, outline, "leaning");
  }
}

// The + floor whose north arm leans only a little, 0.5 and 1.5 degrees (its top 4200 up, moved
// 4200 tan a east: 36.66 and 109.98), from the shipped Vandrel system, joists either way. Framed
// before with a joist bearing on nothing at either end, or an internal bearer partly outside the
// arm, as the layout's check took an end on any members it touched and a member inside by its
// corners. Each is now either framed with every joist end bearing over its whole width on one
// bearer and nothing outside, read back from the drawing alone (shapely), or refused naming the
// edge and the polyline kept as picked.
TEST_F(FirstFloorJob, AnArmLeaningALittleIsFramedSoundlyOrRefused) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const std::pair<const char*, const char*> arms[] = {{"0.5", "8436.66,12600 4236.66,12600"},
                                                      {"1.5", "8509.98,12600 4309.98,12600"}};
  for (const auto& [angle, top] : arms)
    for (const char* direction : {"0", "90"}) {
      SCOPED_TRACE(std::string(angle) + " degrees, joists at " + direction);
      const std::string outline = "4200,0 8400,0 8400,4200 12600,4200 12600,8400 8400,8400 " + std::string(top) +
                                  " 4200,8400 0,8400 0,4200 4200,4200";
      const std::string plan = work_ + "/lean.dxf";
      ASSERT_EQ(draw_outline(plan, outline), "");
      const cadhost_run r = cadhost("lean-floor", settings + "jd\nall\n\n0,0\n" + direction + "\njla\n\n\n", plan);
      const bool refused = r.transcript.find("The floor cannot be framed on this outline") != std::string::npos;
      ASSERT_EQ(r.exit_code, refused ? 1 : 0) << r.transcript;
      const std::string read = bearings(r, outline);
      if (refused) {
        EXPECT_NE(r.transcript.find("\n  the edge from "), std::string::npos) << r.transcript;
        EXPECT_EQ(read.find("joist "), std::string::npos) << read;
        const std::string kept = run_text("/usr/bin/python3 -c \"import ezdxf\nprint(len(ezdxf.readfile('" + r.saved +
                                          "').modelspace().query('LWPOLYLINE[layer==\\\"outline\\\"]')))\"");
        EXPECT_EQ(kept, "1\n");
        continue;
      }
      EXPECT_NE(read.find("joist "), std::string::npos) << r.transcript;
      EXPECT_EQ(read.find("-|"), std::string::npos) << read;
      EXPECT_EQ(read.find("|-"), std::string::npos) << read;
      EXPECT_NE(read.find("outside -\n"), std::string::npos) << read;
    }
}

// A set-out point off the corners' grid, as a user picks one: the + floor from 17,29 and the
// leaning + floor from 300,300, joists either way, from the shipped Vandrel system. Refused before
// ("a member lies outside the outline": an internal bearer a little way inside an end of the
// floor, half outside it). Read back from the drawing alone (shapely): every joist end bears over
// its whole width, no member lies outside the outline, and the job file is the drawing.
TEST_F(FirstFloorJob, AFloorSetOutOffItsCornersIsFramed) {
  const std::string settings = "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n";
  const std::pair<const char*, const char*> floors[] = {
      {"17,29",
       "4200,0 8400,0 8400,4200 12600,4200 12600,8400 8400,8400 8400,12600 4200,12600 4200,8400 0,8400 "
       "0,4200 4200,4200"},
      {"300,300",
       "4200,0 8400,0 8400,4200 12600,4200 12600,8400 8400,8400 11400,11400 7200,11400 4200,8400 "
       "0,8400 0,4200 4200,4200"}};
  for (const auto& [setout, outline] : floors)
    for (const char* direction : {"90", "0"}) {
      SCOPED_TRACE(std::string(setout) + " at " + direction);
      const std::string plan = work_ + "/setout.dxf";
      ASSERT_EQ(draw_outline(plan, outline), "");
      const cadhost_run r = cadhost(
          "setout-floor", settings + "jd\nall\n\n" + setout + "\n" + direction + "\njla\n\n\njto\n\njcnc\n", plan);
      ASSERT_EQ(r.exit_code, 0) << r.transcript;
      expect_framed(r, outline, "setout");
    }
}

// A + floor of four arms of 4200 from the shipped Vandrel system, joists at 90 degrees: the six
// joists of the middle arm run 12450 between its end bearers, over the doubled internal bearers at
// 4200 and 8400, where C20015 allows 10000. Each is split over the bearer at 4200 (4125 and 8325, the
// first of the two splits of as many pieces), both pieces bearing on it over its whole width, so no
// member line of the job file is longer than its section allows and every joist end bears, read
// from the drawing. Where no bearer crosses them (a bay of 20000 lays no internal bearer), the layout
// names each joist it cannot split and fails, and c:jcnc names them again and writes no job file.
TEST_F(FirstFloorJob, APlusFloorSendsNoMemberOverItsMaximumLength) {
  const char* const outline =
      "4200,0 8400,0 8400,4200 12600,4200 12600,8400 8400,8400 8400,12600 4200,12600 4200,8400 0,8400 0,4200 "
      "4200,4200";
  const std::string plus = work_ + "/plus.dxf", unsplit = work_ + "/unsplit.dxf";
  ASSERT_EQ(draw_outline(plus, outline), "");
  ASSERT_EQ(draw_outline(unsplit, outline), "");
  const std::string job = "jd\nall\n\n0,0\n90\njla\n\n\njto\n\njcnc\n";
  const std::string cnc = work_ + "/c/zeltwall/cnc/";
  const cadhost_run r = cadhost("plus", "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=4200;1>\n" + job, plus);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(bearings(r, outline, " | grep -v '^members'"),
            "joist J10 E2|E2 x1\njoist J12 E2|E2 x6\njoist J5 E1|I8 x6\njoist J6 E2|E2 x7\njoist J9 I8|E1 x6\n"
            "outside -\n");
  expect_job_file_is_the_drawing(r, "plus");
  // The longest member line of each section, against the shipped MEMBER records' 10000 and 12000.
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import csv\nmost = {}\nfor row in csv.reader(open('" + cnc +
                     "Client Namef.x1j', newline='')):\n  if row and row[0] == 'EF':\n    s = row[2].split('-')[1]\n"
                     "    most[s] = max(most.get(s, 0), int(row[5]))\nprint(sorted(most.items()))\""),
            "[('C20015', 8325), ('C20019', 4275)]\n");

  std::filesystem::remove_all(cnc);
  const cadhost_run refused =
      cadhost("plus-refused", "jset\n<dialog zj_jset 1001=Vandrel;1006=600;1007=20000;1>\n" + job, unsplit);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(
      refused.transcript.find("The floor is laid out, but 6 member(s) are longer than the maximum length of their "
                              "MEMBER record"),
      std::string::npos)
      << refused.transcript;
  EXPECT_NE(refused.transcript.find("\n  a joist C20015 from 6000,12525 to 6000,75, 12450 long, 10000 at most"),
            std::string::npos)
      << refused.transcript;
  EXPECT_NE(refused.transcript.find("6 floor member(s) longer than the maximum length of their MEMBER record"),
            std::string::npos)
      << refused.transcript;
  EXPECT_FALSE(std::filesystem::exists(cnc + "Client Namef.x1j"));
}

// A floor of 14000 x 6000 from the shipped Vandrel system, joists at 90 degrees (450 apart from
// 0,0): its end bearers and the two plies of its doubled internal bearer run 14000 along x, longer
// than the stock (C20019 12000, C20015 10000). A bearer is jointed between two joists over a pier
// of its own, never in a span: by hand the joists by x 6750 and 7200 leave the gap 6787.5 to
// 7162.5, whose middle 6975 splits 14000 into the longest shortest piece (6975 and 7025); the end
// bearers are jointed there over engaged piers, the upper ply over an isolated pier. The lower ply
// is jointed at another pier, the next gap's middle 7425 (6525, the gap on the other side, leaves
// a shorter piece). Read back by ezdxf: every joint has a pier under both its corners and no two
// plies share a joint place; the command line names each joint, and the job file, read by csv,
// holds a "C" line for each of the four piers.
TEST_F(FirstFloorJob, ASplitBearerIsJointedOverAPierAndItsPliesOnDifferentPiers) {
  const std::string floor = work_ + "/long.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nd.modelspace().add_lwpolyline([(0, 0), "
                     "(14000, 0), (14000, 6000), (0, 6000)], close=True, dxfattribs={'layer': 'outline'})\nd.saveas('" +
                     floor + "')\""),
            "");
  const cadhost_run r =
      cadhost("long", "jset\n<dialog zj_jset 1001=Vandrel;1>\njd\nall\n\n0,0\n90\njla\n\n\njto\n\njcnc\n", floor);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/bearer_joints.py '" + r.saved + "'"),
            "zf_ebearer joint x 6975.0 across 0.0-75.0 pier zf_engaged_pier\n"
            "zf_ebearer joint x 6975.0 across 5925.0-6000.0 pier zf_engaged_pier\n"
            "zf_ibearer joint x 7425.0 across 2925.0-3000.0 pier zf_isolated_pier\n"
            "zf_ibearer joint x 6975.0 across 3000.0-3075.0 pier zf_isolated_pier\n");
  for (const char* said : {"End bearer C20019 jointed at 6975,38 over an engaged pier placed there",
                           "Internal bearer C20015 jointed at 6975,3037 over an isolated pier placed there",
                           "Internal bearer C20015 jointed at 7425,2962 over an isolated pier placed there"})
    EXPECT_NE(r.transcript.find(said), std::string::npos) << said << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import csv\nprint(sum(1 for row in csv.reader(open('" + work_ +
                     "/c/zeltwall/cnc/Client Namef.x1j', newline='')) if row and row[0] == 'C'))\""),
            "4\n");
}

// The README's webbed job with the Generic system saved as "MVP", a key of c:jcnc's writer table:
// the layout's joists come first in the drawing and carry no build data, the detailed joist's
// members do, and their key chooses the XML import file's writer, which refuses RA2515 (chords and
// webs of three sections, each named) by name; the generic machine file is not written.
TEST_F(FirstFloorJob, AWebbedFloorGoesToItsSystemsWriter) {
  // The system saved under another name: its file and its FLOOR_DEFAULT record's name.
  const std::string library = work_ + "/c/zeltwall/library/";
  const cadhost_run first = cadhost("library", "jset\n<dialog zj_jset 1>\n", "");
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  std::string system = read_file_text(library + "Generic.da7");
  ASSERT_EQ(system.rfind("FLOOR_DEFAULT \"Generic\" ", 0), 0u) << system.substr(0, 80);
  system.replace(15, 7, "MVP");
  std::ofstream(library + "MVP.da7", std::ios::binary) << system;
  const cadhost_run r =
      cadhost("mvp", "jset\n<dialog zj_jset 1001=MVP;1005=RA2515;1>\n" + std::string(kWebbedJob), plan_);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  // Chords of C7540, inclined webs of W40 and end webs of E50: every section is named.
  const std::size_t said = r.transcript.find("Sorry...Joist J3: its sticks are of three sections");
  ASSERT_NE(said, std::string::npos) << r.transcript;
  const std::string line = r.transcript.substr(said, r.transcript.find('\n', said) - said);
  for (const char* section : {"C7540", "W40", "E50"}) EXPECT_NE(line.find(section), std::string::npos) << line;
  EXPECT_FALSE(std::filesystem::exists(work_ + "/c/zeltwall/cnc/plan.csv"));
  EXPECT_FALSE(std::filesystem::exists(work_ + "/c/zeltwall/cnc/plan-J.xml"));
}

// The webbed route: the shipped RA2515 member as the joist type, a page made with the host's
// "view" command (a window saved as the named view "1"), the take-off's joist detailed on it
// and the generic machine file made of it, read back copy by copy against the layout.
TEST_F(FirstFloorJob, WebbedJoistsToTheMachineFile) {
  const cadhost_run r = cadhost("webbed", "jset\n<dialog zj_jset 1005=RA2515;1>\n" + std::string(kWebbedJob), plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_webbed_machine_file.py '" + r.saved + "' '" + work_ +
                     "/c/zeltwall/cnc/plan.csv'"),
            // The 19 joists of 5850 between the end bearers, each a copy of its chords of 5850, end
            // webs upright at both ends and over the internal bearer 250 deep less the set-out of 20
            // top and bottom (210), and the inclined webs between them, five a side; lengths with one
            // decimal, as the file writes them in every drawing.
            "layout J3 x19 5850\n"
            "copies J3 19 of 19\n"
            "J3: B1 C7540 Bottom Chord 5850.0 x1 | T1 C7540 Top Chord 5850.0 x1 | W1 E50 Web 210.0 x3 | "
            "W2 W40 Web 575.8 x5 | W2 W40 Web 576.0 x5\n");
}

// The sheet patterns go into the first "icad.pat" the module finds, and the host's hatch reads the
// first it finds: one search, so with a copy beside the drawing as well as on the support path the
// sheeting finds the patterns just added.
TEST_F(FirstFloorJob, ThePatternsAddedAreThePatternsTheSheetingFinds) {
  std::filesystem::copy_file(work_ + "/support/icad.pat", work_ + "/icad.pat");
  const cadhost_run r = cadhost("patterns", "addhatch\njdf\nall\n\n0,0\n90\n", plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(read_file_text(work_ + "/icad.pat").find("*FSHEET1"), std::string::npos);
  EXPECT_EQ(read_file_text(work_ + "/support/icad.pat").find("*FSHEET1"), std::string::npos);
}

// Every record of each shipped floor system dropped in turn, the first job working in that system:
// the job makes what it makes with the whole file (the drawing's members and labels, the take-off,
// the report and the machine files), or it fails naming the file and the record.
TEST_F(FirstFloorJob, EachRecordOfTheShippedSystemIsNeededOrTold) {
  const std::string shipped = std::filesystem::path(MODULE_PATH).parent_path().string() + "/zeltfloor/library/";
  const std::string pattern = work_ + "/support/icad.pat";
  // The Generic system names no machine, and the Wendo system's converter is not installed here:
  // their jobs end before the machine output.
  for (const std::string system : {"Vandrel", "Generic", "Wendo"}) {
    std::string script = kJob;
    if (system != "Vandrel") {
      script.replace(script.find("1001=Vandrel"), 12, "1001=" + system);
      script.erase(script.find("jcnc\n"));
    }
    record_drop_job job{"c/zeltwall/library/" + system + ".da7",
                        read_file_text(shipped + system + ".da7"),
                        {"", "job", script, {MODULE_PATH}, plan_, true, {"--support", std::string(kRoot) + "/support"}},
                        {},
                        {}};
    job.prepare = [&](const std::string& root) {
      std::filesystem::create_directories(root + "/c/jobs");
      std::filesystem::create_directories(root + "/support");
      std::filesystem::copy_file(pattern, root + "/support/icad.pat");
    };
    job.outputs = [](const std::string& root, const cadhost_run& r) {
      const std::string takeoff = root + "/tmp/cadhost-" + std::to_string(::getuid()) + "/zeltfloor_data.txt";
      std::string made =
          run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_floor.py '" + r.saved + "' '" + takeoff + "'") +
          read_file_text(root + "/c/jobs/floor.txt");
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(root + "/c/zeltwall/cnc")) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) made += f.filename().string() + "\n" + read_file_text(f.string());
      return made;
    };
    const record_drop_result result = drop_each_record(job, work_ + "/drops-" + system);
    ASSERT_EQ(result.intact_exit_code, 0) << system;
    EXPECT_NE(result.intact_outputs.find("\nlabels "), std::string::npos) << result.intact_outputs.substr(0, 2000);
    EXPECT_EQ(result.faults, std::vector<std::string>{}) << system;
  }
}
