// End to end: cadhost loads zeltseries.so and runs c:ppd on a drawing made by ezdxf; the dialog is
// answered from the script with "To Cad" on its first line, and the new drawing the build made is
// saved and read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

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
  // The build designs the studs and the openings' heads: the stud data, the head settings and a
  // lintel to choose from.
  std::ofstream(dir + "/library/Frame.wal", std::ios::binary | std::ios::app)
      << "STUD_DATA XXXX XXXX X 600 1 450 3 A B 0 0 0 0 0 0 0 \"1 0 0 0 1 0 75\" EOL\n"
         "HEAD_SETTINGS 20 0 0 X X X TEK EOL\n"
         "LINTEL 41 200 3 0 XXX 3 \"Plate Lintel\" X 2.8 LP \"200 0 0 0 1 450 450\" Single\n";
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  sys::Registry& r = sys::Registry::Instance();
  r.SetFile(dir + "/config/Morvanta/Registry.txt");
  const std::string key = "Software\\Pellion\\Zeltseries";
  ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
              r.SetValue(sys::RegRoot::CurrentUser, key, "library path", sys::RegValue::Text(dir + "/library/")) &&
              r.SetValue(sys::RegRoot::CurrentUser, key, "block path", sys::RegValue::Text(dir + "/blocks/")));
  r.SetFile("");

  const std::string in = dir + "/panels-in.dxf";
  ASSERT_EQ(testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_panels.py '" + in + "' 2>&1"),
            "");
  ASSERT_EQ(python("import ezdxf; ezdxf.new(\"R2000\").saveas(\"" + dir + "/blocks/icad.dxf\")"), "");
  const cadhost_run run = run_cadhost({dir, "sheets", "ppd\n<dialog zf_panel_build 1>\n", {MODULE_PATH}, in});
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_NE(run.exit_code, -1);
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& transcript = run.transcript;
  EXPECT_NE(transcript.find("Building Panels Now Complete..."), std::string::npos) << transcript;
  const std::string& out = run.saved;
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
