// The builder and feature pages of a property dialog on a running builder script, driven headless:
// which pages appear, value edits reaching the script, feature names, added and deleted features,
// the array button and saved defaults.
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "dialogs/ScriptDialogProcs.h"
#include "forms/TabbedDialog.h"
#include "framing/Script.h"
#include "imperial/Imperial.h"
#include "scripting/tests/ScriptHostFixture.h"
#include "utf8ini/Utf8Ini.h"

using gui::TFormDriver;

namespace {

// A builder with a length, a setting the script keeps (NoDefaults), a switch and an array, and
// one feature class with a width; the script notes the feature routines it is asked to run.
const char* kInspected = R"('[MVTA2000-0]
'[WALL]
Class TB
  Public Height, Spacing, Braced, Refs
  Private Sub Class_Initialize
    Height = 2400.5 : Spacing = 600.5 : Braced = False : Refs = Array(450, 1200)
  End Sub
  Public Function NoDefaults
    NoDefaults = Array("Spacing")
  End Function
End Class
Class TDoor
  Public Width
  Private Sub Class_Initialize
    Width = 820.5
  End Sub
End Class
Dim Builder, Calls
Function Main
  Set Builder = New TB
  Set Main = Builder
End Function
Function GetFeatures
  GetFeatures = Array("TDoor")
End Function
Function MakeFeature(C, N)
  Set MakeFeature = New TDoor
End Function
Sub RenameFeature(NewName, OldName)
  Calls = Calls & "rename " & OldName & ">" & NewName & ";"
End Sub
Sub RemoveFeature(N)
  Calls = Calls & "remove " & N & ";"
End Sub
)";

// The same contract with a builder that has no settings.
const char* kBare = R"('[MVTA2000-0]
'[WALL]
Class TB
End Class
Class TDoor
  Public Width
End Class
Dim Builder
Function Main
  Set Builder = New TB
  Set Main = Builder
End Function
Function GetFeatures
  GetFeatures = Array("TDoor")
End Function
Function MakeFeature(C, N)
  Set MakeFeature = New TDoor
End Function
)";

std::string Prop(automation::Dispatch& D, const char16_t* Name) {
  return automation::toString(automation::getProperty(D, Name)).toUtf8();
}

}  // namespace

class ScriptDialogProcsTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    Write(UserDir / "Fx.vbs", kInspected);
    Write(UserDir / "Bare.vbs", kBare);
    Manager();
    std::filesystem::create_directories(ScriptDefaultsDir());
  }
  void TearDown() override {
    if (Dialog) Dialog->Hide();
    Procs.reset();
    Dialog.reset();
    SetUseImperial(false);
    EXPECT_EQ(Gui.Report(), "");
    ScriptHostTest::TearDown();
  }
  // Opens the script with stored features and shows its pages on a tabbed dialog.
  void Show(const char* Name, std::initializer_list<const char*> Doors = {}) {
    Script = std::make_unique<TScript>(Name);
    for (const char* D : Doors) Script->Features->Insert(std::make_unique<TVBClass>(D, "TDoor"));
    ASSERT_TRUE(Script->Open());
    Dialog = gui::CreateForm<TdlgTabbed>();
    Procs = std::make_unique<TScriptDialogProcs>(
        Script.get(), [this](gui::TControl& S) { Events.push_back("page " + S.Caption()); },
        [this]() -> gui::TControl& { return Dialog->PageControl(); },
        [this](bool D) { Events.push_back(D ? "dirty" : "clean"); });
    Procs->BuildInspector(*Script, *Dialog);
    Dialog->Show();
  }
  TFormDriver On(const char* Page) {
    Dialog->PageControl().SetActivePageIndex(Dialog->Find(Page).IndexInParent());
    return Gui.Drive(*Dialog);
  }
  std::string Calls() { return Prop(*Script->FDispatch, u"Calls"); }

  gui::THeadlessDriver Gui;
  std::unique_ptr<TScript> Script;
  std::unique_ptr<TdlgTabbed> Dialog;
  std::unique_ptr<TScriptDialogProcs> Procs;
  std::vector<std::string> Events;
};

TEST_F(ScriptDialogProcsTest, PagesForTheBuilderAndEachFeatureClass) {
  Show("Fx", {"Front", "Back"});
  ASSERT_EQ(Procs->Sheets().size(), 2u);
  const TGridSheet& Builder = *Procs->Sheets()[0];
  EXPECT_FALSE(Builder.CPanel->Visible());  // one builder: no item list
  const auto& Rows = Builder.GetGrid().InspectorRows();
  ASSERT_EQ(Rows.size(), 4u);
  EXPECT_EQ(Rows[0].Name, "Height");
  EXPECT_EQ(Rows[0].Value, "2400.5");
  EXPECT_TRUE(Rows[2].IsCheckBox);
  EXPECT_EQ(Rows[2].Value, "False");
  EXPECT_TRUE(Rows[3].HasButton);
  const TGridSheet& Doors = *Procs->Sheets()[1];
  EXPECT_EQ(Doors.VBClassName(), "TDoor");
  EXPECT_EQ(Doors.GetItems().ItemCount(), 2);
  EXPECT_EQ(Doors.ItemIndex(), 0);
  EXPECT_EQ(Doors.GetGrid().InspectorRows()[0].Value, "820.5");

  // A builder without settings gets no page; its features still do.
  Dialog->Hide();
  Show("Bare", {"Front"});
  ASSERT_EQ(Procs->Sheets().size(), 1u);
  EXPECT_EQ(Procs->Sheets()[0]->VBClassName(), "TDoor");
}

TEST_F(ScriptDialogProcsTest, ValueEditsReachTheScriptAndMarkTheDialogDirty) {
  Show("Fx");
  automation::Dispatch& B = *Script->Builder->FDispatch;
  On("gsMain").EditCell("IGridMain", 1, 0, "2550.5").EditCell("IGridMain", 1, 2, "True");
  EXPECT_EQ(Prop(B, u"Height"), "2550.5");
  EXPECT_EQ(Prop(B, u"Braced"), "True");
  EXPECT_EQ(Procs->Sheets()[0]->GetGrid().InspectorRows()[0].Value, "2550.5");
  EXPECT_EQ(Events, (std::vector<std::string>{"dirty", "dirty"}));

  // A setting the script keeps does not change, but the edit still counts.
  Events.clear();
  On("gsMain").EditCell("IGridMain", 1, 1, "450");
  EXPECT_EQ(Prop(B, u"Spacing"), "600.5");
  EXPECT_EQ(Procs->Sheets()[0]->GetGrid().InspectorRows()[1].Value, "600.5");
  EXPECT_EQ(Events, (std::vector<std::string>{"dirty"}));
}

TEST_F(ScriptDialogProcsTest, ImperialLengthsAreReadAsFeetAndInches) {
  Show("Fx");
  SetUseImperial(true);
  Events.clear();
  On("gsMain").EditCell("IGridMain", 1, 0, "8'");
  EXPECT_NEAR(std::stod(Prop(*Script->Builder->FDispatch, u"Height")), 2438.4, 1e-6);
  // Text that is no length is refused: the script keeps its value, the cell shows it again.
  Gui.AnswerMessage("VB script - Bad data", gui::mrOk);
  On("gsMain").EditCell("IGridMain", 1, 0, "tall");
  EXPECT_NEAR(std::stod(Prop(*Script->Builder->FDispatch, u"Height")), 2438.4, 1e-6);
  EXPECT_EQ(Procs->Sheets()[0]->GetGrid().InspectorRows()[0].Value, MMToImpStr(2438.4));
  EXPECT_EQ(Events, (std::vector<std::string>{"dirty"}));
}

TEST_F(ScriptDialogProcsTest, FeaturesAreAddedRenamedAndDeletedThroughTheScript) {
  Show("Fx", {"Front"});
  TGridSheet& Doors = *Procs->Sheets()[1];
  On("gsTDoor").Click("btnAddTDoor");
  ASSERT_EQ(Script->Features->Count(), 2);
  TVBClass* Added = Script->Feature(1);
  EXPECT_EQ(Added->FName, "TD1");
  EXPECT_EQ(Doors.GetCurrentObject(), Added);
  EXPECT_EQ(Doors.GetGrid().InspectorRows()[0].Value, "820.5");

  // Renaming in the item box: the script hears new and old name, then the record takes it.
  Events.clear();
  auto U = On("gsTDoor");
  U.Focus("CBoxTDoor");
  U.Type("CBoxTDoor", "Garage").Key(gui::VK_RETURN);
  EXPECT_EQ(Added->FName, "Garage");
  EXPECT_EQ(Calls(), "rename TD1>Garage;");
  EXPECT_EQ(Events, (std::vector<std::string>{"page TDoor", "dirty"}));

  Doors.SetItemIndex(Doors.GetItems().IndexOfItem("Front"));
  U.Click("btnDelTDoor");
  EXPECT_EQ(Calls(), "rename TD1>Garage;remove Front;");
  ASSERT_EQ(Script->Features->Count(), 1);
  EXPECT_EQ(Script->Feature(0), Added);
}

TEST_F(ScriptDialogProcsTest, MakeDefaultSavesThePagesFirstItem) {
  Show("Fx", {"A", "B"});
  TGridSheet& Doors = *Procs->Sheets()[1];
  auto U = On("gsTDoor");
  U.EditCell("IGridTDoor", 1, 0, "700");
  Doors.SetItemIndex(1);
  U.EditCell("IGridTDoor", 1, 0, "900");
  U.Click("btnDefaultsTDoor");
  EXPECT_EQ(TUtf8Ini(Script->DefaultsFileName()).ReadString("TDoor", "Width", ""), "700");
}

TEST_F(ScriptDialogProcsTest, ArrayButtonOpensTheArrayDialog) {
  Show("Fx");
  Gui.OnModal("dlgArrayValues", [](TFormDriver& U) { U.Click("btnOK"); });
  On("gsMain").ClickCellButton("IGridMain", 1, 3);
  EXPECT_EQ(Events, (std::vector<std::string>{"dirty", "dirty"}));  // confirmed, then the value written
  // Cancelled, nothing is marked.
  Events.clear();
  Gui.OnModal("dlgArrayValues", [](TFormDriver& U) { U.CloseWindow(); });
  On("gsMain").ClickCellButton("IGridMain", 1, 3);
  EXPECT_TRUE(Events.empty());
}
