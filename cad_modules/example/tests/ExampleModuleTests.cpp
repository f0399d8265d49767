// End to end: cadhost loads the example module, answers its prompts from a script on a drawing, and
// the saved drawing is read by ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "system/Process.h"
#include "testing/RunCommand.h"

namespace {

std::string read_with_ezdxf(const std::string& dxf) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_drawing.py '" + dxf + "' 2>&1");
}

// Runs the script on the plan fixture and returns cadhost's exit code; the drawing is saved as
// <name>.dxf in the test's folder.
int cadhost(const std::string& name, const std::string& script) {
  std::string dir = ::testing::TempDir();
  std::string scr = dir + "/" + name + ".scr", out = dir + "/" + name + ".dxf";
  std::ofstream(scr, std::ios::binary) << script;
  sys::ProcessResult r = sys::StartProcess(
      {CADHOST_PATH,
       {"--load", MODULE_PATH, "--script", scr, "--save", out, "--quiet", "--root", dir, MV_TEST_DATA_DIR "/plan.dxf"},
       "",
       true});
  return r.Error ? -1 : r.ExitCode;
}

}  // namespace

TEST(ExampleModule, PlacesANumberedLabelOnTheDrawing) {
  ASSERT_EQ(cadhost("label", "exlabel\n100,200\n7\n"), 0);
  EXPECT_EQ(read_with_ezdxf(::testing::TempDir() + "/label.dxf"), "errors 0\ntext W-007 100.0 200.0\nlines 1\n");
}

TEST(ExampleModule, ANumberOutOfRangeMakesNoLabel) {
  ASSERT_EQ(cadhost("no-label", "exlabel\n100,200\n1000\n"), 0);
  EXPECT_EQ(read_with_ezdxf(::testing::TempDir() + "/no-label.dxf"), "errors 0\nlines 1\n");
}
