// End to end: cadhost loads the panel probe, whose command builds named panels of a drawing made by
// ezdxf with one member creation object, in the order a detailing session would; each dump is
// compared with its golden file, and the label records the probe attaches are read back by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str(), out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// The part of a dump before its member list: what the search, the outline and the openings give.
std::string before_members(const std::string& dump) { return dump.substr(0, dump.find("\nmembers ") + 1); }

}  // namespace

TEST(PanelDetailingInTheHost, NamedPanelsOfADrawingMadeByEzdxf) {
  const std::string dir = ::testing::TempDir() + "/panel-host-" + std::to_string(::getpid());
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

  const std::string in = dir + "/panels-in.dxf";
  ASSERT_EQ(python("make_panels.py", "'" + in + "'"), "");
  const char* requests[] = {"W9", "NONE", "B2", "C7", "W1"};
  std::string script;
  for (const char* name : requests) script += std::string("zfpanel\n") + name + "\n" + dir + "/" + name + ".txt\n";
  const cadhost_run run = run_cadhost({dir, "run", script, {PROBE_PATH}, in});
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_NE(run.exit_code, -1);
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& out = run.saved;

  // The walls' own member steps live in files of their own; their lists are not compared here.
  EXPECT_EQ(before_members(read(dir + "/W9.txt")), read(MV_TEST_DATA_DIR "/W9.golden"));
  EXPECT_EQ(before_members(read(dir + "/W1.txt")), read(MV_TEST_DATA_DIR "/W1.golden"));
  for (const char* name : {"NONE", "B2", "C7"})
    EXPECT_EQ(read(dir + "/" + name + ".txt"), read(std::string(MV_TEST_DATA_DIR "/") + name + ".golden")) << name;
  EXPECT_EQ(python("read_labels.py", "'" + out + "'"), read(MV_TEST_DATA_DIR "/labels.golden"));
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);  // kept to look at otherwise
}
