// A first wall job end to end, as a new user runs it: cadhost loads zeltseries.so on a plan drawn
// by ezdxf with nothing set up (no library, settings or folders of theirs), traces and codes the
// walls, places a window and a door, labels, designs the studs, works out the bracing, prints the
// stud report, builds a panel sheet and writes the machine file and the bill of materials. The
// drawings are read by ezdxf, the report by pdftotext, the files as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FirstJob : public new_user_test {
 protected:
  // A folder of each test's own.
  FirstJob()
      : new_user_test(
            "zeltseries-first-job-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            {"/images", "/c/jobs"}) {}
  void SetUp() override {
    new_user_test::SetUp();
    plan_ = work_ + "/plan.dxf";
    EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_first_plan.py '" + plan_ + "'"), "");
  }
  cadhost_run cadhost(const std::string& script, const std::string& drawing, const std::string& saved,
                      int time_limit_ms = 0) {
    cadhost_request r{work_,
                      "run",
                      script,
                      {MODULE_PATH},
                      drawing,
                      false,
                      {"--save", saved, "--dialog-images", work_ + "/images"},
                      time_limit_ms};
    return run_cadhost(r);
  }
  std::string reader(const std::string& mode, const std::string& dxf) {
    return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py " + mode + " '" + dxf + "'");
  }
  std::string plan_;
};

// The job's script: what a user types and answers, with the coordinates of the plan's lines.
const char* const kJob =
    "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"  // code as you go, defaults kept
    "tf\n0,0\n10000,0\n5000,100\n"                                       // outer walls on the inside
    "tf\n10000,0\n10000,6000\n9900,3000\n"
    "tf\n10000,6000\n0,6000\n5000,5900\n"
    "tf\n0,6000\n0,0\n100,3000\n"
    "tf\n4000,75\n4000,5925\n\n"                    // the internal wall on its centre line
    "uw\n1200\n1800\n2000,0\n3800,0\n<esc>\n"       // a window 1200 high, 1800 wide
    "ud\n2100\n820\n4000,2000\n4000,2820\n<esc>\n"  // a door in the internal wall
    "pab\n"                                         // the 10 m walls broken: the system allows 7.5 m
    "gn\n\n"
    "pue\n"
    // Strap braces: a pair rising opposite ways in the bottom wall, in each end wall, and one each
    // way in the internal wall, on either side of its door; the second update gives them their end
    // studs and hold-downs.
    "ib\n5000,40\n9500,40\n10000,500\n10000,5500\n40,500\n40,5500\n4000,4500\n4000,200\n<esc>\n"
    "pue\n"
    "pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n5000,-2000\n"  // the wind force marker below
    "par\n<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32776;32785>\n<print c:\\jobs\\studs.pdf>\n"
    "save\nc:\\jobs\\plan\n"
    "ppd\n<dialog zf_panel_build 1>\n"
    "pcnc\n"
    "bom\n";

}  // namespace

TEST_F(FirstJob, FromTheShippedSettingsToMachineFiles) {
  const std::string sheet = work_ + "/sheet.dxf";
  cadhost_run r = cadhost(kJob, plan_, sheet);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  // The first load started the user's folders from the shipped files.
  EXPECT_NE(r.transcript.find("Started the wall system library c:\\zeltwall\\library\\ with 1 shipped file(s)"),
            std::string::npos)
      << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(work_ + "/c/zeltwall/library/Generic.wal"));
  // The bracing holds the wind, so its calculation marks the bracing results current (job status
  // fields 5 and 6), as a calculation that falls short does not.
  const std::string stored =
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_brace_results.py '" + work_ + "/c/jobs/plan.dxf'");
  const std::size_t status = stored.find("status|");
  ASSERT_NE(status, std::string::npos) << stored;
  EXPECT_EQ(stored.substr(status + 7, 14), "1 1 1 1 1 1 1 ") << stored;

  // Five walls coded as traced (the internal wall, traced on its centre line, is internal), the two
  // 10 m ones broken at the internal wall's far face as the wall system allows 7500 at most, both
  // openings, the labels, and the stud design: 600 spacing of type 1. The wind bends the studs
  // over their height: W35, q = 0.735 kPa, ST75's phi Mb 564290 N mm (Ley 1200; its 0.75 mm G550
  // designed at 410 MPa): 8 x 564290 / (0.735e-3 x 2400^2) = 1066 governs, down to 25: 1050; the
  // internal wall takes 0.3 q: 3554, 3550.
  EXPECT_EQ(reader("plan", work_ + "/c/jobs/plan.dxf"),
            "errors 0\n"
            "wall 0,0-4038,75 len 4038 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "wall 0,0-75,6000 len 6000 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "wall 0,5925-4038,6000 len 4038 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "wall 3962,75-4038,5925 len 5850 code 0 2400 2400 2400 I load Sheet L W35 600 1 3550\n"
            "wall 4038,0-10000,75 len 5962 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "wall 4038,5925-10000,6000 len 5962 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "wall 9925,0-10000,6000 len 6000 code 0 2400 2400 2400 E load Sheet L W35 600 1 1050\n"
            "opening 1200x1800\n"
            "opening 2100x820\n"
            "labels L1 L2 L3 L4 L5 L6 L7\n"
            // Worked by hand: tops at 2400, bases at mid-height 1200 (one storey); roof rise 500 at
            // the coded pitch of 23 degrees takes 500^2 / tan 23 = 588,963 mm2 of end triangles.
            // X walls 10 m: 12 + (5,000,000 - 588,963) / 1e6 = 16.411 m2; Y walls 6 m: 7.2 + 2.411
            // = 9.611 m2. W35: q = 0.0006 x 35^2 = 0.735 kPa. The plan is 10 m along X, 6 m along
            // Y: the wind in X has d/b 1.667, |Cpe| 0.5 - 0.2 x 0.667 = 0.367, factor 0.8 x 1.067
            // = 0.853: 0.853 x 0.735 x 9.611 = 6.028 kN; in Y d/b 0.6 takes 0.96: 0.96 x 0.735 x
            // 16.411 = 11.580.
            "marker 11.58kN | 6.028kN | %%uApplied Wind Force\n");

  // The stud report printed to the file the print dialog was answered with.
  const std::string report = run_text("pdftotext -layout '" + work_ + "/c/jobs/studs.pdf' -");
  EXPECT_NE(report.find("Stud Design Sheet A"), std::string::npos) << report;
  EXPECT_NE(report.find("ST75"), std::string::npos) << report;

  // The panel sheet: the first panel, L1, the wall's piece at the upper left, with its 12 members:
  // its end studs stand at both ends of the frame, which stops at the inside face of the wall at
  // the corner (L2 runs to the outer corner) and at the piece it was broken from, and the noggin
  // row at 1200 that the stud design counts on runs through its studs.
  EXPECT_EQ(reader("sheet", sheet), "errors 0\nview 1 members 12\nlabels Wall L1\n");
  // The machine file holds every member of the frame, and the bill of materials too, where the
  // command line says it is.
  const std::string csv = read_file_text(work_ + "/c/zeltwall/cnc/Drawing3.csv");
  EXPECT_EQ(csv.rfind("VERSION 16.0.0\r\n", 0), 0u) << csv;
  EXPECT_EQ(count_of(csv, "\r\nCOMPONENT,L1-"), 12) << csv;
  // The bottom plate, 4037.5 - 75 long, runs from x 785.4 on the sheet; the end studs' centre lines
  // stand half a stud (41 / 2) inside its two ends.
  EXPECT_NE(csv.find("COMPONENT,L1-Bp1,BP75,Bottom Plate,RIGHT,1,0,3962.5,785.4,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",Stud,LEFT,1,0,2400.0,805.9,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",Stud,RIGHT,1,0,2400.0,4727.4,"), std::string::npos) << csv;
  const std::string bom_path =
      work_ + "/tmp/" + run_text("ls '" + work_ + "/tmp' | grep cadhost | tr -d '\\n'") + "/bom_panels.tmp";
  EXPECT_NE(r.transcript.find("Bill of materials written to " + bom_path), std::string::npos) << r.transcript;
  const std::string bom = read_file_text(bom_path);
  EXPECT_EQ(count_of(bom, "PANEL MEMBER,"), 12) << bom;
  EXPECT_EQ(count_of(bom, "PANEL MEMBER,N_NOGGIN,NG75,3963,1,"), 1) << bom;
  EXPECT_EQ(count_of(bom, "PANEL MEMBER,ESTUD,ST75,2400,1,"), 2) << bom;
  EXPECT_NE(bom.find("PANEL MEMBER,B_PLATE,BP75,3963,1,"), std::string::npos) << bom;
  // The bracing the calculation dialog shows, as the README gives it: pcw again on the saved plan
  // with the racking resistance marker ticked, whose texts are the dialog's totals in Y and X
  // (after the job's wind force marker and this run's). The straps' part is rebuilt from the
  // braces' ratings as the dialog sums them: a strap works in tension only, so each direction has
  // the weaker of its two senses, each strap counting along the wall (its length over its own)
  // for the sense that pulls it, a pair half each way.
  const std::string braced = work_ + "/braced.dxf";
  cadhost_run b = cadhost(
      "pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1040=Options;1035=Insert Raking Resistance Marker;1>\n"
      "5000,-2000\n5000,-3000\n",
      work_ + "/c/jobs/plan.dxf", braced);
  ASSERT_EQ(b.exit_code, 0) << b.transcript;
  const std::string seen = reader("plan", braced);
  // The racking resistance: the straps (below) and the plasterboard of the walls no brace takes,
  // 3.671 kN in X and 0.593 kN in Y (the internal wall's stretch below its door, 1843 mm at
  // 0.5 kN/m, is braced now): 4.242 + 3.671 = 7.913 and 11.465 + 0.593 = 12.058.
  EXPECT_NE(seen.find("\nmarker 11.58kN | 6.028kN | %%uApplied Wind Force | 11.58kN | 6.028kN | %%uApplied Wind "
                      "Force | 12.058kN | 7.913kN | %%uRacking Resistance\n"),
            std::string::npos)
      << seen;
  const std::string braces = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_engineering.py '" + braced + "'");
  double sense[4] = {0, 0, 0, 0};  // X forward, X back, Y forward, Y back (N)
  std::istringstream lines(braces);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind, start, end, word;
    double quantity = 0, rating = 0, fixings = 0;
    if (!(in >> kind >> start >> end >> word >> quantity >> rating >> fixings) || kind != "brace") continue;
    const double x1 = std::atof(start.c_str()), y1 = std::atof(start.substr(start.find(',') + 1).c_str()),
                 x2 = std::atof(end.c_str()), y2 = std::atof(end.substr(end.find(',') + 1).c_str());
    const double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1), l = std::hypot(dx, dy);
    // Each strap by hand: its four SJ10 screws tilting in the 0.75 G550 plates, at 0.75 fu = 412.5
    // MPa (sheet under 0.9 mm) as the plate is, 4 x 0.5 x 4.2 sqrt(0.75^3 x 4.8) 412.5 = 4930.8 N
    // (6574.4 at the nominal 550), below its 30 x 0.8 G550 plate through its 5.5 hole, 0.75 x
    // 0.85 x 24.5 x 0.8 x 412.5 = 5154.2 N, along the wall over its 2400 rise: L / sqrt(L^2 +
    // 2400^2).
    const double screws = 4 * 0.5 * 4.2 * std::sqrt(0.75 * 0.75 * 0.75 * 4.8) * 412.5;
    EXPECT_NEAR(fixings, std::min(screws, 0.75 * 0.85 * 24.5 * 0.8 * 412.5) * l / std::hypot(l, 2400.0), 1) << line;
    const double own = (quantity - std::floor(quantity / 2)) * rating, other = std::floor(quantity / 2) * rating;
    sense[x2 >= x1 ? 0 : 1] += own * dx / l, sense[x2 >= x1 ? 1 : 0] += other * dx / l;
    sense[y2 >= y1 ? 2 : 3] += own * dy / l, sense[y2 >= y1 ? 3 : 2] += other * dy / l;
  }
  // X: the bottom wall's pair, 4051.6 long, 4930.8 x 0.8604 = 4242.3 each way. Y: the end walls'
  // crossed pairs, 4011.3 long, 4930.8 x 0.8581 = 4231.3 each way, and the internal wall's straps,
  // 1843 long rising (4930.8 x 0.6091 = 3003.1) and 2001.7 long falling (3158.2): the weaker
  // sense 2 x 4231.3 + 3003.1 = 11465.6.
  EXPECT_NEAR(std::min(sense[0], sense[1]) / 1000, 4.242, 0.0015) << braces;
  EXPECT_NEAR(std::min(sense[2], sense[3]) / 1000, 11.466, 0.0015) << braces;
  // Every tab page of the dialogs shown was rendered.
  EXPECT_TRUE(std::filesystem::exists(work_ + "/images/zf_qset-1-System.png"));
  EXPECT_TRUE(std::filesystem::exists(work_ + "/images/zf_panel_build-1-Bill_of_Materials.png"));
}

// A command that cannot do its work fails the run: machine files from a plan without a panel sheet,
// an unanswered print dialog, a machine file whose folder cannot be made.
TEST_F(FirstJob, EveryFailureEndsTheRunWithStatusOne) {
  const std::string plan = work_ + "/c/jobs/plan.dxf", sheet = work_ + "/sheet.dxf", out = work_ + "/out.dxf";
  cadhost_run job = cadhost(kJob, plan_, sheet);
  ASSERT_EQ(job.exit_code, 0) << job.transcript;
  struct Case {
    const char* script;
    const char* said;
  };
  const Case cases[] = {
      {"pcnc\n", "Sorry...No Detailed Frames Found...No Machine Files Written..."},
      {"par\n<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32776;32785>\n",
       "the print dialog \"print\" has no answer"},
      // Escape before an opening is placed.
      {"uw\n1200\n1800\n6000,0\n<esc>\n", "c:uw failed"},
      {"ud\n<esc>\n", "c:ud failed"},
      // An opening code the library does not hold; a wall label no panel has.
      {"aw\nZZZ\n", "Sorry Opening Code Not Found or Incorrect..."},
      {"pff\nL99\n", "No Panel Found..."},
  };
  for (const Case& c : cases) {
    cadhost_run r = cadhost(c.script, plan, out);
    EXPECT_EQ(r.exit_code, 1) << c.script << r.transcript;
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << c.script << r.transcript;
  }
  // Escape ends the opening commands well once an opening is placed, at any prompt of the next.
  for (const char* script : {"uw\n1200\n1800\n6000,0\n7000,0\n<esc>\n", "uw\n1200\n1800\n6000,0\n7000,0\n900\n<esc>\n",
                             "ud\n2100\n820\n4000,3500\n4000,4320\n2100\n820\n4000,4600\n<esc>\n"}) {
    cadhost_run r = cadhost(script, plan, out);
    EXPECT_EQ(r.exit_code, 0) << script << r.transcript;
    EXPECT_NE(r.transcript.find("*Cancel*"), std::string::npos) << script << r.transcript;
  }
  // The stud report printed into a folder that is not there, or below a file: said, and no file.
  std::ofstream(work_ + "/c/plain", std::ios::binary) << "a file, not a folder";
  for (const char* folder : {"nowhere", "plain"}) {
    cadhost_run r = cadhost(std::string("par\n<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32776;32785>\n") +
                                "<print c:\\" + folder + "\\studs.pdf>\n",
                            plan, out);
    EXPECT_EQ(r.exit_code, 1) << folder << r.transcript;
    EXPECT_NE(r.transcript.find(std::string("/c/") + folder + "/studs.pdf\" cannot be written"), std::string::npos)
        << r.transcript;
    EXPECT_NE(r.transcript.find("Nothing was printed"), std::string::npos) << r.transcript;
    EXPECT_FALSE(std::filesystem::exists(work_ + "/c/nowhere"));
  }
  // The machine output folder lies below a file: the CSV cannot be written.
  std::ofstream(work_ + "/c/blocked", std::ios::binary) << "a file, not a folder";
  sys::Registry& registry = sys::Registry::Instance();
  registry.SetFile(work_ + "/config/Morvanta/Registry.txt");
  const std::string key = "Software\\Pellion\\Zeltseries";
  ASSERT_TRUE(registry.CreateKey(sys::RegRoot::CurrentUser, key) &&
              registry.SetValue(sys::RegRoot::CurrentUser, key, "cnc path", sys::RegValue::Text("c:\\blocked\\cnc\\")));
  registry.SetFile("");
  cadhost_run r = cadhost("pcnc\n", sheet, out);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("Could not write "), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Generic CNC NOT Complete"), std::string::npos) << r.transcript;

  // The wall system file gone from the library: the job names it, fails, and builds no panel from
  // the members the file would have given.
  std::filesystem::remove(work_ + "/c/zeltwall/library/Generic.wal");
  const std::string bare = work_ + "/bare.dxf";
  cadhost_run run = cadhost(kJob, plan_, bare);
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  for (const char* said : {"Sorry...The wall system file \"c:\\zeltwall\\library\\Generic.wal\" is missing",
                           "Panel L1: the wall system file \"c:\\zeltwall\\library\\Generic.wal\" is missing",
                           "Building Panels NOT Complete...1 Panel(s) Not Built...", "c:pue failed", "c:ppd failed"})
    EXPECT_NE(run.transcript.find(said), std::string::npos) << said << "\n" << run.transcript;
  EXPECT_EQ(reader("sheet", bare), "errors 0\nlabels \n");
}

// A damaged wall system stops the job at the wall engineering, naming the file, the line and the
// field, before anything is made from it: no studs, no sheet, no machine file, no bill of
// materials; the panel build refuses it as well. Each case is the
// shipped file with one change, as an interrupted copy or a slip of the keyboard leaves it.
TEST_F(FirstJob, ADamagedWallSystemIsRefusedNamingFileAndLineAndNothingIsMade) {
  const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
  ASSERT_EQ(cadhost("", plan_, work_ + "/first.dxf").exit_code, 0);  // the first load makes the library
  const std::string shipped = read_file_text(library);
  ASSERT_FALSE(shipped.empty());
  auto lines_up_to = [&](const std::string& keyword) {  // the file up to the end of the line
    const std::size_t at = shipped.find(keyword);
    return shipped.substr(0, shipped.find('\n', at) + 1);
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = shipped;
    const std::size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      // Cut after the plate materials, at a line's end.
      {lines_up_to("MATERIAL XXXX T_PLATE"), ": there is no MATERIAL record of the STUD kind"},
      // Cut inside the hold-down line.
      {lines_up_to("BRACE_MATERIAL") + "HDOWN XXXX 10000 1200 12",
       ": the last line (line 25) has no line end: the file was cut short"},
      {replaced("MATERIAL XXXX STUD 1 41 ", "MATERIAL XXXX STUD 1 forty-one "),
       ", line 17: field 4 of the MATERIAL record (\"forty-one\") is no number"},
      {replaced("NOGGIN_SETTING 1 X 3 1200 ", "NOGGIN_SETTING 1 X 3 0.001 "),
       ", line 6: field 4 of the NOGGIN_SETTING record (\"0.001\") is a spacing of less than 100 mm"},
      {replaced("NOGGIN_SETTING 1 X 3 1200 ", "NOGGIN_SETTING 1 X 3 1e-320 "),
       ", line 6: field 4 of the NOGGIN_SETTING record (\"1e-320\") is a spacing of less than 100 mm"},
      {replaced("HDOWN XXXX 10000 1200 ", "HDOWN XXXX 10000 1e-320 "),
       ", line 25: field 3 of the HDOWN record (\"1e-320\") is less than half a stud spacing"},
      {replaced("HDOWN XXXX 10000 1200 1200 1200 1200 1200 100 500 600 EOL", "HDOWN XXXX 10000 1200 1200"),
       ", line 25: the HDOWN record has 5 fields; it needs 11"},
      // Text where the lintels, the head design and the default panel options hold numbers.
      {replaced("LINTEL 41 200 ", "LINTEL 41 two-hundred "),
       ", line 23: field 2 of the LINTEL record (\"two-hundred\") is no number"},
      {replaced("HEAD_SETTINGS 20 ", "HEAD_SETTINGS lintel "),
       ", line 7: field 1 of the HEAD_SETTINGS record (\"lintel\") is no number"},
      {replaced("DEFAULT Generic Generic 75 75 7500 ", "DEFAULT Generic Generic 75 75 7.5m "),
       ", line 1: field 5 of the DEFAULT record (\"7.5m\") is no number"},
      // A record given twice for the same thing, the second with its first number doubled: one
      // reader would take one copy, another the other.
      {replaced("MATERIAL XXXX HEAD 1 41 0 0 CNCP B HD75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL\r\n",
                "MATERIAL XXXX HEAD 1 41 0 0 CNCP B HD75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL\r\n"
                "MATERIAL XXXX HEAD 2 41 0 0 CNCP B HD75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL\r\n"),
       ", lines 13 and 14: the MATERIAL record \"XXXX HEAD HD75\" is given twice"},
      {replaced("AVAILABLE_LOAD Sheet Tile\r\n", "AVAILABLE_LOAD Sheet Tile\r\nAVAILABLE_LOAD Sheet Tile\r\n"),
       ", lines 4 and 5: the AVAILABLE_LOAD record is given twice"},
      {replaced("HDOWN XXXX 10000 ", "HDOWN XXXX 20000 1200 1200 1200 1200 1200 100 500 600 EOL\r\nHDOWN XXXX 10000 "),
       ", lines 25 and 26: the HDOWN record \"XXXX\" is given twice"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.text.empty()) << c.said;
    std::ofstream(library, std::ios::binary | std::ios::trunc) << c.text;
    const std::string sheet = work_ + "/damaged.dxf";
    std::filesystem::remove_all(work_ + "/c/zeltwall/cnc");
    std::filesystem::remove(sheet);
    // A spacing let through would set out rows and bolts for minutes: the job is given a minute.
    cadhost_run r = cadhost(kJob, plan_, sheet, 60000);
    EXPECT_FALSE(r.timed_out) << c.said;
    EXPECT_EQ(r.exit_code, 1) << c.said << "\n" << r.transcript;
    EXPECT_NE(r.transcript.find(std::string("c:\\zeltwall\\library\\Generic.wal") + c.said), std::string::npos)
        << c.said << "\n"
        << r.transcript;
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << c.said << "\n" << r.transcript;
    // A file cut short, or one giving a record twice, is refused by the first command that reads
    // it (the settings, then the tracing as it codes the first wall); a record short of its fields
    // or out of range, by the engineering and the build.
    const bool cut = std::string(c.said).find("cut short") != std::string::npos ||
                     std::string(c.said).find("given twice") != std::string::npos;
    if (cut) {  // and before any wall is drawn
      EXPECT_NE(r.transcript.find("c:tf failed"), std::string::npos) << r.transcript;
      EXPECT_EQ(reader("plan", work_ + "/c/jobs/plan.dxf").find("wall "), std::string::npos);
    }
    for (const char* said : {"Nothing was updated...", "c:pue failed", "Nothing was built...", "c:ppd failed"})
      if (!cut) {
        EXPECT_NE(r.transcript.find(said), std::string::npos) << said << "\n" << r.transcript;
      }
    // Said once by each command that reads the system (the engineering, the bracing, the stud
    // report, the panel build, the bill of materials), and no bill of materials is written.
    if (!cut) {
      for (std::size_t at = r.transcript.find("Command: "); at != std::string::npos;) {
        const std::size_t next = r.transcript.find("Command: ", at + 1);
        const std::string said_by = r.transcript.substr(at, next == std::string::npos ? next : next - at);
        EXPECT_LE(count_of(said_by, c.said), 1) << said_by;
        at = next;
      }
      EXPECT_GE(count_of(r.transcript, c.said), 5) << c.said << "\n" << r.transcript;
      EXPECT_NE(r.transcript.find("No Bill of Materials Written..."), std::string::npos) << r.transcript;
      EXPECT_EQ(run_text("find '" + work_ + "/tmp' -name 'bom_*'"), "") << c.said;
    }
    EXPECT_EQ(r.transcript.find("Building Panels Now Complete"), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("Generic CNC in Now Complete"), std::string::npos) << r.transcript;
    EXPECT_TRUE(run_text("ls '" + work_ + "/c/zeltwall/cnc' 2>/dev/null").empty()) << c.said;
    if (cut) continue;  // no wall was coded: there are no studs to place
    // The stud positions on their own refuse it as well.
    cadhost_run studs = cadhost("pbs\n", work_ + "/c/jobs/plan.dxf", work_ + "/studs.dxf");
    EXPECT_EQ(studs.exit_code, 1) << studs.transcript;
    EXPECT_NE(studs.transcript.find("No Stud Positions Updated..."), std::string::npos) << studs.transcript;
  }
}

// Every command that reads the wall system refuses a damaged one, naming the file and the line,
// fails, and leaves the plan as it was: the bracing, the engineering reports and the settings with
// the code dialog, on the plan the job traced and coded from the intact file.
TEST_F(FirstJob, CommandsReadingADamagedWallSystemStopAndLeaveThePlan) {
  const std::string library = work_ + "/c/zeltwall/library/Generic.wal";
  const std::string job = kJob, plan = work_ + "/c/jobs/plan.dxf";
  ASSERT_EQ(cadhost(job.substr(0, job.find("ppd\n")), plan_, work_ + "/first.dxf").exit_code, 0);
  const std::string shipped = read_file_text(library), coded = reader("plan", plan);
  ASSERT_NE(coded.find("wall 0,0-4038,75"), std::string::npos) << coded;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = shipped;
    const std::size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
  };
  const std::size_t hdown = shipped.find("HDOWN");
  struct Case {
    std::string text;
    const char* said;
    bool whole;  // the file is whole: only the readers of the records' fields refuse it
  } cases[] = {
      {shipped.substr(0, hdown + 20),  // inside the hold-down line
       ": the last line (line 25) has no line end: the file was cut short", false},
      {replaced("HDOWN XXXX 10000 1200 1200 1200 1200 1200 100 500 600 EOL", "HDOWN XXXX 10000 1200 1200"),
       ", line 25: the HDOWN record has 5 fields; it needs 11", true},
      {replaced("MATERIAL XXXX STUD 1 41 ", "MATERIAL XXXX STUD 1 forty-one "),
       ", line 17: field 4 of the MATERIAL record (\"forty-one\") is no number", true},
  };
  struct Command {
    const char* script;
    bool reads_fields;
  } commands[] = {
      {"pcw\n<dialog zf_brace_calc 1050=Nominal Brick;1>\n5000,-2000\n", true},
      {"par\n<dialog zf_engineering_report 1>\n\n<dialog zf_stud_eng 32776;32785>\n<print c:\\jobs\\again.pdf>\n",
       true},
      // The settings with coding as you go open the code dialog's defaults.
      {"qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n", false},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.text.empty()) << c.said;
    std::ofstream(library, std::ios::binary | std::ios::trunc) << c.text;
    for (const Command& command : commands) {
      if (c.whole && !command.reads_fields) continue;
      const std::string saved = work_ + "/damaged.dxf";
      std::filesystem::remove(saved);
      cadhost_run r = cadhost(command.script, plan, saved, 60000);
      EXPECT_EQ(r.exit_code, 1) << command.script << c.said << "\n" << r.transcript;
      EXPECT_NE(r.transcript.find(std::string("c:\\zeltwall\\library\\Generic.wal") + c.said), std::string::npos)
          << command.script << "\n"
          << r.transcript;
      EXPECT_EQ(reader("plan", saved), coded) << command.script << c.said;
    }
  }
}

// Openings near frame ends, on walls of the shipped system: a 900 window 100 mm from an outer
// corner is framed to its width (its wall runs to the corner, so its jamb stands beside the end
// stud); a door hard against the face of the wall its own wall butts into, and a door ending at
// a free end, have no room for both their jamb and the end stud: those frames are refused, naming
// the frame and the opening, and the command fails.
TEST_F(FirstJob, AnOpeningWithNoRoomBesideAnEndStudIsRefusedByName) {
  const char* const job =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"
      "tf\n0,0\n6000,0\n3000,100\n"         // along the bottom, on its outer face
      "tf\n6000,0\n6000,4000\n5900,2000\n"  // up the right, an L corner at (6000, 0)
      "tf\n3000,75\n3000,3000\n\n"          // butting into the first from its inside face, a free end
      "tf\n5925,2000\n4000,2000\n\n"        // butting into the second, a free end at x 4000
      "uw\n1200\n900\n6000,100\n6000,1000\n<esc>\n"
      "ud\n2100\n820\n3000,75\n3000,895\n<esc>\n"
      "ud\n2100\n820\n4820,2000\n4000,2000\n<esc>\n"
      "gn\n\npue\nsave\nc:\\jobs\\plan\nppd\n<dialog zf_panel_build 1001;1>\npcnc\n";
  const std::string sheet = work_ + "/sheet.dxf";
  cadhost_run r = cadhost(job, plan_, sheet);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("Building Panels NOT Complete...2 Panel(s) Not Built..."), std::string::npos)
      << r.transcript;
  // The machine output names the frames it has no sheet of among those it does not write.
  EXPECT_NE(r.transcript.find("Not in the machine file, their frames were not built (ppd named why): L2, L3..."),
            std::string::npos)
      << r.transcript;
  for (const char* end : {"start", "end"}) {
    const std::string said = std::string("the opening 2100x820UD stands 0 mm from the frame's ") + end +
                             ", where its jamb and the end stud cannot both stand: move it to 41 mm (the end stud "
                             "its jamb) or 82 mm or more from that end";
    EXPECT_NE(r.transcript.find(said), std::string::npos) << said << "\n" << r.transcript;
  }
  EXPECT_EQ(r.transcript.find("the opening 1200x900"), std::string::npos) << r.transcript;
  EXPECT_EQ(reader("sheet", sheet).find("view 3 "), std::string::npos) << reader("sheet", sheet);
  EXPECT_NE(reader("sheet", sheet).find("view 2 "), std::string::npos) << reader("sheet", sheet);
}

// A wall drawn at 30 degrees to the wall it butts into, on its centre line from that wall's inside
// face: its frame ends on the face it meets, so every frame builds and the command succeeds, with
// no word of an angle.
TEST_F(FirstJob, AWallButtingInAtAnAngleIsFramed) {
  const char* const job =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"
      "tf\n0,0\n6000,0\n3000,100\n"
      "tf\n6000,0\n6000,4000\n5900,2000\n"
      "tf\n2000,75\n4598.08,1575\n\n"  // from the first wall's inside face at 30 degrees, a free end
      "gn\n\npue\nsave\nc:\\jobs\\plan\nppd\n<dialog zf_panel_build 1001;1>\n";
  const std::string sheet = work_ + "/sheet.dxf";
  cadhost_run r = cadhost(job, plan_, sheet);
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.transcript.find("Not Built"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("degrees"), std::string::npos) << r.transcript;
  EXPECT_NE(reader("sheet", sheet).find("view 3 "), std::string::npos) << reader("sheet", sheet);
}

// Two walls meeting at a corner of 135 degrees, traced on their outer faces: the frames are mitred
// there, the first's inner face ending 31.07 (75 tan 22.5 degrees) short of its outer corner, where
// its end stud stands. A window beside that end has the end stud for its jamb with its edge 41 in
// from there, 72.07 from the frame's end; at 41 from the frame's end it would reach into the end
// stud and is refused, the remedy counted from the frame's end.
TEST_F(FirstJob, AnOpeningBesideAMitredEndIsMeasuredFromItsEndStud) {
  const struct {
    const char* window;
    bool built;
  } cases[] = {{"5027.93,0\n5927.93,0\n", true}, {"5059,0\n5959,0\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const std::string job = std::string(
                                "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"
                                "tf\n0,0\n6000,0\n3000,100\n"
                                "tf\n6000,0\n8121.32,2121.32\n6989.9,1131.4\n"
                                "uw\n1200\n900\n") +
                            c.window + "<esc>\ngn\n\npue\nsave\nc:\\jobs\\plan\nppd\n<dialog zf_panel_build 1001;1>\n";
    const std::string sheet = work_ + "/sheet.dxf";
    cadhost_run r = cadhost(job, plan_, sheet);
    EXPECT_EQ(r.exit_code, c.built ? 0 : 1) << r.transcript;
    const std::string said =
        "the opening 1200x900UW stands 41 mm from the frame's end, where its jamb and the end "
        "stud cannot both stand: move it to 72.07 mm (the end stud its jamb) or 113.07 mm or more "
        "from that end";
    EXPECT_EQ(r.transcript.find(said) != std::string::npos, !c.built) << r.transcript;
    EXPECT_EQ(r.transcript.find("Not Built") != std::string::npos, !c.built) << r.transcript;
  }
}

// A door drawn across the place a wall butts in: the wall would stand in the doorway, with no stud
// behind its end. The frame is refused, naming the door and the wall, and the command fails.
TEST_F(FirstJob, ADoorAcrossAWallButtingInIsRefusedNamingBoth) {
  const char* const job =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1>\n"
      "tf\n0,0\n6000,0\n3000,100\n"
      "tf\n6000,0\n6000,4000\n5900,2000\n"
      "tf\n2797.5,75\n2797.5,3000\n\n"  // on its centre line, butting into the first wall
      "ud\n2100\n1500\n2000,0\n3500,0\n<esc>\n"
      "gn\n\npue\nsave\nc:\\jobs\\plan\nppd\n<dialog zf_panel_build 1001;1>\n";
  const std::string sheet = work_ + "/sheet.dxf";
  cadhost_run r = cadhost(job, plan_, sheet);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("the opening 2100x1500UD stands across the wall L"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find(", which butts into it at 2760 to 2835 mm: move the opening or the wall"),
            std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("Building Panels NOT Complete...1 Panel(s) Not Built..."), std::string::npos)
      << r.transcript;
}

// Every record of the shipped wall system dropped in turn: the job makes what it makes with the
// whole file (the walls, openings, labels, stud design and bracing of the plan, the stud report,
// the panel sheet, the machine file and the bill of materials), or it fails naming the file and the
// record.
TEST_F(FirstJob, EachRecordOfTheShippedSystemIsNeededOrTold) {
  const std::string shipped = std::filesystem::path(MODULE_PATH).parent_path().string() + "/zeltwall/library/";
  record_drop_job job{"c/zeltwall/library/Generic.wal",
                      read_file_text(shipped + "Generic.wal"),
                      {"", "run", kJob, {MODULE_PATH}, plan_, false, {"--save", std::string(kRoot) + "/sheet.dxf"}},
                      {},
                      {}};
  // The library folder is there, so the module lays out none of the user's folders: they are made
  // as the first load makes them.
  job.prepare = [](const std::string& root) {
    for (const char* folder : {"/c/jobs", "/c/zeltwall/cnc", "/c/zeltwall/blocks"})
      std::filesystem::create_directories(root + folder);
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/../../../../platform/host/support/icad.dxf",
                               root + "/c/zeltwall/blocks/icad.dxf");
  };
  job.outputs = [this](const std::string& root, const cadhost_run&) {
    std::string made = reader("plan", root + "/c/jobs/plan.dxf") + reader("sheet", root + "/sheet.dxf") +
                       run_text("pdftotext -layout '" + root + "/c/jobs/studs.pdf' -") +
                       read_file_text(root + "/c/zeltwall/cnc/Drawing3.csv");
    for (const auto& e : std::filesystem::directory_iterator(root + "/tmp"))
      made += read_file_text(e.path().string() + "/bom_panels.tmp");
    return made;
  };
  const record_drop_result result = drop_each_record(job, work_ + "/drops");
  ASSERT_EQ(result.intact_exit_code, 0);
  EXPECT_NE(result.intact_outputs.find("PANEL MEMBER,ESTUD,ST75,2400,1,"), std::string::npos)
      << result.intact_outputs.substr(0, 2000);
  EXPECT_EQ(result.faults, std::vector<std::string>{});
}

// The customer writers from what ships: the shipped system copied under each customer's name as the
// output README says, its MATERIAL lines given the production codes that writer takes, the job coded
// with it and every panel built. Each machine file holds every roll-formed member of the sheet once,
// at its length (the sheet read by ezdxf, the file by its own layout), and, but in the Lonta file,
// whose frames are named by no label of theirs, each bottom and top plate has an operation at every
// stud standing in it; the shipped codes
// themselves are refused, naming the codes the writer takes, and no file is written, but by Fintrow,
// whose C family takes them (the plates notched at every stud, the top plates as the bottom ones).
// A file without a code for an operation the system asks for refuses the run naming the first
// bottom plate and what it cannot place, and no file is written; with that operation off in the
// system's BUILD_SETTINGS it writes the job: Fintrow has no bolt hole (the shipped system machines
// the hold-down holes of every wall kind, field 22), the .cnc family no doorway notch (the door in
// the internal wall, field 18).
TEST_F(FirstJob, EachCustomerWriterWritesTheJobFromTheShippedSystemRecoded) {
  struct customer {
    const char* system;
    const char* plate_code;  // plates, heads, sills, noggins (and blocks for the .cnc family)
    const char* stud_code;   // studs, junctions, webs and K braces
    bool blocks_as_studs;
    const char* format;  // the reader's word for the file's layout
    const char* file;
    const char* refusal;  // what the refusal says the file takes; none: the shipped codes are written
    const char* cannot;   // the operation its file has no code for, named when asked for; none: all
    const char* on;       // the BUILD_SETTINGS fields asking for it, and the same with it off
    const char* off;
  };
  const char *bolts = "bolt holes (the first at ", *holes_on = " 111111 ", *holes_off = " 000000 ";
  const char *notches = "doorway notches (the first at ", *notches_on = " X X 0 1 0000 ",
             *notches_off = " X X 0 0 0000 ";
  const customer customers[] = {
      {"Brackmoore", "P7510", "S7510", true, "mas", "Drawing3-W.mas",
       "and every member of one beginning \"S\" as a stud", nullptr, nullptr, nullptr},
      {"Lonta", "P075", "S075", true, "lonta", "Drawing3-W.mas", "the section's four-character machine code", nullptr,
       nullptr, nullptr},
      {"Tavish", "P7510", "S7510", false, "cnc", "Drawing3.out", "studs, webs and K braces of one beginning \"S\"",
       notches, notches_on, notches_off},
      {"Kelmarsh", "P7510", "S7510", false, "cnc", "Drawing3.cnc", "blocks of a production code beginning \"P\"",
       notches, notches_on, notches_off},
      {"Gors", "P7510", "S7510", false, "cnc", "DRAWING3-W.job", "studs of a lettered kind only", notches, notches_on,
       notches_off},
      {"Ostermay", "P7510", "S7510", false, "mas", "Drawing3.mas",
       "and as studs the members of a code beginning \"S\" or of a C section by its size", nullptr, nullptr, nullptr},
      {"Fintrow", "P7510", "S7510", false, "mas", "Drawing3-W.mas", nullptr, bolts, holes_on, holes_off},
  };
  // The first load lays out the user's folders and the shipped system.
  ASSERT_EQ(cadhost("\n", plan_, work_ + "/first.dxf").exit_code, 0);
  const std::string library = work_ + "/c/zeltwall/library/", cnc = work_ + "/c/zeltwall/cnc/";
  const std::string shipped = read_file_text(library + "Generic.wal");
  ASSERT_NE(shipped.find(" CNCP "), std::string::npos);
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  for (const customer& c : customers) {
    SCOPED_TRACE(c.system);
    // The README's step: each MATERIAL record's production code (its field 6) by the member kind.
    std::istringstream lines(shipped);
    std::string recoded, line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
      if (w.size() > 7 && w[0] == "MATERIAL" && w[7] != "X") {
        const bool stud = w[2] == "STUD" || w[2] == "JUNCTION" || w[2] == "WEB" || w[2] == "KBRACE" ||
                          (w[2] == "BLOCK" && c.blocks_as_studs);
        line = replaced(line, " " + w[7] + " ", std::string(" ") + (stud ? c.stud_code : c.plate_code) + " ");
      }
      recoded += line + "\n";
    }
    std::string job =
        replaced(kJob, "<dialog zf_code_frame 1>", "<dialog zf_code_frame 1050=" + std::string(c.system) + ";1>");
    job = replaced(job, "<dialog zf_panel_build 1>", "<dialog zf_panel_build 1001;1>");
    for (const bool as_shipped : {true, false}) {
      std::ofstream(library + c.system + ".wal", std::ios::binary) << (as_shipped ? shipped : recoded);
      std::filesystem::remove(cnc + c.file);
      const std::string sheet = work_ + "/" + c.system + ".dxf";
      const cadhost_run r = cadhost(job, plan_, sheet);
      if (as_shipped && c.refusal) {
        EXPECT_EQ(r.exit_code, 1) << r.transcript;
        EXPECT_NE(r.transcript.find(" members have no row in this machine's file, the first "), std::string::npos)
            << r.transcript;
        EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
        EXPECT_FALSE(std::filesystem::exists(cnc + c.file));
        continue;
      }
      if (c.cannot) {
        EXPECT_EQ(r.exit_code, 1) << r.transcript;
        EXPECT_NE(r.transcript.find(c.cannot), std::string::npos) << r.transcript;
        EXPECT_NE(r.transcript.find(" no operation code in "), std::string::npos) << r.transcript;
        EXPECT_FALSE(std::filesystem::exists(cnc + c.file));
        std::ofstream(library + c.system + ".wal", std::ios::binary)
            << replaced(as_shipped ? shipped : recoded, c.on, c.off);
        const cadhost_run without = cadhost(job, plan_, sheet);
        ASSERT_EQ(without.exit_code, 0) << without.transcript;
      } else {
        ASSERT_EQ(r.exit_code, 0) << r.transcript;
      }
      // The house's seven frames: 121 members, none of them a lintel's or strap's; 14 plates.
      EXPECT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_customer_file.py '" + sheet + "' " + c.format +
                         " '" + cnc + c.file + "'"),
                std::string("121 members agree\n") +
                    (std::string(c.format) != "lonta" ? "14 plates with an operation at each of their studs\n" : ""));
    }
  }
}

// Past the first job, on its plan: the BRX delivery files list the seven walls by side and floor
// with their straps and openings; the on-page tables go on a page saved with the host's view
// command; the BRX estimate, whose records the suite does not draw, says what it lacks and fails.
TEST_F(FirstJob, ThePlansDeliveryFilesAndOnPageTables) {
  const std::string plan = work_ + "/c/jobs/plan.dxf", out = work_ + "/out.dxf";
  cadhost_run job = cadhost(kJob, plan_, work_ + "/sheet.dxf");
  ASSERT_EQ(job.exit_code, 0) << job.transcript;
  cadhost_run r = cadhost(
      "sprt\n\nview\nW\n1\n-2000,-3000\n12000,8000\nzoom\nW\n-2000,-3000\n12000,8000\n"
      "pos\nL\n-1500,7500\npod\nL\n-1500,-500\n",
      plan, out);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string temp = work_ + "/tmp/" + run_text("ls '" + work_ + "/tmp' | grep cadhost | tr -d '\\n'") + "/";
  // Six external walls (the two 10 m ones broken in two), one internal, all on the slab the coding
  // defaults give; the six straps lie in the external walls, two in the internal wall; the window
  // is in an external wall, the door in the internal one.
  EXPECT_EQ(read_file_text(temp + "delivery_wall.tmp"),
            "QTY      TYPE      FLOOR     BRACE     OPENING\r\n"
            "6        EXT       SLAB      6         1\r\n"
            "1        INT       SLAB      2         1\r\n");
  // The tables on the page, read by ezdxf: the wall summary counts the seven load bearing walls.
  const std::string texts = run_text(
      "/usr/bin/python3 -c \"import ezdxf,sys\n"
      "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT[layer==\\\"report\\\"]'): print(e.dxf.text)\" '" +
      out + "'");
  EXPECT_NE(texts.find("%%uWall Summary\n"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Load Bearing Walls\n7\n"), std::string::npos) << texts;
  cadhost_run estimate = cadhost("brxest\n", plan, out);
  EXPECT_EQ(estimate.exit_code, 1) << estimate.transcript;
  EXPECT_NE(estimate.transcript.find("No BRX estimate written: the drawing holds no wall panel text with"),
            std::string::npos)
      << estimate.transcript;
}
