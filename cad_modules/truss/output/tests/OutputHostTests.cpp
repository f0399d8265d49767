// End to end: cadhost runs c:tcnc of zelttruss.so on drawings written by ezdxf
// (data/make_output.py); the machine output folder c:\zeltwall\cnc\ lies under --root.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-output");
  return folder;
}

class TrussOutputHost : public private_registry_test {
 protected:
  TrussOutputHost() : private_registry_test(dir(), "config-") {}
  // Writes the drawing `name`.dxf for the system and runs c:tcnc on it.
  std::string run(const std::string& name, const std::string& system, const std::string& args = "", int exit_code = 0,
                  const std::string& script = "tcnc\n") {
    std::filesystem::create_directories(dir() + "/c/zeltwall");
    const std::string in = dir() + "/" + name + ".dxf";
    EXPECT_EQ(MV_TEST_PYTHON("make_output.py", "'" + in + "' '" + system + "' " + args), "");
    cadhost_request r;
    r.folder = dir();
    r.name = name + "-run";
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    r.save = false;
    const cadhost_run run = run_cadhost(r);
    EXPECT_EQ(run.exit_code, exit_code) << run.transcript << run.log;
    return run.transcript;
  }
  std::string cnc(const std::string& file) const { return dir() + "/c/zeltwall/cnc/" + file; }
};

TEST_F(TrussOutputHost, TheXmlImportFileOfAnMvpDrawing) {
  const std::string said = run("plan.a", "MVP", "'Smith & Sons' '12&3'");
  EXPECT_NE(said.find("Morvanta CNC Now Complete"), std::string::npos) << said;
  const std::string xml = read_file_text(cnc("plan.a-T.xml"));
  ASSERT_FALSE(xml.empty()) << said;
  EXPECT_NE(xml.find("<MORVANTA_IMPORT Name=\"plan_a\">\r\n"), std::string::npos);
  EXPECT_NE(xml.find("<JOBNUM> \"12&amp;3\" </JOBNUM>\r\n<CLIENT> \"Smith _ Sons\" </CLIENT>\r\n\r\n<DRAWING_INFO"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find('\n'), xml.find("\r\n") + 1);
  EXPECT_EQ(std::count(xml.begin(), xml.end(), '\n'), std::count(xml.begin(), xml.end(), '\r'));
  EXPECT_NE(xml.find("<STICK Name=\"B1\" Type=\"Plate\">"), std::string::npos);
  // One decimal also in a drawing that suppresses trailing zeros (ezdxf's DIMZIN 8).
  EXPECT_NE(xml.find("   <VERTEX>0.0,0,0.0 </VERTEX>\r\n   <VERTEX>4500.0,0,0.0 </VERTEX>\r\n"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("   <END>4500.0,0.0,0.0 </END>"), std::string::npos);
  EXPECT_EQ(testing_support::CommandOutput("xmllint --noout '" + cnc("plan.a-T.xml") + "' 2>&1; echo rc=$?"), "rc=0\n");
}

TEST_F(TrussOutputHost, ANameNoRowClaimsWritesTheGenericCsv) {
  const std::string said = run("job7", "acme 9");
  const std::string csv = read_file_text(cnc("job7.csv"));
  EXPECT_EQ(csv.rfind("VERSION 16.0.0\r\nDETAILS,", 0), 0u) << said << csv;
  EXPECT_NE(said.find("CNC in Now Complete"), std::string::npos) << said;
}

// A drawing whose system picks the writer but that holds no truss member: every writer says so,
// writes no file (not even a header alone) and fails the run.
TEST_F(TrussOutputHost, EveryWriterRefusesADrawingOfNoMember) {
  const struct {
    const char* system;
    const char* script;
  } writers[] = {{"VANDREL", "tcnc\n"},    {"WENDO-DOLV", "tcnc\n"}, {"WENDO-U", "tcnc\n"},    {"MVP", "tcnc\n"},
                 {"BTORN", "tcnc\n\n"},    {"GELLOW", "tcnc\n"},     {"TESK", "tcnc\n"},       {"BRX", "tcnc\n"},
                 {"GORSENS-75", "tcnc\n"}, {"GORSENS", "tcnc\n"},    {"LRVANE", "tcnc\n"},     {"PLW", "tcnc\n"},
                 {"TAVISH", "tcnc\n"},     {"CALVERBAY", "tcnc\n"},  {"MELKO", "tcnc\n"},      {"FINTROW", "tcnc\n"},
                 {"BMOORE", "tcnc\n"},     {"OSTERMAY", "tcnc\n"},   {"PELMORN-75", "tcnc\n"}, {"acme 9", "tcnc\n"}};
  int n = 0;
  for (const auto& w : writers) {
    const std::string stem = "empty" + std::to_string(++n) + "x";
    const std::string said = run(stem, w.system, "--no-member", 1, w.script);
    std::vector<std::string> written;
    for (const auto& f : std::filesystem::directory_iterator(dir() + "/c/zeltwall/cnc")) {
      std::string name = f.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find(stem) != std::string::npos) written.push_back(name);
    }
    EXPECT_TRUE(written.empty()) << w.system << ": " << written.front() << "\n" << said;
    EXPECT_EQ(said.find("Complete..."), std::string::npos) << w.system << "\n" << said;
  }
}

// A truss whose engineering did not pass, or that was never engineered, reaches no machine file
// without the user's say: the command names it with its status and the step that rechecks it,
// writes nothing and fails; answered Yes it writes the others and names what it left out. A truss
// too short to build is left out and named without a question; a non-structural truss is made as
// it is.
TEST_F(TrussOutputHost, ATrussThatDidNotPassReachesNoMachineFileUnlessTheUserSaysSo) {
  int n = 0;
  for (const char* status : {"Failed 269%", "Unknown", "Support Failure", "none"}) {
    const std::string stem = "held" + std::to_string(++n);
    const std::string said = run(stem, "acme 9", std::string("--second '") + status + "'", 1);
    const std::string shown = std::string(status) == "none" ? "not engineered" : status;
    EXPECT_NE(said.find("Truss T2 (sheet 2): Engineering Status = " + shown + "\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("Truss T1 (sheet 1)"), std::string::npos) << said;
    EXPECT_NE(said.find("No machine file was written"), std::string::npos) << said;
    // The advice names the step that brings the truss's sheet into view for c:tan, and for a truss
    // that fails as designed what a designer can change.
    EXPECT_NE(said.find("(T2: view r 2, then tan)"), std::string::npos) << said;
    const bool fails = std::string(status) == "Failed 269%" || std::string(status) == "Support Failure";
    EXPECT_EQ(said.find("T2 fails as designed, and again until its design changes: carry its load another way (a "
                        "girder truss beside it") != std::string::npos,
              fails)
        << said;
    EXPECT_FALSE(std::filesystem::exists(cnc(stem + ".csv"))) << status;
  }
  // A truss too short to build is no design to send: it is left out and named, with no question.
  const std::string short_one = run("held-short", "MVP", "--second 'Span Too Short'", 0, "tcnc\n");
  const std::string written = read_file_text(cnc("held-short-T.xml"));
  EXPECT_NE(written.find("<STICK Name=\"B1\""), std::string::npos) << short_one << written;
  EXPECT_EQ(written.find("\"B2\""), std::string::npos) << written;
  EXPECT_NE(short_one.find("Truss T2 (sheet 2): Engineering Status = Span Too Short: too short to build as a truss, "
                           "left out of the machine file"),
            std::string::npos)
      << short_one;
  EXPECT_NE(short_one.find("Left out of the machine file, too short to build: T2 (Span Too Short)"), std::string::npos)
      << short_one;
  EXPECT_EQ(short_one.find("Yes/<No>"), std::string::npos) << short_one;
  // Answered No, as Return does.
  run("held-no", "acme 9", "--second 'Failed 102%'", 1, "tcnc\nNo\n");
  EXPECT_FALSE(std::filesystem::exists(cnc("held-no.csv")));

  // Yes: the others are written, and the command names what it left out.
  const std::string yes = run("held-yes", "MVP", "--second 'Failed 145%'", 0, "tcnc\nYes\n");
  const std::string xml = read_file_text(cnc("held-yes-T.xml"));
  EXPECT_NE(xml.find("<STICK Name=\"B1\""), std::string::npos) << yes << xml;
  EXPECT_EQ(xml.find("\"B2\""), std::string::npos) << xml;
  EXPECT_NE(yes.find("Left out of the machine file, as asked: T2 (Failed 145%)"), std::string::npos) << yes;

  // Passed and non-structural trusses go to the machine without a question.
  const std::string said = run("held-none", "MVP", "--second 'Non Structural'");
  const std::string both = read_file_text(cnc("held-none-T.xml"));
  EXPECT_NE(both.find("<STICK Name=\"B1\""), std::string::npos) << said;
  EXPECT_NE(both.find("<STICK Name=\"B2\""), std::string::npos) << said;
  EXPECT_EQ(said.find("did not pass"), std::string::npos) << said;
}

TEST_F(TrussOutputHost, WendoWithoutAConverterKeepsItsFile) {
  std::filesystem::remove(dir() + "/c/zeltwall/exe/Wendo_Utility.exe");
  const std::string said = run("wnone", "WENDO-U", "", 1);
  EXPECT_EQ(
      read_file_text(cnc("wnone-T.out")).rfind("Filename: c:\\zeltwall\\cnc\\wnone-T.out\r\n[START]\r\n+++T1\r\n", 0),
      0u)
      << said;
  EXPECT_NE(said.find("could not be started"), std::string::npos) << said;
  EXPECT_EQ(said.find("CNC in Now Complete"), std::string::npos) << said;
}

// A converter in the program folder that logs how many arguments it got and each on its own line.
TEST_F(TrussOutputHost, WendoStartsTheConverterOnceWithTheFileAsItsOneArgument) {
  const std::string exe = dir() + "/c/zeltwall/exe/", log = dir() + "/converter.log";
  std::filesystem::create_directories(exe);
  std::filesystem::remove(log);
  std::ofstream(exe + "Wendo_Utility.exe") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << log << "'\n";
  std::filesystem::permissions(exe + "Wendo_Utility.exe", std::filesystem::perms::owner_all);
  const std::string said = run("Roof Job 5", "WENDO-A");
  EXPECT_NE(said.find("CNC in Now Complete"), std::string::npos) << said;
  for (int i = 0; i < 100 && read_file_text(log).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(read_file_text(log), "1\n" + cnc("of Job 5-T.out") + "\n");
  EXPECT_NE(read_file_text(cnc("of Job 5-T.out")).find("[START]\r\n+++T1\r\n---T1\r\n[END]\r\n0\r\n"),
            std::string::npos);
  std::filesystem::remove(exe + "Wendo_Utility.exe");
}

}  // namespace
