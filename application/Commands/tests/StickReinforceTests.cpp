// Face-to-face, back-to-back and flip: commands that act on the selected sticks when Enter is
// pressed, one undo step for the whole selection.
#include "StickCommandsFixture.h"

#include "Commands/StickReinforceCommands.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Text.h"
#include "gui/Translation.h"

#include <algorithm>

namespace {

double CentreY(const TObject2D& S) {
  double sum = 0;
  for (const RPoint2D& p : Corners(S)) sum += p.Y;
  return sum / 4;
}

// The distance between two horizontal side lines.
double Apart(const TLine2D* A, const TLine2D* B) { return std::abs(A->StartPoint()->Y - B->StartPoint()->Y); }

}  // namespace

class StickReinforceTest : public StickViewTest {
 protected:
  void SetUp() override {
    StickViewTest::SetUp();
    FaceToFace = &Register<TFace2FaceCommand>(*View);
    BackToBack = &Register<TBack2BackCommand>(*View);
    Flip = &Register<TFlipStickCommand>(*View);
  }
  void TearDown() override {
    gui::SetLanguage("en", "");
    StickViewTest::TearDown();
  }
  // The copy made for a stick: the other plate of the drawing lying within twice its width.
  TPlate* CopyOf(const TPlate& S) const {
    for (TPlate* p : All<TPlate>())
      if (p != &S && std::abs(CentreY(*p) - CentreY(S)) < 2 * S.Width()) return p;
    return nullptr;
  }
  TDoubleStickCommandBase* FaceToFace = nullptr;
  TDoubleStickCommandBase* BackToBack = nullptr;
  TFlipStickCommand* Flip = nullptr;
};

// Two plates and a text selected: the plates are doubled, the history counts two sticks, and one
// undo takes both copies away and moves both plates back.
TEST_F(StickReinforceTest, FaceToFaceDoublesTheSelectedSticksAsOneUndoStep) {
  TPlate* a = FramePlate({100, 100}, {600, 100});
  TPlate* b = FramePlate({100, 400}, {600, 400});
  TText* t = Put(std::make_unique<TText>(std::make_unique<TCoord2D>(700, 300), "Note", 20.0, 0.0));
  const std::vector<RPoint2D> beforeA = Corners(*a), beforeB = Corners(*b);
  Start(*FaceToFace);
  EXPECT_EQ(Prompt(), "Select sticks to convert <Done>: ");
  for (TObject2D* e : std::initializer_list<TObject2D*>{a, b, t}) e->SetSelected(true);
  Type("\r");
  EXPECT_EQ(History(1), "Select sticks to convert <Done>: 2 objects selected");
  EXPECT_EQ(View->ActiveCommand(), FaceToFace);  // ready for the next selection
  EXPECT_FALSE(t->Selected());
  ASSERT_EQ(All<TPlate>().size(), 4u);
  for (TPlate* s : {a, b}) {
    TPlate* c = CopyOf(*s);
    ASSERT_NE(c, nullptr);
    // Lips face each other 3 apart; the copy is the stick turned over.
    EXPECT_NEAR(Apart(s->GetLipSide(), c->GetLipSide()), 3, 1e-9);
    EXPECT_NEAR(Apart(s->GetWebSide(), c->GetWebSide()), 2 * s->Width() + 3, 1e-9);
    EXPECT_NE(c->StoredFlip(), s->StoredFlip());
    EXPECT_FALSE(c->AutoPlaced());
  }
  const std::vector<RPoint2D> afterA = Corners(*a);
  EXPECT_EQ(FrameUndos().UndoCount(), 1);

  UndoFrame();
  EXPECT_EQ(All<TPlate>().size(), 2u);
  ExpectCorners(*a, beforeA);
  ExpectCorners(*b, beforeB);
  RedoFrame();
  EXPECT_EQ(All<TPlate>().size(), 4u);
  ExpectCorners(*a, afterA);
}

// The stick moves towards its web face to face and towards its lips back to back, and a flipped
// stick the other way; back to back the webs are 3 apart.
TEST_F(StickReinforceTest, DoublingSideFollowsTheCommandAndTheFlip) {
  const struct {
    bool Back, Flipped;
    double Move;  // of the stick's centre in Y: half the flange and half the gap
  } cases[] = {{false, false, 22}, {false, true, -22}, {true, false, -22}, {true, true, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Back);
    SCOPED_TRACE(c.Flipped);
    TPlate* s = FramePlate({100, 300}, {600, 300});
    s->SetStoredFlip(c.Flipped);
    // Towards the web means upwards for an unflipped plate drawn left to right.
    ASSERT_EQ(s->GetWebSide()->StartPoint()->Y > CentreY(*s), !c.Flipped);
    const double before = CentreY(*s);
    Start(c.Back ? *BackToBack : *FaceToFace);
    s->SetSelected(true);
    Type("\r");
    EXPECT_NEAR(CentreY(*s) - before, c.Move, 1e-9);
    TPlate* copy = CopyOf(*s);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(CentreY(*copy) - CentreY(*s), -2 * c.Move, 1e-9);  // the flange and the gap
    if (c.Back) {
      EXPECT_NEAR(Apart(s->GetWebSide(), copy->GetWebSide()), 3, 1e-9);
    }
    Type("\r");
    for (TPlate* p : All<TPlate>()) Frame2D->AtFree(Frame2D->IndexOf(p));
    FrameUndos().Clear();
  }
}

// Undo moves the stick back by the shift it was given, even when the configuration changed since.
TEST_F(StickReinforceTest, UndoMovesTheStickBackByTheShiftItWasGiven) {
  TPlate* s = FramePlate({100, 300}, {600, 300});
  const std::vector<RPoint2D> before = Corners(*s);
  Start(*BackToBack);
  s->SetSelected(true);
  Type("\r");
  Type("\r");
  const std::vector<RPoint2D> after = Corners(*s);
  // Off the flat every stick counts as flipped.
  Config->FFrameOrientation = TFrameOrientation::foOnEdge;
  UndoFrame();
  ExpectCorners(*s, before);
  RedoFrame();
  ExpectCorners(*s, after);
}

// Flip turns each selected stick over; flipping twice, or undoing, gives it back; Enter with
// nothing selected ends the command without an undo step.
TEST_F(StickReinforceTest, FlipTwiceOrUndoGivesTheStickBack) {
  TStud* s = FrameStud({300, 100}, {300, 500});
  s->SetAutoPlaced(true);
  const bool was = s->StoredFlip();
  Start(*Flip);
  EXPECT_EQ(Prompt(), "Select sticks to flip <Done>: ");
  s->SetSelected(true);
  Type("\r");
  EXPECT_EQ(History(1), "Select sticks to flip <Done>: 1 object selected");
  EXPECT_NE(s->StoredFlip(), was);
  EXPECT_FALSE(s->AutoPlaced());
  EXPECT_FALSE(s->Selected());
  s->SetSelected(true);
  Type("\r");
  EXPECT_EQ(s->StoredFlip(), was);
  EXPECT_EQ(FrameUndos().UndoCount(), 2);
  UndoFrame();
  EXPECT_NE(s->StoredFlip(), was);
  UndoFrame();
  EXPECT_EQ(s->StoredFlip(), was);
  RedoFrame();
  EXPECT_NE(s->StoredFlip(), was);

  Type("\r");
  EXPECT_EQ(History(1), "Select sticks to flip <Done>: 0 objects selected");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(FrameUndos().UndoCount(), 1);
}

// The count comes from the catalogue of plural forms.
TEST_F(StickReinforceTest, CountTextComesFromThePluralsCatalogue) {
  TPlate* p = FramePlate({100, 300}, {600, 300});
  gui::SetLanguage("de", COMMANDS_TEST_LOCALE, "commandstest");
  Start(*FaceToFace);
  p->SetSelected(true);
  Type("\r");
  EXPECT_EQ(History(1), "Select sticks to convert <Done>: 1 Objekt gewählt");
  ASSERT_EQ(All<TPlate>().size(), 2u);
  for (TPlate* e : All<TPlate>()) e->SetSelected(true);
  Type("\r");
  EXPECT_EQ(History(1), "Select sticks to convert <Done>: 2 Objekte gewählt");
}
