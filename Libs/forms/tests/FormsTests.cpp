// The standard forms driven headlessly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "forms/AboutBox.h"
#include "forms/FileNameUtils.h"
#include "forms/PropertyGrid.h"
#include "forms/TabbedDialog.h"
#include "forms/ValueListEditor.h"
#include "forms/WindowPosition.h"
#include "forms/WizardDialog.h"
#include "gui/Headless.h"
#include "gui/Translation.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

// A settings dialog editing one text, as the application's dialogs do.
class TdlgName : public TdlgTabbed {
 public:
  std::string Value = "old";
  int Applied = 0;
  TdlgName() : TdlgTabbed("dlgName", "Name") {
    MainPage().Add(TControlKind::Edit, "ebName").SetLabel("Name");
    WatchChanges(MainPage());
  }
  void Get() override {
    Find("ebName").SetText(Value);  // fires the change handler, as the platform does
    TdlgTabbed::Get();
  }
  void Apply() override {
    Value = Find("ebName").Text();
    ++Applied;
    TdlgTabbed::Apply();
  }
};

class TTempIni {
 public:
  TTempIni() : FPath(std::filesystem::temp_directory_path() / ("forms_test_" + std::to_string(::getpid()) + ".ini")) {
    std::filesystem::remove(FPath);
  }
  ~TTempIni() { std::filesystem::remove(FPath); }
  std::string Path() const { return FPath.string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace

TEST(TabbedDialog, ApplyRunsOnceAndOnlyAfterAnEdit) {
  THeadlessDriver d;
  auto dlg = CreateForm<TdlgName>();
  // OK after an edit: Apply once.
  d.OnModal("dlgName", [](TFormDriver& u) {
    EXPECT_FALSE(u["btnApply"].Enabled());
    u.Type("ebName", "new");
    EXPECT_TRUE(u["btnApply"].Enabled());
    u.Click("btnOK");
  });
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(dlg->Applied, 1);
  EXPECT_EQ(dlg->Value, "new");
  EXPECT_TRUE(dlg->Changed);
  // OK without an edit: not at all.
  d.OnModal("dlgName", [](TFormDriver& u) { u.Click("btnOK"); });
  dlg->ShowModal();
  EXPECT_EQ(dlg->Applied, 1);
  // Apply runs and disables itself; OK afterwards has nothing left to apply.
  d.OnModal("dlgName", [](TFormDriver& u) {
    u.Type("ebName", "newer").Click("btnApply");
    EXPECT_FALSE(u["btnApply"].Enabled());
    u.Click("btnOK");
  });
  dlg->ShowModal();
  EXPECT_EQ(dlg->Applied, 2);
  // Cancel discards.
  d.OnModal("dlgName", [](TFormDriver& u) { u.Type("ebName", "dropped").Click("btnCancel"); });
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_EQ(dlg->Value, "newer");
  EXPECT_EQ(d.Report(), "");
}

TEST(TabbedDialog, ApplyStateChangesOnlyWhenAllowedAndTells) {
  auto dlg = CreateForm<TdlgName>();
  int told = 0;
  dlg->OnApplyEnabledChanged = [&](TdlgTabbed&) { ++told; };
  dlg->SetApplyEnabled(true);
  dlg->SetApplyEnabled(true);
  EXPECT_EQ(told, 1);
  dlg->AllowApplyEnabledChange = false;
  dlg->SetApplyEnabled(false);
  EXPECT_TRUE(dlg->Find("btnApply").Enabled());
  EXPECT_EQ(told, 1);
}

TEST(WizardDialog, SkipsDisabledPagesAndSwapsFinishForCancel) {
  THeadlessDriver d;
  auto w = CreateForm<TdlgWizard>("dlgTest", "Wizard");
  w->AddPage("ts1", "One");
  w->AddPage("ts2", "Two").SetEnabled(false);
  w->AddPage("ts3", "Three");
  d.OnModal("dlgTest", [](TFormDriver& u) {
    EXPECT_FALSE(u["btnBack"].Visible());
    EXPECT_FALSE(u["btnFinish"].Visible());
    EXPECT_TRUE(u["btnCancel"].Visible());
    u.Click("btnNext");
    EXPECT_EQ(u["pcPages"].ActivePageIndex(), 2);
    EXPECT_TRUE(u["btnFinish"].Visible());
    EXPECT_FALSE(u["btnNext"].Visible());
    EXPECT_FALSE(u["btnCancel"].Visible());
    u.Click("btnBack");
    EXPECT_EQ(u["pcPages"].ActivePageIndex(), 0);
    EXPECT_TRUE(u["btnCancel"].Visible());
    u.Click("btnNext").Click("btnFinish");
  });
  EXPECT_EQ(w->ShowModal(), mrOk);
}

TEST(InternationalForm, FontsTakeTheApplicationFontAndKeepTheirSizes) {
  SetApplicationFontName("Tahoma");
  TInternationalForm f("frmFonts");
  auto& grid = f.Add(TControlKind::Grid, "grid");
  grid.HeadingFont().Name = "Courier New";
  grid.HeadingFont().Height = -20;
  auto& label = f.Add(TControlKind::Label, "lbl");
  label.Font().Name = "Arial";
  label.Font().Height = -15;
  f.Create();
  EXPECT_EQ(grid.HeadingFont().Name, "Tahoma");
  EXPECT_EQ(grid.HeadingFont().Height, -20);
  EXPECT_EQ(label.Font().Name, "Tahoma");
  EXPECT_EQ(label.Font().Height, -15);
  SetApplicationFontName("");
  TInternationalForm first("frmFirst");
  first.Font().Name = "Verdana";
  first.Create();
  EXPECT_EQ(ApplicationFontName(), "Verdana");  // the first form supplies it
  SetApplicationFontName("");
}

TEST(InternationalForm, TranslatesAllButWhatIsIgnored) {
  class TLayerForm : public TInternationalForm {
   public:
    TLayerForm() : TInternationalForm("frmLayer") {
      Add(TControlKind::Edit, "ebLayerName").SetLabel("Layer Name");
      Add(TControlKind::Label, "lblKept").SetCaption("Layer Name");
    }

   protected:
    void FormCreate() override {
      AddToIgnore("lblKept");
      TInternationalForm::FormCreate();
    }
  };
  SetLanguage("de", FORMS_TEST_LOCALE, "formstest");
  auto f = CreateForm<TLayerForm>();
  SetLanguage("en", "");
  EXPECT_EQ((*f)["ebLayerName"].Label(), "Ebenenname");
  EXPECT_EQ((*f)["lblKept"].Caption(), "Layer Name");
}

TEST(InternationalForm, EnforceAsciiWarnsOnlyWhenCharactersAreLost) {
  THeadlessDriver d;
  EXPECT_EQ(EnforceAscii("Wall 12", true), "Wall 12");
  EXPECT_EQ(EnforceAscii("Caf\xC3\xA9", true), "Caf\xE9");  // é is in the code page
  EXPECT_TRUE(d.Messages().empty());
  d.AnswerMessage("Non-English characters have been detected", mrOk);
  EXPECT_EQ(EnforceAscii("\xCE\xA9mega", true), "?mega");
  EXPECT_EQ(EnforceAscii("\xCE\xA9mega", false), "?mega");  // no warning asked: none shown
  EXPECT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Report(), "");
}

TEST(AboutBox, ShowsTheTextsAndLoadsWithTheVersionUntranslated) {
  THeadlessDriver d;
  SetLanguage("de", FORMS_TEST_LOCALE, "formstest");
  TAboutBox about;
  about.ProductName = "Morvanta";
  about.Version = "1.2.3.4";
  about.Copyright = "(c) the authors";
  d.OnModal("FAbout", [](TFormDriver& u) {
    EXPECT_EQ(u.Form().Caption(), "Info");
    EXPECT_EQ(u["lblVersion"].Caption(), "1.2.3.4");
    EXPECT_EQ(u["lblProductName"].Caption(), "Morvanta");
    EXPECT_GE(u["pbMemory"].Value(), 1);
    EXPECT_LE(u["pbDisk"].Value(), 100);
    u.Click("btnOK");
  });
  EXPECT_TRUE(about.Execute());
  SetLanguage("en", "");
  EXPECT_EQ(d.Report(), "");
}

TEST(AboutBox, DiskLoadInWholeNumbers) {
  struct Case {
    std::uint64_t size, free;
    int load;
  };
  for (const Case c : {Case{1000, 250, 75}, Case{1000, 1000, 0}, Case{1000, 0, 100}, Case{1099, 10, 99},
                       Case{50, 10, 0}, Case{0, 0, 0}})
    EXPECT_EQ(DiskLoadPercent(c.size, c.free), c.load) << c.size << " " << c.free;
}

TEST(WindowPosition, MaximisedSavesOnlyTheStateAndRestoresTheNormalPlace) {
  TTempIni file;
  THeadlessDriver d;
  TForm f("frmMain");
  f.SetWindowBounds({10, 20, 810, 620});
  {
    TUtf8Ini ini(file.Path());
    SaveWindowToIni(f, ini, "frmMain");
    f.SetWindowBounds({0, 0, 1920, 1080});
    f.SetWindowState(TWindowState::wsMaximized);
    SaveWindowToIni(f, ini, "frmMain");
    EXPECT_EQ(ini.ReadInteger("frmMain", "State", -1), 2);
    EXPECT_EQ(ini.ReadInteger("frmMain", "Width", -1), 800);
  }
  TForm g("frmMain");
  g.SetWindowBounds({1, 1, 101, 101});
  TUtf8Ini ini(file.Path());
  RestoreWindowFromIni(g, ini, "frmMain");
  EXPECT_EQ(g.WindowBounds(), (TRect{10, 20, 810, 620}));
  EXPECT_EQ(g.WindowState(), TWindowState::wsMaximized);
  d.SetMinimized(true);  // the whole application is minimised
  SaveWindowToIni(g, ini, "other");
  EXPECT_EQ(ini.ReadInteger("other", "State", -1), 1);
  EXPECT_FALSE(ini.ValueExists("other", "Width"));
  TForm h("frmNew");
  h.SetWindowBounds({5, 5, 55, 55});
  RestoreWindowFromIni(h, ini, "nothing saved");
  EXPECT_EQ(h.WindowBounds(), (TRect{5, 5, 55, 55}));
  EXPECT_EQ(h.WindowState(), TWindowState::wsNormal);
}

TEST(FileNames, InvalidCharactersBecomeUnderscores) {
  EXPECT_EQ(ReplaceInvalidFileNameChars("a/b:c"), "a_b_c");
  EXPECT_EQ(ReplaceInvalidFileNameChars("\"*/:<>?\\|"), "_________");
  EXPECT_EQ(ReplaceInvalidFileNameChars("W1 (left) #2.dxf"), "W1 (left) #2.dxf");
  EXPECT_EQ(ReplaceInvalidFileNameChars("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

TEST(FileNames, FolderChoiceMustBeAFolder) {
  THeadlessDriver d;
  const std::string tmp = std::filesystem::temp_directory_path().string();
  d.AnswerFolder(tmp).AnswerFolder("/no/such/folder").AnswerFolder(std::nullopt);
  EXPECT_EQ(SelectDirectoryExe("Choose", "/"), tmp);
  EXPECT_EQ(SelectDirectoryExe("Choose", "/"), "");
  EXPECT_EQ(SelectDirectoryExe("Choose", "/"), "");
}

TEST(InspectorGrid, NamesAreReadOnlyAndDoubleClickWorksTheButton) {
  THeadlessDriver d;
  TForm f("frmProps");
  TInspectorGrid grid(f, "igProps");
  grid.AddRow("Name", "W1");
  grid.AddRow("Locked", "False", true);
  grid.AddRow("Colour", "clRed", false, true);
  std::pair<int, int> button{-1, -1};
  grid.Control().OnCellButtonClick = [&](TControl&, int col, int row) { button = {col, row}; };
  TFormDriver u = d.Drive(f);
  u.EditCell("igProps", 1, 0, "W2");
  EXPECT_EQ(grid.Value(0), "W2");
  EXPECT_THROW(u.EditCell("igProps", 0, 0, "x"), EHeadlessFailure);
  grid.Control().SetCurrentCell(1, 2);
  u.DblClick("igProps");
  EXPECT_EQ(button, (std::pair<int, int>{1, 2}));
}

TEST(ValueListEditor, KeysAreFixedAndValuesEditable) {
  THeadlessDriver d;
  TForm f("frmSection");
  TValueListEditor editor(f, "vleSection");
  editor.InsertRow("Web", "89", true);
  editor.InsertRow("Lip", "10", true);
  editor.InsertRow("Left Flange", "41", false);  // at the top
  d.Drive(f).EditCell("vleSection", 1, 1, "90");
  EXPECT_EQ(editor.Value("Web"), "90");
  EXPECT_EQ(editor.Value("Nothing"), "");
  EXPECT_EQ(editor.Rows().front().first, "Left Flange");
  EXPECT_THROW(d.Drive(f).EditCell("vleSection", 0, 1, "Height"), EHeadlessFailure);
}
