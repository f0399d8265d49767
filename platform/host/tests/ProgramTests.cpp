#include "testing/RunCommand.h"
// The host program run as the modules' users run it: LISP files, module dialogs answered from
// the script (and rendered), CDATE under a fixed clock, calls from worker threads, print jobs
// and the automatic save.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string transcript, log;
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("cadhost-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");
  }
  // Runs cadhost on a script with the probe module loaded.
  Outcome run(const std::string& script, const std::string& options = {}) {
    std::ofstream(dir_ / "run.scr") << script;
    std::string cmd = "cd '" + dir_.string() + "' && TMPDIR='" + (dir_ / "tmp").string() + "' XDG_CONFIG_HOME='" +
                      dir_.string() +
                      "' QT_QPA_PLATFORM=offscreen " CADHOST_PATH " --quiet --load " PROBE_MODULE_PATH
                      " --script run.scr --transcript out.txt --log log.txt " +
                      options + " >/dev/null 2>&1";
    Outcome r;
    r.status = WEXITSTATUS(std::system(cmd.c_str()));
    r.transcript = read_file(dir_ / "out.txt");
    r.log = read_file(dir_ / "log.txt");
    return r;
  }
  std::string ezdxf_errors(const fs::path& file) {
    std::string cmd =
        "/usr/bin/python3 -c 'import ezdxf,sys; print(len(ezdxf.readfile(sys.argv[1]).audit().errors))' '" +
        file.string() + "' 2>&1";
    return testing_support::CommandOutput(cmd);
  }
  fs::path dir_;
};

TEST_F(Program, LispFileSetsSymbolsThatModulesRead) {
  std::ofstream(dir_ / "zt.lsp") << "; symbols for the roof module\n(setq zt_sy \"SYS1\" x1 '(0 0 0) x7 2.5)\n";
  Outcome r = run("(load \"" + (dir_ / "zt.lsp").string() +
                  "\")\n(probe_read)\n(princ zt_sy)\n!zt_sy_seen\n!x1_seen\n!x7_seen\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("SYS1"), std::string::npos);
  EXPECT_NE(r.transcript.find("\"str SYS1\""), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\"point 0,0,0\""), std::string::npos);
  EXPECT_NE(r.transcript.find("\"real 2.5\""), std::string::npos);

  Outcome bad = run("(defun f () 1)\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.transcript.find("(defun f ...) is not evaluated"), std::string::npos) << bad.transcript;
}

TEST_F(Program, ModuleDialogIsAnsweredFromTheScriptAndRendered) {
  Outcome r = run("probedlg\n<dialog dlgProbe 1001=P7 north;1002=1;btnOK>\n!probe_dialog\n", "--dialog-images images");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // Every tab page is rendered, and the page shown is the one chosen again afterwards.
  EXPECT_NE(r.transcript.find("\"1 P7 north 1 0\""), std::string::npos) << r.transcript;
  for (const char* image : {"dlgProbe-1.png", "dlgProbe-1-Extra.png"}) {
    std::string png = read_file(dir_ / "images" / image);
    ASSERT_GT(png.size(), 8u) << image;
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
  EXPECT_FALSE(fs::exists(dir_ / "images" / "dlgProbe-1-General.png"));

  Outcome unanswered = run("probedlg\n!probe_dialog\n");
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_NE(unanswered.transcript.find("\"2  0 0\""), std::string::npos) << unanswered.transcript;  // cancelled
  Outcome wrong = run("probedlg\n<dialog dlgProbe 1009=x;btnOK>\n");
  EXPECT_EQ(wrong.status, 1);
}

// A tab whose choice would close the dialog and open another (which does the same back) is taken
// back unrendered: the dialog stays open for the script's answer and no other dialog opens, as in a
// run without images.
TEST_F(Program, RenderingATabThatOpensAnotherDialogLeavesItOpen) {
  Outcome r = run("probelink\n<dialog dlgProbeLink btnOK>\n!probe_link\n", "--dialog-images images");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\"1 1\""), std::string::npos) << r.transcript;
  EXPECT_TRUE(fs::exists(dir_ / "images" / "dlgProbeLink-1.png"));
  EXPECT_FALSE(fs::exists(dir_ / "images" / "dlgProbeLink-1-Other.png"));
  EXPECT_FALSE(fs::exists(dir_ / "images" / "dlgProbeBack-1.png"));
  EXPECT_NE(r.log.find("dialog dlgProbeLink closes when its page Other is chosen"), std::string::npos) << r.log;
}

TEST_F(Program, FileDialogIsAnsweredFromTheScriptAndRendered) {
  fs::create_directories(dir_ / "c" / "probe");
  Outcome r = run("probefile\n<file /data/plan>\n!probe_file\nprobefile\n<file>\n!probe_file\n",
                  "--root . --dialog-images images");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // The default extension is added to a name without one; "<file>" cancels.
  EXPECT_NE(r.transcript.find("\"1 /data/plan.txt\""), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\"0 \""), std::string::npos) << r.transcript;
  std::string png = read_file(dir_ / "images" / "Probe_Files-1.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_TRUE(fs::exists(dir_ / "images" / "Probe_Files-2.png"));

  Outcome unanswered = run("probefile\n!probe_file\n");
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_NE(unanswered.transcript.find("\"0 \""), std::string::npos) << unanswered.transcript;
}

TEST_F(Program, FolderBrowserIsAnsweredFromTheScript) {
  Outcome r = run("probefolder\n<folder /data/restored>\n!probe_folder\nprobefolder\n<folder>\n!probe_folder\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\"1 /data/restored\""), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\"0 C:/Drawings\""), std::string::npos) << r.transcript;  // cancelled: unchanged

  Outcome unanswered = run("probefolder\n!probe_folder\n");
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_NE(unanswered.transcript.find("\"0 C:/Drawings\""), std::string::npos) << unanswered.transcript;
}

TEST_F(Program, CdateReadsAreDistinctUnderAFixedClockAndWorkerThreadsAreRefused) {
  std::string script;
  for (int i = 0; i < 50; ++i) script += "(getvar \"CDATE\")\n";
  script += "probethread\n!probe_refused\n";
  Outcome r = run(script, "--clock \"2026-03-04 05:06:07\"");
  EXPECT_EQ(r.status, 0) << r.transcript;
  std::set<std::string> seen;
  std::stringstream ss(r.transcript);
  for (std::string line; std::getline(ss, line);)
    if (line.rfind("20260304.", 0) == 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.10f", std::stod(line));
      seen.insert(buf);
    }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_NEAR(std::stod(*seen.begin()), 20260304.050607, 1e-8);  // the clock's own second first
  EXPECT_NE(r.transcript.find("\n1\n"), std::string::npos) << r.transcript;
  EXPECT_NE(r.log.find("refused sds_getvar: called from a thread other than the running module's"), std::string::npos);
}

// A clock that is not written "YYYY-MM-DD HH:MM:SS" whole, each part in its range, is refused
// (status 2), never run at the date its leading digits make.
TEST_F(Program, AClockNotWrittenWholeIsRefused) {
  for (const char* clock : {"2026-3-04 05:06:07", "2026-03-04 05:06:07x", "2026-13-04 05:06:07", "2026-03-04 5:06:070",
                            "+026-03-04 05:06:07", "2026-03-04T05:06:07"}) {
    Outcome r = run("(getvar \"CDATE\")\n", std::string("--clock \"") + clock + "\"");
    EXPECT_EQ(r.status, 2) << clock;
    EXPECT_EQ(r.transcript.find("20260304."), std::string::npos) << clock;
  }
}

// The answers the batch print sends for model space, after the command.
const char* const kModelAnswers[] = {
    "y", "Model", "Office printer", "A3", "m", "landscape", "N", "W", "0,0", "1000,500", "F",
    "C", "Y",     "monochrome.ctb", "Y",  "N", "N",         "Y", "Y"};

TEST_F(Program, PrintWritesOneSpoolJobAndAMissingAnswerFailsIt) {
  std::string script = "line\n10,10\n900,400\n\nline\n2000,2000\n2100,2100\n\n-print\n";
  for (const char* a : kModelAnswers) script += std::string(a) + "\n";
  Outcome r = run(script, "--spool spool");
  EXPECT_EQ(r.status, 0) << r.transcript;
  std::vector<fs::path> jobs;
  for (const auto& e : fs::directory_iterator(dir_ / "spool")) jobs.push_back(e.path());
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(ezdxf_errors(jobs[0]), "0\n");
  EXPECT_NE(r.log.find("print job 1: Office printer \"A3\" landscape Model window 0.0,0.0 1000.0,500.0"),
            std::string::npos)
      << r.log;
  EXPECT_NE(r.log.find("(1 objects)"), std::string::npos);  // the line outside the window is not printed

  // A layout takes two answers more (and an offset point in place of "C").
  std::string layout =
      "-print\ny\nA1 sheet\nOffice printer\nA3\nm\nlandscape\nN\nW\n0,0\n1000,500\nF\n0,0\nY\n"
      "monochrome.ctb\nY\nN\nN\nN\nN\nY\nY\n";
  Outcome second = run(layout, "--spool spool2");
  EXPECT_EQ(second.status, 0) << second.transcript;
  EXPECT_NE(second.log.find("print job 1: Office printer \"A3\" landscape A1 sheet window"), std::string::npos)
      << second.log;

  std::string missing = "-print\n";
  for (const char* a : kModelAnswers)
    if (std::string(a) != "monochrome.ctb") missing += std::string(a) + "\n";
  fs::remove_all(dir_ / "spool");
  Outcome bad = run(missing, "--spool spool");
  EXPECT_EQ(bad.status, 1);
  EXPECT_FALSE(fs::exists(dir_ / "spool") && !fs::is_empty(dir_ / "spool"));
}

TEST_F(Program, PrintListsThePrintStyleTablesOfTheSupportFolders) {
  fs::create_directories(dir_ / "styles");
  for (const char* f : {"monochrome.ctb", "acad.stb", "notes.txt"}) std::ofstream(dir_ / "styles" / f) << "x";
  std::string script = "line\n10,10\n900,400\n\n-print\n";
  for (const char* a : kModelAnswers) {
    if (std::string(a) == "monochrome.ctb") script += "?\n";
    script += std::string(a) + "\n";
  }
  Outcome r = run(script, "--spool spool --support styles");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Print style tables:\n  acad.stb\n  monochrome.ctb\n"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.transcript.find("notes.txt"), std::string::npos);
}

TEST_F(Program, AutosaveNowWritesTheSaveFileIntoSavefilepath) {
  Outcome r = run("line\n0,0\n10,0\n\n(princ (getvar \"SAVEFILE\"))\n", "--autosave-now");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find(".sv$"), std::string::npos);
  auto at = r.log.find("autosave ");
  ASSERT_NE(at, std::string::npos) << r.log;
  std::string path = r.log.substr(at + 9, r.log.find('\n', at) - at - 9);
  EXPECT_EQ(fs::path(path).filename(), "Drawing1.sv$");
  EXPECT_EQ(path.rfind((dir_ / "tmp").string(), 0), 0u);
  EXPECT_EQ(ezdxf_errors(path), "0\n");
}

}  // namespace

TEST_F(Program, PrintDialogIsAnsweredFromTheScript) {
  const struct {
    const char* answer;  // nullptr: none in the script
    int status;
    const char* seen;
  } cases[] = {
      {"<print 3>", 0, "1 3"},      {"<print job.pdf>", 0, "1 1"},  // the pages go to that file
      {"<print>", 0, "0 1"},                                        // cancelled by the script
      {"<print many>", 1, nullptr}, {nullptr, 1, "the print dialog \"print\" has no answer"},
  };
  for (const auto& c : cases) {
    std::string script = "probeprint\n";
    if (c.answer) script += std::string(c.answer) + "\n";
    Outcome r = run(script + "(princ probe_print)\n");
    EXPECT_EQ(r.status, c.status) << (c.answer ? c.answer : "(none)") << "\n" << r.transcript;
    if (c.seen) {
      EXPECT_NE(r.transcript.find(c.seen), std::string::npos) << r.transcript;
    }
  }
}

TEST_F(Program, AModuleLoadsItsSiblingWhileLoadingAndAWorkerHandsItsResultBack) {
  const std::string folder = fs::path(LOADER_MODULE_PATH).parent_path().string();
  Outcome r = run("(princ sibling_loaded)\n(sibling_mark)\n(princ sibling_seen)\nloaderpost\n(princ post_result)\n",
                  "--load " LOADER_MODULE_PATH " --support '" + folder + "'");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("yes"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("sibling ran"), std::string::npos) << r.transcript;
  // The worker was refused the direct call; its posted job ran on the host's thread before the
  // next command, where it set the symbol and wrote to the command line.
  auto told = r.transcript.find("The worker answered 42 (direct call refused).");
  auto asked = r.transcript.find("(princ post_result)");
  ASSERT_NE(told, std::string::npos) << r.transcript;
  EXPECT_LT(told, asked);
  EXPECT_NE(r.transcript.find("42 (direct call refused)", asked), std::string::npos) << r.transcript;
  EXPECT_NE(r.log.find("refused sds_getvar"), std::string::npos);
}

TEST_F(Program, SetvarOnTheCommandLineFixesReadOnlyVariables) {
  const struct {
    std::string option;
    int status;
    std::string shown;  // what (getvar NAME) prints, for the runs that start
  } cases[] = {
      {"--setvar _VENDORNAME=Acme", 0, "Acme"},
      {"--setvar screensize=1920,1080", 0, "(1920.0 1080.0)"},
      {"--setvar LUNITS=4", 0, "4"},  // a variable that can be set is set
      {"--setvar LUNITS=9", 2, ""},   // out of range
      {"--setvar NOSUCHVAR=1", 2, ""},
      {"--setvar _VENDORNAME", 2, ""},
  };
  for (const auto& c : cases) {
    std::string name =
        c.option.substr(9, c.option.find('=') == std::string::npos ? std::string::npos : c.option.find('=') - 9);
    Outcome r = run("(princ (getvar \"" + name + "\"))\n", c.option);
    EXPECT_EQ(r.status, c.status) << c.option << "\n" << r.transcript;
    if (c.status == 0) {
      EXPECT_NE(r.transcript.find(c.shown), std::string::npos) << c.option << "\n" << r.transcript;
    }
  }
  // Without the option the host answers its own values.
  Outcome plain = run("(princ (getvar \"SCREENSIZE\"))\n(princ (getvar \"_VENDORNAME\"))\n");
  EXPECT_NE(plain.transcript.find("(1000.0 750.0)"), std::string::npos) << plain.transcript;
  EXPECT_NE(plain.transcript.find("cadhost"), std::string::npos);
}
