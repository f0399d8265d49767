// End to end: the host loads zeltseries.so, registers its 110 commands and runs them inside
// the frame's undo group; the job lock toggles the layer "w_label" of drawings made by ezdxf,
// and the saved drawings are read by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[110] = {"to_morvanta",
                                    "qi",
                                    "pab",
                                    "updateall",
                                    "qas",
                                    "qset",
                                    "qft",
                                    "pul",
                                    "s40",
                                    "s32",
                                    "mb",
                                    "pcnc",
                                    "ms",
                                    "px",
                                    "pue",
                                    "pbs",
                                    "psa",
                                    "tmp",
                                    "brxest",
                                    "par",
                                    "xmlin",
                                    "ebr",
                                    "ibr",
                                    "pod",
                                    "phh",
                                    "bom",
                                    "pdd",
                                    "pd",
                                    "ed",
                                    "ppd",
                                    "edc",
                                    "cs",
                                    "csd",
                                    "fs",
                                    "fsd",
                                    "eda",
                                    "edb",
                                    "edd",
                                    "ar",
                                    "r1",
                                    "r2",
                                    "r3",
                                    "pr1",
                                    "pr2",
                                    "pr3",
                                    "nr",
                                    "pnr",
                                    "s2",
                                    "s3",
                                    "s4",
                                    "ps2",
                                    "ps3",
                                    "ps4",
                                    "aw",
                                    "ad",
                                    "tw",
                                    "td",
                                    "uw",
                                    "ud",
                                    "paw",
                                    "pad",
                                    "ptw",
                                    "ptd",
                                    "puw",
                                    "pud",
                                    "pst",
                                    "pic",
                                    "pdp",
                                    "pib",
                                    "pbi",
                                    "pvc",
                                    "pid",
                                    "bcnc",
                                    "sprt",
                                    "psn",
                                    "prp",
                                    "rp",
                                    "pra",
                                    "prh",
                                    "poo",
                                    "pos",
                                    "pob",
                                    "pff",
                                    "puj",
                                    "p3d",
                                    "pmi",
                                    "plb",
                                    "pcw",
                                    "dhh",
                                    "dvv",
                                    "ref",
                                    "pop",
                                    "cf",
                                    "pli",
                                    "prf",
                                    "eg",
                                    "tf",
                                    "ptf",
                                    "gn",
                                    "ff",
                                    "bi",
                                    "dp",
                                    "ib",
                                    "pla",
                                    "peg",
                                    "pdc",
                                    "paneladddetail",
                                    "paneladdmaterial",
                                    "paneladdsnx",
                                    "paneladdpost"};

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string dir() {
  static const std::string folder = process_test_folder("zeltseries-module");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// A drawing with the layer "w_label" of the flag word ("none": without the layer).
std::string make_drawing(const std::string& name, const std::string& flags) {
  std::string path = dir() + "/" + name + "-in.dxf";
  python("make_drawing.py", "'" + path + "' " + flags);
  return path;
}

std::string read_drawing(const std::string& path) { return python("read_drawing.py", "'" + path + "'"); }

struct HostRun {
  int exit_code = -1;
  std::string log, transcript, saved;
};

// cadhost with a private registry (XDG_CONFIG_HOME in the test's folder) and the script.
HostRun cadhost(const std::string& name, const std::string& script, const std::string& drawing = "",
                const char* module = MODULE_PATH, const std::vector<std::string>& options = {}) {
  cadhost_request request{dir(), name, script, {module}, drawing};
  request.options = options;
  const cadhost_run r = run_cadhost(request);
  return {r.exit_code, r.log, r.transcript, r.saved};
}

class Zeltseries : public private_registry_test {
 protected:
  Zeltseries() : private_registry_test(dir(), "zeltseries-config-") {}
};

}  // namespace

TEST_F(Zeltseries, RegistersEveryRowUnderItsFunctionCode) {
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 110u);
  for (int code = 0; code < 110; ++code) {
    const host::ModuleFunction* f = h.modules().find(std::string("c:") + kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_NE(h.transcript.text().find("\nZelt Series Framing Module Wall Module Loaded...\n"), std::string::npos);
  host::Host::reset();
}

TEST_F(Zeltseries, TheLoadMessageCarriesTheOfficesTitle) {
  set_registry("Zeltseries", "dlg_title", "My zelt office");
  HostRun r = cadhost("title", "");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nMy zelt office Wall Module Loaded...\n"), std::string::npos) << r.transcript;
}

TEST_F(Zeltseries, EveryCommandRunsInsideAnUndoGroupAndRestoresTheSnaps) {
  // The built commands' first questions are answered by Return or Escape.
  std::map<std::string, std::string> answers = {
      {"pic", "<esc>\n"}, {"pff", "\n"},      {"ff", "\n"},      {"dhh", "<esc>\n"}, {"dvv", "<esc>\n"},
      {"eg", "<esc>\n"},  {"peg", "<esc>\n"}, {"gn", "<esc>\n"}, {"pla", "<esc>\n"}, {"qset", "<dialog zf_qset 2>\n"}};
  // The job has no panel drawing options yet when the import runs: it opens them first.
  answers["qi"] = "<dialog zf_qset 2>\n<file>\n";
  for (const char* c : {"tf", "ptf", "px", "ref"}) answers[c] = "<esc>\n";
  std::set<std::string> built = {
      "puj", "paneladddetail", "pab", "pic", "pff", "ff", "p3d", "dhh", "dvv", "eg", "peg", "gn", "pla", "qset"};
  built.insert({"qi", "tf", "ptf", "px", "ref"});
  built.insert("pbs");  // asks nothing
  built.insert("pue");  // asks nothing
  built.insert("pul");  // asks nothing
  built.insert("tmp");  // asks nothing
  built.insert("pcw");  // finds nothing to calculate in an empty drawing
  built.insert("ppd");  // finds no panel in an empty drawing and opens nothing
  // With no stud outlines in the drawing the brace commands run the calculation instead.
  built.insert("pib");
  built.insert("ib");
  // The reports ask nothing in an empty drawing (no items, no sheet); c:sprt's item selection is
  // escaped.
  built.insert({"bom", "brxest", "pob", "pod", "poo", "pop", "pos", "sprt"});
  // The machine output finds no detailed frame in an empty drawing; the retarget asks nothing;
  // the XML reader's file dialog is cancelled.
  built.insert({"pcnc", "to_morvanta", "xmlin"});
  answers["xmlin"] = "<file>\n";
  answers["sprt"] = "<esc>\n";
  // The beam machine file finds no beam in an empty drawing and then runs c:sprt, escaped alike.
  built.insert("bcnc");
  answers["bcnc"] = "<esc>\n";
  // The panel and beam edits and the layout commands: each first asks for a selection or a pick.
  for (const char* c : {"prf", "pmi", "pra", "prh", "prp", "rp", "plb", "psa", "pdp", "dp", "pbi", "bi", "pdc"}) {
    built.insert(c);
    answers[c] = "<esc>\n";
  }
  // The object list asks for a pick first.
  for (const char* c : {"cf", "pli"}) {
    built.insert(c);
    answers[c] = "<esc>\n";
  }
  // The detailed-panel member commands: each first asks for a selection.
  for (const char* c : {"s40", "s32", "mb", "ms"}) {
    built.insert(c);
    answers[c] = "<esc>\n";
  }
  // The opening commands: each first asks for a size, a code, a point or a selection.
  for (const char* c :
       {"ebr", "ibr", "pdd", "pd",  "ed",  "edc", "cs",  "csd", "fs",  "fsd", "eda", "edb", "edd", "ar",
        "r1",  "r2",  "r3",  "pr1", "pr2", "pr3", "nr",  "pnr", "s2",  "s3",  "s4",  "ps2", "ps3", "ps4",
        "aw",  "ad",  "tw",  "td",  "uw",  "ud",  "paw", "pad", "ptw", "ptd", "puw", "pud"}) {
    built.insert(c);
    answers[c] = "<esc>\n";
  }
  // The stacking selection is escaped; the dialog commands' dialogs are closed at once.
  const std::map<std::string, std::string> closed = {{"pst", "<esc>\n"},
                                                     {"qas", "<dialog zf_autosave 2>\n"},
                                                     {"qft", "<dialog zf_transfer 2>\n"},
                                                     {"pvc", "<dialog zf_layer 2>\n"},
                                                     {"pid", "<dialog zf_insert 2>\n"},
                                                     {"psn", "<dialog zf_special_noggin 2>\n"},
                                                     {"paneladddetail", "<dialog af_add_dwg 2>\n"},
                                                     {"paneladdmaterial", "<dialog zf_add_member 2>\n"},
                                                     {"paneladdsnx", "<dialog zf_add_snx 2>\n"},
                                                     {"paneladdpost", "<dialog zf_add_post 2>\n"},
                                                     {"phh", "<dialog zf_calc_head 1>\n"},
                                                     {"par", "<dialog zf_engineering_report 2>\n"},
                                                     {"updateall", ""}};
  std::string script = "setvar\nosmode\n37\n";
  for (const char* c : kCommands) {
    script += std::string(c) + "\n";
    if (auto a = answers.find(c); a != answers.end()) script += a->second;
    if (auto a = closed.find(c); a != closed.end()) script += a->second;
  }
  HostRun r = cadhost("all-commands", script);
  // Machine files asked for without a panel sheet fail, and the run with them; so do the reports
  // that find nothing to report (saying what they looked for) and every command escaped at its
  // first prompt, as a cut does. No other command fails.
  const std::set<std::string> find_nothing = {"brxest", "pob", "pod", "poo", "pop", "pos"};
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  std::string reported, escaped;
  for (std::size_t at = r.transcript.find("reported that "); at != std::string::npos;
       at = r.transcript.find("reported that ", at + 1))
    reported += r.transcript.substr(at, r.transcript.find('\n', at) - at) + "\n";
  for (const char* c : kCommands) {
    auto a = answers.find(c);
    auto d = closed.find(c);
    if (std::string(c) == "pcnc" || find_nothing.count(c) || (a != answers.end() && a->second == "<esc>\n") ||
        (d != closed.end() && d->second == "<esc>\n"))
      escaped += std::string("reported that c:") + c + " failed\n";
  }
  EXPECT_EQ(reported, escaped) << r.transcript;
  // Every row has its handler: none is left saying it comes later.
  EXPECT_EQ(r.transcript.find(" is not built yet...\n"), std::string::npos) << r.transcript;
  // Each runs inside its undo group and hands the snaps back; aliases ("pr1", "r1") alike.
  // Posts set ortho mode while asking for the run and hand it back with the snaps.
  const std::string post_snaps =
      "setvar OSMODE 33\nsetvar ORTHOMODE 1\nsetvar ORTHOMODE 0\nsetvar OSMODE 0\nsetvar "
      "ORTHOMODE 0\n";
  // The dimension commands snap to ends and intersections while asking for a place, tracing while
  // asking for the wall, trimming to the nearest point, and marks while placing them.
  std::map<std::string, std::string> snaps = {{"dhh", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                              {"dvv", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                              {"tf", "setvar OSMODE 33\n"},
                                              {"ptf", "setvar OSMODE 33\n"},
                                              {"px", "setvar OSMODE 512\n"},
                                              {"ref", "setvar OSMODE 33\nsetvar OSMODE 0\nsetvar OSMODE 37\n"},
                                              {"pdp", post_snaps},
                                              {"dp", post_snaps},
                                              {"pbi", "setvar OSMODE 33\nsetvar OSMODE 37\n"},
                                              {"bi", "setvar OSMODE 33\nsetvar OSMODE 37\n"},
                                              {"pdc", "setvar OSMODE 33\n"},
                                              {"ar", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                              {"nr", "setvar OSMODE 33\n"},
                                              {"pnr", "setvar OSMODE 33\n"},
                                              {"cf", "setvar SORTENTS 0\nsetvar SORTENTS 127\n"},
                                              {"pli", "setvar SORTENTS 0\nsetvar SORTENTS 127\n"}};
  // The detailed-panel member commands copy in multiple mode and run the host's commands unsnapped.
  for (const char* c : {"s40", "s32", "mb", "ms"}) snaps[c] = "setvar COPYMODE 1\nsetvar OSMODE 0\n";
  for (const char* c : kCommands) {
    auto snap = snaps.find(c);
    std::string own = snap == snaps.end() ? "" : snap->second;
    std::string expected = std::string("run c:") + c + "\ncommand undo \"be\"\nsetvar CMDECHO 0\n" + own +
                           "setvar OSMODE 37\ncommand undo \"e\"\n";
    // The trial channel draws its outlines (host line commands) inside the group.
    if (std::string(c) == "tmp") {
      std::size_t begin = r.log.find("run c:tmp\ncommand undo \"be\"\nsetvar CMDECHO 0\ncommand line ");
      ASSERT_NE(begin, std::string::npos) << r.log;
      const std::string close = "setvar OSMODE 37\ncommand undo \"e\"\n";
      std::size_t next = r.log.find("\nrun ", begin) + 1;
      EXPECT_EQ(r.log.substr(next - close.size(), close.size()), close);
      continue;
    }
    EXPECT_NE(r.log.find(expected), std::string::npos) << c << "\n" << r.log;
  }
  // No other command failed.
  std::string others = r.log;
  for (std::size_t at = escaped.find("c:"); at != std::string::npos; at = escaped.find("c:", at + 1)) {
    const std::string c = escaped.substr(at + 2, escaped.find(' ', at) - at - 2);
    const std::string line = std::string("failed c:") + c + ": zeltseries.so reported that c:" + c + " failed\n";
    const std::size_t found = others.find(line);
    ASSERT_NE(found, std::string::npos) << c << "\n" << r.log;
    others.erase(found, line.size());
  }
  EXPECT_EQ(others.find("failed"), std::string::npos) << r.log;
}

// c:bcnc was the last row still pending; on a drawing without beams it writes no file and its
// special outputs, escaped, leave the drawing as it was, and the command fails.
TEST_F(Zeltseries, ABeamRunWithoutBeamsChangesNothing) {
  std::string in = make_drawing("stub", "0");
  HostRun r = cadhost("stub", "bcnc\n<esc>\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_EQ(read_drawing(r.saved), read_drawing(in));
}

TEST_F(Zeltseries, TheJobLockTogglesTheLabelLayer) {
  struct Case {
    const char* flags;
    int toggles;
    const char* after;
    const char* message;  // the last one printed
  };
  const Case cases[] = {
      {"68", 1, "0", "\nJob Now Unlocked...\n"}, {"5", 1, "0", "\nJob Now Unlocked...\n"},
      {"6", 1, "4", "\nJob Now Locked...\n"},    {"1", 1, "4", "\nJob Now Locked...\n"},
      {"0", 2, "0", "\nJob Now Unlocked...\n"},
  };
  for (const Case& c : cases) {
    std::string name = std::string("lock-") + c.flags;
    std::string script;
    for (int i = 0; i < c.toggles; ++i) script += "puj\n";
    HostRun r = cadhost(name, script, make_drawing(name, c.flags));
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    std::string seen = read_drawing(r.saved);
    EXPECT_NE(seen.find(std::string("\nw_label ") + c.after + "\n"), std::string::npos) << c.flags << "\n" << seen;
    EXPECT_NE(r.transcript.rfind(c.message), std::string::npos) << c.flags;
  }
  // Without the layer nothing happens and nothing is said.
  std::string in = make_drawing("lock-none", "none");
  HostRun r = cadhost("lock-none", "puj\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.transcript.find("Job Now"), std::string::npos);
  EXPECT_EQ(read_drawing(r.saved), read_drawing(in));
}

TEST_F(Zeltseries, ViewsAndFreePlacesOfADrawingInTheHost) {
  std::string in = dir() + "/views-in.dxf";
  python("make_views.py", "'" + in + "'");
  std::string script =
      "zoom\nc\n650,500\n100\nzfview\n"         // inside both: the first, "A"
      "zoom\nc\n700,500\n100\nzfview\n"         // on the right edge of "A" and inside "B"
      "zoom\nc\n700,601\n100\nzfview\n"         // inside neither
      "zffree\n1000,0\nAB\nzffree\n0,0\nAB\n";  // 0 and 50 taken: backwards; an empty place stays
  HostRun r = cadhost("views", script, in, PROBE_PATH);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string expected[] = {"\nView A 300,350 700,650\n", "\nView B 600,400 800,600\n", "\nNo view at the centre\n",
                            "\nFree at 950,0\n", "\nFree at 0,0\n"};
  std::size_t at = 0;
  for (const std::string& e : expected) {
    at = r.transcript.find(e, at);
    ASSERT_NE(at, std::string::npos) << e << r.transcript;
  }
}

TEST_F(Zeltseries, LabelsAndThe3DModelOfAPlanMadeByEzdxf) {
  std::string in = dir() + "/panels-in.dxf";
  python("make_panels.py", "'" + in + "'");
  HostRun r = cadhost("panels", "setvar\ndimtxt\n100\ngn\n\np3d\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = python("read_panels.py", "'" + r.saved + "'");
  EXPECT_EQ(seen,
            "errors 0\n"
            "label w_label L1 1 90\nlabel w_label L2 2 90\nlabel w_label L3 3 90\nlabel w_label L4 4 90\n"
            "label w_label L5 5 90\nlabel w_label L6 6 90\nlabel w_label S7 7 90\n"
            "panel 0,0 L1 E handle ok\npanel 1000,0 L2 I handle ok\npanel 2000,0 L3 I handle ok\n"
            "panel 3000,0 L4 I handle ok\npanel 4000,0 L5 I handle ok\npanel 5000,0 L6 I handle ok\n"
            "panel 6090,3000 S7 E handle ok\n"
            "faces colour 2 count 35 z 0.0 to 3229.0 layer vd_wall_3d\n"
            "lines 1\n");
  std::size_t corrected = r.transcript.find("\nPanel Orientation Corrected...\n");
  EXPECT_NE(corrected, std::string::npos);
  EXPECT_EQ(r.transcript.find("\nPanel Orientation Corrected...\n", corrected + 1), std::string::npos);
}

TEST_F(Zeltseries, PanelAndBeamEditsOnAPlanMadeByEzdxf) {
  std::string in = dir() + "/edits-in.dxf";
  std::map<std::string, std::string> handle;
  std::istringstream made(python("make_edits.py", "'" + in + "'"));
  for (std::string name, h; made >> name >> h;) handle[name] = h;
  ASSERT_EQ(handle.size(), 5u);
  auto pick = [&](const char* name, const char* at = nullptr) {
    return "<handle " + handle[name] + (at ? std::string(" ") + at : "") + ">\n";
  };
  std::string script = "prf\n" + pick("reverse") + "\n" +                                 // reverse the raked panel
                       "pmi\n" + pick("mirror") + "\n5000,0\n" +                          // mirror about x = 5000
                       "pra\n" + pick("rake", "100,4000") + "9000,9000\n" +               // rake from its start
                       "prp\n" + pick("plane") + "\n0,8000\n10000,8000\n5000,8500\n\n" +  // plane of 10 degrees
                       "plb\n" + pick("beam", "1500,12000") + "9000,9000\n";              // lap the beam's end
  HostRun r = cadhost("edits", script, in);
  // The drawing suppresses trailing zeros (DIMZIN 8), so the host writes -5 and 0 for -5.000 and 0.000.
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(
      python("read_edits.py", "'" + r.saved + "'"),
      "errors 0\n"
      "trace 3000,-45 3000,45 0,-45 0,45 | panel code: 0 2600 2400 0 -3.814 L 1 E 0 end start 0 0 0 0 35 3 EOL\n"
      "trace 0,2045 0,1955 3000,2045 3000,1955 | panel code: 0 2400 2662 0 5 L 1 E 0 start end 0 0 0 0 X 3 EOL\n"
      "trace 0,4045 0,3955 3000,4045 3000,3955 | panel code: 0 2400 2662 0 5.0 L 1 E 0 start end 0 0 0 0 X 3 EOL"
      " | panel load: x L W 0 G D 600 Y 900 \" 1331\" 0 0 0 0 EOL\n"
      "trace 0,9100 0,9000 3000,9100 3000,9000 | panel code: 0 2576 2576 0 0 L 1 E 0 start end 0 0 0 0 X 3 EOL"
      " | panel load: x L W 0 G D 600 Y 900 \" 1288\" 0 0 0 0 EOL\n"
      "trace 0,12045 0,11955 3000,12045 3000,11955 | panel beam: B 1 200 75 0 C X 0 S 5 2700 256 0 75 B X X EOL\n"
      "trace 0,12045 0,11955 3000,12045 3000,11955 | panel code: 0 2700 2700 0 0 L 1 E 0 start end 0 0 0 0 X 3 EOL\n"
      "trace 7000,2045 7000,1955 10000,2045 10000,1955 | panel code: 0 2662 2400 0 -5 L 1 E 0 end start 0 0 0 0 X 3"
      " EOL\n"
      "circle beam 3 3000,12000 135 1\n"
      "text L1 1500,120\n");
}

namespace {

// A test's own library and block folders under the host's drive root, with the system "Sys" as
// the panel drawing options' system; answers the drive folder "<root>/c/<name>/".
std::string dialog_folders(const std::string& name, const std::string& wal,
                           const std::function<void(const std::string&, const std::string&, const std::string&)>& set) {
  std::string drive = dir() + "/c/" + name + "/";
  std::filesystem::remove_all(drive);
  for (const char* sub : {"library", "blocks/zeltwall", "autosave", "target"})
    std::filesystem::create_directories(drive + sub);
  std::ofstream(drive + "library/Sys.wal", std::ios::binary) << wal;
  set("Zeltseries", "library path", "C:\\" + name + "\\library\\");
  set("Zeltseries", "block path", "C:\\" + name + "\\blocks\\");
  set("Zeltwall", "panel trace", "Sys Sys 89 89 6000 0 1 1 1 1 1 10 None 100 100 EOL");
  return drive;
}

std::string dialog_plan(const std::string& name, const std::string& kind) {
  std::string path = dir() + "/" + name + "-in.dxf";
  python("make_dialog_plan.py", "'" + path + "' " + kind);
  return path;
}

}  // namespace

TEST_F(Zeltseries, StacksOfPacksAreDrawnAsBarsWithTheirLabels) {
  HostRun r = cadhost("stack", "setvar\ndimtxt\n50\npst\nall\n\n20000,0\n", dialog_plan("stack", "stack"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = python("read_dialog_plan.py", "'" + r.saved + "'");
  // Packs 6000+1200, 4000+3000 and 2000, rows of 4 x 90 in one stack of up to 20 packs.
  EXPECT_NE(seen.find("text A1 h0 v2\nbar 20000,0 32000,360\ntext A5 h0 v2\nbar 32000,0 34400,360\n"
                      "text A2 h0 v2\nbar 20000,360 28000,720\ntext A3 h0 v2\nbar 28000,360 34000,720\n"
                      "text A4 h0 v2\nbar 20000,720 24000,1080 stack ' 1 5 2 3 4'\n"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("errors 0\n"), std::string::npos);
}

TEST_F(Zeltseries, DetailsAndSpecialNogginsInsertBlockDrawingsMadeByEzdxf) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  std::string drive = dialog_folders("inserts",
                                     "FAB_DWG fab_tee Tee\r\nCON_DWG con_tee Tee\r\n"
                                     "SNX Web snx_web A 1 2 EOL\r\n",
                                     set);
  python("../../commands/tests/data/make_blocks.py", "'" + drive + "blocks/zeltwall' con_tee fab_tee snx_web");
  HostRun r = cadhost("inserts",
                      "pid\n<dialog zf_insert 1015=Tee;1>\n100,200\n"
                      "psn\n<dialog zf_special_noggin 1015=Web;1004=1;1>\n1000,43\n",
                      dialog_plan("inserts", "wall"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  std::string seen = python("read_dialog_plan.py", "'" + r.saved + "'");
  EXPECT_NE(seen.find("insert con_tee r10 at 100,200 scale 1 rotation 0 layer 0 snx ''\n"), std::string::npos) << seen;
  // Records are written without a blank before the first field or after the last.
  EXPECT_NE(seen.find("insert snx_web r30 at 1000,43 scale 1 rotation 90 layer Insert snx 'SNX Web snx_web S 1 2 "
                      "EOL'\n"),
            std::string::npos)
      << seen;
}

// The head calculator's "Insert" places its block drawing at the picked point with D, A, B and J
// as the four attributes, even where the user has the host ask for none; a cancelled pick
// inserts nothing.
TEST_F(Zeltseries, TheHeadCalculatorInsertsItsBlockWithFourValues) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  std::string drive = dialog_folders("head", "", set);
  python("make_head_block.py", "'" + drive + "blocks'");
  HostRun r = cadhost("head",
                      "setvar\nluprec\n0\nsetvar\nattreq\n0\n"
                      "phh\n<dialog zf_calc_head 1016=900;1043;1>\n250,500\n"
                      "phh\n<dialog zf_calc_head 1043;1>\n<esc>\n",
                      make_drawing("head", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  // B = 930 tan 23 + 170 - 40 / cos 23 - 115 - 25 = 381.31, J = 2440 - B.
  EXPECT_EQ(python("read_attributes.py", "'" + r.saved + "'"),
            "errors 0\ninsert vd_021 at 250,500 D=900 A=2440 B=381 J=2059\n");
  EXPECT_NE(r.log.find("setvar ATTREQ 1\n"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("failed"), std::string::npos) << r.log;
}

TEST_F(Zeltseries, FinalFreezesTheWorkingLayersOfTheDrawing) {
  HostRun r = cadhost("final", "pvc\n<dialog zf_layer 1001;2>\n", dialog_plan("final", "wall"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  std::string seen = python("read_dialog_plan.py", "'" + r.saved + "'");
  EXPECT_NE(seen.find("\nfrozen brace old_wall opening_text opening_window panel_stud\n"), std::string::npos) << seen;
}

TEST_F(Zeltseries, UpdateAllCopiesTheBuildSettingsIntoPanelsAndDetails) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  dialog_folders("update", "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 YES 14 15 16 17 18 1010 EOL\r\n", set);
  HostRun r = cadhost("update", "updateall\n", dialog_plan("update", "update"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nUpdated a Total of 24 Panels...\n"), std::string::npos) << r.transcript;
  std::string seen = python("read_dialog_plan.py", "'" + r.saved + "'"), expected = "errors 0\nfrozen \n";
  for (int i = 0; i < 11; ++i) expected += "panel 1010 YES\n";
  expected += "panel 1010 -\n";  // no "panel code" is made
  for (int i = 0; i < 12; ++i) expected += "detail 1010 YES\n";
  EXPECT_EQ(seen, expected);
}

TEST_F(Zeltseries, AutosaveRestoresAFileAndTurnsSavingOff) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  std::string drive = dialog_folders("autosave", "", set);
  set_registry("Zeltwall", "autosave", "C:/autosave/target");
  std::ofstream(drive + "autosave/Plan1.sv$", std::ios::binary) << "saved drawing";
  std::filesystem::create_directories(drive + "chosen");
  // The folder button's browser is answered by the script's next line.
  HostRun r = cadhost("autosave", "setvar\nsavefilepath\n" + drive +
                                      "autosave\nqas\n"
                                      "<dialog zf_autosave 1012=0;1001;1033=Plan1;1>\n<folder C:/autosave/chosen>\n"
                                      "<msgbox OK>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  EXPECT_EQ(read(drive + "chosen/Plan1.dwg"), "saved drawing");
  EXPECT_FALSE(std::filesystem::exists(drive + "target/Plan1.dwg"));
  EXPECT_NE(r.log.find("setvar SAVETIME 0\n"), std::string::npos) << r.log;
}

// The settings sheet on an empty drawing and an empty registry section "Zeltwall": its pages put
// their default records on layer "0" as the sheet opens, and Cancel leaves them there.
TEST_F(Zeltseries, SettingsSheetDefaultsStayOnTheDrawingAfterCancel) {
  HostRun r = cadhost("qset-cancel", "qset\n<dialog zf_qset 2>\n", make_drawing("qset-cancel", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = python("read_layer_records.py", "'" + r.saved + "'");
  for (const char* record :
       {"panel trace|Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL\n",
        "panel earthquake|None C 1 6 0.12 0.12 0\n", "Brace Options|\"Single Strap\" 1 1 EOL\n",
        "panel post|75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 0 3000 0 X X X X 0 X EOL\n",
        "Panel Ceiling|Generic X 7500 2700 1350 2440 50 C 600 1 1 0 X ? X X X X X X X X X X \"Ceiling Panel\" EOL\n",
        "Panel Array|Auto 0 600 \"Single Stud\" 0 0 EOL\n"})
    EXPECT_NE(seen.find(record), std::string::npos) << record << seen;
  EXPECT_EQ(seen.rfind("errors 0\n", 0), 0u) << seen;
  EXPECT_EQ(r.transcript.find("Settings Saved"), std::string::npos);
}

// Saving the sheet with "Code As You Go" ticked opens the code frame dialog on the coding defaults
// (answered here by Cancel; an unanswered or unexpected dialog fails the run).
TEST_F(Zeltseries, SavingCodeAsYouGoOpensTheCodeFrameDefaults) {
  HostRun r = cadhost("qset-cag", "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 2>\n",
                      make_drawing("qset-cag", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nSettings Saved as Required...\n"), std::string::npos) << r.transcript;
}

// The coding defaults answered in the settings sheet code the next wall traced, with the dialogs
// rendered for images or not: choosing the code frame's "Code Beam" tab to render it must not close
// the dialog before its answer.
TEST_F(Zeltseries, CodingDefaultsSavedInTheSettingsSheetCodeTheNextWall) {
  for (const bool images : {false, true}) {
    const std::string name = images ? "qset-height-images" : "qset-height";
    // Each run starts from the built-in coding defaults, not from the one before it.
    set_registry("Zeltwall", "panel code", "");
    std::vector<std::string> options;
    if (images) options = {"--dialog-images", dir() + "/" + name + "-images"};
    HostRun r = cadhost(name,
                        "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1007=2700;1008=150;1>\n"
                        "tf\n0,0\n10000,0\n5000,100\n",
                        make_drawing(name, "none"), MODULE_PATH, options);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    const std::string seen = python("read_first_job.py", "plan '" + r.saved + "'");
    EXPECT_NE(seen.find("wall 0,0-10000,75 len 10000 code 150 2700 2700 2700 E "), std::string::npos)
        << images << "\n"
        << seen << r.transcript;
  }
}

// A New Zealand design code answered from the script: 4 and 0.18, and a typed 0.1 saved as 0.13.
TEST_F(Zeltseries, SettingsSheetSavesTheNewZealandEarthquakeValues) {
  std::string library = dir() + "/qset-library/";
  std::filesystem::create_directories(library);
  std::ofstream(library + "NZS.wal", std::ios::binary) << "AVAILABLE_CODE NZS3604 IBC2006 X\r\n";
  set_registry("Zeltseries", "library path", library);
  set_registry("Zeltwall", "panel trace", "NZS NZS 90 90 6000 0 1 1 1 1 1 10 X 100 100 EOL");
  HostRun r = cadhost("qset-nz", "qset\n<dialog zf_qset page0.1053=NZS3604;page0.1015=0.1;1>\n",
                      make_drawing("qset-nz", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = python("read_layer_records.py", "'" + r.saved + "'");
  EXPECT_NE(seen.find("panel earthquake|\"NZS3604\" C 1 4 0.13 0.12 0\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("panel trace|\"NZS\" \"NZS\" 90 90 6000 0 1 1 1 1 1 10 \"X\" 100 100  EOL\n"), std::string::npos)
      << seen;
  EXPECT_NE(r.transcript.find("\nSettings Saved as Required...\n"), std::string::npos);
}

namespace {

const char* const kLayoutOptions = "Generic Generic 75 75 7500 20 1 1 1 1 1 10 None 100 100 EOL";
const std::string kLayoutData = MV_TEST_DATA_DIR "/../../layout/tests/data/";

std::string read_layout(const std::string& path) { return python("read_layout.py", "'" + path + "'"); }

// The lines of `seen` that begin with `prefix`, in order.
std::string lines_starting(const std::string& seen, const std::string& prefix) {
  std::istringstream in(seen);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out += line + "\n";
  return out;
}

class WallLayout : public Zeltseries {
 protected:
  void SetUp() override {
    Zeltseries::SetUp();
    library_ = dir() + "/layout-library-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    std::filesystem::copy_file(kLayoutData + "Generic.wal", library_ + "Generic.wal");
    set_registry("Zeltseries", "library path", library_);
    set_registry("Zeltwall", "panel trace", kLayoutOptions);
  }
  std::string library_;
};

}  // namespace

// The worked wall imported twice: one panel each, numbered together; the file dialog is answered
// from the script and rendered.
TEST_F(WallLayout, ImportDrawsTheWorkedWallAndASecondImportIsNumberedWithTheFirst) {
  // The layout program's file in the machine output folder, where the dialog opens.
  const std::string cnc = dir() + "/c/zeltwall/cnc/", images = dir() + "/import-images";
  const std::string file = "c:\\zeltwall\\cnc\\worked_wall.txt";
  std::filesystem::create_directories(cnc);
  std::filesystem::copy_file(kLayoutData + "worked_wall.txt", cnc + "worked_wall.txt",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(images);
  std::filesystem::create_directories(images);
  HostRun r = cadhost("import", "qi\n<file " + file + ">\n0,0\nqi\n<file " + file + ">\n0,1000\n",
                      make_drawing("import", "none"), MODULE_PATH, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = read_layout(r.saved);
  EXPECT_EQ(seen.rfind("errors 0\n", 0), 0u) << seen;
  EXPECT_EQ(lines_starting(seen, "TRACE"),
            "TRACE LBWALL 20 5000,-45 5000,45 0,-45 0,45 anticlockwise\n"
            "TRACE LBWALL 20 5000,955 5000,1045 0,955 0,1045 anticlockwise\n")
      << seen;
  // The labeller numbers every panel of the drawing: the walls of both imports are L1 and L2.
  EXPECT_EQ(lines_starting(seen, "TEXT w_label"),
            "TEXT w_label 256 L1 2500,1046.88 -\nTEXT w_label 256 L2 2500,46.875 -\n");
  EXPECT_EQ(lines_starting(seen, "  panel code"),
            "  panel code=0 2400 2400 2400 0 L 2 E C X X SJ10 X 1 X 41 20 EOL\n"
            "  panel code=0 2400 2400 2400 0 L 1 E C X X SJ10 X 1 X 40 20 EOL\n");
  EXPECT_TRUE(std::filesystem::exists(images + "/Output_Files_to_Import-1.png"));
  EXPECT_TRUE(std::filesystem::exists(images + "/Output_Files_to_Import-2.png"));
}

// Two walls traced both ways with the offset 20, a third across them trimmed out of both, and a
// reference mark, read back by ezdxf.
TEST_F(WallLayout, TracedWallsTrimmedAtACrossingWallAndAReferenceMark) {
  const std::string script =
      "setvar\ndimtxt\n10\n"
      "tf\n0,0\n5000,0\n2500,100\n"            // left to right, side above
      "tf\n5000,3000\n0,3000\n2500,3100\n"     // right to left, side above
      "tf\n2000,-1000\n2000,5000\n2100,0\n"    // the crossing wall, x 2020 to 2095
      "px\n2050,-500\n1000,50\n1000,3050\n\n"  // trim both walls out at it
      "ref\n100,6000\n";
  HostRun r = cadhost("trace-trim", script, make_drawing("trace-trim", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = read_layout(r.saved);
  EXPECT_EQ(seen.rfind("errors 0\n", 0), 0u) << seen;
  EXPECT_EQ(lines_starting(seen, "TRACE"),
            "TRACE Wall 40 0,95 0,20 2020,95 2020,20 anticlockwise\n"
            "TRACE Wall 40 0,3095 0,3020 2020,3095 2020,3020 anticlockwise\n"
            "TRACE Wall 40 2095,5000 2020,5000 2095,-1000 2020,-1000 anticlockwise\n"
            "TRACE Wall 40 2095,95 2095,20 5000,95 5000,20 anticlockwise\n"
            "TRACE Wall 40 2095,3095 2095,3020 5000,3095 5000,3020 anticlockwise\n")
      << seen;
  std::string traced;
  for (int i = 0; i < 5; ++i) traced += std::string("  panel trace=") + kLayoutOptions + "\n";
  EXPECT_EQ(lines_starting(seen, "  panel trace"), traced);
  // The mark: its number, the arrow (an arrowhead as wide as the text) and the ring, one unnamed group.
  EXPECT_EQ(lines_starting(seen, "TEXT Defpoints") + lines_starting(seen, "LWPOLYLINE") +
                lines_starting(seen, "CIRCLE") + lines_starting(seen, "group"),
            "TEXT Defpoints 70 1 9,6000 -\n"
            "LWPOLYLINE Defpoints 70 100,6000 w0-10 76,6000 w0-0 26,6000 w0-0\n"
            "CIRCLE Defpoints 70 9,6000 r17\n"
            "group unnamed 3\n")
      << seen;
  EXPECT_NE(seen.find("  vd_ref_a=1\n  vd_ref_1=1\n"), std::string::npos) << seen;
}

// A wall whose end is its start is refused and the command fails; the wall traced after it is drawn.
TEST_F(WallLayout, AWallOfNoLengthIsRefused) {
  HostRun r = cadhost("trace-zero", "tf\n1000,1000\n1000,1000\ntf\n0,0\n5000,0\n2500,100\n",
                      make_drawing("trace-zero", "none"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("The start and end points of the wall are the same point: no wall is drawn."),
            std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("reported that c:tf failed"), std::string::npos) << r.transcript;
  EXPECT_EQ(lines_starting(read_layout(r.saved), "TRACE"), "TRACE Wall 40 0,95 0,20 5000,95 5000,20 anticlockwise\n");
}

// Escape at any of the tracing's prompts abandons the wall and fails the command, as a cut does;
// nothing is drawn.
TEST_F(WallLayout, EscapeAtATracingPromptFailsTheCommand) {
  for (const char* script : {"tf\n<esc>\n", "tf\n0,0\n<esc>\n", "tf\n0,0\n5000,0\n<esc>\n"}) {
    HostRun r = cadhost("trace-escape", script, make_drawing("trace-escape", "none"));
    EXPECT_EQ(r.exit_code, 1) << script << r.transcript;
    EXPECT_NE(r.transcript.find("reported that c:tf failed"), std::string::npos) << r.transcript;
    EXPECT_EQ(lines_starting(read_layout(r.saved), "TRACE"), "") << script;
  }
}

// Escape at a later prompt fails a command that has done nothing yet (the opening commands, which
// place until Escape, end well once an opening is placed: FirstJob.EveryFailureEndsTheRunWithStatusOne).
TEST_F(WallLayout, EscapeFailsACommandOnlyBeforeItsWorkIsDone) {
  for (const char* script : {
           "uw\n1200\n<esc>\n",                // windows: at the width
           "uw\n1200\n1800\n1000,0\n<esc>\n",  // ... at the finish point
           "nr\n1000,0\n<esc>\n",              // robes: at the finish point
           "pdc\n0,0\n<esc>\n",                // ceiling: at the length
           "pdp\n0,0\n3000,0\n<esc>\n",        // posts: at the side
           "pbi\n0,0\n<esc>\n",                // bath: at the other corner
           "dhh\n0,0\n<esc>\n",                // dimensions: at the panels
       }) {
    HostRun r = cadhost("later-escape", std::string("tf\n0,0\n5000,0\n5000,100\n") + script,
                        make_drawing("later-escape", "none"));
    EXPECT_EQ(r.exit_code, 1) << script << r.transcript;
    // Each answer went to the command asked: none was left over to run as a command.
    const std::string command(script, std::strchr(script, '\n'));
    EXPECT_NE(r.transcript.find("reported that c:" + command + " failed"), std::string::npos) << script;
    EXPECT_EQ(r.transcript.find("Unknown command"), std::string::npos) << script << r.transcript;
    EXPECT_EQ(r.transcript.find("reported that c:tf failed"), std::string::npos) << script;
  }
}

// Return at the first prompt opens the panel drawing options; the drafting width saved there is
// the width of the wall traced right after.
TEST_F(WallLayout, TracingSetupOpensThePanelDrawingOptionsFirst) {
  HostRun r = cadhost("trace-setup", "tf\n\n<dialog zf_qset page0.1006=90;1>\n0,0\n5000,0\n2500,100\n",
                      make_drawing("trace-setup", "none"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = read_layout(r.saved);
  EXPECT_EQ(lines_starting(seen, "TRACE"), "TRACE Wall 40 0,110 0,20 5000,110 5000,20 anticlockwise\n") << seen;
  EXPECT_NE(r.transcript.find("\nSelect Start Point of Wall...."), std::string::npos) << r.transcript;
}

TEST_F(Zeltseries, StudsPostsBathAndCeilingPanelsInALayoutMadeByEzdxf) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  dialog_folders("layout",
                 "BUILD_SETTINGS x\r\nNOGGIN_SETTING 1 X 2 1200 1 X X X X 300\r\n"
                 "MATERIAL M1 STUD 90 41 1 2 3 B C9041 X X X \"90 41 11 0.75\" END\r\n",
                 set);
  std::string in = dir() + "/layout-in.dxf";
  std::istringstream made(python("make_layout.py", "'" + in + "'"));
  std::string word, wall;
  made >> word >> wall;
  ASSERT_EQ(word, "wall");
  const std::string run = "0,-5000\n7000,-5000\n3500,-4500\n\n\n";
  std::string script =
      "psa\n<handle " + wall +
      ">\n\n-1000,0\n" +  // studs from 1000 before the wall
                          // Return for the setup, which switches to single studs; one stud at the pick.
      "psa\n\n<dialog zf_qset page6.1056=Single Insert;1>\n2500,45\n" + "pdp\n" + run + "dp\n" +
      run +                                                                       // the second run finds every post
      "pdp\n\n<dialog zf_qset page5.1010=2000;1>\n0,-8000\n7000,-8000\n\n\n\n" +  // spacing 2000
      "pbi\n450\n0,-10000\n1600,-9300\n" +                                        // a bath 450 high
      "setvar\ndimtxt\n100\npdc\n0,-20000\n9000,-20000\n0,-17300\n\n";            // 9000 by 2700, code 0
  HostRun r = cadhost("layout", script, in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string stud = " 60 STUD 90 41 1 2 3 B C9041 X X X \"90 41 11 0.75\" END C\n";
  // Studs at 1200, 1800 ... 6600 from the setout point, none beside the opening's sides (3620, 4790);
  // the old outline is erased and the frozen layer frozen again.
  EXPECT_EQ(python("read_layout_items.py", "'" + r.saved + "'"),
            "errors 0\nstud 200" + stud + "stud 800" + stud + "stud 1400" + stud + "stud 2000" + stud + "stud 2479.5" +
                stud + "stud 3200" + stud + "stud 4400" + stud + "stud 5000" + stud + "stud 5600" + stud +
                "opening_window frozen True\n"
                "post 0 -5000 160 ES\npost 6925 -5000 160 ES\npost 2308.333 -5000 160 MS\npost 4616.667 -5000 160 MS\n"
                "post 0 -8037.5 160 EC\npost 6925 -8037.5 160 EC\npost 1731.25 -8037.5 160 MC\n"
                "post 3462.5 -8037.5 160 MC\npost 5193.75 -8037.5 160 MC\n"
                "bath 0,-10000 0,-9300 1600,-10000 1600,-9300 151 450\n"
                "ceiling 7500 2700 50 '1350 ' 2 300 Ceiling Panel '     X'\n"
                "ceiling 1500 2700 50 '1350 ' 2 300 Ceiling Panel '     X'\n"
                "text Bath insert 151\ntext Studs Ceiling 3\ntext Studs Ceiling 3\nmarkers 2\n"
                "status ['0', '1', '1', '0', '1', '1', '1', 'EOL']\nbath height 450\n");
}

// A door with side lites, a quad sliding robe and a nibbed robe placed into walls of a plan made
// by ezdxf, read back by ezdxf: traces, texts, records and the cleared job status flags.
TEST_F(Zeltseries, OpeningsPlacedIntoWallsOfAPlanMadeByEzdxf) {
  std::string in = dir() + "/openings-in.dxf";
  python("make_panels.py", "'" + in + "'");
  HostRun r = cadhost("openings",
                      "setvar\ndimtxt\n100\nedb\n820\n45,500\n45,2500\n<esc>\n"
                      "s4\n720\n1045,500\n1045,2500\n<esc>\nnr\n2045,500\n2045,2500\n",
                      in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::string seen = python("../../openings/tests/data/read_openings.py", "'" + r.saved + "'");
  seen = std::regex_replace(seen, std::regex(" 0 [0-9A-F]+ X X"), " 0 <text> X X");  // the text's handle
  // The walls run up the drawing, so the texts stand on their left and read along the walls.
  EXPECT_EQ(
      seen,
      "errors 0\n"
      "TEXT opening_text 70 820Ed+Sl's at -100,1500 rot 450 | Zeltwall\n"
      "TRACE 70 97,620 -7,620 97,2380 -7,2380 | \"Passage Settings\" \"820Ed+Sl's\" 2135 2135 5 0 <text> X X X X X "
      "X X EOL\n"
      "TEXT opening_text 70 4x720Sr at 900,1500 rot 450 | Zeltwall\n"
      "TRACE 70 1097,80 993,80 1097,2920 993,2920 | \"Robe Settings\" \"4x720Sr\" 2120 2120 5 0 <text> X X X X X X "
      "X EOL\n"
      "TEXT opening_text 70 1800NR at 1900,1500 rot 450 | Zeltwall\n"
      "TRACE 70 2097,600 1993,600 2097,2400 1993,2400 | \"Nibbed Robe\" \"1800NR\" 2100 2100 0 0 <text> X X X X X "
      "X X EOL\n"
      "status 0 0 0 0 0 0 0 EOL\n");
}

TEST_F(Zeltseries, StudPositionsOfAPlanMadeByEzdxfAndASecondRunChangesNothing) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  dialog_folders("studs",
                 "BUILD_SETTINGS Sys 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0 EOL\r\n"
                 "MATERIAL L T_PLATE 92 41 1 2 3 A TP92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L STUD 90 90 1 2 3 B C9090 X X LC \"90 41 11 1 0.75 550 550\" END\r\n"
                 "HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL\r\n",
                 set);
  std::string in = dir() + "/studs-in.dxf";
  python("make_studs.py", "'" + in + "'");
  HostRun first = cadhost("studs", "pbs\n", in);
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  const std::string seen = python("read_studs.py", "'" + first.saved + "'");
  // Wall A1, 6000 long and load bearing: end studs, jambs of the window [1000, 2800], the beam's "X"
  // stud beyond its pocket 0-200, brace studs, the meeting wall's second stud (its first falls on
  // the jamb), trimmers, the girder's pair, the cripple under the truss at 1500 (over the window:
  // invisible, the head cuts it), studs under the trusses at 5000 and 5600 and under the floor
  // member at 3300, then common studs, invisible inside the window, evened over the bay beyond the
  // cripple. Wall B2 meets A1 at 3000 and takes A1 as its start junction; drawn 10 short of A1's
  // trace, which is 90 wide for a wall 100 wide in fact, its frame reaches A1's face, 5 mm past its
  // trace: its first hold-down stands 100 in from the frame's start, at 95 along the trace, and the
  // two between it and the one at 2800 divide the 2705 into thirds. The girder's studs take their
  // two hold-downs, 100 either side, though they stand closer than the line's least spacing of 600,
  // and the infill needs none between 2700 and 3900.
  const std::string a = "panel_stud 6 invisible 0 x ", b = " y 0-90\n", v = "panel_stud 6 invisible 1 x ";
  EXPECT_EQ(seen,
            "errors 0\n"
            "stud E " +
                a + "0-90" + b + "stud E " + a + "5910-6000" + b + "stud J " + a + "910-1000" + b + "stud J " + a +
                "2800-2890" + b + "stud X " + a + "200-290" + b + "stud B " + a + "4410-4500" + b + "stud B " + a +
                "5400-5490" + b + "stud P " + a + "3055-3145" + b + "stud C " + a + "820-910" + b + "stud C " + a +
                "2890-2980" + b + "stud T " + a + "4000-4090" + b + "stud T " + a + "3910-4000" + b + "stud S " + v +
                "1500-1590" + b + "stud T " + a + "5000-5090" + b + "stud T " + a + "5600-5690" + b + "stud F " + a +
                "3300-3390" + b + "stud C " + a + "510-600" + b + "stud S " + v + "1933.33-2023.33" + b + "stud S " +
                v + "2366.67-2456.67" + b + "stud C " + a + "3605-3695" + b + "stud E " + a +
                "2955-3045 y 95-185\n"
                "stud E " +
                a +
                "2955-3045 y 2910-3000\n"
                "stud C " +
                a +
                "2955-3045 y 658-748\n"
                "stud C " +
                a +
                "2955-3045 y 1221-1311\n"
                "stud C " +
                a +
                "2955-3045 y 1784-1874\n"
                "stud C " +
                a +
                "2955-3045 y 2347-2437\n"
                "wall A1 build '0 0 \"00 \" \"0200 \" \"02400 \" \"02700 \" NA NA \"3000 \" \"5600 \" \"3300 \" X "
                "EOL' hdown ' 100 1100 2000 2700 3900 4100 4400 5500'\n"
                "wall B2 build '-5 0 \"0\" \"0\" \"0\" \"0\" A1 NA \"\" \"\" \"\" X EOL' hdown ' 95 2800 997 1898'\n")
      << first.transcript;
  HostRun second = cadhost("studs-again", "pbs\n", first.saved);
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_EQ(python("read_studs.py", "'" + second.saved + "'"), seen);
}

// c:pue runs the steps that "panel Status" does not mark current, in its fixed order, and keeps the
// studs where they are while "stud lock" is "1"; "-" leaves a record out of the drawing.
TEST_F(Zeltseries, TheEngineeringUpdateRunsTheStaleStepsInOrder) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  dialog_folders("update",
                 "BUILD_SETTINGS Sys 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0 EOL\r\n"
                 "MATERIAL L T_PLATE 92 41 1 2 3 A TP92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L STUD 90 90 1 2 3 B C9090 X X LC \"90 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L B_PLATE 92 41 1 2 3 A B_92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L HEAD 92 41 1 2 3 A HE92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L SILL 92 41 1 2 3 A SI92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L N_NOGGIN 92 41 1 2 3 A N_92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L S_NOGGIN 92 41 1 2 3 A S_92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L KBRACE 92 41 1 2 3 A KB92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L SBRACE 92 41 1 2 3 A SB92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L WEB 92 41 1 2 3 A WE92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "MATERIAL L BLOCK 92 41 1 2 3 A BL92 X X LC \"92 41 11 1 0.75 550 550\" END\r\n"
                 "HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL\r\n"
                 "HEAD_SETTINGS 20 0 0 X X X TEK EOL\r\n"
                 "STUD_DATA XXXX XXXX X 600 1 450 3 A B 0 0 0 0 0 0 0 \"1 0 0 0 1 0 75\" EOL\r\n"
                 "LINTEL 41 200 3 0 XXX 3 \"Plate Lintel\" X 2.8 LP \"200 0 0 0 1 450 450\" Single\r\n",
                 set);
  struct Case {
    const char* status;
    const char* lock;
    const char* steps;  // the progress lines in order
    const char* after;  // the job status left on the drawing; "?": as far as the plan lets the step go
  } cases[] = {
      {"1 1 1 1 1 1 1 EOL", "-", "", "1 1 1 1 1 1 1 EOL"},
      {"0 0 0 0 0 0 0 EOL", "1", "Materials Loads Heads Spacings ", "1 ? ? 0 ? 0 0 EOL"},
      {"1 1 1 0 1 1 1 EOL", "0", "Positions ", "1 1 1 1 1 1 1 EOL"},
      // No records: every step is stale and the studs are not locked.
      {"-", "-", "Materials Loads Heads Spacings Positions ", "1 ? ? 1 ? 0 0 EOL"},
  };
  const std::map<std::string, std::string> names = {{"Updating Panel Materials...", "Materials"},
                                                    {"Updating Imposed Loads...", "Loads"},
                                                    {"Updating Window Heads...", "Heads"},
                                                    {"Updating Stud Spacings...", "Spacings"},
                                                    {"Updating Stud Positions...", "Positions"}};
  for (const Case& c : cases) {
    const std::string label = std::string(c.status) + " / " + c.lock;
    const std::string in = dir() + "/update-in.dxf";
    python("make_update.py", "'" + in + "' '" + c.status + "' '" + c.lock + "'");
    HostRun r = cadhost("update", "pue\n", in);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    std::string steps;
    int done = 0;
    std::istringstream lines(r.transcript);
    for (std::string line; std::getline(lines, line);) {
      if (auto n = names.find(line); n != names.end()) steps += n->second + " ";
      done += line == "Wall Panels Now Updated...";
    }
    // Said once by the update of the panels and once by the command.
    EXPECT_EQ(done, 2) << label;
    const std::string records = python("read_layer_records.py", "'" + r.saved + "'");
    const std::size_t at = records.find("panel Status|") + 13;
    std::istringstream left(records.substr(at, records.find('\n', at) - at)), want(c.after);
    std::string status;
    for (std::string l, w; want >> w;) status += (left >> l, w == "?" ? w : l) + " ";
    EXPECT_EQ(steps, c.steps) << label << "\n" << r.transcript;
    EXPECT_EQ(status, std::string(c.after) + " ") << label << "\n" << records;
    EXPECT_EQ(r.log.find("failed"), std::string::npos) << label << "\n" << r.log;
  }
  // A drawing without wall-framing entities: no step, and the message once.
  HostRun empty = cadhost("update-empty", "pue\n", make_drawing("update-empty", "0"));
  ASSERT_EQ(empty.exit_code, 0) << empty.transcript;
  EXPECT_EQ(empty.transcript.find("Updating "), std::string::npos) << empty.transcript;
  const std::size_t first = empty.transcript.find("Wall Panels Now Updated...");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(empty.transcript.find("Wall Panels Now Updated...", first + 1), std::string::npos);
}

TEST_F(Zeltseries, AGirderLandingOnAWindowIsReportedAndGetsNoStuds) {
  auto set = [this](const std::string& s, const std::string& n, const std::string& v) { set_registry(s, n, v); };
  dialog_folders("girder",
                 "MATERIAL L STUD 90 90 1 2 3 B C9090 X X LC \"90 41 11 1 0.75 550 550\" END\r\n"
                 "HDOWN XXXX 0 1200 1200 1200 1200 1200 100 500 600 EOL\r\n",
                 set);
  std::string in = dir() + "/girder-in.dxf";
  python("make_studs.py", "'" + in + "' girder-over-window");
  HostRun r = cadhost("girder", "pbs\n<msgbox OK>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE((r.log + r.transcript).find("A girder truss was found landing on an opening..."), std::string::npos)
      << r.log;
  const std::string seen = python("read_studs.py", "'" + r.saved + "'");
  EXPECT_EQ(seen.find("stud T"), std::string::npos) << seen;
  // Nor a hold-down beside it: only the window's and the ends'.
  EXPECT_NE(seen.find("hdown ' 100 1100 2000 2700 5900 3767 4833'"), std::string::npos) << seen;
}

// c:tmp works the built-in channel (D 75, B 35, d 10, ri 2, t 1, 350 MPa, 1200 mm): one "OK" per
// pass of the web iteration, the time, then the properties and capacities records, each value as
// the independent working of the same outline gives it; the two effective outlines are drawn on
// "temp" at the section's centre-line size, D' 74 by B' 34.
TEST_F(Zeltseries, TrialLippedChannelPrintsItsRecordsAndDrawsItsEffectiveOutlines) {
  HostRun r = cadhost("tmp", "tmp\n", make_drawing("tmp", "0"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::istringstream worked(
      python("../../engineering/sections/tests/data/outline_check.py", "75 35 10 2 1 350 350 1200 1200 1"));
  std::string dims, props, caps;
  int passes = 0;
  std::getline(worked, dims), std::getline(worked, props), std::getline(worked, caps);
  worked >> passes;
  EXPECT_EQ(dims, "74 34 9.5 2.5 69");

  // The printed records, in order after the passes and the time.
  std::string expected_head;
  for (int i = 0; i < passes; ++i) expected_head += "\nResult = OK\n";
  expected_head += "\nTime = ";
  std::size_t at = r.transcript.find(expected_head);
  ASSERT_NE(at, std::string::npos) << r.transcript;
  auto record = [&](const std::string& label) {
    std::size_t from = r.transcript.find("\nResult = " + label, at);
    EXPECT_NE(from, std::string::npos) << r.transcript;
    if (from == std::string::npos) return std::vector<double>{};
    at = from + 1;
    std::istringstream words(
        r.transcript.substr(from + 10 + label.size(), r.transcript.find('\n', from + 1) - from - 10 - label.size()));
    std::vector<double> values;
    for (double v; words >> v;) values.push_back(v);
    return values;
  };
  auto compare = [](const std::vector<double>& got, const std::string& want_line, const std::vector<int>& decimals) {
    std::istringstream in(want_line);
    std::vector<double> want;
    for (double v; in >> v;) want.push_back(v);
    ASSERT_EQ(got.size(), want.size()) << want_line;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 0.5 * std::pow(10.0, -decimals[i]) + 1e-9) << want_line << " word " << i + 1;
  };
  const std::vector<double> printed_props = record("AS-LC "), printed_caps = record("AS-LC ");
  compare(printed_props, props, {3, 3, 3, 3, 0, 0, 3, 3, 3, 3, 3, 0, 0, 3, 3, 0, 0});
  compare(printed_caps, caps, std::vector<int>(13, 0));
  ASSERT_EQ(printed_caps.size(), 13u);
  EXPECT_EQ(printed_caps[6], printed_caps[4]);
  EXPECT_EQ(printed_caps[7], printed_caps[5]);
  EXPECT_EQ(printed_caps[12], printed_caps[11]);

  std::istringstream drawn(python("read_temp_lines.py", "'" + r.saved + "'"));
  std::string line;
  std::getline(drawn, line);
  EXPECT_EQ(line, "errors 0");
  std::getline(drawn, line);
  EXPECT_EQ(line, "temp 32");
  std::getline(drawn, line);
  EXPECT_EQ(line, "extents 0 0 34 74");
}

namespace {

// c:ms in cadhost on a detailed panel: with the selection escaped it still rewrites the panel's
// dimension texts, which ezdxf finds in the saved drawing; the escaped command fails.
TEST_F(Zeltseries, MirrorStudsRedrawsThePanelDimensions) {
  const std::string layout_data = MV_TEST_DATA_DIR "/../../layout/tests/data/";
  const std::string in = dir() + "/ms-panel.dxf";
  ASSERT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " + layout_data + "make_detail_panel.py '" + in + "' 2>&1"), "");
  HostRun r = cadhost("ms", "setvar\nluprec\n0\nms\n<esc>\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  const std::string dims =
      testing_support::CommandOutput("/usr/bin/python3 " + layout_data + "read_dims.py '" + r.saved + "' 2>&1");
  EXPECT_NE(dims.find("errors 0\n"), std::string::npos) << dims;
  EXPECT_NE(dims.find("--3000 3000.0 2509.0 90 0\n"), std::string::npos) << dims;
  EXPECT_NE(dims.find("2959-- 2959.0 -250.0 90 2\n"), std::string::npos) << dims;
  EXPECT_EQ(dims.find("5--"), std::string::npos) << dims;
}

}  // namespace
