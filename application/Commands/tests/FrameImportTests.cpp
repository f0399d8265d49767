// The line imports (another frame or plan copied in as plain lines, one undo step) and the
// properties command.
#include "CommandsFixture.h"

#include "Commands/FrameImportCommands.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Rect2D.h"
#include "framing/FrameEntities.h"
#include "project/Project.h"

namespace {

class FrameImportTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    Layers().AddLayer("Imported Lines", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    AppState().ActiveProject = &OpenProject;
  }
  void TearDown() override {
    TemplateChoice() = {};
    PlanViewTest::TearDown();
  }
  // The lines of the view's drawing, by layer name.
  std::vector<std::string> LineLayers() const {
    std::vector<std::string> r;
    for (int i = 0; i < Plan->Drawing().Count(); ++i)
      if (auto* l = dynamic_cast<TLine2D*>(Plan->Drawing().Entity(i))) r.push_back(l->Layer()->GetName());
    return r;
  }
  // A plan of the kind with one built wall whose frame has two studs.
  std::unique_ptr<TPlan> BuiltPlan(std::uint8_t Kind) {
    auto p = std::make_unique<TPlan>(&Project, Kind);
    auto* w = static_cast<TWallObject*>(InsertEntity(
        p->Drawing(),
        std::make_unique<TWallObject>("W", 1, Config.get(), nullptr, RPoint2D{600, 100}, RPoint2D{100, 100})));
    TFrame& f = *w->GetFrame();
    for (double x : {0.0, 300.0})
      InsertEntity(f.Drawing(), std::make_unique<TStud>("S", RPoint2D{x, 0}, RPoint2D{x, 2400}, nullptr, Config.get()));
    f.SetStatus(TBuildStatus::bsBuilt);
    return p;
  }
  TProject OpenProject;
};

TEST_F(FrameImportTest, AFrameComesInAsItsLinesInOneUndoStepAndCancelAddsNothing) {
  TWallObject* w = Wall({100, 100}, {700, 100});
  TFrameEntities& source = w->GetFrame()->Drawing();
  InsertEntity(source, std::make_unique<TLine2D>(RPoint2D{0, 0}, RPoint2D{0, 2400}));
  InsertEntity(source, std::make_unique<TLine2D>(RPoint2D{0, 2400}, RPoint2D{600, 2400}));
  InsertEntity(source, std::make_unique<TRect2D>(RPoint2D{100, 100}, RPoint2D{300, 900}));
  auto& import = Register<TFrameImportCommand>(*View);
  TFrame* chosen = nullptr;
  TemplateChoice().ChooseFrame = [&] { return chosen; };
  const int before = Plan->Drawing().Count();

  Start(import);
  EXPECT_EQ(Plan->Drawing().Count(), before);
  EXPECT_EQ(Undos().UndoCount(), 0);
  EXPECT_EQ(View->ActiveCommand(), nullptr);

  chosen = w->GetFrame();
  Start(import);
  EXPECT_EQ(LineLayers(), std::vector<std::string>(6, "Imported Lines"));
  EXPECT_EQ(Undos().UndoCount(), 1);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  Undo();
  EXPECT_EQ(Plan->Drawing().Count(), before);
  Redo();
  EXPECT_EQ(LineLayers().size(), 6u);
}

// An internal-wall plan brings the stud marks of its built frames; a roof plan does not. In
// current-layer mode the lines go on the current layer.
TEST_F(FrameImportTest, PlanImportBringsStudMarksOfInternalWallPlansOnly) {
  auto& import = Register<TPlanImportCommand>(*View);
  EXPECT_FALSE(import.GetUsableFromCommandLine());
  std::unique_ptr<TPlan> walls = BuiltPlan(pkWall), roof = BuiltPlan(pkRoof);
  TPlan* chosen = nullptr;
  std::vector<TPlan*> offered;
  TemplateChoice().ChoosePlan = [&](const std::vector<TPlan*>& Plans) {
    offered = Plans;
    return chosen;
  };
  chosen = roof.get();
  Start(import);
  const std::size_t plain = LineLayers().size();
  EXPECT_GT(plain, 0u);
  EXPECT_EQ(offered, OpenProject.Plans());

  Layers().UseCurrentLayer = true;
  chosen = walls.get();
  Start(import);
  const std::vector<std::string> layers = LineLayers();
  EXPECT_EQ(layers.size(), 2 * plain + 2);
  EXPECT_EQ(std::count(layers.begin(), layers.end(), "0"), std::ptrdiff_t(plain + 2));
  EXPECT_EQ(Undos().UndoCount(), 2);
  Layers().UseCurrentLayer = false;
}

TEST_F(FrameImportTest, PropertiesRunsTheWindowsHandlerAndNeverStaysActive) {
  TCADCommand* sender = nullptr;
  auto& properties = Register<TPropertiesCommand>([&](TCADCommand& S) { sender = &S; }, *View);
  Start(properties);
  EXPECT_EQ(sender, &properties);
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_FALSE(properties.GetUsableFromCommandLine());
}

}  // namespace
