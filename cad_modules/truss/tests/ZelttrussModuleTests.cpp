// End to end: the host loads zelttruss.so and registers its 109 rows; the rows run inside the
// frame's undo group when they are host commands, the drawing model mark on the job record chooses
// the branch of the rows that have two, and ztsversion stamps the release on the job record. The
// drawings are made and read by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"
#include "testing/ScopedEnvironment.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[109] = {
    "c:trussaddpacker",
    "c:trussaddmaterial",
    "c:trussaddbatten",
    "c:trussaddscrew",
    "c:trussaddpart",
    "c:trussaddbrace",
    "c:trusseditvalley",
    "c:trussrestore",
    "ztreaddata",
    "ztreadmaterial",
    "c:lch",
    "ztaddtoa",
    "c:xset",
    "ztjoint",
    "c:dset",
    "c:tpa",
    "c:tpoptions",
    "c:ttd",
    "c:t3d",
    "c:trl",
    "c:tmh",
    "c:twh",
    "c:ton",
    "c:tid",
    "c:tad",
    "c:tup",
    "c:tbh",
    "c:dth",
    "c:dtv",
    "c:tap",
    "c:tvs",
    "c:tbr",
    "c:tor",
    "c:tcnc",
    "c:tov",
    "c:tsa",
    "c:tbe",
    "c:vr",
    "c:vv",
    "c:tntd",
    "c:tlr",
    "c:tbb",
    "c:tcb",
    "c:twr",
    "c:clear",
    "c:tmo",
    "c:tco",
    "c:tur",
    "c:crl",
    "c:tcw",
    "c:tvc",
    "c:tof",
    "c:tic",
    "c:toa",
    "c:tod",
    "c:tdd",
    "c:tjd",
    "c:tos",
    "c:trb",
    "c:taw",
    "c:tpl",
    "c:tmi",
    "c:tmw",
    "c:tew",
    "c:tbp",
    "c:tbm",
    "c:txl",
    "c:tsc",
    "c:tsf",
    "c:tas",
    "c:tus",
    "c:tua",
    "c:tal",
    "c:tan",
    "c:tar",
    "c:tanb",
    "c:tto",
    "c:tlset",
    "c:wlset",
    "c:flset",
    "c:tvr",
    "c:dvr",
    "c:tht",
    "c:dht",
    "c:tdt",
    "c:dt",
    "c:stl",
    "c:ts",
    "c:th",
    "c:etg",
    "c:ttc",
    "c:ttm",
    "c:rbset",
    "c:stc",
    "c:tce",
    "c:ct",
    "c:tct",
    "c:tl",
    "c:tla",
    "c:tset",
    "c:tli",
    "c:tft",
    "c:tes",
    "c:chordbox",
    "ztbor7",
    "ztwebs",
    "ztsversion",
    "get_tsa",
    "btx",
};

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-module");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// A drawing whose job record carries the marks ("none": no mark).
std::string make_drawing(const std::string& name, const std::string& marks) {
  std::string path = dir() + "/" + name + "-in.dxf";
  python("make_drawing.py", "'" + path + "' " + marks);
  return path;
}

std::string read_drawing(const std::string& path) { return python("read_drawing.py", "'" + path + "'"); }

class Zelttruss : public private_registry_test {
 protected:
  Zelttruss() : private_registry_test(dir(), "config-") {}
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing = "") {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    // cadhost's temporary folder (its TEMP) inside the test's own: the result diagrams of c:tal
    // read no analysis files another run left in the user's folder.
    tmpdir_.Set(r.folder);
    return run_cadhost(r);
  }
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};

}  // namespace

TEST_F(Zelttruss, RegistersEveryRowUnderItsFunctionCode) {
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 109u);
  for (int code = 0; code < 109; ++code) {
    const host::ModuleFunction* f = h.modules().find(kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_EQ(h.modules().find("c:ttd")->code, 17);
  EXPECT_EQ(h.modules().find("ztsversion")->code, 106);
  EXPECT_EQ(h.modules().find("btx")->code, 108);
  EXPECT_NE(h.transcript.text().find("\nZelt Series Framing Module Truss Module Loaded...\n"), std::string::npos)
      << h.transcript.text();
  host::Host::reset();
}

TEST_F(Zelttruss, TheLoadMessageCarriesTheOfficesTitle) {
  set_registry("Zeltseries", "dlg_title", "My zelt office");
  cadhost_run r = run("title", "");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nMy zelt office Truss Module Loaded...\n"), std::string::npos) << r.transcript;
}

// Host commands run inside an undo group, LISP functions without one; c:tus, finding no truss
// sheet, says so, fails and leaves the drawing as it was.
TEST_F(Zelttruss, HostCommandsRunInAnUndoGroupAndLispFunctionsWithout) {
  std::string in = make_drawing("rows", "none");
  cadhost_run r = run("rows", "setvar\nosmode\n37\ntus\n(ztaddtoa)\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...No truss sheet in view"), std::string::npos) << r.transcript;
  EXPECT_NE(r.log.find("run c:tus\ncommand undo \"be\"\nsetvar CMDECHO 0\nsetvar OSMODE 37\ncommand undo \"e\"\n"),
            std::string::npos)
      << r.log;
  const std::size_t lisp = r.log.find("lisp call ztaddtoa\n");
  ASSERT_NE(lisp, std::string::npos) << r.log;
  EXPECT_EQ(r.log.substr(lisp), "lisp call ztaddtoa\nsetvar CMDECHO 0\nsetvar OSMODE 37\n") << r.log;
  EXPECT_EQ(read_drawing(r.saved), read_drawing(in));
}

// Every row answers: none is missing its handler or fails the run.
TEST_F(Zelttruss, EveryRowRunsAndChangesNothing) {
  // The plan and layout commands ask for points, selections or a form (their own tests are in
  // plan/tests, layout/tests and dialogs/tests).
  static const std::set<std::string> kPlanRows = {
      "c:crl", "c:tce", "c:tco", "c:tmo", "c:tmi", "c:tof", "c:tbr", "c:ttc", "c:ttm", "c:etg", "c:ts",
      "c:th",  "c:dth", "c:dtv", "c:tvc", "c:stc", "c:tdt", "c:dt",  "c:tht", "c:dht", "c:t3d", "c:tid",
      "c:tvr", "c:dvr", "c:trl", "c:tap", "c:tvs", "c:stl", "c:tft", "c:tl",  "c:tla", "c:tic", "c:tto"};
  // So do the edits of drawn trusses (their tests are in editing/tests).
  static const std::set<std::string> kEditRows = {"c:twr", "c:tpl", "c:tew", "c:tas"};
  // And the older model's detailing rows and c:tsa (detailing/tests).
  static const std::set<std::string> kDetailingRows = {"c:twh", "c:taw", "c:tbp", "c:tbm",
                                                       "c:tsc", "c:tmh", "c:tmw", "c:tsa"};
  // And the reports that ask for borders, trusses or a table's place (reports/tests).
  static const std::set<std::string> kReportRows = {"c:tor", "c:ton", "c:tov", "c:tos", "c:tur",
                                                    "c:txl", "c:toa", "c:tod", "c:tlr", "c:tli"};
  // And the rows that find nothing to work on in an empty drawing, which say so and fail
  // (RowsWithNothingToWorkOnSayWhyAndFail).
  static const std::set<std::string> kRefusingRows = {"c:tcnc", "c:tes", "c:tan", "c:tal", "c:tar", "c:tanb", "c:tus"};
  std::string in = make_drawing("all", "none");
  std::string script;
  for (const char* c : kCommands) {
    std::string name = c;
    // These write the job record (the version stamps and the job's settings), open forms (the sheet
    // of c:xset waits for its user, c:ttd opens the truss builder) or ask for points.
    if (name == "ztsversion" || name == "c:tset" || name == "c:trussrestore" || name == "c:tlset" ||
        name == "c:wlset" || name == "c:flset" || name == "c:rbset" || name == "c:dset" || name == "c:tpoptions" ||
        name == "c:ct" || name == "c:tct" || name == "c:trussaddpart" || name == "c:trussaddbatten" ||
        name == "c:trussaddscrew" || name == "c:trussaddpacker" || name == "c:trusseditvalley" ||
        name == "c:trussaddbrace" || name == "c:xset" || name == "c:trb" || name == "c:tbb" || name == "c:tcb" ||
        name == "c:tcw" || name == "c:tad" || name == "c:tup" || name == "c:trussaddmaterial" || name == "c:ttd" ||
        name == "c:tpa" || name == "c:tbe" || name == "c:tbh" || name == "c:lch" || name == "btx" || name == "c:tjd" ||
        name == "c:tdd" || kPlanRows.count(name) || kEditRows.count(name) || kDetailingRows.count(name) ||
        kReportRows.count(name) || kRefusingRows.count(name))
      continue;
    script += name.rfind("c:", 0) == 0 ? name.substr(2) + "\n" : "(" + name + ")\n";
  }
  cadhost_run r = run("all", script, in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.log.find("failed"), std::string::npos) << r.log;
  EXPECT_EQ(read_drawing(r.saved), read_drawing(in));
}

// A command with nothing to work on says why and fails the run, its drawing unchanged.
TEST_F(Zelttruss, RowsWithNothingToWorkOnSayWhyAndFail) {
  const struct {
    const char* marks;
    const char* script;
    const char* said;
  } cases[] = {
      {"none", "tcnc\n", "\nSorry...No truss of a roll-forming system was found in the drawing"},
      {"none", "tes\n", "\nSorry...No labelled truss (with truss data) and no truss sheet"},
      {"zt_2010", "tal\n", "\nSorry...No existing truss details were found..."},
      {"none", "tto\n\n", "\nSorry...No Trusses Were Found..."},
      // The lists, tables and reports of the sheets and the layout say what they looked for.
      {"none", "tus\n", "\nSorry...No truss sheet in view: no sheet border holds the centre of the view"},
      {"zt_2010", "tus\n", "\nSorry...No existing truss details were found..."},
      {"none", "toa\n\n", "\nSorry...No trusses, support lines, roof lines or eaves in the drawing"},
      {"none", "tlr\n\n", "\nSorry...No accessories to list"},
      {"none", "tor\n\n", "\nSorry..No Truss Items Found: no truss sheet"},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("refuse-") + c.marks + "-" + std::string(c.script).substr(0, 3);
    const std::string in = make_drawing(name, c.marks);
    cadhost_run r = run(name, c.script, in);
    EXPECT_EQ(r.exit_code, 1) << c.script << r.transcript;
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << c.script << r.transcript;
    EXPECT_EQ(read_drawing(r.saved), read_drawing(in)) << c.script;
  }
}

TEST_F(Zelttruss, ModuleVersionsAreStampedOnTheJobRecord) {
  std::filesystem::create_directories(dir() + "/c/zeltwall/manual");
  // The release file would be stamped on every later run of the process's folder: it goes with the test.
  struct removed_at_end {
    std::string path;
    ~removed_at_end() { std::filesystem::remove(path); }
  } release{dir() + "/c/zeltwall/manual/Release.txt"};
  std::ofstream(release.path, std::ios::binary) << "Release 4.12.7 (build 311)\nnotes\n";
  std::string in = make_drawing("version", "none");
  cadhost_run r = run("version", "(ztsversion)\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(read_drawing(r.saved),
            "xdata zeltfloor version 4.12.7 (build 311)\n"
            "xdata zeltroof version 4.12.7 (build 311)\n"
            "xdata zelttruss version 4.12.7 (build 311)\n"
            "xdata zeltwall version 4.12.7 (build 311)\n"
            "entity LINE truss\nentity TEXT 0\n");
}

// The job record's drawing model mark chooses the branch each time the command runs. In a drawing
// of the current model c:tan rechecks the truss in view, c:twh resets its web holes and c:tar,
// c:tanb and btx open the truss builder (in the others btx opens the Build Truss dialog): with no truss drawn and no
// plan, c:tan and c:twh say that they found no truss details, and the builder opens on the built-in truss of the job's
// system (which the shipped library holds).
TEST_F(Zelttruss, TheDrawingModelMarkChoosesTheBranch) {
  static constexpr const char* kCurrentBranch = "No existing truss details were found";
  struct Case {
    const char* marks;
    const char* command;
    const char* said;
    const char* answers = "";
    const char* absent = "";
    int status = 0;  // the run's: a command that found nothing to work on fails it
  } cases[] = {
      {"zt_2010", "tan", "\nSorry...No existing truss details were found...", "", "", 1},
      // The builder of the current model refuses a drawing with nothing taken off.
      {"zt_2010", "tar", "\nSorry...No take-off was found", "", "", 1},
      {"zt_2010", "tanb", "\nSorry...No take-off was found", "", "", 1},
      {"zt_2010", "(btx)", "\nSorry...No take-off was found", "", "", 1},
      // Cancelled, or ended with Escape: the run fails.
      {"none", "(btx)", "[dialog zt_build_truss -> zt_build_truss 2]", "<dialog zt_build_truss 2>\n", kCurrentBranch,
       1},
      {"zt_2010", "twh", "\nSorry...No existing truss details were found..."},
      {"none", "twh", "\nSelect Webs to Reset Holes or Return for Global Selection...\n", "<esc>\n", "", 1},
      // The older model's analysis finds no truss sheet in view, says so and fails: nothing of
      // the current model's branch is said.
      {"none", "tan", "No truss sheet was found in view", "", kCurrentBranch, 1},
      {"none", "tar", "No truss sheet was found in view", "", kCurrentBranch, 1},
      {"none", "tanb", "No truss sheet was found in view", "", kCurrentBranch, 1},
      {"zt_2007", "tal", "No truss sheet was found in view", "", kCurrentBranch, 1},
      {"none", "tal", "No truss sheet was found in view", "", kCurrentBranch, 1},
  };
  for (const Case& c : cases) {
    const std::string command = c.command;
    std::string name = std::string("mark-") + c.marks + "-" + (command[0] == '(' ? "btx" : command);
    std::string in = make_drawing(name, c.marks);
    cadhost_run r = run(name, command + "\n" + c.answers, in);
    ASSERT_EQ(r.exit_code, c.status) << r.transcript;
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << c.marks << " " << c.command << "\n" << r.transcript;
    if (*c.absent) {
      EXPECT_EQ(r.transcript.find(c.absent), std::string::npos) << c.marks << " " << c.command;
    }
  }
}

// c:tal analyses the truss in view first (c:tan) and draws the diagrams of that run from the
// files in cadhost's temporary folder; a drawing without a truss leaves none, so the truss was not
// engineered and no window opens (the window itself: analysis/tests, on a drawn truss).
TEST_F(Zelttruss, TalWithoutATrussOpensNoWindow) {
  std::string in = make_drawing("tal-none", "none");
  cadhost_run none = run("tal-none", "tal\n", in);
  // The analysis of c:tan before it finds no truss sheet: it says so and fails the run.
  ASSERT_EQ(none.exit_code, 1) << none.transcript;
  EXPECT_NE(none.log.find("alert Sorry...That was a Non Engineered Truss..."), std::string::npos) << none.log;
}

// c:tset on a new drawing: the job's settings are looked up once (the built-in record, said on the
// command line) and kept on the job record; Save writes what the designer typed, with the
// spacings that follow the truss spacing.
TEST_F(Zelttruss, TsetKeepsTheJobSettingsOnTheJobRecord) {
  std::string in = make_drawing("tset", "none");
  cadhost_run r = run("tset", "tset\n<dialog zt_truss_set 2>\ntset\n<dialog zt_truss_set 1031=900;1>\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // the first, cancelled, fails the run
  const std::size_t first = r.transcript.find("\nDefaults Used..\n");
  ASSERT_NE(first, std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Defaults Used", first + 5), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\nTruss Settings Updated...\n"), std::string::npos) << r.transcript;
  EXPECT_EQ(read_drawing(r.saved),
            "xdata zt_main TRUSS_SET Generic 900 1500 900 1500 W35N-SHEET 25000 0001 200 3 200 1100 1 900 2440 0 0 "
            "0 EOL 0 0 0\n"
            "xdata zt_ver VERANDAH_SET Generic STANDARD W35N-SHEET 1500 7500 1 0 2440\n"
            "entity LINE truss\nentity TEXT 0\n");
}

// The job's system file giving a record twice (the shipped one with a wind class given again): a
// command that uses its records stops naming the file, both lines and the record, and the run
// fails; the settings dialog, which saves defaults into the file, still opens on it and names the
// lines, so that the file can be mended.
TEST_F(Zelttruss, ASystemFileGivingARecordTwiceIsToldByEveryCommand) {
  const std::string library = dir() + "/c/zeltwall/library/";
  std::filesystem::create_directories(library);
  std::string text =
      read_file_text(std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6");
  const std::string wind = "AVAILABLE_WIND W35N";
  ASSERT_NE(text.find(wind), std::string::npos);
  text.insert(text.find(wind), wind + "\n");
  std::ofstream(library + "Generic.da6", std::ios::binary) << text;
  const std::string twice = "\\library\\Generic.da6, lines 5 and 6: the AVAILABLE_WIND record \"W35N\" is given twice";
  const struct {
    const char* name;
    const char* script;
    int exit_code;
    const char* said;  // after the two lines named
  } cases[] = {
      {"trb-twice", "trb\n", 1, "...\n"},
      {"tbb-twice", "tbb\n", 1, "...\n"},
      {"tset-twice", "tset\n<dialog zt_truss_set 1>\n", 0, ": mend it before it is used...\n"},
  };
  for (const auto& c : cases) {
    cadhost_run r = run(c.name, c.script, make_drawing(c.name, "none"));
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << r.transcript;
    EXPECT_NE(r.transcript.find(twice + c.said), std::string::npos) << c.name << r.transcript;
  }
  std::filesystem::remove(library + "Generic.da6");
}

TEST_F(Zelttruss, TsetCancelledLeavesTheLookedUpDefaultOnly) {
  std::string in = make_drawing("tset-cancel", "none");
  cadhost_run r = run("tset-cancel", "tset\n<dialog zt_truss_set 2>\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // cancelled: the run fails
  EXPECT_EQ(read_drawing(r.saved),
            "xdata zt_main TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440 0 0 0 0 "
            "0 0 0\n"
            "xdata zt_ver VERANDAH_SET Generic STANDARD N2-SHEET 1500 7500 1 1 2440\n"
            "entity LINE truss\nentity TEXT 0\n");
}

// c:ct: the picked end becomes the start; an RH half truss faces the direction plus 90 degrees and
// has one end marker; a truncated truss carries its height and the run to it at the pitch.
TEST_F(Zelttruss, CodeAsTrussMakesACodedPlanLine) {
  std::string in = make_drawing("ct-rh", "none");
  cadhost_run r = run("ct-rh", "ct\n<dialog code_as_truss 1111=RH Half Truss;1>\n6900,0\n<esc>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("read_trusses.py", "'" + r.saved + "'"),
            "LINE Truss zt_truss=1 zt_ceiling=0 zt_sy=Generic RHHALF=RHHALF zt_ty=RHHALF zt_rl=2440 zt_sp=1500 "
            "zt_wl=W35N-SHEET zt_toe=115 zt_pi=25.000 zt_or=4.712 tstart=7000,0 tend=0,0 zt_half=1\n"
            "markers 1\n");

  in = make_drawing("ct-trunc", "none");
  r = run("ct-trunc", "ct\n<dialog code_as_truss 1111=Truncated Truss;1001=22.5;1005=1200;1>\n100,0\n<esc>\n", in);
  const std::string coded = python("read_trusses.py", "'" + r.saved + "'");
  // 1200 / tan(22.5 degrees) = 2897.056
  EXPECT_NE(coded.find(" zt_pi=22.5 "), std::string::npos) << coded;
  EXPECT_NE(coded.find(" zt_or=4.712 tstart=0,0 tend=7000,0 zt_trunc=1 zt_st=2897.1 zt_hi=1200\n"), std::string::npos)
      << coded;
  EXPECT_NE(coded.find("markers 2\n"), std::string::npos) << coded;
}

// c:trussaddpart on the job's system file in the library folder under the root: the part typed
// into the form goes directly below the section header, and the drawing is left as it was.
TEST_F(Zelttruss, TrussAddPartWritesTheSystemsLibrary) {
  const std::string library = dir() + "/c/zeltwall/library/";
  std::filesystem::create_directories(library);
  std::ofstream(library + "Generic.da6", std::ios::binary)
      << "[LAYOUT PARTS LIBRARY]\nPART B1 \"Bracket\" \"BR\" 4.0 0 ENDP\n";
  std::string in = make_drawing("addpart", "none");
  cadhost_run r =
      run("addpart", "trussaddpart\n<dialog zt_add_part 1003=R1;1001=Ridge Cap;1002=RC-1;1004=2;1005=600.4;1;2>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nData File Updated\n"), std::string::npos) << r.transcript;
  EXPECT_EQ(read_file_text(library + "Generic.da6"),
            "[LAYOUT PARTS LIBRARY]\r\nPART R1 \"Ridge Cap\" \"RC-1\" 2.0 600 ENDP\r\nPART B1 \"Bracket\" \"BR\" 4.0 0 "
            "ENDP\r\n");
  std::filesystem::remove(library + "Generic.da6");
}

// c:tpa lists the drawing's stored check reports in cadhost's temporary folder and prints the one
// picked into the PDF file the print dialog is answered with; a Cancel prints nothing, says so and
// fails the run.
TEST_F(Zelttruss, TpaPrintsTheStoredReportPicked) {
  const std::string in = make_drawing("JOB12", "none");
  // cadhost keeps its TEMP in a folder of the user's own inside TMPDIR, the test's folder.
  const std::string temp = dir() + "/cadhost-" + std::to_string(::getuid());
  std::filesystem::create_directories(temp);
  std::ofstream(temp + "/JOB12-in--T1.txt") << "Truss T1 check report\nMember 3 Failed 104%\n";
  std::ofstream(temp + "/JOB12-in--T2.txt") << "Truss T2 check report\n";
  const std::string pdf = dir() + "/tpa.pdf";
  std::filesystem::remove(pdf);
  cadhost_run r =
      run("tpa", "tpa\n<dialog zt_printall 1076=T1;1>\n<print " + pdf + ">\ntpa\n<dialog zt_printall 2>\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  const std::string text = testing_support::CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
  EXPECT_NE(text.find("Member 3 Failed 104%"), std::string::npos) << text;
  EXPECT_EQ(text.find("T2 check"), std::string::npos) << text;
  EXPECT_NE(r.transcript.find("1 Engineering Reports Printed..."), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("No Engineering Reports Printed..."), std::string::npos) << r.transcript;
}

// A command that cannot do its work says why and fails the run, and so does one whose user ends it
// with Escape at a prompt or Cancel in a form: cadhost ends with status 1.
TEST_F(Zelttruss, CancelledOrUnworkableCommandsFailTheRun) {
  const struct {
    const char* name;
    const char* marks;
    const char* script;
    const char* said;  // on the command line, when the command says why; "" when the user ended it
  } cases[] = {
      {"tan-empty-2010", "zt_2010", "tan\n", "No existing truss details"},
      {"tan-empty", "none", "tan\n", "No truss sheet was found in view"},
      {"tdt-esc", "none", "tdt\n<esc>\n", ""},
      {"tht-esc", "none", "tht\n<esc>\n", ""},
      {"tset-cancel", "none", "tset\n<dialog zt_truss_set 2>\n", ""},
      {"tlset-cancel", "none", "tlset\n<dialog zt_loads 2>\n", ""},
      {"ts-esc", "none", "ts\n<esc>\n", ""},
      {"ttd-no-takeoff", "none", "ttd\n", "take-off"},
      {"tl-esc", "none", "tl\n<esc>\n", ""},
      {"tto-esc", "none", "tto\n<esc>\n", ""},
      {"tur-esc", "none", "tur\n<esc>\n", ""},
      {"txl-esc", "none", "txl\n<esc>\n", ""},
      {"tes-none", "none", "tes\n", "No labelled truss"},
      {"tcnc-none", "none", "tcnc\n", "No truss of a roll-forming system"},
      {"ct-cancel", "none", "ct\n<dialog code_as_truss 2>\n", ""},
      {"tdt-esc-type", "none", "tdt\n0,0\n8000,0\n8000,12000\n<esc>\n", ""},
      {"crl-esc", "none", "crl\n<esc>\n", ""},
      {"tbh-no-loads", "none", "tbh\n", "Insufficient Data in Data File"},
      {"ttd-no-takeoff-2010", "zt_2010", "ttd\n", "take-off"},
      // Escape at the first prompt of each command that asks for a point, a pick or a selection.
      {"dth-esc", "none", "dth\n<esc>\n", ""},
      {"dtv-esc", "none", "dtv\n<esc>\n", ""},
      {"dvr-esc", "none", "dvr\n<esc>\n", ""},
      {"tvr-esc", "none", "tvr\n<esc>\n", ""},
      {"etg-esc", "none", "etg\n<esc>\n", ""},
      {"stc-esc", "none", "stc\n<esc>\n", ""},
      {"tas-esc", "none", "tas\n<esc>\n", ""},
      {"taw-esc", "none", "taw\n<esc>\n", ""},
      {"tbm-esc", "none", "tbm\n<esc>\n", ""},
      {"tbp-esc", "none", "tbp\n<esc>\n", ""},
      {"tbr-esc", "none", "tbr\n<esc>\n", ""},
      {"tcb-esc", "none", "tcb\n<esc>\n", ""},
      {"tce-esc", "none", "tce\n<esc>\n", ""},
      {"tco-esc", "none", "tco\n<esc>\n", ""},
      {"tew-esc", "none", "tew\n<esc>\n", ""},
      {"tli-esc", "none", "tli\n<esc>\n", ""},
      {"tlr-esc", "none", "tlr\n<esc>\n", ""},
      {"tmh-esc", "none", "tmh\n<esc>\n", ""},
      {"tmi-esc", "none", "tmi\n<esc>\n", ""},
      {"tmo-esc", "none", "tmo\n<esc>\n", ""},
      {"tmw-esc", "none", "tmw\n<esc>\n", ""},
      {"toa-esc", "none", "toa\n<esc>\n", ""},
      {"tod-esc", "none", "tod\n<esc>\n", ""},
      {"tof-esc", "none", "tof\n<esc>\n", ""},
      {"tor-esc", "none", "tor\n<esc>\n", ""},
      {"tos-esc", "none", "tos\n<esc>\n", ""},
      {"tov-esc", "none", "tov\n<esc>\n", ""},
      {"tpl-esc", "none", "tpl\n<esc>\n", ""},
      {"trl-esc", "none", "trl\n<esc>\n", ""},
      {"tsc-esc", "none", "tsc\n<esc>\n", ""},
      {"ttc-esc", "none", "ttc\n<esc>\n", ""},
      {"ttm-esc", "none", "ttm\n<esc>\n", ""},
      {"tup-esc", "none", "tup\n<esc>\n", ""},
      {"tvs-esc", "none", "tvs\n<esc>\n", ""},
      {"twh-esc", "none", "twh\n<esc>\n", ""},
      {"twr-esc", "none", "twr\n<esc>\n", ""},
      // A summary or plan with nothing to list, or Return where the place or border is asked: said
      // where something was looked for, and failed.
      {"tov-none", "none", "tov\n\n", "Sorry...Verandah Rafters Not Found: no summary was drawn"},
      {"tce-none", "none", "tce\n\n",
       "No truss lines (lines carrying a pitch or an eave) were found: no eave was rebuilt"},
      {"tos-none", "none", "tos\n\n", "Sorry...Trusses Not Found: no summary was drawn"},
      {"ton-none", "none", "ton\n", "Sorry Hip Rafters Not Found"},
      {"tup-return", "none", "tup\n\n", "No border was picked: no uplift plan was drawn"},
      // Escape in the form each of these opens first, the portal designer's among them.
      {"btx-cancel", "none", "(btx)\n<dialog zt_build_truss <esc>>\n", ""},
      {"dset-cancel", "none", "dset\n<dialog zt_panel_settings <esc>>\n", ""},
      {"rbset-cancel", "none", "rbset\n<dialog zt_battens <esc>>\n", ""},
      {"stl-cancel", "none", "stl\n<dialog zt_split_truss <esc>>\n", ""},
      {"tad-cancel", "none", "tad\n<dialog zt_add_dwg <esc>>\n", ""},
      {"tft-cancel", "none", "tft\n<dialog zt_find_truss <esc>>\n", ""},
      {"tid-cancel", "none", "tid\n<dialog zt_insert <esc>>\n", ""},
      {"tpa-cancel", "none", "tpa\n<dialog zt_printall <esc>>\n", ""},
      {"tpoptions-cancel", "none", "tpoptions\n<dialog zt_panel_options <esc>>\n", ""},
      {"trussaddbatten-cancel", "none", "trussaddbatten\n<dialog zt_add_batten <esc>>\n", ""},
      {"trussaddbrace-cancel", "none", "trussaddbrace\n<dialog zt_add_brace <esc>>\n", ""},
      {"trussaddmaterial-cancel", "none", "trussaddmaterial\n<dialog zt_add_properties <esc>>\n", ""},
      {"trussaddpacker-cancel", "none", "trussaddpacker\n<dialog zt_add_packer <esc>>\n", ""},
      {"trussaddpart-cancel", "none", "trussaddpart\n<dialog zt_add_part <esc>>\n", ""},
      {"trussaddscrew-cancel", "none", "trussaddscrew\n<dialog zt_add_screw <esc>>\n", ""},
      {"trusseditvalley-cancel", "none", "trusseditvalley\n<dialog zt_add_valley <esc>>\n", ""},
      {"trussrestore-cancel", "none", "trussrestore\n<dialog zt_restore <esc>>\n", ""},
      {"tsa-cancel", "none", "tsa\n<dialog zt_alias <esc>>\n", ""},
      {"tvc-cancel", "none", "tvc\n<dialog zt_layers <esc>>\n", ""},
      {"lch-cancel", "none", "lch\n<dialog zt_lcset <esc>>\n", ""},
  };
  for (const auto& c : cases) {
    const std::string in = make_drawing(c.name, c.marks);
    cadhost_run r = run(c.name, c.script, in);
    EXPECT_EQ(r.exit_code, 1) << c.name << "\n" << r.transcript;
    // The module failed the command, not the host a script left unanswered.
    EXPECT_NE(r.log.find("reported that "), std::string::npos) << c.name << "\n" << r.log;
    EXPECT_EQ(r.log.find("no answer in the script"), std::string::npos) << c.name << "\n" << r.log;
    EXPECT_EQ(r.log.find("unknown command"), std::string::npos) << c.name << "\n" << r.log;
    if (*c.said) {
      EXPECT_NE(r.transcript.find(c.said), std::string::npos) << c.name << "\n" << r.transcript;
    }
  }
}
