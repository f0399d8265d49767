// End to end: the host loads zeltseries.so, registers its 110 commands and runs them inside
// the frame's undo group; the job lock toggles the layer "w_label" of drawings made by ezdxf,
// and the saved drawings are read by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Process.h"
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

std::string dir() { return ::testing::TempDir(); }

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
                const char* module = MODULE_PATH) {
  std::string scr = dir() + "/" + name + ".scr", log = dir() + "/" + name + ".log", tr = dir() + "/" + name + ".txt";
  std::string out = dir() + "/" + name + ".dxf";
  std::ofstream(scr, std::ios::binary) << script;
  std::vector<std::string> args{"--load", module,    "--script", scr,   "--log",  log, "--transcript",
                                tr,       "--quiet", "--root",   dir(), "--save", out};
  if (!drawing.empty()) args.push_back(drawing);
  sys::ProcessResult r = sys::StartProcess({CADHOST_PATH, args, "", true});
  return {r.Error ? -1 : r.ExitCode, read(log), read(tr), out};
}

class Zeltseries : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = dir() + "/zeltseries-config-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(config_);
    std::filesystem::create_directories(config_ + "/Morvanta");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    sys::Registry::Instance().SetFile(config_ + "/Morvanta/Registry.txt");
  }
  void TearDown() override {
    sys::Registry::Instance().SetFile("");
    unsetenv("XDG_CONFIG_HOME");
  }
  void set_registry(const std::string& section, const std::string& name, const std::string& value) {
    std::string key = "Software\\Pellion\\" + section;
    sys::Registry& r = sys::Registry::Instance();
    ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
                r.SetValue(sys::RegRoot::CurrentUser, key, name, sys::RegValue::Text(value)));
  }
  std::string config_;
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
  const std::map<std::string, std::string> answers = {
      {"pic", "<esc>\n"}, {"pff", "\n"},      {"ff", "\n"},      {"dhh", "<esc>\n"}, {"dvv", "<esc>\n"},
      {"eg", "<esc>\n"},  {"peg", "<esc>\n"}, {"gn", "<esc>\n"}, {"pla", "<esc>\n"}, {"qset", "<dialog zf_qset 2>\n"}};
  const std::set<std::string> built = {
      "puj", "paneladddetail", "paneladdsnx", "pab", "pic", "pff", "ff", "p3d", "dhh", "dvv", "eg", "peg", "gn", "pla",
      "qset"};
  std::string script = "setvar\nosmode\n37\n";
  for (const char* c : kCommands) {
    script += std::string(c) + "\n";
    if (auto a = answers.find(c); a != answers.end()) script += a->second;
  }
  HostRun r = cadhost("all-commands", script);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  // Every row answers under its own name, so each name reached its own row.
  for (const char* c : kCommands) {
    std::string name = c;
    if (built.count(name)) continue;
    EXPECT_NE(r.transcript.find("\n" + name + " is not built yet...\n"), std::string::npos) << name;
  }
  EXPECT_NE(r.transcript.find("\nDetail drawing library is not built yet...\n"), std::string::npos);
  EXPECT_NE(r.transcript.find("\nSpecial noggin library is not built yet...\n"), std::string::npos);
  // Each runs inside its undo group and hands the snaps back; aliases ("pr1", "r1") alike.
  for (const char* c : kCommands) {
    // The dimension commands snap to ends and intersections while asking for a place.
    std::string own = std::string(c) == "dhh" || std::string(c) == "dvv" ? "setvar OSMODE 33\nsetvar OSMODE 0\n" : "";
    std::string expected = std::string("run c:") + c + "\ncommand undo \"be\"\nsetvar CMDECHO 0\n" + own +
                           "setvar OSMODE 37\ncommand undo \"e\"\n";
    EXPECT_NE(r.log.find(expected), std::string::npos) << c << "\n" << r.log;
  }
  EXPECT_EQ(r.log.find("failed"), std::string::npos) << r.log;
}

TEST_F(Zeltseries, AStubRowChangesNothing) {
  std::string in = make_drawing("stub", "0");
  HostRun r = cadhost("stub", "qi\npcnc\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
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
