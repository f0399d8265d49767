// End to end: cadhost loads zeltseries.so and draws braces with c:ib and c:pib from scripted picks
// on a panel with stud outlines made by ezdxf; the saved drawing is read by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

constexpr const char* kSolid = "BRACE_MATERIAL XXXX SOLID 0 X 3 500 1000 SCREW 4000 4000 4000 X X 1";

std::string dir() { return ::testing::TempDir(); }

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " + script + " " + args + " 2>&1");
}

class BraceDrawingModule : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    config_ = dir() + "/bracing-config-" + name_;
    std::filesystem::remove_all(config_);
    std::filesystem::create_directories(config_ + "/Morvanta");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    sys::Registry::Instance().SetFile(config_ + "/Morvanta/Registry.txt");
    const std::string drive = dir() + "/c/" + name_ + "/library/";
    std::filesystem::remove_all(drive);
    std::filesystem::create_directories(drive);
    std::ofstream(drive + "Sys.wal", std::ios::binary) << "[BRACES]\r\n" << kSolid << "\r\n";
    const std::string key = "Software\\Pellion\\Zeltseries";
    sys::Registry& r = sys::Registry::Instance();
    ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
                r.SetValue(sys::RegRoot::CurrentUser, key, "library path",
                           sys::RegValue::Text("C:\\" + name_ + "\\library\\")));
  }
  void TearDown() override {
    sys::Registry::Instance().SetFile("");
    unsetenv("XDG_CONFIG_HOME");
  }
  // cadhost on a fresh panel with the brace type; answers the saved drawing as ezdxf reads it.
  std::string run(const std::string& brace_type, const std::string& script) {
    const std::string in = dir() + "/" + name_ + "-in.dxf", out = dir() + "/" + name_ + ".dxf";
    python(MV_TEST_DATA_DIR "/make_brace_panel.py", "'" + in + "' '" + brace_type + "'");
    const cadhost_run r = run_cadhost({dir(), name_, script, {MODULE_PATH}, in});
    EXPECT_EQ(r.exit_code, 0);
    transcript_ = r.transcript;
    return python(MV_SOURCE_DIR "/cad_modules/framing/bracing/tests/data/read_brace_drawing.py",
                  "'" + out + "' 'brace,panel_stud,0'");
  }
  std::string name_, config_, transcript_;
};

// Two bays from the pick at 700: the brace runs from the face of the stud at 600 to the near face
// of the stud at 1800, which is turned to face it.
TEST_F(BraceDrawingModule, IbDrawsABraceBetweenStudFacesAndTurnsTheFarStud) {
  const std::string seen = run("K Brace", "ib\n700,0\n<esc>\n");
  EXPECT_NE(seen.find(std::string("TRACE brace 50 641,7 641,-7 1800,7 1800,-7 | panel brace: ") + kSolid +
                      " | panel bdata: "),
            std::string::npos)
      << seen << transcript_;
  EXPECT_NE(seen.find("LWPOLYLINE panel_stud 3 1800,35 1800,45 1841,45 1841,-45 1800,-45 1800,-35 | panel stud: STUD "
                      "90 41 X EOL\n"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("errors 0\n"), std::string::npos) << seen;
}

// Return at the first prompt of c:pib opens the settings sheet (closed here), then asks again.
TEST_F(BraceDrawingModule, ReturnAtTheFirstPromptOfPibOpensTheSettings) {
  const std::string seen = run("K Brace", "pib\n\n<dialog zf_qset 2>\n700,0\n<esc>\n");
  EXPECT_NE(transcript_.find("\nReturn for Setup or Select Location for K Brace Bracing...."), std::string::npos)
      << transcript_;
  EXPECT_NE(transcript_.find("\nSelect Location for K Brace Bracing...."), std::string::npos) << transcript_;
  EXPECT_NE(seen.find("TRACE brace 50 641,7 641,-7 1800,7 1800,-7 |"), std::string::npos) << seen << transcript_;
}

}  // namespace
