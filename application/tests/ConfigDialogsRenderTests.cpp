// The configuration dialogs rendered by the Qt back-end offscreen, saved as PNGs in the build
// folder for people to look at.
#include "ConfigDialogsFixture.h"
#include "dialogs/ConfigTreeView.h"
#include "dialogs/ConfigWizard.h"
#include "gui/qt/QtBackend.h"

using namespace gui;

namespace {

class Render : public ConfigDialogTest {
 protected:
  static void SetUpTestSuite() { qt::Initialise(); }
  void SetUp() override {
    ConfigDialogTest::SetUp();
    qt::Initialise();  // in place of the fixture's headless driver
  }
  static void Save(TForm& Form, const std::string& Name) {
    const std::string Path = std::string(MV_BINARY_DIR) + "/application_" + Name + ".png";
    ASSERT_TRUE(qt::SaveFormImage(Form, Path)) << Path;
    const TRasterImage Image = qt::GrabForm(Form);
    EXPECT_GT(Image.Width, 300) << Name;
    EXPECT_GT(Image.Height, 100) << Name;
  }
  void WriteMachines() {
    WriteSaved("F300 Line 1");
    WriteSaved("F300 Line 2");
    WriteSaved("F450 Truss", OtherMachineText);
    UpdateMachineFiles();
  }
};

}  // namespace

TEST_F(Render, OptionsDialog) {
  auto Config = ProjectMachine();
  LinkProject({"Anchor", "Strap", "Brace"});
  auto Form = CreateForm<TdlgConfigurationOptions>(*Config, false, true);
  Form->Get();
  Save(*Form, "config_options_general");
  Form->PageControl().SetActivePageIndex(1);
  Save(*Form, "config_options_plate");
  Form->PageControl().SetActivePageIndex(3);
  Form->Find("lbUsedTools").SetItemSelected(4, true);
  Save(*Form, "config_options_tools");
  Form->PageControl().SetActivePageIndex(5);
  Save(*Form, "config_options_mapping");
}

TEST_F(Render, ReadOnlyOptionsDialog) {
  WriteSaved("Viewed");
  TConfiguration Config("Viewed", TConfigType::ctSaved);
  auto Form = CreateForm<TdlgConfigurationOptions>(Config, true, false);
  Form->Get();
  Save(*Form, "config_options_read_only");
}

TEST_F(Render, MachineChooserDroppedDown) {
  TForm Host("frmHost", "Frame Properties");
  Host.SetClientSize(360, 330);
  Host.SetLayout(TLayoutStyle::lsAbsolute);
  Host.Add(TControlKind::Label, "lblMachine").SetCaption("Machine:").SetBounds(10, 14, 80, 18);
  Host.Add(TControlKind::Label, "lblBelow").SetCaption("Tool Actions:").SetBounds(10, 44, 80, 18);
  Host.Add(TControlKind::ComboBox, "cbBelow").SetBounds(100, 40, 220, 24);
  TMachineConfigViewer Viewer(Host, "mcv", 100, 11, 220, 260);
  Viewer.AddNodes({"Job Line", "F300 Line 1.mcfgx", "Job Line.mcfgx", "F450 Truss.mcfgx"}, true);
  Viewer.SetActiveNode(Viewer.FindNode(TConfigType::ctSaved, "F300 Line 1"));
  Host.Create();
  Save(Host, "config_chooser_closed");
  Viewer.SetTreeViewVisible(true);
  Save(Host, "config_chooser_open");
}

TEST_F(Render, WizardPages) {
  WriteMachines();
  WriteDefaultConfig(SystemIni(), 2, {"F300 Line 1.mcfgx", "Other", 5, 8, "G300", "G550", "0.95mm", "0.75mm"});
  ReadDefaultConfigs(SystemIni());
  auto Form = CreateForm<TdlgConfigWizard>();
  Form->LoadDefaultConfigs();
  Form->ConfigViewer().SetActiveNode(Form->ConfigViewer().FindNode(TConfigType::ctSaved, "F300 Line 2"));
  Form->UpdateButtonVisibility();
  Save(*Form, "config_wizard_configurations");
  Form->Pages().SetActivePageIndex(1);
  Form->Get();
  Form->Find("pcCategories").SetActivePageIndex(2);
  Form->UpdateButtonVisibility();
  Save(*Form, "config_wizard_defaults");
  Form->CategoryViewer(2).SetTreeViewVisible(true);
  Save(*Form, "config_wizard_defaults_open");
}

TEST_F(Render, TemplatePicker) {
  WriteTemplate("F300 Template");
  WriteTemplate("F450 Template", OtherMachineText);
  auto Form = CreateForm<TdlgSelectConfigTemplate>();
  Save(*Form, "config_template_picker");
}
