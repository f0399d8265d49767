// End to end: cadhost loads zeltseries.so and runs c:ppd on a drawing made by ezdxf; the dialog is
// answered from the script with "To Cad" on its first line, and the new drawing the build made is
// saved and read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/Process.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string python(const std::string& code) {
  return testing_support::CommandOutput("/usr/bin/python3 -c '" + code + "' 2>&1");
}

}  // namespace

TEST(PanelBuildInTheHost, ToCadBuildsTheFirstLineInANewDrawing) {
  const std::string dir = ::testing::TempDir() + "/panel-build-host-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/config/Morvanta");
  std::filesystem::create_directories(dir + "/library");
  std::filesystem::create_directories(dir + "/blocks");
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/Frame.wal", dir + "/library/Frame.wal");
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  sys::Registry& r = sys::Registry::Instance();
  r.SetFile(dir + "/config/Morvanta/Registry.txt");
  const std::string key = "Software\\Pellion\\Zeltseries";
  ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
              r.SetValue(sys::RegRoot::CurrentUser, key, "library path", sys::RegValue::Text(dir + "/library/")) &&
              r.SetValue(sys::RegRoot::CurrentUser, key, "block path", sys::RegValue::Text(dir + "/blocks/")));
  r.SetFile("");

  const std::string in = dir + "/panels-in.dxf", out = dir + "/sheets.dxf", scr = dir + "/run.scr";
  ASSERT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_panels.py '" + in + "' 2>&1"),
            "");
  ASSERT_EQ(python("import ezdxf; ezdxf.new(\"R2000\").saveas(\"" + dir + "/blocks/icad.dxf\")"), "");
  {
    std::ofstream script(scr, std::ios::binary);
    script << "ppd\n<dialog zf_panel_build 1>\n";
  }
  sys::ProcessResult run =
      sys::StartProcess({CADHOST_PATH,
                         {"--load", MODULE_PATH, "--script", scr, "--log", dir + "/run.log", "--transcript",
                          dir + "/run.txt", "--quiet", "--root", dir, "--save", out, in},
                         "",
                         true});
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_FALSE(run.Error);
  ASSERT_EQ(run.ExitCode, 0) << read(dir + "/run.txt");
  const std::string transcript = read(dir + "/run.txt");
  EXPECT_NE(transcript.find("Building Panels Now Complete..."), std::string::npos) << transcript;
  const std::string summary =
      python("import ezdxf, sys; d = ezdxf.readfile(\"" + out +
             "\"); m = d.modelspace(); "
             "print(sorted(v.dxf.name for v in d.views), len(m.query(\"TRACE[layer==\\\"panel_member\\\"]\")) > 0, "
             "[t.dxf.text for t in m.query(\"TEXT\") if t.has_xdata(\"detail label\")], "
             "all(t.has_xdata(\"detail material\") for t in m.query(\"TRACE\")), len(d.audit().errors))");
  // The first line is number 1, which a wall, a beam and a ceiling share; the lookup by name gives
  // the ceiling, and its label says so.
  EXPECT_EQ(summary, "['1'] True ['Ceiling W1'] True 0\n") << transcript;
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}
