// The pick form under the headless driver: the pick starts from the form's timer and the user's
// typed points are replayed into its CAD view.
#include "tests/FramingFixture.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "dialogs/PickDistance.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

using automation::Variant;

class PickDistanceTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("pickdistance");
    FramingTest::SetUp();
    for (const char* Name : {"Construction", "SnapMarker", "Highlighted", "ZoomWindow"})
      Layers().AddLayer(Name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
  }
  void TearDown() override {
    FramingTest::TearDown();
    Scratch.reset();
  }
  static TfrmPickDistance& Open() { return static_cast<TfrmPickDistance&>(*gui::TForm::LiveForms().back()); }
  // The user types each text into the form's view while the pick waits for a point.
  void TypePoints(const std::vector<std::string>& Texts) {
    // The window comes up at a real size and the user zooms to everything (F12) before picking.
    gui.OnModal("frmPickDistance", [this](gui::TFormDriver&) {
      gui::TControl& Area = Open().CAD->DrawAreaControl();
      Area.InputResized(800, 600);
      Area.InputKeyUp(gui::VK_F12, 0);
      gui.AdvanceTime(200);
    });
    for (const std::string& T : Texts)
      gui.OnWait([T] {
        gui::TControl& Area = Open().CAD->DrawAreaControl();
        if (T == "ESC") {
          Area.InputKeyDown(gui::VK_ESCAPE, 0);
          Area.InputKeyPress(U'\x1b');
          Area.InputKeyUp(gui::VK_ESCAPE, 0);
          return;
        }
        for (char C : T) Area.InputKeyPress(char32_t(static_cast<unsigned char>(C)));
      });
  }
  Variant Run(TPick Pick, TObject2D* Entity, int Count = 1, bool RefEdge = false) {
    RPickRequest R;
    R.Pick = Pick;
    R.Entities = Drawing.get();
    R.Entity = Entity;
    R.Count = Count;
    R.UseRefEdge = RefEdge;
    R.Prompt = "Pick";
    return TfrmPickDistance::Execute(R);
  }
  static std::vector<double> Numbers(const Variant& V) {
    std::vector<double> Out;
    if (!V.isArray()) return Out;
    automation::SafeArray* A = V.arrayValue();
    for (std::size_t I = 0; I < A->size(); ++I) Out.push_back(automation::toDouble(A->data()[I]));
    return Out;
  }
  std::unique_ptr<TScratchSettings> Scratch;
};

TEST_F(PickDistanceTest, FrameReferenceBeforeTheLineStartIsNegative) {
  TPlate* P = Plate({1000, 0}, {3000, 0});
  const RPoint2D Start = P->Side2()->StartPoint()->CoordToPoint();
  ASSERT_NEAR(Start.X, 1000, 1e-9);  // the reference line runs with the plate
  struct {
    const char* Typed;
    bool RefEdge;
    double Expected;
  } Cases[] = {{"500,50\r", false, -500}, {"1700,-20\r", false, 700}, {"1700,400\r", true, std::abs(400 - Start.Y)}};
  for (const auto& C : Cases) {
    TypePoints({C.Typed});
    const Variant V = Run(TPick::ptFrameReference, P, 1, C.RefEdge);
    EXPECT_NEAR(automation::toDouble(V), C.Expected, 1e-9) << C.Typed;
  }
}

TEST_F(PickDistanceTest, ElevationPointsAnswerTwoNumbersPerPointOrNothing) {
  TypePoints({"1,2\r", "3,4\r", "5,6\r"});
  EXPECT_EQ(Numbers(Run(TPick::ptElevationPoints, nullptr, 3)), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  TypePoints({"1,2\r", "3,4\r", "ESC"});
  EXPECT_EQ(Run(TPick::ptElevationPoints, nullptr, 3).type(), automation::vtEmpty);
}

TEST_F(PickDistanceTest, StickPicksMeasureFromTheStickAndNeedAStick) {
  TPlate* P = Plate({0, 0}, {2000, 0});
  TypePoints({"300,0\r", "700,0\r"});
  EXPECT_NEAR(automation::toDouble(Run(TPick::ptCenter, P)), 500, 1e-9);
  TypePoints({"1800,0\r"});
  EXPECT_EQ(Numbers(Run(TPick::ptOffset, P)), (std::vector<double>{200}));
  // A second point cancelled answers empty.
  TypePoints({"300,0\r", "ESC"});
  EXPECT_EQ(Run(TPick::ptCenter, P).type(), automation::vtEmpty);
  // Not a stick: the form closes at once with nothing.
  TLine2D* L = static_cast<TLine2D*>(InsertEntity(*Drawing, std::make_unique<TLine2D>(0, 0, 10, 0)));
  TypePoints({});
  EXPECT_EQ(Run(TPick::ptOffsetWidth, L).type(), automation::vtEmpty);
}

TEST_F(PickDistanceTest, TheFormComesBackWhereTheUserLeftIt) {
  TLine2D* L = static_cast<TLine2D*>(InsertEntity(*Drawing, std::make_unique<TLine2D>(0, 0, 10, 0)));
  const gui::TRect Place{100, 120, 900, 720};
  // At first maximised; the user makes it a window of its own, and the pick ends.
  gui.OnModal("frmPickDistance", [&](gui::TFormDriver&) {
    EXPECT_EQ(Open().WindowState(), gui::TWindowState::wsMaximized);
    Open().InputWindowState(gui::TWindowState::wsNormal, Place);
    gui.AdvanceTime(200);
  });
  Run(TPick::ptOffsetWidth, L);
  EXPECT_EQ(SystemIni().ReadInteger("Pick Window", "Left", 0), 100);
  gui.OnModal("frmPickDistance", [&](gui::TFormDriver&) {
    EXPECT_EQ(Open().WindowState(), gui::TWindowState::wsNormal);
    const gui::TRect B = Open().WindowBounds();
    EXPECT_EQ(std::vector<int>({B.Left, B.Top, B.Right, B.Bottom}), std::vector<int>({100, 120, 900, 720}));
    // Maximised again, it comes back maximised.
    Open().InputWindowState(gui::TWindowState::wsMaximized, B);
    gui.AdvanceTime(200);
  });
  Run(TPick::ptOffsetWidth, L);
  gui.OnModal("frmPickDistance", [&](gui::TFormDriver&) {
    EXPECT_EQ(Open().WindowState(), gui::TWindowState::wsMaximized);
    gui.AdvanceTime(200);
  });
  Run(TPick::ptOffsetWidth, L);
}
