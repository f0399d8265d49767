// End to end: the host loads zeltfloor.so, registers its 53 commands under their function codes
// and runs each inside the frame's undo group with the snaps handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/tests/cadhost_runner.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[53] = {"addhatch", "jex",  "jsc", "uru",  "qst", "usp", "usi", "use", "uli",  "ule", "ulp",
                                   "uset",     "jcnc", "jur", "jua",  "jus", "jem", "jwb", "jjd", "jto",  "jp1", "jp2",
                                   "jss",      "jsw",  "jis", "jid",  "jbp", "doh", "dov", "djh", "djv",  "jap", "jam",
                                   "jas",      "jad",  "jlr", "jset", "j3d", "jim", "jli", "jla", "jsv",  "jdf", "jd",
                                   "jic",      "jeg",  "jjm", "jjc",  "jos", "jof", "job", "jfj", "fjset"};

std::string dir() {
  static const std::string folder = [] {
    std::filesystem::path p =
        std::filesystem::path(::testing::TempDir()) / ("zeltfloor-module-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return folder;
}

class Zeltfloor : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = dir() + "/config-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(config_);
    std::filesystem::create_directories(config_ + "/Morvanta");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    sys::Registry::Instance().SetFile(config_ + "/Morvanta/Registry.txt");
  }
  void TearDown() override {
    sys::Registry::Instance().SetFile("");
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string config_;
};

}  // namespace

TEST_F(Zeltfloor, RegistersEveryRowUnderItsFunctionCode) {
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 53u);
  for (int code = 0; code < 53; ++code) {
    const host::ModuleFunction* f = h.modules().find(std::string("c:") + kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_EQ(h.modules().find("c:jset")->code, 36);
  EXPECT_EQ(h.modules().find("c:jss")->code, 22);
  EXPECT_EQ(h.modules().find("c:jsw")->code, 23);
  EXPECT_NE(h.transcript.text().find("\nZelt Series Framing Module Floor Module Loaded...\n"), std::string::npos)
      << h.transcript.text();
  host::Host::reset();
}

TEST_F(Zeltfloor, EveryCommandRunsInsideAnUndoGroupAndRestoresTheSnaps) {
  std::string script = "setvar\nosmode\n37\n";
  for (const char* c : kCommands) script += std::string(c) + "\n";
  const cadhost_run r = run_cadhost({dir(), "all-commands", script, {MODULE_PATH}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* c : kCommands) {
    const std::string expected =
        std::string("run c:") + c + "\ncommand undo \"be\"\nsetvar CMDECHO 0\nsetvar OSMODE 37\ncommand undo \"e\"\n";
    EXPECT_NE(r.log.find(expected), std::string::npos) << c << "\n" << r.log;
    // Not one is built yet: each says so under the name the user typed and changes nothing.
    EXPECT_NE(r.transcript.find(std::string("\n") + c + " is not built yet...\n"), std::string::npos) << c;
  }
  EXPECT_EQ(r.log.find("failed"), std::string::npos) << r.log;
}
