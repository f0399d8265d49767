// The configuration wizard and the template picker driven headlessly: the first start, the
// default configuration of each frame category, and the settings they are kept in.
#include "ConfigDialogsFixture.h"
#include "dialogs/ConfigTreeView.h"
#include "dialogs/ConfigWizard.h"
#include "system/Process.h"
#include "testing/RunCommand.h"

#include <cerrno>

using namespace gui;
using CT = TConfigType;

namespace {

enum { pgConfigurations, pgDefaults };
enum { catExternal, catInternal, catRoof, catSubfloor, catMisc };

class ConfigWizardTest : public ConfigDialogTest {
 protected:
  static TdlgConfigWizard& Wizard(TFormDriver& u) { return static_cast<TdlgConfigWizard&>(u.Form()); }
  static std::string Setting(const char* Section, int Category) {
    return SystemIni().ReadString(Section, std::to_string(Category + 1), "(none)");
  }
  // Picks a node of a category's machine chooser as the user does: open it, click the row.
  static void PickMachine(TFormDriver& u, int Category, const gui::TTreeNode* Node) {
    const std::string Tag = std::to_string(Category);
    const int Row = Wizard(u).CategoryViewer(Category).RowOf(Node);
    u.Click("mcvMachine" + Tag + "_btnDropDown").Choose("mcvMachine" + Tag + "_tvMachineConfigTreeView", Row);
  }
};

class FakeLauncher : public sys::ProcessLauncher {
 public:
  sys::ProcessResult Start(const sys::ProcessRequest& Request) override {
    Started.push_back(Request);
    sys::ProcessResult R;
    R.Error = Error;
    R.ExitCode = Error ? -1 : ExitCode;
    return R;
  }
  std::vector<sys::ProcessRequest> Started;
  int Error = 0;     // as when the program is not there
  int ExitCode = 0;  // of a run waited for
};

}  // namespace

TEST_F(ConfigWizardTest, FirstStartNeedsASavedConfigurationBeforeNext) {
  WriteTemplate("A Template", OtherMachineText);
  WriteTemplate("F300 Template");
  UpdateMachineFiles();
  ASSERT_EQ(MachineSeriesNames().size(), 1u);
  gui.OnModal("dlgConfigWizard", [this](TFormDriver& u) {
    TMachineConfigViewer& Configs = Wizard(u).ConfigViewer();
    EXPECT_FALSE(u["pcPages"].TabsVisible());
    EXPECT_EQ(u["pcPages"].ActivePage(), &u["tsMachineConfigurations"]);
    EXPECT_TRUE(u["btnNext"].Visible());
    EXPECT_FALSE(u["btnNext"].Enabled());
    EXPECT_FALSE(u["btnEdit"].Enabled());
    EXPECT_TRUE(Configs.TreeViewVisible());
    EXPECT_FALSE(Configs.CurrentList().Visible());
    EXPECT_NE(u["memHints"].Text().find("- Please read the Configuration Quick Start Guide"), std::string::npos);
    // Cancelling the template choice adds nothing.
    gui.OnModal("dlgSelectConfigTemplate", [](TFormDriver& t) { t.Click("btnCancel"); });
    u.Click("btnAdd");
    EXPECT_FALSE(u["btnNext"].Enabled());
    // A template is chosen (the second is offered first) and saved among the user's configurations.
    gui.OnModal("dlgSelectConfigTemplate", [](TFormDriver& t) {
      EXPECT_EQ(Captions(t["cbTemplates"]), (std::vector<std::string>{"A Template", "F300 Template"}));
      EXPECT_EQ(t["cbTemplates"].Text(), "F300 Template");
      t.Click("btnOK");
    });
    gui.OnModal("dlgConfigurationOptions", [this](TFormDriver& o) {
      EXPECT_EQ(o["lblNameValue"].Caption(), "F300 Template");
      gui.AnswerFile(UserConfigDir() + "Line 1.mcfgx");
      o.Click("btnSaveAs").Click("btnClose");
    });
    u.Click("btnAdd");
    EXPECT_TRUE(u["btnNext"].Enabled());
    EXPECT_EQ(Configs.SelectedText(), "Line 1");
    EXPECT_EQ(Configs.SelectedConfigType(), CT::ctSaved);
    EXPECT_TRUE(u["btnEdit"].Enabled());
    // A double click edits the chosen configuration, editable and with saving.
    gui.OnModal("dlgConfigurationOptions", [](TFormDriver& o) {
      EXPECT_EQ(o["lblNameValue"].Caption(), "Line 1");
      EXPECT_TRUE(o["btnSaveAs"].Usable());
      o.Click("btnClose");
    });
    u.DblClick("mcvConfiguration_tvMachineConfigTreeView");
    // A click on a group takes the choice away, and with it "Edit".
    u.Choose("mcvConfiguration_tvMachineConfigTreeView", Configs.RowOf(Configs.SavedNode()));
    EXPECT_FALSE(u["btnEdit"].Enabled());
    u.Click("btnNext");
    EXPECT_EQ(u["pcPages"].ActivePage(), &u["tsDefaultConfigurations"]);
    EXPECT_EQ(u["cbSeries0"].Text(), "Any");
    EXPECT_EQ(Wizard(u).CategoryViewer(catExternal).SelectedText(), "Unassigned");
    EXPECT_EQ(Captions(Wizard(u).CategoryViewer(catExternal).Tree()),
              (std::vector<std::string>{"Unassigned", "Saved Configurations", "Line 1"}));
    EXPECT_TRUE(u["btnBack"].Visible());
    EXPECT_TRUE(u["btnFinish"].Visible());
    u.Click("btnFinish");
  });
  EXPECT_EQ(TdlgConfigWizard::Execute(true), mrOk);
  // Nothing was changed on the defaults page: the settings are left alone.
  EXPECT_EQ(Setting("DefaultMachineFiles", catExternal), "(none)");
}

TEST_F(ConfigWizardTest, TemplatePickerAlwaysOffersAChoiceOrNone) {
  WriteTemplate("Only");
  gui.OnModal("dlgSelectConfigTemplate", [](TFormDriver& t) {
    EXPECT_EQ(t["cbTemplates"].Text(), "Only");
    EXPECT_TRUE(t["btnOK"].Enabled());
    t.Click("btnOK");
  });
  EXPECT_EQ(TdlgSelectConfigTemplate::Execute(), "Only");
  fs::remove(TemplateMachinesDir() + "Only.tmcfgx");
  gui.OnModal("dlgSelectConfigTemplate", [](TFormDriver& t) {
    EXPECT_EQ(t["cbTemplates"].ItemCount(), 0);
    EXPECT_FALSE(t["btnOK"].Enabled());
    t.Key(VK_ESCAPE);
  });
  EXPECT_EQ(TdlgSelectConfigTemplate::Execute(), "");
}

TEST_F(ConfigWizardTest, DefaultConfigurationsOfEachCategory) {
  WriteSaved("M1");
  WriteSaved("M2");
  WriteSaved("M3", OtherMachineText);
  UpdateMachineFiles();
  fs::remove(ToolActionsDir() + "Other.tax");
  WriteDefaultConfig(SystemIni(), catRoof, {"M1.mcfgx", "Other", 5, 8, "G300", "G550", "0.95mm", "0.75mm"});
  WriteDefaultConfig(SystemIni(), catSubfloor, {"M3.mcfgx", "Standard", 8, 8, "G450", "G450", "1.15mm", "1.15mm"});
  WriteDefaultConfig(SystemIni(), catMisc, {"Gone.mcfgx", "", 5, 5, "", "", "", ""});
  ReadDefaultConfigs(SystemIni());
  gui.OnModal("dlgConfigWizard", [this](TFormDriver& u) {
    TdlgConfigWizard& W = Wizard(u);
    EXPECT_TRUE(u["pcPages"].TabsVisible());
    EXPECT_FALSE(u["pnlButtons"].Visible());
    EXPECT_TRUE(u["btnPlainOK"].Visible());
    u.ActivatePage("pcPages", pgDefaults).ActivatePage("pcCategories", catRoof);
    TMachineConfigViewer& Roof = W.CategoryViewer(catRoof);
    EXPECT_EQ(Roof.SelectedText(), "M1");
    EXPECT_EQ(Captions(Roof.Tree()), (std::vector<std::string>{"Unassigned", "Saved Configurations", "M1", "M2"}));
    EXPECT_EQ(u["cbSeries2"].Text(), "F300");
    EXPECT_EQ(u["cbToolActions2"].Text(), "Other - Unable to find");
    EXPECT_TRUE(u["cbToolActions2"].Enabled());
    // The entry names its file; the note shown with it is no part of the name.
    u.Choose("cbToolActions2", 0);
    EXPECT_EQ(W.TempConfigs[catRoof]->CurrentToolActions(), "Standard");
    u.Choose("cbToolActions2", 1);
    EXPECT_EQ(W.TempConfigs[catRoof]->CurrentToolActions(), "Other");
    EXPECT_EQ(u["cbPlateSection2"].Text(), "92 S 41");
    EXPECT_EQ(u["cbStudSection2"].Text(), "150 S 35");
    EXPECT_EQ(u["cbPlateBMT2"].Text(), "0.95mm");
    EXPECT_EQ(u["cbStudGrade2"].Text(), "G550");
    EXPECT_TRUE(u["btnDetails2"].Enabled());
    EXPECT_FALSE(u["cbToolActions3"].Enabled());  // one tool action file only
    EXPECT_EQ(W.CategoryViewer(catMisc).SelectedText(), "Gone - Unable to find");
    EXPECT_FALSE(u["btnDetails4"].Enabled());

    // Another machine keeps the sections, labels and the tool action file it also offers.
    PickMachine(u, catRoof, Roof.FindNode(CT::ctSaved, "M2"));
    const TConfiguration& M2 = *W.TempConfigs[catRoof];
    EXPECT_EQ(M2.Name(), "M2");
    EXPECT_EQ(M2.CurrentToolActions(), "Other");
    EXPECT_EQ(M2.Plate->SectionID(), 5);
    EXPECT_EQ(M2.Stud->SectionID(), 8);
    EXPECT_EQ(M2.Plate->BaseMetal.FaLabel, "0.95mm");
    EXPECT_EQ(M2.Stud->BaseMetal.FaLabel, "0.75mm");
    EXPECT_EQ(M2.Plate->Strength.FaLabel, "G300");
    EXPECT_EQ(M2.Stud->Strength.FaLabel, "G550");
    u.Choose("cbPlateBMT2", "1.55mm").Choose("cbStudGrade2", "G500");
    // The "..." button shows the configuration read-only; the choosers keep their choices.
    gui.OnModal("dlgConfigurationOptions", [](TFormDriver& o) {
      EXPECT_EQ(o["lblNameValue"].Caption(), "M2");
      o.Click("btnClose");
    });
    u.Click("btnDetails2");
    EXPECT_EQ(Roof.SelectedText(), "M2");
    EXPECT_EQ(W.CategoryViewer(catMisc).SelectedText(), "Gone - Unable to find");

    // "Unassigned" is a choice like any other.
    u.ActivatePage("pcCategories", catSubfloor);
    PickMachine(u, catSubfloor, &W.CategoryViewer(catSubfloor).DefaultNode());
    EXPECT_TRUE(W.TempConfigs[catSubfloor]->IsDefault());
    EXPECT_FALSE(u["btnDetails3"].Enabled());
    // A series without the chosen machine falls back to its first one.
    u.ActivatePage("pcCategories", catExternal);
    // A category given no steel yet offers the shipped system's.
    EXPECT_EQ(u["cbStudBMT0"].Text() + " " + u["cbStudGrade0"].Text() + " " + u["cbPlateBMT0"].Text() + " " +
                  u["cbPlateGrade0"].Text(),
              "0.75mm G550 0.75mm G550");
    EXPECT_EQ(u["cbSeries0"].Text(), "Any");
    PickMachine(u, catExternal, W.CategoryViewer(catExternal).FindNode(CT::ctSaved, "M1"));
    u.Choose("cbSeries0", "F450");
    EXPECT_EQ(W.TempConfigs[catExternal]->Name(), "M3");
    EXPECT_EQ(W.CategoryViewer(catExternal).SelectedText(), "M3");
    u.Click("btnPlainOK");
  });
  EXPECT_EQ(TdlgConfigWizard::Execute(false), mrOk);
  EXPECT_EQ(Setting("DefaultMachineFiles", catRoof), "M2.mcfgx");
  EXPECT_EQ(Setting("DefaultToolActionFiles", catRoof), "Other");
  EXPECT_EQ(Setting("DefaultPlateSections", catRoof), "5");
  EXPECT_EQ(Setting("DefaultStudSections", catRoof), "8");
  EXPECT_EQ(Setting("DefaultPlateBMT", catRoof), "1.55mm");
  EXPECT_EQ(Setting("DefaultStudStrengths", catRoof), "G500");
  EXPECT_EQ(DefaultConfigs()[catRoof].MachineFile, "M2.mcfgx");
  EXPECT_EQ(DefaultConfigs()[catRoof].PlateBMT, "1.55mm");
  EXPECT_EQ(Setting("DefaultMachineFiles", catSubfloor), "Unassigned");
  EXPECT_EQ(DefaultConfigs()[catSubfloor].MachineFile, "Unassigned");
  EXPECT_EQ(Setting("DefaultMachineFiles", catExternal), "M3.mcfgx");
  EXPECT_EQ(Setting("DefaultMachineFiles", catInternal), "Unassigned");
  // The category whose file is missing keeps the settings that name it.
  EXPECT_EQ(Setting("DefaultMachineFiles", catMisc), "Gone.mcfgx");
  EXPECT_EQ(DefaultConfigs()[catMisc].MachineFile, "Gone.mcfgx");
}

TEST_F(ConfigWizardTest, CopyToAllAndCancel) {
  WriteSaved("M1");
  WriteSaved("M3", OtherMachineText);
  UpdateMachineFiles();
  WriteDefaultConfig(SystemIni(), catSubfloor, {"M3.mcfgx", "Standard", 8, 8, "G450", "G450", "1.15mm", "1.15mm"});
  ReadDefaultConfigs(SystemIni());
  // Cancel writes nothing, whatever was changed.
  gui.OnModal("dlgConfigWizard", [](TFormDriver& u) {
    u.ActivatePage("pcPages", pgDefaults).ActivatePage("pcCategories", catSubfloor).Click("btnCopyToAll");
    u.Click("btnPlainCancel");
  });
  EXPECT_EQ(TdlgConfigWizard::Execute(false), mrCancel);
  EXPECT_EQ(Setting("DefaultMachineFiles", catRoof), "(none)");

  gui.OnModal("dlgConfigWizard", [](TFormDriver& u) {
    TdlgConfigWizard& W = Wizard(u);
    u.ActivatePage("pcPages", pgDefaults).ActivatePage("pcCategories", catSubfloor).Click("btnCopyToAll");
    for (int I = 0; I < TdlgConfigWizard::CategoryCount; ++I) {
      EXPECT_EQ(W.TempConfigs[std::size_t(I)]->Name(), "M3") << I;
      EXPECT_EQ(W.CategoryViewer(I).SelectedText(), "M3") << I;
      EXPECT_EQ(u["cbSeries" + std::to_string(I)].Text(), "F450") << I;
      EXPECT_EQ(u["cbStudBMT" + std::to_string(I)].Text(), "1.15mm") << I;
    }
    // Leaving the page and coming back keeps the changes to be applied.
    u.ActivatePage("pcPages", pgConfigurations).ActivatePage("pcPages", pgDefaults);
    u.Click("btnPlainOK");
  });
  EXPECT_EQ(TdlgConfigWizard::Execute(false), mrOk);
  for (int I = 0; I < TdlgConfigWizard::CategoryCount; ++I) {
    EXPECT_EQ(Setting("DefaultMachineFiles", I), "M3.mcfgx") << I;
    EXPECT_EQ(Setting("DefaultStudBMT", I), "1.15mm") << I;
  }
}

TEST_F(ConfigWizardTest, DefaultThatNamesNoConfigurationFileIsRefused) {
  SystemIni().WriteString("DefaultMachineFiles", "2", "Line 1");
  ReadDefaultConfigs(SystemIni());
  EXPECT_EQ(DefaultConfigs()[catInternal].MachineFile, "Line 1");
  try {
    TdlgConfigWizard::Execute(false);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& E) {
    EXPECT_STREQ(E.what(), "Error in TdlgConfigWizard.LoadDefaultConfigs");
  }
  // A template named in the settings reads as "Unassigned".
  SystemIni().WriteString("DefaultMachineFiles", "2", "Old.tmcfg");
  SystemIni().WriteString("DefaultMachineFiles", "3", "New.TMCFGX");
  ReadDefaultConfigs(SystemIni());
  EXPECT_EQ(DefaultConfigs()[catInternal].MachineFile, "Unassigned");
  EXPECT_EQ(DefaultConfigs()[catRoof].MachineFile, "Unassigned");
}

// The build lays out the guide beside the program; the wizard opens it with the desktop, and a
// reader other than ours finds the guide's own words in it.
TEST_F(ConfigWizardTest, ConfigurationGuideIsShippedAndOpensWithTheDesktop) {
  const std::string Guide = AppDir() + "Manuals/Plandry Configurations - Quick Start Guide.pdf";
  ASSERT_TRUE(fs::exists(Guide)) << "the build writes the guide beside the program";
  const std::string Text = testing_support::CommandOutput("pdftotext -layout '" + Guide + "' - 2>&1");
  EXPECT_NE(Text.find("Quick Start Guide"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Standard 89"), std::string::npos) << Text;
  FakeLauncher Launcher;
  sys::SetLauncher(&Launcher);
  gui.OnModal("dlgConfigWizard", [&](TFormDriver& u) {
    EXPECT_TRUE(u["btnGuide"].Visible());
    u.Click("btnGuide");
    u.Key(VK_ESCAPE);
  });
  TdlgConfigWizard::Execute(true);
  sys::SetLauncher(nullptr);
  ASSERT_EQ(Launcher.Started.size(), 1u);
  EXPECT_EQ(Launcher.Started[0].Program, "xdg-open");
  EXPECT_EQ(Launcher.Started[0].Arguments, std::vector<std::string>{Guide});

  // No xdg-open, or no program it could show the file with: the message says where the guide is,
  // its file name and folder whole on lines of their own wherever the build is.
  for (const auto& [error, exitCode] : {std::pair{ENOENT, 0}, std::pair{0, 3}}) {
    Launcher.Error = error;
    Launcher.ExitCode = exitCode;
    sys::SetLauncher(&Launcher);
    gui.OnModal("dlgConfigWizard", [&](TFormDriver& u) {
      gui.AnswerMessage(
          "The guide is\r\nthe file:\r\nPlandry Configurations - Quick Start Guide.pdf\r\nin the folder:\r\n" +
              fs::path(Guide).parent_path().string(),
          mrOk);
      u.Click("btnGuide");
      u.Key(VK_ESCAPE);
    });
    TdlgConfigWizard::Execute(true);
    sys::SetLauncher(nullptr);
  }
  EXPECT_EQ(Launcher.Started.size(), 3u);
}

// A guide in a folder whose names hold blanks and hyphens (a release build in "my-build", say):
// the message's own words are wrapped, the file name and the folder are never broken.
TEST(ConfigurationGuideMessage, KeepsTheFileAndFolderWholeOnLinesOfTheirOwn) {
  const struct {
    std::string File, Folder;
  } cases[] = {{"Plandry Configurations - Quick Start Guide.pdf", "/home/pat/morvanta-release-build/bin/Manuals"},
               {"x.pdf", "/a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w-x-y-z"},
               {"g.pdf", "/srv/a b"}};
  for (const auto& c : cases) {
    const std::string Text = GuideNotShownMessage(c.Folder + "/" + c.File);
    std::vector<std::string> Lines;
    for (std::size_t Start = 0, End; Start <= Text.size(); Start = End + 2) {
      End = std::min(Text.find("\r\n", Start), Text.size());
      Lines.push_back(Text.substr(Start, End - Start));
    }
    ASSERT_GE(Lines.size(), 4u) << Text;
    EXPECT_EQ(Lines[Lines.size() - 4], "the file:") << Text;
    EXPECT_EQ(Lines[Lines.size() - 3], c.File) << Text;
    EXPECT_EQ(Lines[Lines.size() - 2], "in the folder:") << Text;
    EXPECT_EQ(Lines.back(), c.Folder) << Text;
    for (std::size_t I = 0; I + 3 < Lines.size(); ++I) EXPECT_LE(Lines[I].size(), 45u) << Text;
  }
}
