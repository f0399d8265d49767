// cadhost run from a shell: what it tells the person who typed the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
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

// R12 holds one paper space: the entities of a second paper-space layout would stand in an R12
// file as a block nothing inserts ("*Paper_Space0"), which ezdxf's audit deletes. The save names
// the layout and leaves it out, and the file needs no mending; the first paper space is kept.
TEST(CadhostTerminal, SavingAsR12NamesTheLayoutsItLeavesOut) {
  const std::string in = temp("layouts.dxf"), out = temp("layouts-r12.dxf");
  ASSERT_EQ(python("import ezdxf\n"
                   "d = ezdxf.new(\"R2000\"); d.modelspace().add_line((0, 0), (10, 0))\n"
                   "d.layouts.get(\"Layout1\").add_circle((5, 5), 2)\n"
                   "s = d.layouts.new(\"Second\"); s.add_line((1, 1), (4, 4)); s.add_text(\"two\")\n"
                   "d.layouts.new(\"Third\").add_point((1, 1))\n"
                   "d.saveas(\"" +
                   in + "\")"),
            "");
  const testing_support::CommandResult r = testing_support::RunCommand(
      std::string(CADHOST_PATH) + " '" + in + "' --r12 --save '" + out + "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "cadhost: R12 holds one paper-space layout; left out of " + out +
                          " with their entities: \"Second\" (2 entities), \"Third\" (1 entity)\n");
  EXPECT_EQ(python("import ezdxf\n"
                   "d = ezdxf.readfile(\"" +
                   out +
                   "\")\n"
                   "a = d.audit()\n"
                   "print(d.dxfversion, len(a.errors), len(a.fixes), sorted(b.name for b in d.blocks),\n"
                   "      [e.dxftype() for e in d.modelspace()], [e.dxftype() for e in d.layout()])"),
            "AC1009 0 0 ['*Model_Space', '*Paper_Space'] ['LINE'] ['CIRCLE']\n");
}

// A literal "\U+00FC" in a name and carets that start no control character are kept as read:
// a code-page file cannot hold the first, so the save is R2007 (UTF-8), and says so.
TEST(CadhostTerminal, TextsAreWrittenAsRead) {
  const std::string in = temp("escapes.dxf"), out = temp("escapes-saved.dxf");
  ASSERT_EQ(python("import ezdxf\n"
                   "d = ezdxf.new(\"R2018\"); d.layers.new(\"AXXB\")\n"
                   "d.modelspace().add_text(\"x^a y\", dxfattribs={\"layer\": \"AXXB\"})\n"
                   "d.saveas(\"" +
                   in +
                   "\")\n"
                   "t = open(\"" +
                   in + "\", encoding=\"utf8\").read().replace(\"AXXB\", \"A\\\\U+00FCB\")\n" + "open(\"" + in +
                   "\", \"w\", encoding=\"utf8\").write(t)"),
            "");
  testing_support::CommandResult r = testing_support::RunCommand(std::string(CADHOST_PATH) + " '" + in + "' --save '" +
                                                                 out + "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "cadhost: " + out + " is written as DXF R2007 (UTF-8): a text holds what no code page keeps\n");
  const std::string listing =
      "import ezdxf\n"
      "for f in (\"" +
      in + "\", \"" + out +
      "\"):\n"
      "    d = ezdxf.readfile(f)\n"
      "    print(len(d.audit().errors), [l.dxf.name for l in d.layers if l.dxf.name.startswith(\"A\")],"
      " [t.dxf.text for t in d.modelspace()])";
  // ezdxf's audit objects to the backslash in a layer name, in the original as in the copy.
  EXPECT_EQ(python(listing), "1 ['A\\\\U+00FCB'] ['x^a y']\n1 ['A\\\\U+00FCB'] ['x^a y']\n");
}

// What was read out of place is told on standard error, each with its line; a file damaged
// throughout is told by its first twenty and a count.
TEST(CadhostTerminal, OutOfPlaceIsToldWithItsLine) {
  const std::string in = temp("twice.dxf"), out = temp("twice-saved.dxf");
  ASSERT_EQ(python("t = \"0\\nSECTION\\n2\\nENTITIES\\n\" + \"0\\nPOINT\\n5\\n2A\\n10\\n0\\n20\\n0\\n\" * 26 + "
                   "\"0\\nENDSEC\\n0\\nEOF\\n\"\n"
                   "open(\"" +
                   in + "\", \"w\").write(t)"),
            "");
  testing_support::CommandResult r = testing_support::RunCommand(std::string(CADHOST_PATH) + " '" + in + "' --save '" +
                                                                 out + "' --quiet </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.exit_code, 0);
  // (cadhost names the file by its path as it opened it.)
  EXPECT_EQ(r.output.rfind("warning: ", 0), 0u) << r.output;
  EXPECT_NE(r.output.find("twice.dxf: line 13: handle 2A is used twice (lines 5 and 13); the POINT of line 13 gets "
                          "handle 30\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("twice.dxf: 5 more such warnings\n"), std::string::npos) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 21);
  EXPECT_EQ(python("import ezdxf\n"
                   "d = ezdxf.readfile(\"" +
                   out +
                   "\")\n"
                   "print(len(d.audit().errors), len(set(e.dxf.handle for e in d.modelspace())))"),
            "0 26\n");
}

// Zooming to a drawing that spans nearly the whole range of numbers keeps a view a file carries.
TEST(CadhostTerminal, ZoomToHugeExtentsStillSaves) {
  const std::string in = temp("huge.dxf"), out = temp("huge-saved.dxf"), script = temp("huge.scr");
  ASSERT_EQ(python("import ezdxf\n"
                   "d = ezdxf.new(\"R2000\"); d.modelspace().add_line((-1e308, -1e308), (1e308, 1e308))\n"
                   "d.saveas(\"" +
                   in + "\")\n" + "open(\"" + script + "\", \"w\").write(\"zoom\\ne\\n\")"),
            "");
  testing_support::CommandResult r = testing_support::RunCommand(
      std::string(CADHOST_PATH) + " '" + in + "' --script '" + script + "' --save '" + out + "' --quiet 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(python("import ezdxf, math\n"
                   "d = ezdxf.readfile(\"" +
                   out +
                   "\")\n"
                   "v = d.viewports.get(\"*Active\")[0]\n"
                   "print(len(d.audit().errors), math.isfinite(v.dxf.height), tuple(v.dxf.center))"),
            "0 True (0.0, 0.0, 0.0)\n");
}

// Two nests of blocks, eight deep, each block inserting the next eight times (two million lines
// each when drawn out), edited by a script: selections and zooms look into the nests within a
// bounded amount of work, so that the run keeps to a time budget even in the sanitizer build.
TEST(CadhostTerminal, NestedBlocksAreEditedWithinATimeBudget) {
  const std::string in = temp("nests.dxf"), out = temp("nests-saved.dxf"), script = temp("nests.scr");
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  for (const char* nest : {"A", "B"})
    for (int level = 0; level < 8; ++level) {
      text += "0\nBLOCK\n2\n" + std::string(nest) + std::to_string(level) + "\n70\n0\n10\n0\n20\n0\n";
      for (int k = 0; k < 8 && level < 7; ++k)
        text += "0\nINSERT\n8\n0\n2\n" + std::string(nest) + std::to_string(level + 1) + "\n10\n" +
                std::to_string(k * std::pow(10.0, 7 - level) / 8) + "\n20\n0\n";
      if (level == 7) text += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
      text += "0\nENDBLK\n8\n0\n";
    }
  text +=
      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nA0\n10\n0\n20\n0\n"
      "0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n1000\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
      "0\nENDSEC\n0\nEOF\n";
  std::ofstream(in) << text;
  // Moved and copied; a crossing window near the origin takes the A nests and the lines; the
  // copy of B0 is exploded into its eight inserts.
  std::ofstream(script) << "zoom\ne\nmove\nall\n\n0,0\n10,10\ncopy\nall\n\n0,0\n5,5\n\n"
                           "erase\nc\n-100,-100\n100,100\n\nexplode\nl\n\nzoom\ne\n";
  const auto start = std::chrono::steady_clock::now();
  testing_support::CommandResult r = testing_support::RunCommand(
      std::string(CADHOST_PATH) + " '" + in + "' --script '" + script + "' --save '" + out + "' --quiet 2>&1");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::string left = "('INSERT', 'B0')";
  for (int k = 0; k < 8; ++k) left += ", ('INSERT', 'B1')";
  EXPECT_EQ(python("import ezdxf\n"
                   "d = ezdxf.readfile(\"" +
                   out +
                   "\")\n"
                   "print(len(d.audit().errors), sorted((e.dxftype(), e.dxf.name) for e in d.modelspace()))"),
            "0 [" + left + "]\n");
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
