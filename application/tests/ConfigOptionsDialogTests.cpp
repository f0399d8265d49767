// The configuration options dialog driven headlessly: which controls a configuration lets the
// user change, the tool lists, the explicit tool mapping, applying lengths, and saving.
#include "ConfigDialogsFixture.h"
#include "imperial/Imperial.h"

using namespace gui;
using CT = TConfigType;

namespace {

// Passed as page numbers to ActivatePage, so the order has to follow the tabs of pcPage.
enum Page { pgGeneral, pgPlate, pgStud, pgTools, pgToolLengths, pgExplicit };

// Names come back in child order, so comparing the result with a list checks the order of the
// buttons as well as which ones are shown.
std::vector<std::string> VisibleButtons(const TFormDriver& u) {
  std::vector<std::string> Names;
  const TControl& Row = u["pnlButtons"];
  for (std::size_t I = 0; I < Row.ChildCount(); ++I)
    if (Row.Child(I).Visible()) Names.push_back(Row.Child(I).Name());
  return Names;
}

// One row per control, walked by two tests: the editable project dialog is compared with Editable,
// the saved read-only one with ReadOnly. A length such as "ebTabHeight" is {false, true} because
// the read-only dialog leaves its edits enabled and blocks typing through their ReadOnly property
// instead.
struct TEnabling {
  const char* Control;
  bool Editable;  // enabled when the dialog may change the project configuration
  bool ReadOnly;  // enabled when it only shows a saved one
};

// OptionsMachineText: see the fixture.
constexpr TEnabling Enablings[] = {
    {"chkOnFlySwage", true, false},              // listed
    {"chkTripleWebHoleWithBolt", false, false},  // listed, but no "BoltHole" in use
    {"ebTripleHoleSpacing", false, true},        // not listed
    {"chkExtraChamfers", true, false},           // "Chamfer" in use
    {"ebKerf", true, true},
    {"ebTabHeight", false, true},
    {"ebFlangeHoleHeight", false, true},
    {"ebBoltWeb2Center", false, true},
    {"ebBoxingOffset", false, true},  // listed, but neither plate nor stud is boxable
    {"ebPlateFastener1", false, true},
    {"ebPlateFastener2", true, true},
    {"ebStudFastener1", true, true},
    {"ebStudFastener2", false, true},
    {"rgPlateBoxingType", true, false},
    {"rgStudBoxingType", true, false},
    {"chkPlateBoxable", true, false},
    {"chkStudBoxable", false, false},
    {"chkPlateUseCruciform", false, false},  // listed, but no "Cruciform" tool
    {"chkPlateUseChamfer", true, false},
    {"chkPlateDoubleDimples", true, false},
    {"chkStudUseChamfer", false, false},  // not listed for studs
    {"chkStudDoubleDimples", false, false},
    {"ebSwage", true, true},
    {"ebWebNotch", true, true},
    {"ebLipNotch", false, true},  // not in use: "NA"
    {"ebLeftFlange", false, true},
};

}  // namespace

TEST_F(ConfigDialogTest, OptionsEnablingForAnEditableProjectConfiguration) {
  auto Config = ProjectMachine();
  // The handler runs while Execute is showing the dialog, so it has to be registered before the
  // Execute call, and it must close the dialog itself for Execute to return.
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    for (const TEnabling& E : Enablings) EXPECT_EQ(u[E.Control].Enabled(), E.Editable) << E.Control;
    EXPECT_EQ(VisibleButtons(u), (std::vector<std::string>{"btnOK", "btnCancel", "btnApply"}));
    EXPECT_FALSE(u["btnApply"].Enabled());
    EXPECT_EQ(u["lblNameValue"].Caption(), "F300 Line");
    EXPECT_EQ(u["lblMachineSeriesValue"].Caption(), "F300");
    EXPECT_EQ(u["lblTypeValue"].Caption(), "Project");
    EXPECT_EQ(u["ebKerf"].Text(), "3");
    EXPECT_EQ(u["ebBoxingOffset"].Text(), "2.5");
    EXPECT_EQ(u["ebSwage"].Text(), "40");
    EXPECT_EQ(u["ebLipNotch"].Text(), "NA");
    EXPECT_EQ(u["rgPlateBoxingType"].ItemIndex(), 2);
    EXPECT_EQ(u["rgStudBoxingType"].ItemIndex(), 1);
    // Boxes that end up disabled are cleared; the others show the configuration.
    EXPECT_FALSE(u["chkPlateUseCruciform"].Checked());
    EXPECT_FALSE(u["chkStudUseChamfer"].Checked());
    EXPECT_TRUE(u["chkPlateUseChamfer"].Checked());
    EXPECT_TRUE(u["chkPlateDoubleDimples"].Checked());
    // A boxable plate lets the boxing offset be changed.
    u.ActivatePage("pcPage", pgPlate).Check("chkPlateBoxable", true);
    EXPECT_TRUE(u["ebBoxingOffset"].Enabled());
    EXPECT_TRUE(u["btnApply"].Enabled());
    // The stud is not boxable either, so clearing the plate's box removes the last reason for the
    // offset to be editable.
    u.Check("chkPlateBoxable", false);
    EXPECT_FALSE(u["ebBoxingOffset"].Enabled());
    u.Click("btnCancel");
  });
  // The second argument opens the dialog read-only and the third allows saving. The result tells
  // whether the caller's configuration was changed, so Cancel gives false.
  EXPECT_FALSE(TdlgConfigurationOptions::Execute(Config, false, false));
  // Cancel leaves the caller's configuration as it was.
  EXPECT_TRUE(Config->Plate->UseCruciform);
  // Both flags are still true although their boxes were shown cleared, so clearing a disabled box
  // must not reach the caller before the dialog is accepted.
  EXPECT_TRUE(Config->Stud->UseChamfer);

  // OK with no change applies nothing; OK after a change hands over the cleared flags.
  LinkProject({});
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) { u.Click("btnOK"); });
  EXPECT_FALSE(TdlgConfigurationOptions::Execute(Config, false, false));
  // One real change is enough to hand over the whole dialog state: besides OnFlySwage, the
  // cruciform and stud chamfer flags become false because their boxes were cleared on opening.
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) { u.Check("chkOnFlySwage", false).Click("btnOK"); });
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, false));
  EXPECT_FALSE(Config->OnFlySwage);
  EXPECT_FALSE(Config->Plate->UseCruciform);
  EXPECT_FALSE(Config->Stud->UseChamfer);
  EXPECT_TRUE(Config->Plate->UseChamfer);
  // Two runs ended with OK, yet there is one update and one mark: the run without a change must
  // not notify the project.
  EXPECT_EQ(Updated, std::vector<std::string>{"F300 Line"});
  EXPECT_EQ(Marked, 1);
}

TEST_F(ConfigDialogTest, ReadOnlySavedConfigurationOnlyCloses) {
  // The file has to exist first, since a ctSaved configuration is loaded by its name.
  WriteSaved("Viewed");
  auto Config = std::make_unique<TConfiguration>("Viewed", CT::ctSaved);
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    EXPECT_EQ(VisibleButtons(u), std::vector<std::string>{"btnClose"});
    for (const TEnabling& E : Enablings) EXPECT_EQ(u[E.Control].Enabled(), E.ReadOnly) << E.Control;
    for (const char* Edit : {"ebKerf", "ebTabHeight", "ebPlateFastener2", "ebSwage", "ebLipNotch"})
      EXPECT_TRUE(u[Edit].ReadOnly()) << Edit;
    EXPECT_EQ(u["ebLipNotch"].Text(), "NA");
    EXPECT_FALSE(u["btnAddToUsed"].Visible());
    EXPECT_FALSE(u["btnAddToAvailable"].Visible());
    EXPECT_FALSE(u["lblWarning"].Visible());
    // Shown as the configuration has it, though the dialog could not change it.
    EXPECT_TRUE(u["chkPlateUseCruciform"].Checked());
    u.ActivatePage("pcPage", pgExplicit);
    // Escape has to close the dialog even with "btnClose" as its sole button and another page in
    // front.
    u.Key(VK_ESCAPE);
  });
  EXPECT_FALSE(TdlgConfigurationOptions::Execute(Config, true, false));
  EXPECT_TRUE(Config->Plate->UseCruciform);
  EXPECT_EQ(Config->ConfigType, CT::ctSaved);
}

TEST_F(ConfigDialogTest, DefaultConfigurationCannotBeAccepted) {
  auto Config = std::make_unique<TConfiguration>("Unassigned", CT::ctDefault);
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    EXPECT_EQ(VisibleButtons(u), (std::vector<std::string>{"btnOK", "btnCancel", "btnApply"}));
    EXPECT_FALSE(u["btnOK"].Enabled());
    EXPECT_FALSE(u["ebKerf"].Enabled());
    EXPECT_FALSE(u["ebSwage"].Enabled());
    // The edit is disabled, so the change notification is called directly instead of typing. The
    // cast relies on the form being a TdlgTabbed.
    static_cast<TdlgTabbed&>(u.Form()).Change(u["ebKerf"]);  // Apply never becomes available
    EXPECT_FALSE(u["btnApply"].Enabled());
    u.Click("btnCancel");
  });
  EXPECT_FALSE(TdlgConfigurationOptions::Execute(Config, false, false));
}

TEST_F(ConfigDialogTest, MovingToolsBetweenTheLists) {
  auto Config = ProjectMachine();
  LinkProject({});
  gui.OnModal("dlgConfigurationOptions", [this](TFormDriver& u) {
    u.ActivatePage("pcPage", pgTools);
    EXPECT_EQ(Captions(u["lbUsedTools"]),
              (std::vector<std::string>{"Dimple1", "Service", "Chamfer", "Dimple2", "Swage", "WebHole", "WebNotch"}));
    EXPECT_EQ(Captions(u["lbAvailableTools"]), (std::vector<std::string>{"BoltHole", "LipNotch"}));
    EXPECT_FALSE(u["btnAddToUsed"].Enabled());
    EXPECT_FALSE(u["btnAddToAvailable"].Enabled());
    // A fixed tool does not stay selected.
    u.SelectItems("lbUsedTools", {0, 4});
    EXPECT_FALSE(u["lbUsedTools"].ItemSelected(0));
    EXPECT_TRUE(u["lbUsedTools"].ItemSelected(4));
    EXPECT_TRUE(u["btnAddToAvailable"].Enabled());
    // "Service" is fixed too, so nothing remains selected and there is nothing to move.
    u.SelectItems("lbUsedTools", {1});
    EXPECT_FALSE(u["btnAddToAvailable"].Enabled());
    u.SelectItems("lbUsedTools", {4}).Click("btnAddToAvailable");
    EXPECT_EQ(Captions(u["lbAvailableTools"]), (std::vector<std::string>{"BoltHole", "LipNotch", "Swage"}));
    EXPECT_FALSE(u["btnAddToAvailable"].Enabled());
    // A tool's length can be edited while the tool is in use, so moving "Swage" out turns its
    // field into a disabled "NA".
    EXPECT_EQ(u["ebSwage"].Text(), "NA");
    EXPECT_FALSE(u["ebSwage"].Enabled());
    // Choosing in one list clears the other's choice.
    u.SelectItems("lbUsedTools", {3}).SelectItems("lbAvailableTools", {0, 1});
    EXPECT_EQ(u["lbUsedTools"].SelCount(), 0);
    EXPECT_FALSE(u["btnAddToAvailable"].Enabled());
    u.Click("btnAddToUsed");
    EXPECT_EQ(Captions(u["lbAvailableTools"]), std::vector<std::string>{"Swage"});
    // "BoltHole" is now in use, which was the missing condition for this box; the Enablings table
    // has it disabled for the same machine before the move.
    EXPECT_TRUE(u["chkTripleWebHoleWithBolt"].Enabled());
    // The length comes back from the machine's own tool data, replacing the "NA" shown while
    // "LipNotch" was not in use.
    EXPECT_EQ(u["ebLipNotch"].Text(), "45");
    EXPECT_TRUE(u["ebLipNotch"].Enabled());
    u.ActivatePage("pcPage", pgToolLengths).Type("ebLipNotch", "47.5");
    u.Click("btnOK");
  });
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, false));
  // Moving a tool out takes it from the active list only; the full list keeps it, so it can be put
  // back later.
  EXPECT_FALSE(Config->ToolList_Active.Contains("Swage"));
  EXPECT_TRUE(Config->ToolList_All.Contains("Swage"));
  EXPECT_TRUE(Config->ToolList_Active.Contains("BoltHole"));
  ASSERT_TRUE(Config->ToolList_Active.Find("LipNotch"));
  EXPECT_EQ(Config->ToolList_Active.Find("LipNotch")->Length, 47.5);
  // An edited length has to reach both lists, or the tool would change its length when moved out
  // and in again. The untouched "WebNotch" keeps 42.5.
  EXPECT_EQ(Config->ToolList_All.Find("LipNotch")->Length, 47.5);
  EXPECT_EQ(Config->ToolList_All.Find("WebNotch")->Length, 42.5);
  EXPECT_EQ(Updated, std::vector<std::string>{"F300 Line"});
}

TEST_F(ConfigDialogTest, ExplicitToolMappingRows) {
  auto Config = ProjectMachine();
  LinkProject({"Anchor", "Strap", "Brace", "Tie", "Hold"});
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    u.ActivatePage("pcPage", pgExplicit);
    // Rows fill two columns, left to right, 35 apart. Control 3 is in the second column of the
    // second row: label at 224, list at 310, top 14 + 35 = 49. The list sits 3 higher than its
    // label.
    const struct {
      int LabelLeft, ListLeft, Top;
    } Rows[] = {{8, 89, 14}, {224, 310, 14}, {8, 89, 49}, {224, 310, 49}, {8, 89, 84}};
    for (int I = 0; I < 5; ++I) {
      const TControl& Label = u["lblExplicit" + std::to_string(I)];
      const TControl& List = u["cbExplicit" + std::to_string(I)];
      EXPECT_EQ(Label.Left(), Rows[I].LabelLeft) << I;
      EXPECT_EQ(Label.Top(), Rows[I].Top) << I;
      EXPECT_EQ(Label.Width(), 79);
      EXPECT_EQ(Label.Alignment(), TAlignment::taRightJustify);
      EXPECT_EQ(List.Left(), Rows[I].ListLeft) << I;
      EXPECT_EQ(List.Top(), Rows[I].Top - 3) << I;
      EXPECT_EQ(List.Width(), 125);
    }
    EXPECT_EQ(u["lblExplicit0"].Caption(), "Anchor --> ");
    // "Unmapped" comes first, followed by the tool names in alphabetical order. Tools not in use,
    // such as "BoltHole" and "LipNotch", are offered as well, but "Chamfer" is not.
    EXPECT_EQ(Captions(u["cbExplicit0"]),
              (std::vector<std::string>{"Unmapped", "BoltHole", "Dimple1", "Dimple2", "LipNotch", "Service", "Swage",
                                        "WebHole", "WebNotch"}));
    EXPECT_EQ(u["cbExplicit0"].Text(), "Service");
    EXPECT_EQ(u["cbExplicit1"].Text(), "Swage");  // tool names compare without letter case
    EXPECT_EQ(u["cbExplicit2"].Text(), "Unmapped");
    // Choose takes a caption or an index; index 0 is "Unmapped", so this removes the mapping of
    // "Anchor" to "Service".
    u.Choose("cbExplicit2", "WebHole").Choose("cbExplicit0", 0);
    EXPECT_TRUE(u["btnApply"].Enabled());
    u.Click("btnOK");
  });
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, false));
  // Accepting stores an entry for all five project tools, so "Tie" and "Hold", which nobody
  // touched, appear as "Unmapped" rather than being absent.
  EXPECT_EQ(Config->ExplicitToolMapping, (std::map<std::string, std::string>{{"Anchor", "Unmapped"},
                                                                             {"Brace", "WebHole"},
                                                                             {"Hold", "Unmapped"},
                                                                             {"Strap", "Swage"},
                                                                             {"Tie", "Unmapped"}}));

  // No explicit tools: a note instead; a read-only dialog's lists cannot change.
  LinkProject({});
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    EXPECT_EQ(u["lblNoExplicitTools"].Caption(), "No explicit tools currently found within this project");
    // The note is the page's sole child, so no label or list may be created when the project has
    // no explicit tools.
    EXPECT_EQ(u["tsExplicitToolMapping"].ChildCount(), 1u);
    u.Click("btnCancel");
  });
  TdlgConfigurationOptions::Execute(Config, false, false);
  LinkProject({"Anchor"});
  WriteSaved("Viewed");
  auto Saved = std::make_unique<TConfiguration>("Viewed", CT::ctSaved);
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    EXPECT_FALSE(u["cbExplicit0"].Enabled());
    u.Click("btnClose");
  });
  TdlgConfigurationOptions::Execute(Saved, true, false);
}

TEST_F(ConfigDialogTest, LengthsAreCheckedAndApplied) {
  auto Config = ProjectMachine();
  gui.OnModal("dlgConfigurationOptions", [this](TFormDriver& u) {
    // Moving the focus away makes the edit check its text. 4.25 is accepted here and so becomes
    // the value that the rejected "4,5" falls back to.
    u.Type("ebKerf", "4.25").Focus("chkOnFlySwage");
    u.Type("ebKerf", "4,5").Focus("chkOnFlySwage");  // not a number: the text before it comes back
    EXPECT_EQ(u["ebKerf"].Text(), "4.25");
    // OK while the field still holds no number: the user is told and the dialog stays.
    gui.AnswerMessage("'x1' is not a valid floating point value", mrOk);
    u.Type("ebKerf", "x1").Click("btnOK");
    EXPECT_TRUE(u.Form().IsShowing());
    // Apply writes 3.75 and disables itself. The OK that follows has nothing left to apply, yet
    // Execute must still return true because the configuration was changed earlier in the same
    // run.
    u.Type("ebKerf", "3.75").Click("btnApply");
    EXPECT_FALSE(u["btnApply"].Enabled());
    u.Click("btnOK");
  });
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, false));
  EXPECT_EQ(Config->Kerf, 3.75);

  // In feet and inches an untouched length keeps its exact value; a typed one is read as
  // feet-inch text.
  SetUseImperial(true);
  gui.OnModal("dlgConfigurationOptions", [](TFormDriver& u) {
    EXPECT_EQ(u["ebKerf"].Text(), MMToImpStr(3.75));
    EXPECT_EQ(u["ebPlateFastener2"].Text(), MMToImpStr(12));
    u.ActivatePage("pcPage", pgPlate).Type("ebPlateFastener2", "1/2\"");
    u.Click("btnOK");
  });
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, false));
  // Reading 3.75 back from its feet-inch text could round it, so an untouched field must not be
  // converted at all.
  EXPECT_EQ(Config->Kerf, 3.75);
  // Half an inch is 0.5 * 25.4 = 12.7 mm; the tolerance allows for floating point error in the
  // conversion.
  EXPECT_NEAR(Config->Plate->Fastener2, 12.7, 1e-9);
  // The unit setting outlives the test, so it is put back for the tests that run after this one.
  SetUseImperial(false);
}

TEST_F(ConfigDialogTest, SavingAConfiguration) {
  WriteTemplate("F300 Template");
  UpdateMachineFiles();
  LinkProject({});
  auto Config = std::make_unique<TConfiguration>("F300 Template", CT::ctTemplate);
  gui.OnModal("dlgConfigurationOptions", [this](TFormDriver& u) {
    // Passing true as the third argument and opening a template gives the save buttons in place of
    // OK, Cancel and Apply.
    EXPECT_EQ(VisibleButtons(u), (std::vector<std::string>{"btnSave", "btnSaveAs", "btnClose"}));
    EXPECT_FALSE(u["btnSave"].Enabled());
    EXPECT_EQ(u["lblTypeValue"].Caption(), "New");
    u.Type("ebKerf", "2.75");
    EXPECT_TRUE(u["btnSave"].Enabled());
    // Saved in another folder: written, but not listed with the user's configurations.
    const std::string Elsewhere = (dir / "Copy.mcfgx").string();
    // The file dialog opens inside the click, so its answer has to be queued beforehand; the same
    // holds for AnswerMessage below.
    gui.AnswerFile(Elsewhere);
    u.Click("btnSaveAs");
    EXPECT_TRUE(fs::exists(Elsewhere));
    // Still a single series name: neither the template nor the copy in another folder adds one.
    // "F300" joins the list once a file is saved in the user's folder.
    EXPECT_EQ(MachineSeriesNames().size(), 1u);
    EXPECT_TRUE(Updated.empty());
    // Saved among the user's configurations (the extension is added): listed and passed on.
    gui.AnswerFile(UserConfigDir() + "My F300");
    u.Click("btnSaveAs");
    EXPECT_TRUE(fs::exists(UserConfigDir() + "My F300.mcfgx"));
    EXPECT_EQ(u["lblNameValue"].Caption(), "My F300");
    EXPECT_EQ(u["lblTypeValue"].Caption(), "Saved");
    EXPECT_EQ(MachineSeriesNames(), (std::vector<std::string>{"Any", "F300"}));
    EXPECT_EQ(MachineSeriesFiles().front().Names, std::vector<std::string>{"My F300.mcfgx"});
    EXPECT_EQ(Updated, std::vector<std::string>{"My F300"});
    // "Save" over the saved file asks first.
    u.Type("ebKerf", "2.5");
    gui.AnswerMessage("overwrite the existing saved configuration 'My F300'", mrNo);
    u.Click("btnSave");
    // After No, the file must still hold 2.75 although the field shows 2.5. Reloading by name
    // checks the disk, not the dialog's state.
    EXPECT_EQ(TConfiguration("My F300", CT::ctSaved).Kerf, 2.75);
    gui.AnswerMessage("overwrite the existing saved configuration 'My F300'", mrYes);
    u.Click("btnSave");
    EXPECT_FALSE(u["btnSave"].Enabled());
    u.Click("btnClose");
  });
  // The dialog was left through Close, but it saved, so Execute returns true and the caller's
  // template has become the saved configuration "My F300".
  EXPECT_TRUE(TdlgConfigurationOptions::Execute(Config, false, true));
  EXPECT_EQ(Config->ConfigType, CT::ctSaved);
  EXPECT_EQ(Config->Name(), "My F300");
  EXPECT_EQ(TConfiguration("My F300", CT::ctSaved).Kerf, 2.5);

  // A project configuration offers "Save As" only where saving is allowed.
  auto Project = ProjectMachine();
  // Both values run on the same project configuration, so a difference in the button's visibility
  // can come only from the third argument of Execute.
  for (const bool AllowSave : {false, true}) {
    gui.OnModal("dlgConfigurationOptions", [AllowSave](TFormDriver& u) {
      EXPECT_EQ(u["btnSaveAsProject"].Visible(), AllowSave);
      u.Click("btnCancel");
    });
    TdlgConfigurationOptions::Execute(Project, false, AllowSave);
  }
}
