// The tools module as the host loads it: its 67 commands under their function codes, the load
// message, a registration the host refuses, "c:cdl" run by another module inside one undo group,
// and the wind report drawn by "c:qcw", read back by ezdxf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/tests/CommonTestSupport.h"
#include "common/tests/cadhost_runner.h"
#include "host/Modules.h"
#include "testing/RunCommand.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[67] = {
    "c:tq",  "c:timvert", "c:cdl", "c:acnc", "c:ctxt",   "c:ftxt", "c:icd", "c:isl", "c:isr", "c:sm",  "c:mf",  "c:mo",
    "c:aar", "c:as2",     "c:as3", "c:as4",  "c:as5",    "c:as6",  "c:ahp", "c:ahb", "c:aht", "c:ahc", "c:ab2", "c:ab3",
    "c:ab4", "c:ab5",     "c:ab6", "c:ar1",  "c:ar2",    "c:ar3",  "c:ac1", "c:ac2", "c:ap1", "c:ap2", "c:sum", "c:ilt",
    "c:ibm", "c:iim",     "c:de",  "c:x01",  "c:x02",    "c:qac",  "c:qcw", "c:qwc", "c:svv", "c:qgl", "c:il",  "c:cl",
    "c:fl",  "c:se",      "c:ea",  "c:ta",   "c:sl",     "c:pria", "c:pc",  "c:pf",  "c:pj",  "c:j",   "c:pl",  "c:pe",
    "c:pt",  "c:pm",      "c:ip",  "c:ps",   "c:offset", "c:fo",   "c:o"};

std::string folder() {
  static const std::string f = [] {
    const std::string p = ::testing::TempDir() + "/zelttools-module-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

std::string plain_drawing() {
  const std::string path = folder() + "/plain.dxf";
  python("make_drawing.py", "'" + path + "' plain");
  return path;
}

// cadhost on a plain drawing with the modules loaded, the drawing saved; a registry of the run's
// own (XDG_CONFIG_HOME in the test's folder), so no run reads what another stored.
cadhost_run cadhost(const std::string& name, const std::string& script, std::vector<std::string> modules,
                    std::vector<std::string> options = {}) {
  const std::string config = folder() + "/config-" + name;
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  cadhost_request r;
  r.folder = folder();
  r.name = name;
  r.script = script;
  r.modules = std::move(modules);
  r.drawing = plain_drawing();
  r.options = std::move(options);
  const cadhost_run run = run_cadhost(r);
  unsetenv("XDG_CONFIG_HOME");
  return run;
}

class ZelttoolsModule : public HostSession {
 protected:
  // The module lays out its starter data on loading: the drives of an in-process host are the
  // test's own.
  void SetUp() override {
    HostSession::SetUp();
    setenv("CADHOST_ROOT", (folder() + "/drives").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("CADHOST_ROOT");
    HostSession::TearDown();
  }
  const host::ModuleFunction* function(const std::string& name) { return h().modules().find(name); }
};

TEST_F(ZelttoolsModule, RegistersItsSixtySevenCommandsUnderTheirCodes) {
  std::string error;
  ASSERT_EQ(h().modules().load(MODULE_PATH, &error), RTNORM) << error;
  for (int code = 0; code < 67; ++code) {
    const host::ModuleFunction* f = function(kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_EQ(h().modules().function_names().size(), 67u);
  EXPECT_NE(h().transcript.text().find("\nZelt Series Framing Module Tools Module Loaded...\n"), std::string::npos);
}

// Another module holds "c:ctxt" (code 4): the first four commands stay, registration stops there,
// and the load message is still prompted.
TEST_F(ZelttoolsModule, ARefusedRegistrationStopsTheRest) {
  std::string error;
  ASSERT_EQ(h().modules().load(HOLDER_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h().modules().load(MODULE_PATH, &error), RTERROR);
  std::vector<std::string> tools;
  for (const char* name : kCommands) {
    const host::ModuleFunction* f = function(name);
    if (f && f->module->path == MODULE_PATH) tools.push_back(name);
  }
  EXPECT_EQ(tools, (std::vector<std::string>{"c:tq", "c:timvert", "c:cdl", "c:acnc"}));
  EXPECT_NE(h().transcript.text().find("Tools Module Loaded..."), std::string::npos);
}

// Every row is built; a second name runs its first name's command.
TEST_F(ZelttoolsModule, SecondNamesRunTheirFirstNamesCommand) {
  // Escape at the join's first prompt fails the run (the join is then not made); the others end.
  const cadhost_run run = cadhost("second-names", "fo\n<esc>\nj\n<esc>\nea\n<esc>\n", {MODULE_PATH});
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("c:j failed"), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("Enter Distance to Offset...< "), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("Select First Item to Join..."), std::string::npos);
  EXPECT_EQ(run.transcript.find("is not built yet"), std::string::npos);
}

// Run by another module, "c:cdl" adds one undo group of its own and leaves its answer in "Dead_load".
TEST_F(ZelttoolsModule, DeadLoadRunByAnotherModuleIsOneUndoGroup) {
  const cadhost_run run = cadhost("cdl", "askcdl\n<dialog zf_loads 1>\n", {CALLER_PATH, MODULE_PATH});
  ASSERT_EQ(run.exit_code, 0) << run.transcript << run.log;
  const std::size_t invoked = run.log.find("invoke c:cdl\n");
  ASSERT_NE(invoked, std::string::npos) << run.log;
  const std::string inner = run.log.substr(invoked);
  auto count = [&inner](const std::string& what) {
    int n = 0;
    for (std::size_t at = inner.find(what); at != std::string::npos; at = inner.find(what, at + 1)) ++n;
    return n;
  };
  // The caller's own group closes after the tools module's: one "be" and two "e" from here.
  EXPECT_EQ(count("command undo \"be\""), 1);
  EXPECT_EQ(count("command undo \"e\""), 2);
}

// The load materials ship with the module and are laid into the data folder on its first load: the
// calculator lists each of them ("All" ticks every row the file holds, whose loads are summed here
// from the file), a tab lists its own, and the ticked rows' sum is the dead load handed back.
TEST_F(ZelttoolsModule, DeadLoadCalculatorListsTheShippedMaterials) {
  std::filesystem::remove_all(folder() + "/c/zeltwall/data");
  const std::string shipped =
      (std::filesystem::path(MODULE_PATH).parent_path() / "zelttools" / "data" / "vd_0003.da1").string();
  const std::string sum = python("sum_dead_loads.py", "'" + shipped + "'");
  std::string all = "<dialog zf_loads ";
  std::istringstream rows(sum);
  std::string total, name;
  std::getline(rows, total);
  while (std::getline(rows, name)) all += "1030=" + name + ";";
  const cadhost_run run =
      cadhost("cdl-shipped",
              "cdl\n" + all +
                  "1>\n!Dead_load\n"
                  "cdl\n<dialog zf_loads 1035=Roof;1030=Concrete Roof Tiles;1030=Roof Battens Steel;1>\n"
                  "!Dead_load\n",
              {MODULE_PATH}, {"--dialog-images", folder() + "/images"});
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("Started the data folder c:\\zeltwall\\data\\ with the shipped vd_0003.da1..."),
            std::string::npos)
      << run.transcript;
  EXPECT_TRUE(std::filesystem::exists(folder() + "/c/zeltwall/data/vd_0003.da1"));
  EXPECT_NE(run.transcript.find("\n" + total + "\n"), std::string::npos) << total << "\n" << run.transcript;
  EXPECT_NE(run.transcript.find("\n0.56\n"), std::string::npos) << run.transcript;  // 0.53 + 0.03 kPa
  // A tab lists only its own: the roof tiles are no wall material.
  const cadhost_run walls =
      cadhost("cdl-walls", "cdl\n<dialog zf_loads 1035=Walls;1030=Concrete Roof Tiles;1>\n", {MODULE_PATH});
  EXPECT_EQ(walls.exit_code, 1);
  EXPECT_NE(walls.transcript.find("control 1030 has no row Concrete Roof Tiles"), std::string::npos)
      << walls.transcript;
}

// A material given twice would be listed twice, either row giving the first copy's load, and a load
// that is no number would be summed as 0: the calculator is not shown, the file and the line(s) are
// named and the command fails, leaving no dead load. The intact file sums the two roof materials.
TEST_F(ZelttoolsModule, DeadLoadFileGivingAMaterialTwiceOrALoadNoNumberIsRefusedNamingTheLine) {
  const std::string data = folder() + "/c/zeltwall/data";
  const struct {
    std::string tiles, sarking, refusal;
  } cases[] = {
      {"T \"Concrete Roof Tiles\" 0.53", "T \"Sarking\" 0.01", ""},
      {"T \"Concrete Roof Tiles\" 0.53", "T \"Sarking\" 0.02\r\nW \"sarking \" 0.5",
       "vd_0003.da1, lines 2 and 3: the material \"sarking \" is given twice..."},
      {"T \"Concrete Roof Tiles\" 0,53", "T \"Sarking\" 0.01",
       "vd_0003.da1, line 1: field 2 of the T record (\"0,53\") is no number..."},
      {"T \"Concrete Roof Tiles\" -0.53", "T \"Sarking\" 0.01",
       "vd_0003.da1, line 1: field 2 of the T record (\"-0.53\") is less than 0..."},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directories(data);
    std::ofstream(data + "/vd_0003.da1", std::ios::binary) << c.tiles << "\r\n" << c.sarking << "\r\n";
    const std::string answers =
        c.refusal.empty() ? "<dialog zf_loads 1035=Roof;1030=Concrete Roof Tiles;1030=Sarking;1>\n" : "";
    const cadhost_run run = cadhost("cdl-damaged", "cdl\n" + answers + "!Dead_load\n", {MODULE_PATH});
    std::filesystem::remove_all(data);  // the next run lays out the shipped file again
    if (c.refusal.empty()) {
      EXPECT_EQ(run.exit_code, 0) << run.transcript;
      EXPECT_NE(run.transcript.find("\n0.54\n"), std::string::npos) << run.transcript;
      continue;
    }
    EXPECT_EQ(run.exit_code, 1) << c.tiles << run.transcript;
    EXPECT_NE(run.transcript.find(c.refusal), std::string::npos) << c.refusal << "\n" << run.transcript;
    EXPECT_EQ(run.log.find("zf_loads"), std::string::npos) << run.log;
    EXPECT_EQ(run.transcript.find("\n0.54\n"), std::string::npos) << run.transcript;
  }
}

TEST_F(ZelttoolsModule, WindReportBoxAtThePointOrToItsLeft) {
  const cadhost_run left = cadhost("wind-left", "qcw\n<dialog zt_wind 1>\n100,200\n", {MODULE_PATH},
                                   {"--dialog-images", folder() + "/images"});
  ASSERT_EQ(left.exit_code, 0) << left.transcript;
  EXPECT_NE(left.transcript.find("Select Location for Report...Left, Right < L >..."), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder() + "/images/zt_wind-1.png"));
  // DIMTXT 2.5: 33 h wide, (2.22 + 1.666 x 8.5) h high, the title band 2.22 h; lines 1.666 h apart.
  EXPECT_EQ(python("read_drawing.py", "'" + left.saved + "'"),
            "errors 0\n"
            "polyline 100,200 182.5,200 182.5,159.0475 100,159.0475 100,200 100,194.45 182.5,194.45\n"
            "text 4/0 141.25,197.225 2.5 %%uDesign Wind Speed\n"
            "text 0/2 101.3889,192.1977 2.5 Geographic Region A\n"
            "text 0/2 101.3889,188.0327 2.5 Terrain Catagory 2.5\n"
            "text 0/2 101.3889,183.8677 2.5 Shielding Type FS\n"
            "text 0/2 101.3889,179.7027 2.5 T2 Topography Classification\n"
            "text 0/2 101.3889,175.5377 2.5 Ultimate Wind Speed = 40.4 m/s\n"
            "text 0/2 101.3889,171.3727 2.5 Permissable Wind Speed = 33.0 m/s\n"
            "text 0/2 101.3889,167.2077 2.5 Serviceability Wind Speed = 26.1 m/s\n"
            "text 0/2 101.3889,163.0427 2.5 AS4055 Wind Classification = N2\n"
            "group 10\n");

  // "R" puts the box to the left of the point and is offered next time; Escape draws nothing but
  // still stores the side.
  const std::string script =
      "qcw\n<dialog zt_wind 1>\nR\n100,200\n"
      "qcw\n<dialog zt_wind 1017;1>\n<dialog zj_options 1033=Region D;1>\n<esc>\n";
  const cadhost_run right = cadhost("wind-right", script, {MODULE_PATH});
  EXPECT_NE(right.transcript.find("Select Location for Report...< R >..."), std::string::npos);
  EXPECT_NE(right.transcript.find("Select Location for Report...Left, Right < R >..."), std::string::npos);
  const std::string drawn = python("read_drawing.py", "'" + right.saved + "'");
  EXPECT_NE(drawn.find("polyline 17.5,200 100,200 100,159.0475 17.5,159.0475"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Region D"), std::string::npos);
  EXPECT_NE(drawn.find("group 10\n"), std::string::npos);
}

// The calculators have neither OK nor Close button: a script ends them as a user does, with the
// Escape key or the window's close box, and the run goes on.
TEST_F(ZelttoolsModule, TheCalculatorsEndOnEscapeOrTheirCloseBox) {
  const std::string script =
      "x01\n<dialog zu_bolt 1001=10;<esc>>\n"
      "x02\n<dialog zu_screw <close>>\n"
      "qwc\n<dialog zt_wind_convert <esc>>\n"
      "x01\n<dialog zu_bolt <close>>\n";
  const cadhost_run r = cadhost("calculators", script, {MODULE_PATH}, {"--dialog-images", folder() + "/images"});
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(r.transcript.find("leaves the dialog open"), std::string::npos) << r.transcript;
  for (const char* image : {"zu_bolt-1.png", "zu_screw-1.png", "zt_wind_convert-1.png"})
    EXPECT_TRUE(std::filesystem::exists(folder() + "/images/" + image)) << image;
}

}  // namespace

// The wall module's code frame runs "c:qcw" of the real tools module through the host: the
// report is drawn while the code frame waits, which then saves as before.
TEST(ZelttoolsWithTheWallModule, TheCodeFrameReachesTheWindClassification) {
  const std::string script =
      "qset\n<dialog zf_qset page0.1003=1;1>\n<dialog zf_code_frame 1013;1>\n<dialog zt_wind 1>\n0,0\n";
  const cadhost_run run = cadhost("code-frame-wind", script, {WALL_PATH, MODULE_PATH});
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("\nSettings Saved as Required...\n"), std::string::npos);
  const std::string drawn = python("read_drawing.py", "'" + run.saved + "'");
  EXPECT_NE(drawn.find("polyline 0,0 82.5,0 82.5,-40.9525"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("AS4055 Wind Classification = N2"), std::string::npos);
}
