// The project files: new, open, save and save-as with the question to save changes, the
// recent-files menu and the settings it is kept in, the command line and dropped files, and the
// failures (damaged or missing files, a save that cannot be written).
#include "ShellFixture.h"

#include "collections/Collections.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "storage/StorageStatus.h"
#include "utf8ini/Utf8Ini.h"

#include <fstream>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

class ProjectFilesTest : public ShellTest {
 protected:
  // A saved project "house.mvp" with the populated plan; the files start afresh afterwards.
  std::string SavedHouse() {
    Files->FirstShow();
    UseTestMachine();
    Populate();
    gui.AnswerFile(Path("house.mvp"));
    Files->FileAction(TFileManager::cmdSaveAs);
    return Path("house.mvp");
  }
  gui::TControl& ReopenMenu() {
    if (!FMenu) {
      FMenu = &Form->Add(gui::TControlKind::MenuItem, "miReopen");
      Files->RecentFiles().Attach(*FMenu);
    }
    return *FMenu;
  }
  gui::TControl* FMenu = nullptr;
};

TEST_F(ProjectFilesTest, SaveWritesTheProjectAndClearsTheFlagOnlyThen) {
  Files->FirstShow();  // no last file: a new project, without questions
  ASSERT_TRUE(Files->Project());
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_FALSE(SaveEnabled);
  EXPECT_FALSE(ExportsEnabled);
  UseTestMachine();
  TPlan& plan = Populate();
  ASSERT_TRUE(Files->Dirty());
  const std::int32_t planID = plan.ID, frameID = plan.PlanFrames()[0]->ID;

  // Save of a project without a file is Save As.
  gui.AnswerFile(Path("house.mvp"));
  Files->FileAction(TFileManager::cmdSave);
  EXPECT_FALSE(Files->Dirty());
  EXPECT_EQ(Files->FileName(), Path("house.mvp"));
  EXPECT_EQ(Captions.back(), Path("house.mvp"));
  EXPECT_EQ(Files->RecentFiles().Items(), std::vector<std::string>{Path("house.mvp")});
  const std::string p = std::to_string(planID), f = std::to_string(frameID);
  EXPECT_EQ(OleListing(Path("house.mvp")), "['" + p + "', '" + p + "/" + f + "', '" + p + "/" +
                                               std::to_string(frameID + 1) + "', '" + p + "/Info', 'Info']\n");

  // A save that cannot be written shows why and leaves the changes marked as unsaved.
  std::ofstream(Path("plain")) << "not a folder";
  plan.SetText("Ground floor");
  Job().Changed();
  gui.AnswerFile(Path("plain") + "/x.mvp");
  gui.AnswerMessage("", gui::mrOk);
  Files->FileAction(TFileManager::cmdSaveAs);
  EXPECT_TRUE(Files->Dirty());
  EXPECT_EQ(Files->FileName(), Path("house.mvp"));
  EXPECT_EQ(Files->RecentFiles().Items().size(), 1u);

  // The close path's save writes under the file's own name.
  EXPECT_TRUE(Files->Save());
  EXPECT_FALSE(Files->Dirty());

  // Reopened, the project is as saved.
  Files->LoadJob(Path("house.mvp"));
  ASSERT_EQ(Job().Plans().size(), 1u);
  EXPECT_EQ(Job().Plans()[0]->Text, "Ground floor");
  ASSERT_EQ(Job().Plans()[0]->PlanFrames().size(), 2u);
  EXPECT_EQ(Job().Plans()[0]->PlanFrames()[0]->Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(Job().Plans()[0]->PlanFrames()[0]->Drawing().Count(), 2);
  EXPECT_FALSE(SaveEnabled);
  EXPECT_TRUE(LoadingSeen);
}

TEST_F(ProjectFilesTest, NewAsksToSaveOnlyAfterTheNewAction) {
  Files->FirstShow();
  Files->FileAction(TFileManager::cmdNew);  // the start-up project takes its flag from the model: no question
  ASSERT_TRUE(Files->Dirty());              // a project made with New counts as unsaved
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrNo);
  Files->FileAction(TFileManager::cmdNew);
  // Yes, then cancelling the save dialog, stops the New: nothing is lost.
  TProject* before = Files->Project();
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrYes).AnswerFile(std::nullopt);
  Files->FileAction(TFileManager::cmdNew);
  EXPECT_EQ(Files->Project(), before);
  EXPECT_TRUE(Files->Dirty());
  // Yes and a name saves, then makes the new project.
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrYes).AnswerFile(Path("first.mvp"));
  Files->FileAction(TFileManager::cmdNew);
  EXPECT_TRUE(fs::exists(Path("first.mvp")));
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_EQ(SystemIni().ReadString("Directories", "PrevSaveDir", ""), "");  // Save As from New: no folder kept
}

TEST_F(ProjectFilesTest, OpenFailuresAndTheFoldersRemembered) {
  const std::string house = SavedHouse();
  EXPECT_EQ(SystemIni().ReadString("Directories", "PrevSaveDir", ""), Dir.string() + "/");

  // A name that is not there: the message, and the open project stays.
  TProject* before = Files->Project();
  gui.AnswerFile(Path("gone.mvp")).AnswerMessage("File \"" + Path("gone.mvp") + "\" does not exist", gui::mrOk);
  Files->FileAction(TFileManager::cmdOpen);
  EXPECT_EQ(Files->Project(), before);
  EXPECT_EQ(Files->FileName(), house);

  // A damaged file: its message, then a new project (told by its content and the calls, never by
  // its address, which the allocator may hand back); the recent files stay as they were.
  ASSERT_EQ(Job().Plans().size(), 1u);
  std::ofstream(Path("damaged.mvp"), std::ios::binary) << std::string(600, '\x7f');
  Calls.clear();
  gui.AnswerFile(Path("damaged.mvp")).AnswerMessage("", gui::mrOk);
  Files->FileAction(TFileManager::cmdOpen);
  ASSERT_TRUE(Files->Project());
  EXPECT_TRUE(Job().Plans().empty());
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_EQ(Files->RecentFiles().Items(), std::vector<std::string>{house});
  EXPECT_EQ(Calls, (std::vector<std::string>{"closing", "closing", "opened"}));

  // The blank project that took its place holds nothing to save: the next open asks nothing.
  // Opening through the dialog keeps the folder for the next time.
  EXPECT_FALSE(Files->Dirty());
  gui.AnswerFile(house);
  Files->FileAction(TFileManager::cmdOpen);
  EXPECT_EQ(Job().Plans().size(), 1u);
  EXPECT_EQ(SystemIni().ReadString("Directories", "PrevOpenDir", ""), Dir.string() + "/");
  EXPECT_EQ(Files->ProjectManager().OpenDialog().InitialDir, Dir.string() + "/");
}

// Reading can stop inside the standard library (a position or size past the data): the user is
// told which file is damaged, not the library's words; the blank project left is not to be saved.
TEST_F(ProjectFilesTest, ADamagedProjectSaysSoInItsOwnWordsAndLeavesNothingToSave) {
  const std::string house = SavedHouse();
  Files->FileAction(TFileManager::cmdNew);
  OnOpened = [] { throw std::out_of_range("basic_string::replace: __pos (which is 9) > this->size() (which is 3)"); };
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrNo);
  gui.AnswerMessage("The project \"" + house + "\" cannot be opened: the file is damaged or is not a project.",
                    gui::mrOk);
  Files->LoadJob(house);
  for (const auto& shown : gui.Shown()) EXPECT_EQ(shown.Text.find("basic_string"), std::string::npos) << shown.Text;
  EXPECT_TRUE(Job().Plans().empty());
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_FALSE(Files->Dirty());
  // The object stream's and the compound file's failures are told by their kind, whatever their
  // words: damage the same way as above; a file that cannot be reached by its cause.
  const std::string busy = "The process cannot access the file because it is being used by another process.";
  const struct {
    std::function<void()> Fails;
    std::string Told;
  } readers[] = {
      {[] { throw EGetPutError("TDStream - Count or length 7798867 exceeds the data left in the stream"); },
       "the file is damaged or is not a project."},
      {[] { throw ECDRootOpenError("opening the file: it is broken", stg::E_DocfileCorrupt, "broken"); },
       "the file is damaged or is not a project."},
      {[] { throw ECDRootOpenError("opening the file: no header", stg::E_InvalidHeader, "no header"); },
       "the file is damaged or is not a project."},
      {[] { throw ECDStreamError("Stream \"Plan 1\": The system cannot find the file specified."); },
       "the file is damaged or is not a project."},
      {[] { throw ECDStorageError("storage open failed: busy", stg::E_ShareViolation, "busy"); },
       "the file is damaged or is not a project."},
      {[&] { throw ECDRootOpenError("opening the file: " + busy, stg::E_ShareViolation, busy); }, busy},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.Told);
    OnOpened = r.Fails;
    gui.AnswerMessage("The project \"" + house + "\" cannot be opened: " + r.Told, gui::mrOk);
    Files->LoadJob(house);
    EXPECT_EQ(gui.Report(), "");
    EXPECT_TRUE(Job().Plans().empty());
  }
  OnOpened = nullptr;
  // The next reopen asks no question and opens the file.
  Files->LoadJob(house);
  EXPECT_EQ(Job().Plans().size(), 1u);
}

// Reopen asks to save changes with Yes, No and Cancel, as Exit does: Cancel keeps the project
// open as it is, changes and all.
TEST_F(ProjectFilesTest, ReopenCanBeCancelledAtTheSaveQuestion) {
  const std::string house = SavedHouse();
  Files->FileAction(TFileManager::cmdNew);
  TProject* before = Files->Project();
  ASSERT_TRUE(Files->Dirty());
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrCancel);
  Files->LoadJob(house);
  EXPECT_EQ(Files->Project(), before);
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_TRUE(Files->Dirty());
  EXPECT_EQ(gui.Report(), "");
  // No goes on without saving.
  gui.AnswerMessage("Save file \"untitled.mvp\"?", gui::mrNo);
  Files->LoadJob(house);
  EXPECT_EQ(Files->FileName(), house);
  EXPECT_EQ(Job().Plans().size(), 1u);
}

TEST_F(ProjectFilesTest, RecentFilesMenuDroppedFilesAndMissingFiles) {
  const std::string house = SavedHouse();
  gui.AnswerFile(Path("second.mvp"));
  Files->FileAction(TFileManager::cmdSaveAs);
  gui::TControl& menu = ReopenMenu();
  ASSERT_EQ(menu.ChildCount(), 2u);
  EXPECT_EQ(menu.Child(0).Caption(), "&1 " + Path("second.mvp"));
  EXPECT_EQ(menu.Child(1).Caption(), "&2 " + house);

  // Choosing an entry reopens it and puts it on top.
  gui.Drive(*Form).ClickMenu("miReopenMru1");
  EXPECT_EQ(Files->FileName(), house);
  EXPECT_EQ(menu.Child(0).Caption(), "&1 " + house);

  // Two dropped files do nothing; one is opened.
  TProject* before = Files->Project();
  Files->DropFiles({Path("second.mvp"), house});
  EXPECT_EQ(Files->Project(), before);
  Files->DropFiles({Path("second.mvp")});
  EXPECT_EQ(Files->FileName(), Path("second.mvp"));

  // A file that went: the message and a new project.
  fs::remove(house);
  gui.AnswerMessage("Unable to reopen file \"" + house + "\". The program will start a new project.", gui::mrOk);
  Files->LoadJob(house);
  EXPECT_EQ(Files->FileName(), "untitled.mvp");
  EXPECT_TRUE(Job().Plans().empty());
}

TEST_F(ProjectFilesTest, SettingsAtStartAndClose) {
  std::ofstream(Path("a.mvp")) << "";
  std::ofstream(Path("b.mvp")) << "";
  TUtf8Ini& ini = SystemIni();
  ini.WriteString("FileComp", "LastFile", Path("last.mvp"));
  ini.WriteString("MRU", "0", Path("a.mvp"));
  ini.WriteString("MRU", "1", Path("deleted.mvp"));
  ini.WriteString("MRU", "2", Path("b.mvp"));
  ini.WriteString("MRU", "3", Path("a.mvp"));
  ini.WriteString("MRU", "x", Path("b.mvp"));
  // The command line's file beats the stored last file.
  Files->LoadSettings({Path("cmdline.mvp")});
  EXPECT_EQ(Files->FileName(), Path("cmdline.mvp"));
  EXPECT_EQ(Files->TemplateManager().FileName(), "untitled.dxf");
  gui.AnswerMessage("Unable to reopen file \"" + Path("cmdline.mvp") + "\"", gui::mrOk);
  Files->FirstShow();
  // A deleted file is dropped; "0" ends on top, under the file being opened.
  EXPECT_EQ(Files->RecentFiles().Items(),
            (std::vector<std::string>{Path("cmdline.mvp"), Path("a.mvp"), Path("b.mvp")}));
  Files->StoreSettings();
  EXPECT_EQ(ini.ReadString("FileComp", "LastFile", ""), "untitled.mvp");
  EXPECT_EQ(ini.ReadString("FileComp", "LastTemplate", ""), "untitled.dxf");
  EXPECT_EQ(ini.ReadString("MRU", "0", ""), Path("cmdline.mvp"));
  EXPECT_EQ(ini.ReadString("MRU", "2", ""), Path("b.mvp"));
  EXPECT_EQ(ini.ReadString("MRU", "3", ""), Path("a.mvp"));  // beyond the list: left as it was
}

TEST(FileManager, SaveAskRunsTheOwnersHandlersAndKeepsTheFlagOnFailure) {
  gui::THeadlessDriver gui;
  TFileManager fm;
  fm.SetNewName("untitled.mvp");
  fm.SetFileName("/no/such/folder/x.mvp");
  EXPECT_FALSE(fm.CheckDirectory());
  fm.SetFileName("x.mvp");
  EXPECT_TRUE(fm.CheckDirectory());
  std::vector<std::string> saved;
  fm.OnSave = [&](TFileManager&, const std::string& F) {
    if (F == "fails.mvp") throw std::runtime_error("disk full");
    saved.push_back(F);
  };
  fm.Command(TFileManager::cmdSaveAsk);  // not dirty: nothing
  fm.SetDirty(true);
  gui.AnswerMessage("Save file \"x.mvp\"?", gui::mrNo);
  fm.Command(TFileManager::cmdSaveAsk);
  EXPECT_TRUE(fm.Dirty());
  gui.AnswerMessage("Save file \"x.mvp\"?", gui::mrYes);
  fm.Command(TFileManager::cmdSaveAsk);
  EXPECT_FALSE(fm.Dirty());
  fm.SetFileName("fails.mvp");
  fm.SetDirty(true);
  EXPECT_THROW(fm.Command(TFileManager::cmdSave), std::runtime_error);
  EXPECT_TRUE(fm.Dirty());
  fm.Command(99);
  EXPECT_EQ(saved, std::vector<std::string>{"x.mvp"});
  EXPECT_EQ(gui.Report(), "");
}
