// End to end: cadhost loads a probe module that runs the window head update and then the stud
// spacing update over a plan made by ezdxf, with the wall system file in a private library
// folder; the saved drawing is read back by ezdxf and compared with the expected dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

}  // namespace

TEST(RegenerationInTheHost, HeadsAndStudSpacingsOfAPlanMadeByEzdxf) {
  const std::string dir = ::testing::TempDir() + "/regeneration-host-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/library");
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/Frame.wal", dir + "/library/Frame.wal");
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  sys::Registry& r = sys::Registry::Instance();
  r.SetFile(dir + "/config/Morvanta/Registry.txt");
  const std::string key = "Software\\Pellion\\Zeltseries";
  ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
              r.SetValue(sys::RegRoot::CurrentUser, key, "library path", sys::RegValue::Text(dir + "/library/")));
  r.SetFile("");

  const std::string in = dir + "/plan-in.dxf";
  python("make_regeneration.py", "'" + in + "'");
  const cadhost_run run = run_cadhost({dir, "run", "zfhead\nzfstud\n", {PROBE_PATH}, in});
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_NE(run.exit_code, -1);
  // Openings no head carries fail the head update, and so the run.
  ASSERT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_EQ(python("read_regeneration.py", "'" + run.saved + "'"),
            read_file_text(MV_TEST_DATA_DIR "/regeneration.golden"));
  const std::string& said = run.transcript;
  EXPECT_NE(said.find("\nStud Spacings Not Updated for 1 Panels: L4...\n"), std::string::npos) << said;
  EXPECT_NE(said.find("\nWARNING...Head Failed... No Solution Found...\n"), std::string::npos) << said;
  EXPECT_NE(said.find("\nHead Failed for Panel L1, opening 1400 wide: no head of the system fits the 150 mm above "
                      "the opening...\n"),
            std::string::npos)
      << said;
  std::filesystem::remove_all(dir);
}
