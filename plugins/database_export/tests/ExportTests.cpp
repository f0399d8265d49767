// Exports of a stand-in project, read back by isql-fb, Firebird's own command-line tool.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database_export/DataModule.h"
#include "database_export/Firebird_Generate.h"
#include "database_export/Main_Firebird.h"
#include "gui/Headless.h"
#include "interface/tests/StandIns.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;

// The client library and the embedded engine keep their converters and Unicode tables until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libicuuc.so\nleak:libicui18n.so\nleak:libfbclient.so\nleak:libEngine12.so\n";
}
using namespace standin;

namespace {

// The test's scratch folder, with the engine's lock folder inside; removed when the tests end.
struct TScratch {
  std::string Dir;
  TScratch() {
    Dir = (fs::temp_directory_path() / ("database_export_tests_" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(Dir + "lock");
    ::setenv("FIREBIRD_LOCK", (Dir + "lock").c_str(), 1);
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

std::string Scratch() {
  static const TScratch scratch;
  return scratch.Dir;
}

// isql-fb's answer (output and errors) to a script, run on the file as user SYSDBA.
std::string Isql(const std::string& db, const std::string& sql) {
  const std::string script = Scratch() + "query.sql";
  std::ofstream(script) << "SET HEADING OFF;\n" << sql << "\n";
  const std::string cmd = "isql-fb -q -user SYSDBA -i '" + script + "' '" + db + "' 2>&1";
  return testing_support::CommandOutput(cmd);
}

// The words of an answer, blanks and line breaks folded.
std::string Words(const std::string& text) {
  std::istringstream in(text);
  std::string w, out;
  while (in >> w) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Export : public ::testing::Test {
 protected:
  Export() {
    ::setenv("XDG_CONFIG_HOME", (Scratch() + "config").c_str(), 1);
    Out = Scratch() + "out/";
    fs::remove_all(Out);
    fs::create_directories(Out);
    fs::remove(Scratch() + "settings.ini");
    Plugin = std::make_shared<TStandInPlugin>(Scratch());
    Plugin->Ini().WriteString("Strata Export", "ExportDir", Out);
    FreeStrataExport();
    InitStrataExport(Plugin);
    MakeProject();
  }
  ~Export() override { FreeStrataExport(); }

  // Two plans; the first holds a frame with a boxed stick, a plain one, one with boxed ends, one
  // not to be exported and one of a third type; the second an empty frame.
  void MakeProject() {
    Project.Data.Name = "House";
    Project.Data.Client = "Smith";
    Project.Data.JobNum = "J1";
    Plan1.Data.Name = "Ground";
    Plan2.Data.Name = "Upper";
    Frame1.Data.Name = "W1";
    Frame1.Data.Quantity = 2;
    Frame1.Data.Mode = "Normal";
    Frame1.Data.Plan.P1 = {1, 2};
    Frame1.Data.Plan.AllowChange = true;
    auto& boxed = Frame1.AddStick("S1", "Stud", 7);
    boxed.Data.Boxed = true;
    boxed.Boxing = boxed.Data;
    boxed.Boxing.Name = "S1 (Box)";
    Frame1.AddStick("T1", "Plate", 7).Data.Operations = std::string("\x01\x00\x02", 3);
    auto& ends = Frame1.AddStick("S2", "Stud", 8);
    ends.Data.BoxedEnds = true;
    ends.StartBox = ends.Data;
    ends.StartBox.Name = "S2 (StartBox)";
    ends.EndBox = ends.Data;
    ends.EndBox.Name = "S2 (EndBox)";
    Frame1.AddStick("N1", "Stud", 7).Data.NoExport = true;
    Frame1.AddStick("X1", "Web", 9);
    Frame2.Data.Name = "W2";
    Plugin->Project = &Project;
    Plugin->SelectItems = {{&Project}, {&Plan1}, {&Frame1}, {&Plan2}, {&Frame2}};
  }

  // Runs the export from the menu; the selection dialog is played by the script, and the
  // answers to what the export asks are queued after it.
  void RunExport(
      std::function<void()> answers = {},
      gui::THeadlessDriver::TScript script = [](gui::TFormDriver& u) { u.Click("btnExport"); }) {
    Driver.AnswerFolder(Out);  // the folder is asked first, every time
    Driver.OnModal("dlgSelect", std::move(script));
    if (answers) answers();
    Plugin->ClickMenu("Rollformer file");
  }
  std::string File() const { return Out + "House.rfd"; }

  gui::THeadlessDriver Driver;
  std::shared_ptr<TStandInPlugin> Plugin;
  std::string Out;
  TTestProject Project;
  TTestPlan Plan1, Plan2;
  TTestFrame Frame1, Frame2;
};

TEST_F(Export, RowsReadBackByIsql) {
  RunExport();
  EXPECT_EQ(Driver.Report(), "");
  ASSERT_TRUE(fs::exists(File()));
  const std::string projectId = Words(Isql(File(), "SELECT PK_ID FROM PROJECT;"));
  EXPECT_EQ(Words(Isql(File(), "SELECT NAME, CLIENT, JOB_NUMBER, BUILD_ORDER FROM PROJECT;")), "House Smith J1 0");
  EXPECT_EQ(Words(Isql(File(), "SELECT NAME, BUILD_ORDER, FK_ID FROM PLANS ORDER BY BUILD_ORDER;")),
            "Ground 0 " + projectId + " Upper 1 " + projectId);
  EXPECT_EQ(Words(Isql(File(),
                       "SELECT F.NAME, F.BUILD_ORDER, F.QUANTITY, F.MODE, P.NAME FROM FRAMES F "
                       "JOIN PLANS P ON P.PK_ID = F.FK_ID ORDER BY F.PK_ID;")),
            "W1 0 2 Normal Ground W2 0 0 Upper");
  EXPECT_EQ(Words(Isql(File(), "SELECT NAME, BUILD_ORDER, QUANTITY FROM STICKS ORDER BY BUILD_ORDER;")),
            "S1 0 2 S1 (Box) 1 2 T1 2 2 S2 3 2 S2 (StartBox) 4 2 S2 (EndBox) 5 2 X1 6 2");
  // Sticks of one section share its profile row.
  EXPECT_EQ(Words(Isql(File(),
                       "SELECT COUNT(DISTINCT S.PROFILE_ID), MIN(P.SECTION_ID) FROM STICKS S "
                       "JOIN PROFILE P ON P.PK_ID = S.PROFILE_ID WHERE S.NAME IN ('S1', 'T1');")),
            "1 7");
  EXPECT_EQ(Words(Isql(File(),
                       "SELECT OCTET_LENGTH(DWG_DATA), ASCII_VAL(CAST(SUBSTRING(DWG_DATA FROM 89 FOR 1) AS "
                       "CHAR(1) CHARACTER SET OCTETS)) FROM FRAMES WHERE NAME = 'W1';")),
            "89 1");
  EXPECT_EQ(Words(Isql(File(), "SELECT OCTET_LENGTH(TOOLS) FROM STICKS WHERE NAME = 'T1';")), "3");
  EXPECT_NE(
      Isql(File(), "INSERT INTO PROFILE (SECTION_ID) VALUES (99);").find("attempted update on read-only database"),
      std::string::npos);
  EXPECT_EQ(Frame1.BuildCount, 1);
  // Nothing of the working database stays behind.
  EXPECT_TRUE(fs::is_empty(TdmSQL::WorkFolder()));
}

TEST_F(Export, PlatesFirstLeavesOutTheThirdType) {
  RunExport({}, [](gui::TFormDriver& u) { u.Choose("rgExportOrder", 1).Click("btnExport"); });
  EXPECT_EQ(Words(Isql(File(),
                       "SELECT NAME FROM STICKS WHERE FK_ID = (SELECT PK_ID FROM FRAMES WHERE NAME = 'W1') "
                       "ORDER BY BUILD_ORDER;")),
            "T1 S1 S1 (Box) S2 S2 (StartBox) S2 (EndBox)");
}

TEST_F(Export, FailedInsertStopsTheExportAndKeepsTheOldFile) {
  std::ofstream(File()) << "old export";
  Frame1.AddStick(std::string(300, 'L'), "Stud", 7);
  RunExport([this] {
    Driver.AnswerMessage("Rollformer file already exists - replace?", gui::mrYes);
    Driver.AnswerMessage("string right truncation", gui::mrOk);
  });
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_EQ(ReadAll(File()), "old export");
  EXPECT_TRUE(fs::is_empty(TdmSQL::WorkFolder()));
}

TEST_F(Export, CancelMakesNoFile) {
  RunExport({}, [](gui::TFormDriver& u) { u.Click("btnCancel"); });
  EXPECT_FALSE(fs::exists(File()));
  // Cancel pressed while the frame's sticks are written.
  static_cast<TTestStick*>(Frame1.Sticks.At(1))->OnRead = [this] { Plugin->Cancel = true; };
  RunExport();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(fs::is_empty(TdmSQL::WorkFolder()));
}

TEST_F(Export, StaleWorkingFilesAreRemoved) {
  const std::string stale = TdmSQL::WorkFolder() + "export-2147483000-abcdef/";
  fs::create_directories(stale);
  // A folder not named as the export names its own is someone else's: kept, never taken for
  // process 12's (or 2147483000's) by its leading digits.
  const std::string others[] = {TdmSQL::WorkFolder() + "export-12abc/",
                                TdmSQL::WorkFolder() + "export-2147483000x-abcdef/",
                                TdmSQL::WorkFolder() + "export--abcdef/"};
  for (const std::string& other : others) fs::create_directories(other);
  std::ofstream(stale + "rfd.fdb") << "stale";
  std::ofstream(TdmSQL::WorkFolder() + "rfd$$$") << "stale";
  RunExport();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(TdmSQL::WorkFolder() + "rfd$$$"));
  for (const std::string& other : others) {
    EXPECT_TRUE(fs::exists(other)) << other;
    fs::remove_all(other);
  }
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(Export, BlindReplacesTheFileWithoutAQuestion) {
  std::ofstream(File()) << "old export";
  // No one answers a blind export: its selection window is not shown, the whole project goes.
  std::string dir = Out;
  EXPECT_TRUE(Handler().ExportAll(dir.data()));
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_EQ(Words(Isql(File(), "SELECT COUNT(*) FROM PLANS;")), "2");
}

TEST_F(Export, EncipheredToolingGivesTheRfdxName) {
  Plugin->EncryptedTooling = true;
  RunExport();
  EXPECT_TRUE(fs::exists(Out + "House.rfdx"));
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Export, ExistingFileKeptWhenTheUserSaysNo) {
  std::ofstream(File()) << "old export";
  RunExport([this] { Driver.AnswerMessage("Rollformer file already exists - replace?", gui::mrNo); });
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_EQ(ReadAll(File()), "old export");
}

TEST_F(Export, ProjectNamesThatAreNoFileNamesAreRefused) {
  for (const char* name : {"a/b", "a\\b", "..", "../up", ""}) {
    Project.Data.Name = name;
    RunExport([this] { Driver.AnswerMessage("cannot name the roll-former file", gui::mrOk); });
    EXPECT_EQ(Driver.Report(), "") << name;
  }
  EXPECT_TRUE(fs::is_empty(Out));
}

TEST_F(Export, ExportFolderIsAskedEveryTimeAndKept) {
  Plugin->Ini().WriteString("Strata Export", "ExportDir", "");
  RunExport();
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(Plugin->Ini().ReadString("Strata Export", "ExportDir", ""), Out);
  // Asked again: another folder takes the file and is kept in its turn.
  const std::string first = Out;
  Out = Scratch() + "second/";
  fs::remove_all(Out);
  fs::create_directories(Out);
  RunExport();
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(Plugin->Ini().ReadString("Strata Export", "ExportDir", ""), Out);
  // Cancelled: nothing is written.
  fs::remove(File());
  Driver.AnswerFolder(std::nullopt);
  Plugin->ClickMenu("Rollformer file");
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_FALSE(fs::exists(File()));
  Out = first;
}

// A roll-former file that cannot be written is told by its cause ("busy" is only another
// program holding it); a settings file that cannot take the folder does not stop the export.
TEST_F(Export, AFailedCopyNamesItsCauseAndSettingsThatCannotBeWrittenStopNothing) {
  fs::create_directories(File());  // in the way: the copy cannot take its name
  RunExport([this] { Driver.AnswerMessage(File() + " not created: Is a directory", gui::mrOk); });
  EXPECT_EQ(Driver.Report(), "");
  for (const auto& shown : Driver.Shown()) EXPECT_EQ(shown.Text.find("busy"), std::string::npos) << shown.Text;
  fs::remove_all(File());

  Plugin->Ini().WriteString("Strata Export", "ExportDir", "");
  fs::remove(Scratch() + "settings.ini");
  fs::create_directories(Scratch() + "settings.ini");  // every write of the settings fails
  RunExport();
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_TRUE(fs::exists(File()));
  fs::remove_all(Scratch() + "settings.ini");
}

TEST_F(Export, MissingProjectDataWritesNothing) {
  Plugin->Project = nullptr;
  RunExport([this] { Driver.AnswerMessage("Failed to get plugin interface", gui::mrOk); });
  EXPECT_EQ(Driver.Report(), "");
  EXPECT_FALSE(fs::exists(File()));
}

TEST(DwgData, PackedLittleEndianInEightyNineBytes) {
  RDwgData d;
  d.P1 = {1.0, -2.0};
  d.TextAngle = 0.5;
  d.AllowChange = true;
  const std::string s = DwgDataAsString(d);
  ASSERT_EQ(s.size(), 89u);
  EXPECT_EQ(s.substr(0, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));   // 1.0
  EXPECT_EQ(s.substr(8, 8), std::string("\0\0\0\0\0\0\0\xC0", 8));     // -2.0
  EXPECT_EQ(s.substr(80, 8), std::string("\0\0\0\0\0\0\xE0\x3F", 8));  // 0.5
  EXPECT_EQ(s[88], '\x01');
}

TEST(Plugin, SecondInitPluginLeavesOneItemPerMenuAndExports) {
  auto plugin = std::make_shared<TStandInPlugin>(Scratch());
  InitStrataExport(plugin);
  InitStrataExport(plugin);
  ASSERT_EQ(plugin->Menu.size(), 2u);
  EXPECT_EQ(plugin->Menu[0].Path, "File,Export");
  EXPECT_EQ(plugin->Menu[1].Path, "puExport");
  void* lib = dlopen((std::string(MV_BINARY_DIR) + "/bin/Strata_Export.mvl").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "InitPlugin"), nullptr);
  EXPECT_NE(dlsym(lib, "Function_1"), nullptr);
  dlclose(lib);
  FreeStrataExport();
}

}  // namespace
