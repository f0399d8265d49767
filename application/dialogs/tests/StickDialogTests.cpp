// The stick properties dialog driven headless on sticks of a test frame: which rows and
// strengthening choices it offers, the reinforcing checks, group mode, and the intersections view.
#include "config/Configuration.h"
#include "dialogs/EditReal.h"
#include "dialogs/SelectedIntersections.h"
#include "dialogs/StickDialog.h"
#include "framing/PlatesStuds.h"
#include "tests/FramingFixture.h"

using gui::TFormDriver;

namespace {

std::vector<std::string> Items(const gui::TControl& C) {
  std::vector<std::string> R;
  for (const gui::TItem& I : C.Items()) R.push_back(I.Caption);
  return R;
}

}  // namespace

class StickDialogTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    Config->Stud->Boxable = true;
    S = Stud({600, 0}, {600, 2400});
  }
  // Shows the dialog on the stick, plays the user and returns the modal result.
  int Run(std::function<void(TFormDriver&)> Script, bool ByGroup = false) {
    gui.OnModal("dlgStick", std::move(Script));
    auto D = gui::CreateForm<TdlgStick>(*S);
    D->ByGroup = ByGroup;
    const int R = D->ShowModal();
    Changed = D->Changed;
    return R;
  }
  TStud* S = nullptr;
  bool Changed = false;
};

TEST_F(StickDialogTest, ChamferBoxesOnlyWithAChamferTool) {
  int Without = 0, With = 0;
  Run([&](TFormDriver& U) {
    EXPECT_FALSE(U["cbChamferStart"].Visible());
    EXPECT_FALSE(U["cbChamferEnd"].Visible());
    Without = U.Form().ClientHeight();
    U.Click("btnCancel");
  });
  AddTool("Chamfer", 7);
  Run([&](TFormDriver& U) {
    EXPECT_TRUE(U["cbChamferStart"].Visible());
    With = U.Form().ClientHeight();
    U.Check("cbChamferEnd", true).Click("btnOK");
  });
  EXPECT_EQ(With - Without, 48);  // two rows
  EXPECT_TRUE(S->ExplicitChamferEnd());
  EXPECT_FALSE(S->ExplicitChamferStart());
}

TEST_F(StickDialogTest, StrengtheningChoicesFollowGroupAndDoubleDimples) {
  struct Case {
    bool ByGroup, SectionDoubles, Loose;
    std::vector<std::string> Items;
    int Selected;
    bool Details;
  };
  const Case Cases[] = {
      {true, true, false, {"None", "Boxed", "Boxed Ends"}, 0, false},
      {false, false, true, {"None", "Boxed", "Boxed Ends", "Reinforced"}, 3, true},
      {false, true, true, {"None", "Boxed", "Boxed Ends", "Reinforced - Tight", "Reinforced - Loose"}, 4, true},
  };
  for (const Case& C : Cases) {
    Config->Stud->DoubleDimples = C.SectionDoubles;
    S->SetDoubleDimple(C.SectionDoubles);
    S->SetReinforced(C.Loose);
    S->SetRForceTight(!C.Loose);
    Run(
        [&](TFormDriver& U) {
          EXPECT_EQ(Items(U["rgStrengthen"]), C.Items);
          EXPECT_EQ(U["rgStrengthen"].ItemIndex(), C.Selected);
          EXPECT_EQ(U["gbRForce"].Visible(), !C.ByGroup);
          EXPECT_EQ(U["gbRForce"].Enabled(), C.Details);
          if (!C.ByGroup) {
            EXPECT_FALSE(U["rgStrengthen"].Item(2).Enabled);  // boxed ends need an on-edge machine
          }
          U.Click("btnCancel");
        },
        C.ByGroup);
  }
  // A group dialog counts as changed from the start, so that OK copies the settings.
  Run([](TFormDriver& U) { U.Click("btnOK"); }, true);
  EXPECT_TRUE(Changed);
}

TEST_F(StickDialogTest, ReinforcingMustEndBeforeTheStickDoes) {
  Run([this](TFormDriver& U) {
    EXPECT_EQ(U["lblLengthValue"].Caption(), "2400.0");
    U.Choose("rgStrengthen", 3).Type("erReinforcingOffset", "0").Type("erReinforcingLength", "2400");
    gui.AnswerMessage("The reinforcing section extends past the end of the stick.", gui::mrOk);
    U.Click("btnOK");                                                             // refused: the dialog stays
    EXPECT_EQ(U["erReinforcingLength"].Text(), FixedText(S->RForceLength(), 2));  // back to the stored value
    U.Type("erReinforcingLength", "2399").Click("btnOK");
  });
  EXPECT_TRUE(S->Reinforced());
  EXPECT_EQ(S->RForceOffset(), 0);
  EXPECT_EQ(S->RForceLength(), 2399);
}

TEST_F(StickDialogTest, ApplyKeepsOtherSettingsWhenTheReinforcingIsRefused) {
  Run([this](TFormDriver& U) {
    U.Type("ebName", "King stud").Check("cbNoExport", true).Choose("rgStrengthen", 3);
    gui.AnswerMessage("extends past the end", gui::mrOk);
    U.Type("erReinforcingOffset", "100").Type("erReinforcingLength", "2300").Click("btnApply");
    EXPECT_EQ(U.Form().Caption(), "Stick Properties - King stud");
    U.Click("btnCancel");
  });
  EXPECT_EQ(S->Name(), "King stud");
  EXPECT_TRUE(S->NoExport());
  EXPECT_FALSE(S->Reinforced());
}

TEST_F(StickDialogTest, CtrlAltRightClickListsTheIntersections) {
  Plate({0, 0}, {3000, 0}, "P");
  std::vector<std::string> Pages;
  int Boxes = 0;
  Run([&](TFormDriver& U) {
    gui.OnModal("dlgSelectedIntersections", [&](TFormDriver& V) {
      gui::TControl& PC = V["pcIntersections"];
      for (int I = 0; I < PC.PageCount(); ++I) Pages.push_back(PC.Page(I).Caption());
      if (PC.PageCount() > 0) Boxes = static_cast<int>(PC.Page(0).ChildCount());
      V.Click("btnClose");
    });
    U.Mouse("tsMain", gui::TMouseButton::mbRight, true, 20, 200, gui::ssCtrl | gui::ssAlt);
    U.Click("btnCancel");
  });
  ASSERT_EQ(Pages.size(), 1u);
  EXPECT_TRUE(Pages[0].starts_with("S - P - Intersection type = ")) << Pages[0];
  EXPECT_EQ(Pages[0].size(), std::string("S - P - Intersection type = 00").size());
  EXPECT_EQ(Boxes, 26);
}

TEST(SelectedIntersections, CaptionsNameTheKindAndCoordinate) {
  RIntersection I;
  I.Coord = {1200.456, -3.5};
  EXPECT_EQ(TdlgSelectedIntersections::CalcCaption(I, 1), "Web - Lip - Coordinate = 1200.46, -3.50");
  EXPECT_EQ(TdlgSelectedIntersections::CalcCaption(I, 8), "Web End - Coordinate = 1200.46, -3.50");
  EXPECT_EQ(TdlgSelectedIntersections::CalcCaption(I, 25), "End - End - Coordinate = 1200.46, -3.50");
}
