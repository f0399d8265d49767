// cadhost run from a shell: what it tells the person who typed the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testing/RunCommand.h"

namespace {

std::string temp(const std::string& name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-" + name;
}

std::string python(const std::string& code) {
  return testing_support::CommandOutput("/usr/bin/python3 -c '" + code + "' 2>&1");
}

}  // namespace

// R12 has no ellipses, splines or paragraph texts: saving as R12 names what it leaves out, and
// writes the rest as a file ezdxf reads clean.
TEST(CadhostTerminal, SavingAsR12NamesWhatItLeavesOut) {
  const std::string in = temp("modern.dxf"), out = temp("as-r12.dxf");
  ASSERT_EQ(python("import ezdxf\n"
                   "d = ezdxf.new(\"R2018\"); m = d.modelspace()\n"
                   "m.add_line((0, 0), (1, 1)); m.add_ellipse((0, 0), (3, 0), 0.5)\n"
                   "m.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)]); m.add_mtext(\"a\"); m.add_mtext(\"b\")\n"
                   "d.saveas(\"" +
                   in + "\")"),
            "");
  testing_support::CommandResult r = testing_support::RunCommand(
      std::string(CADHOST_PATH) + " '" + in + "' --r12 --save '" + out + "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "cadhost: R12 has no such entities, left out of " + out + ": 1 ELLIPSE, 2 MTEXT, 1 SPLINE\n");
  EXPECT_EQ(python("import ezdxf\n"
                   "d = ezdxf.readfile(\"" +
                   out +
                   "\")\n"
                   "print(d.dxfversion, len(d.audit().errors), [e.dxftype() for e in d.modelspace()])"),
            "AC1009 0 ['LINE']\n");
  // Nothing is named when R12 holds everything, nor for a save in the drawing's own version.
  r = testing_support::RunCommand(std::string(CADHOST_PATH) + " '" + out + "' --r12 --save '" + out +
                                  "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.output, "");
  r = testing_support::RunCommand(std::string(CADHOST_PATH) + " '" + in + "' --save '" + out +
                                  "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.output, "");
}

// The run script shows how to start either program without building or installing anything.
TEST(CadhostTerminal, RunScriptShowsItsUsageWithoutABuild) {
  for (const char* flag : {"--help", "-h"}) {
    testing_support::CommandResult r =
        testing_support::RunCommand(std::string(MV_SOURCE_DIR "/scripts/run ") + flag + " 2>&1");
    EXPECT_EQ(r.exit_code, 0) << flag;
    EXPECT_EQ(r.output.rfind("usage: scripts/run", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("scripts/run --cadhost --help"), std::string::npos) << r.output;
  }
}
