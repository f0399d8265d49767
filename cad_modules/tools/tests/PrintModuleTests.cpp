// Batch printing end to end: cadhost with the tools module on sheets made by ezdxf, the print
// jobs in the command log and the spool folder, the settings record in the run's registry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools_module_run.h"

namespace {

std::string folder() {
  static const std::string f = [] {
    const std::string p = ::testing::TempDir() + "/zelttools-printing-" + std::to_string(::getpid());
    std::filesystem::create_directories(p + "/c/zeltwall/menu");
    std::ofstream(p + "/c/zeltwall/menu/Zeltseries.ctb") << "pens\n";
    return p;
  }();
  return f;
}

using tools_test::count;
using tools_test::has;
using tools_test::python;

struct print_run {
  cadhost_run run;
  std::string drawing, registry;
  std::vector<std::string> jobs;  // the print job lines of the log, in order
};

// The record is stored before the run as the registry file holds it (quotes escaped); empty: none.
print_run pria(const std::string& name, const std::string& kind, const std::string& record, const std::string& script,
               std::vector<std::string> options = {}) {
  const std::string config = folder() + "/config-" + name, input = folder() + "/" + name + "-in.dxf";
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config + "/Morvanta");
  if (!record.empty())
    std::ofstream(config + "/Morvanta/Registry.txt")
        << "; Per-user registry store\n\n[HKEY_CURRENT_USER\\Software\\Pellion\\Zelttools]\n\"zprinting\"=sz:\""
        << record << "\"\n";
  python("make_plans.py", "'" + input + "' " + kind);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  cadhost_request r;
  r.folder = folder();
  r.name = name;
  r.script = script;
  r.modules = {MODULE_PATH};
  r.drawing = input;
  r.options = {"--spool", folder() + "/spool-" + name};
  r.options.insert(r.options.end(), options.begin(), options.end());
  print_run out{run_cadhost(r), "", "", {}};
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(out.run.exit_code, 0) << out.run.transcript;
  out.drawing = python("read_entities.py", "'" + out.run.saved + "'");
  out.registry = read_file_text(config + "/Morvanta/Registry.txt");
  for (std::size_t at = out.run.log.find("print job "); at != std::string::npos;
       at = out.run.log.find("print job ", at + 1))
    out.jobs.push_back(out.run.log.substr(at, out.run.log.find('\n', at) - at));
  return out;
}

const std::string kNetworkPrinter =
    "\\\"@@srv@q [1]\\\" \\\"A3\\\" \\\"Landscape\\\"   1 0 1 2 1 \\\"Zeltseries\\\" EOL";
const std::string kOneCopy = "\\\"HP\\\" \\\"A3\\\" \\\"Landscape\\\"   1 0 1 1 1 \\\"Zeltseries\\\" EOL";

TEST(BatchPrinting, PickedBordersPrintedOncePerCopyInOrder) {
  const print_run r =
      pria("borders", "sheets", kNetworkPrinter, "pria\n<dialog zu_spool_print 1018>\nw\n-1000,-1000\n60000,20000\n\n",
           {"--dialog-images", folder() + "/images"});
  ASSERT_EQ(r.jobs.size(), 6u) << r.run.log;
  // BOR7 at x 0, 20000, 40000: 16315 at 35.39 degrees, 75 of margin each way; the three, then again.
  const char* const starts[] = {"-75.0,-75.0 13375.4", "19925.0,-75.0 33375.4", "39925.0,-75.0 53375.4"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(has(r.jobs[i], "\\\\SRV\\Q (1) \"A3\" landscape Model window " + std::string(starts[i % 3])))
        << r.jobs[i];
    EXPECT_TRUE(has(r.jobs[i], "styles Zeltseries.ctb"));
  }
  // Model space: the print centred ("C") and no layout answers.
  EXPECT_TRUE(has(r.run.log, "\"F\" \"C\" \"Y\" \"Zeltseries.ctb\" \"Y\" \"N\" \"N\" \"Y\" \"Y\"\n")) << r.run.log;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder() + "/spool-borders"),
                          std::filesystem::directory_iterator{}),
            6);
  // The printer name is stored again as it came.
  EXPECT_TRUE(has(r.registry, "\"zprinting\"=sz:\"" + kNetworkPrinter + "\"")) << r.registry;
  EXPECT_TRUE(std::filesystem::exists(folder() + "/images/zu_spool_print-1.png"));
}

TEST(BatchPrinting, OutlineBordersTakeTheirSizeOrTheirView) {
  // A sized outline at scale 1 with its margin (its vertex widths are no scale); the detail
  // outline prints its view without margin; the one whose view is missing prints its own corners.
  const print_run r =
      pria("outlines", "outlines", kOneCopy, "pria\n<dialog zu_spool_print 1018>\nw\n-1000,-1000\n90000,30000\n\n");
  ASSERT_EQ(r.jobs.size(), 3u) << r.run.log;
  EXPECT_TRUE(has(r.jobs[0], "window -75.0,-75.0 40639.0,28639.0 ")) << r.jobs[0];
  EXPECT_TRUE(has(r.jobs[1], "window 51000.0,2000.0 59000.0,8000.0 ")) << r.jobs[1];
  EXPECT_TRUE(has(r.jobs[2], "window 70000.0,0.0 80000.0,7000.0 ")) << r.jobs[2];
}

TEST(BatchPrinting, NamedViewsUntilTheFirstMissing) {
  // Views A, B and D: A and B. The trace is exploded for the prints and back afterwards with its record.
  const print_run r = pria("views", "sheets", kOneCopy, "pria\n<dialog zu_spool_print 1028;1>\n");
  ASSERT_EQ(r.jobs.size(), 2u) << r.run.log;
  EXPECT_TRUE(has(r.jobs[0], "window -33.417085427136044,-121.64102564102541 13333.417085427136,9569.641025641025 "))
      << r.jobs[0];
  EXPECT_TRUE(has(r.jobs[0], "(5 objects)")) << r.jobs[0];  // the border and the trace's four sides
  EXPECT_TRUE(has(r.jobs[1], "window 19966.582914572864,"));
  EXPECT_TRUE(has(r.drawing, "trace 0,-45 0,45 1000,-45 1000,45\n  panel code: P 2400 2400 0 0 W 12")) << r.drawing;
  EXPECT_FALSE(has(r.drawing, "line ")) << r.drawing;
  // Made again from their own data, not by the host's undo; so also when the print fails.
  EXPECT_EQ(count(r.run.log, "command undo "), 2) << r.run.log;  // the command's own undo group
  const print_run refused =
      pria("views-refused", "sheets", "\\\"None\\\" \\\"A3\\\" \\\"Landscape\\\"   1 0 1 1 1 \\\"Zeltseries\\\" EOL",
           "pria\n<dialog zu_spool_print 1028;1>\n");
  EXPECT_TRUE(has(refused.run.log, "alert Please Select a Printer")) << refused.run.log;
  EXPECT_TRUE(has(refused.run.log, "command explode")) << refused.run.log;
  EXPECT_TRUE(has(refused.drawing, "trace 0,-45 0,45 1000,-45 1000,45\n  panel code: P 2400 2400 0 0 W 12"))
      << refused.drawing;
  EXPECT_FALSE(has(refused.drawing, "line ")) << refused.drawing;
}

TEST(BatchPrinting, LayoutTabAndVendor) {
  // 52 lettered views in a layout on a host that calls itself BricsCAD: "Plot", "0,0" and two
  // more "N" answers; the numbered views are not printed with layouts.
  const print_run r = pria("views52", "views52", kOneCopy, "pria\n<dialog zu_spool_print 1>\n",
                           {"--setvar", "TILEMODE=0", "--setvar", "_VENDORNAME=bRiCsCaD"});
  EXPECT_EQ(r.jobs.size(), 52u);
  EXPECT_TRUE(has(r.run.log,
                  "command plot \"y\" \"Layout1\" \"HP\" \"A3\" \"m\" \"Landscape\" \"N\" \"W\" "
                  "(-251.25628140703517,-205.12820512820514,0.0) (251.25628140703517,205.12820512820514,0.0) "
                  "\"F\" \"0,0\" \"Y\" \"Zeltseries.ctb\" \"Y\" \"N\" \"N\" \"N\" \"N\" \"Y\" \"Y\"\n"))
      << r.run.log;
}

TEST(BatchPrinting, MissingPrinterAndDamagedRecord) {
  // A record without "EOL": the defaults with the message box; printer "None" is refused.
  const print_run r = pria("no-printer", "sheets", "\\\"HP\\\" \\\"A3\\\" \\\"Landscape\\\" 1 0 1 1 1",
                           "pria\n<msgbox ok>\n<dialog zu_spool_print 1018>\nw\n-1000,-1000\n60000,20000\n\n");
  EXPECT_TRUE(has(r.run.transcript, "Defaults Loaded..Please Check All Options")) << r.run.transcript;
  EXPECT_TRUE(has(r.run.log, "alert Please Select a Printer")) << r.run.log;
  EXPECT_TRUE(r.jobs.empty());
  EXPECT_TRUE(has(r.registry, "\\\"None\\\" \\\"None\\\" \\\"None\\\"   1 0 1 1 1 \\\"Zeltseries\\\" EOL"))
      << r.registry;
}

TEST(BatchPrinting, MissingPenLibraryBecomesGeneric) {
  const print_run r = pria("pens", "sheets", "\\\"HP\\\" \\\"A3\\\" \\\"Landscape\\\"   1 0 1 1 0 \\\"Gone\\\" EOL",
                           "pria\n<dialog zu_spool_print 1028;1>\n");
  ASSERT_EQ(r.jobs.size(), 2u) << r.run.log;
  EXPECT_TRUE(has(r.jobs[0], "styles Generic.ctb"));
  EXPECT_TRUE(has(r.registry, "\\\"Generic\\\" EOL")) << r.registry;
}

}  // namespace
