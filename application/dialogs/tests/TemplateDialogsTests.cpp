// The template choice dialogs and the array values and vertices dialogs, driven through the
// headless driver: what they offer, what they answer, and the array dialog as builder scripts
// feed it while it is open.
#include "automation/VariantConvert.h"
#include "dialogs/ArrayValues.h"
#include "dialogs/SelectTemplate.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "imperial/Imperial.h"
#include "project/Plan.h"
#include "scripting/ScriptInterface.h"
#include "scripting/tests/ScriptHostFixture.h"
#include "tests/TestProject.h"

using gui::TFormDriver;

namespace {

// Captions in display order, so that a test compares the whole list in one check, its order
// included.
std::vector<std::string> Lines(const gui::TControl& List) {
  std::vector<std::string> R;
  for (const gui::TItem& I : List.Items()) R.push_back(I.Caption);
  return R;
}

// A length array of a builder class, as the record keeps it.
std::unique_ptr<TVBAttribute> Lengths(std::vector<std::string> Elements) {
  // The element type is given twice, joined with ArrayFlag in the constructor and alone in
  // FArrayType; tests that change FArrayType later change how the elements are shown.
  auto A = std::make_unique<TVBAttribute>("Refs", TVBAttribute::ArrayFlag | 5, "");
  A->FArrayType = 5;
  A->Elements = std::move(Elements);
  return A;
}

}  // namespace

// Adds to the script host a headless driver, a project on the host's Config and the plans a test
// makes. Execute blocks until its dialog closes, so each test registers its OnModal handler first
// and does the clicking and checking inside it.
class TemplateDialogsTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    Project.Config = Config.get();
  }
  // The imperial switch and CurrentFrameDisplay are global and outlive the fixture, so they are
  // put back here. The display goes before the plans, since it may point at a wall that one of
  // them owns.
  void TearDown() override {
    SetUseImperial(false);
    CurrentFrameDisplay() = nullptr;
    Plans.clear();
    EXPECT_EQ(gui.Report(), "");
    EXPECT_EQ(OpenArrayDialog(), nullptr);
    ScriptHostTest::TearDown();
  }
  // Plans holds each plan by pointer, so the reference stays good when a later call makes the
  // vector grow.
  TPlan& NewPlan(const char* Name) {
    auto& P = Plans.emplace_back(std::make_unique<TPlan>(&Project, 1));
    P->SetText(Name);
    return *P;
  }
  // The plan's drawing owns the wall; the pointer is borrowed and lasts as long as the plan. Walls
  // made with different Y are parallel and do not touch.
  TWallObject* Wall(TPlan& P, const char* Name, double Y) {
    return static_cast<TWallObject*>(InsertEntity(
        P.Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, RPoint2D{3000, Y}, RPoint2D{0, Y})));
  }

  gui::THeadlessDriver gui;
  TTestProject Project;
  std::vector<std::unique_ptr<TPlan>> Plans;
};

// Of the four walls, A's frame is passed as the one to leave out and C is selected, so B and D
// remain.
TEST_F(TemplateDialogsTest, FrameChoiceOffersThePlansOtherUnselectedFramesSorted) {
  TPlan& P = NewPlan("Ground");
  TWallObject* A = Wall(P, "W", 0);
  TWallObject* B = Wall(P, "W", 1000);
  TWallObject* C = Wall(P, "W", 2000);
  TWallObject* D = Wall(P, "W", 3000);
  C->SetSelected(true);
  CurrentFrameDisplay() = A;
  std::vector<std::string> Shown;
  gui.OnModal("dlgSelectFrame", [&](TFormDriver& U) {
    Shown = Lines(U["lbSelect"]);
    EXPECT_EQ(U["lbSelect"].ItemIndex(), 0);
    // Index 1 is the second line, D. The double click both takes the line and closes the dialog,
    // so no OK follows.
    U.Choose("lbSelect", 1).DblClick("lbSelect");
  });
  EXPECT_EQ(TdlgSelectFrame::Execute(&P, A->GetFrame()), D->GetFrame());
  const std::vector<std::string> Expected{"Ground-" + B->GetFrame()->FullName(), "Ground-" + D->GetFrame()->FullName()};
  EXPECT_EQ(Shown, Expected);
  // Strictly ascending: the captions differ, and the order expected above is the sorted one.
  ASSERT_LT(Shown[0], Shown[1]);

  gui.OnModal("dlgSelectFrame", [](TFormDriver& U) { U.Click("btnCancel"); });
  EXPECT_EQ(TdlgSelectFrame::Execute(&P, nullptr), nullptr);
  // With no frames to offer the choice is none, even after OK.
  TPlan& Empty = NewPlan("Empty");
  gui.OnModal("dlgSelectFrame", [](TFormDriver& U) { U.Click("btnOK"); });
  EXPECT_EQ(TdlgSelectFrame::Execute(&Empty, nullptr), nullptr);
}

// "Ground" sorts after "Attic", so finding it first shows that the list is not sorted.
TEST_F(TemplateDialogsTest, PlanChoiceKeepsTheGivenOrder) {
  TPlan& Ground = NewPlan("Ground");
  TPlan& Attic = NewPlan("Attic");
  gui.OnModal("dlgSelectPlan", [](TFormDriver& U) {
    EXPECT_EQ(Lines(U["lbSelect"]), (std::vector<std::string>{"Ground", "Attic"}));
    EXPECT_EQ(U["lbSelect"].ItemIndex(), 0);
    U.Choose("lbSelect", 1).Click("btnOK");
  });
  EXPECT_EQ(TdlgSelectPlan::Execute({&Ground, &Attic}), &Attic);
  // Nothing is chosen here, so OK answers with the line selected at the start, the first.
  gui.OnModal("dlgSelectPlan", [](TFormDriver& U) { U.Click("btnOK"); });
  EXPECT_EQ(TdlgSelectPlan::Execute({&Ground, &Attic}), &Ground);
  gui.OnModal("dlgSelectPlan", [](TFormDriver& U) { U.Click("btnCancel"); });
  EXPECT_EQ(TdlgSelectPlan::Execute({&Ground}), nullptr);
  // With no plans there is no selected line, and OK must answer null rather than index an empty
  // list.
  gui.OnModal("dlgSelectPlan", [](TFormDriver& U) { U.Click("btnOK"); });
  EXPECT_EQ(TdlgSelectPlan::Execute({}), nullptr);
}

// The dialog edits the array it was given as it goes: the elements are checked inside the handler,
// before OK is clicked.
TEST_F(TemplateDialogsTest, ArrayValuesAddEditAndRemoveElements) {
  auto A = Lengths({"100", "2400.27"});
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    EXPECT_EQ(U.Form().Caption(), "Refs");
    EXPECT_EQ(OpenArrayDialog(), dynamic_cast<TdlgArrayValues*>(&U.Form()));
    auto& Dlg = dynamic_cast<TdlgArrayValues&>(U.Form());
    // Only the line is rounded. The element stays "2400.27", as the check after the first Add
    // shows.
    EXPECT_EQ(Dlg.LineText(1), "2400.3");
    EXPECT_FALSE(U["btnPick"].Enabled());  // no class to pick with
    // An empty answer adds "0"; the new line is selected.
    gui.AnswerInput("");
    U.Click("btnAdd");
    EXPECT_EQ(A->Elements, (std::vector<std::string>{"100", "2400.27", "0"}));
    EXPECT_EQ(U["lbValues"].ItemIndex(), 2);
    U.Choose("lbValues", 0);
    // The answer is set before the double click because the prompt opens, and is answered, within
    // that click.
    gui.AnswerInput("150");
    U.DblClick("lbValues");
    gui.AnswerInput(std::nullopt);  // cancelled: nothing changes
    U.Click("btnEdit");
    EXPECT_EQ(A->Elements[0], "150");
    // Removing the last line selects the new last one; removing the only one leaves none.
    U.Choose("lbValues", 2).Click("btnRemove");
    EXPECT_EQ(U["lbValues"].ItemIndex(), 1);
    // Two lines are left, with index 1 selected. The first click removes it and selects 0, the
    // second removes that, and the selection falls to -1.
    U.Click("btnRemove").Click("btnRemove");
    EXPECT_EQ(U["lbValues"].ItemCount(), 0);
    EXPECT_EQ(U["lbValues"].ItemIndex(), -1);
    EXPECT_TRUE(A->Elements.empty());
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*A, nullptr));
}

// The script calls name no array. They act on whichever array dialog is open, and through it on
// the array being edited.
TEST_F(TemplateDialogsTest, ScriptsFeedTheOpenArrayDialog) {
  auto A = Lengths({"1", "2", "3"});
  TScriptInterface::AddStringToArrayList("7");  // no dialog open: nothing
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    TScriptInterface::DeleteAllArrayValues();
    EXPECT_EQ(U["lbValues"].ItemCount(), 0);
    TScriptInterface::AddStringToArrayList("600");
    TScriptInterface::AddStringToArrayList("1200");
    EXPECT_EQ(Lines(U["lbValues"]), (std::vector<std::string>{"600", "1200"}));
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*A, nullptr));
  EXPECT_EQ(A->Elements, (std::vector<std::string>{"600", "1200"}));
}

TEST_F(TemplateDialogsTest, ImperialLengthsAreTypedAndShownInFeetAndInches) {
  SetUseImperial(true);
  // 304.8 mm is one foot. Elements stay in millimetres in either unit system; only typing and
  // display change.
  auto A = Lengths({"304.8"});
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    auto& Dlg = dynamic_cast<TdlgArrayValues&>(U.Form());
    EXPECT_EQ(Dlg.LineText(0), MMToImpStr(304.8));
    gui.AnswerInput("2'");
    U.Click("btnAdd");
    gui.AnswerInput("junk");
    U.Click("btnAdd");
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*A, nullptr));
  ASSERT_EQ(A->Elements.size(), 3u);
  // 2 feet are 2 x 304.8 = 609.6 mm. The element is text, so it is compared as a number with a
  // tolerance and not by its spelling.
  EXPECT_NEAR(std::stod(A->Elements[1]), 609.6, 1e-9);
  EXPECT_EQ(A->Elements[2], "0");  // not a length
}

TEST_F(TemplateDialogsTest, ButtonsFollowTheListKindAndTheScriptsChoices) {
  auto Kinds = std::make_unique<TVBAttribute>("Kinds", TVBAttribute::ArrayFlag | 8, "");
  Kinds->FArrayType = 8;
  Kinds->FIsEnumeratedList = true;
  Kinds->Elements = {"Timber", "Steel", "Other"};
  Kinds->Translate();
  Kinds->ListIndex = 1;
  // The buttons of this enumerated list are otherwise off; ArrayEnables turns on the one it names.
  Kinds->ArrayEnables = abRemove;
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    EXPECT_EQ(U["lbValues"].ItemIndex(), 1);
    EXPECT_FALSE(U["btnAdd"].Enabled());
    EXPECT_TRUE(U["btnRemove"].Enabled());  // the script's choice wins
    EXPECT_FALSE(U["btnEdit"].Enabled());
    EXPECT_FALSE(U["btnPick"].Enabled());
    U.Choose("lbValues", 2).Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*Kinds, nullptr));
  // For an enumerated list the answer is the chosen line, written back as ListIndex: 1 before, 2
  // after OK.
  EXPECT_EQ(Kinds->ListIndex, 2);

  auto A = Lengths({"1"});
  // The opposite case: the class offers picking, yet abPick in ArrayDisables keeps Pick off, while
  // Edit, which is not named, stays on.
  A->ArrayDisables = abAdd | abPick;
  TVBClass Pickable("B", "TB");
  Pickable.PickableArray = true;
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    EXPECT_FALSE(U["btnAdd"].Enabled());
    EXPECT_TRUE(U["btnEdit"].Enabled());
    EXPECT_FALSE(U["btnPick"].Enabled());
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*A, &Pickable));
}

TEST_F(TemplateDialogsTest, LinesShowByElementType) {
  auto A = Lengths({"2400.27", "x"});
  // The dialog is prepared but not run, so LineText can be asked directly. It reads the array at
  // each call, which lets the type and elements change below without another Prepare.
  TdlgArrayValues Dlg;
  Dlg.Create();
  Dlg.Prepare(*A, nullptr);
  EXPECT_EQ(Dlg.LineText(0), "2400.3");
  EXPECT_NE(Dlg.LineText(1), "x");  // not a number: the conversion's complaint
  EXPECT_FALSE(Dlg.LineText(1).empty());
  EXPECT_EQ(Dlg.LineText(2), "");  // past the array
  A->FArrayType = 3;
  A->Elements = {"42"};
  EXPECT_EQ(Dlg.LineText(0), "42");
  A->FArrayType = 11;
  EXPECT_EQ(Dlg.LineText(0), "<unknown array type>");
}

// The running script prepares the builder before the list shows, and picks values.
TEST_F(TemplateDialogsTest, ArrayDialogCallsTheScriptsPreparationAndPick) {
  // PreArrayShow appends the name to Prepared instead of setting it, so a second call would leave
  // "RefsRefs" and fail the check for "Refs".
  Write(UserDir / "Arr.vbs", R"('[WALL]
Class TB
  Public Refs, Prepared
  Private Sub Class_Initialize
    Refs = Array(100.5, 200.5)
  End Sub
  Public Sub PreArrayShow(Name)
    Prepared = Prepared & Name
  End Sub
  Public Function PickArrayEx(Name)
    PickArrayEx = 777.5
  End Function
End Class
Dim Builder
Function Main
  If IsEmpty(Builder) Then Set Builder = New TB
  Set Main = Builder
End Function
)");
  TScript S("Arr");
  Manager();
  ASSERT_TRUE(S.Open());
  TVBAttribute* Refs = S.Builder->Attribute("Refs");
  ASSERT_NE(Refs, nullptr);
  gui.OnModal("dlgArrayValues", [&](TFormDriver& U) {
    EXPECT_EQ(automation::toString(AppState().ScriptManager->Get(*S.Builder->FDispatch, "Prepared")).toUtf8(), "Refs");
    EXPECT_TRUE(U["btnPick"].Enabled());
    // The picked 777.5 replaces the selected element, index 1; it is not added as a third.
    U.Choose("lbValues", 1).Click("btnPick");
    EXPECT_EQ(U["lbValues"].Item(1).Caption, "777.5");
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgArrayValues::Execute(*Refs, S.Builder.get()));
  EXPECT_EQ(Refs->Elements, (std::vector<std::string>{"100.5", "777.5"}));
}

TEST_F(TemplateDialogsTest, VerticesShowOneRowPerPoint) {
  // Coordinates lie flat, X then Y for each point, so these four elements make two rows: 0 with 0,
  // and 2400.5 with 2700.
  auto V = Lengths({"0", "0", "2400.5", "2700"});
  V->FIsCoordArray = true;
  gui.OnModal("dlgShowVertices", [](TFormDriver& U) {
    EXPECT_EQ(U.Form().Caption(), "Refs");
    EXPECT_EQ(Lines(U["lbValues"]), (std::vector<std::string>{"0 : 0", "2400.5 : 2700"}));
    U.Click("btnOK");
  });
  EXPECT_TRUE(TdlgShowVertices::Execute(*V, nullptr));
}
