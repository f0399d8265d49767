// The plan view rendered by the Qt back-end offscreen with a frame-break preview and with an
// automatic dimension chain, saved as PNGs for people to look at and checked for what they show.
#include "CommandsFixture.h"

#include "Commands/AutoDimensionCommand.h"
#include "Commands/FrameBreakCommand.h"
#include "Plotwell/Line2D.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

namespace {

class CommandsRender : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    gui::qt::Initialise();
    for (const auto& [name, colour] : {std::pair{"FrameBreak", gui::clRed}, std::pair{"Dimensions", gui::clBlue}})
      Layers().AddLayer(name, colour, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
  }
  // Saves the form and answers how many pixels of the drawing area have the colour.
  std::size_t Save(const char* Name, gui::TColor Colour) {
    const std::string path = std::string(MV_BINARY_DIR) + "/application_" + Name + ".png";
    View->UpdateStaticBMP();
    EXPECT_TRUE(gui::qt::SaveFormImage(*Form, path)) << path;
    const gui::TRasterImage image = gui::qt::GrabForm(*Form);
    const std::uint32_t want = gui::ColorToArgb(Colour);
    std::size_t n = 0;
    for (std::uint32_t px : image.Pixels) n += px == want;
    return n;
  }
};

TEST_F(CommandsRender, FrameBreakPreviewOverTheWall) {
  Wall({100, 400}, {700, 400});
  auto& command = Register<TFrameBreakCommand>(*View);
  Start(command);
  Type("M\r");
  Type("C\r");
  Type("\r");
  MoveTo(400, 250);
  ASSERT_NE(command.BreakLine(), nullptr);
  // The break line crosses the view's full height of the band and the two markers ring it.
  EXPECT_GT(Save("frame_break_preview", gui::clRed), 150u);
}

TEST_F(CommandsRender, DimensionChainAtItsLocation) {
  for (double x : {150.0, 300.0, 420.0, 650.0})
    InsertEntity(Plan->Drawing(), std::make_unique<TLine2D>(RPoint2D{x, 150}, RPoint2D{x, 350}));
  auto& command = Register<TAutoDimensionCommand>(*View);
  Start(command);
  Type("D\r");
  Type("20\r");
  Type("\r");
  for (int i = 0; i < Plan->Drawing().Count(); ++i) Plan->Drawing().Entity(i)->SetSelected(true);
  Type("\r");
  ClickAt(100, 250);
  ClickAt(700, 250);
  ClickAt(400, 450);
  int dims = 0;
  for (int i = 0; i < Plan->Drawing().Count(); ++i)
    dims += dynamic_cast<TDimension*>(Plan->Drawing().Entity(i)) != nullptr;
  ASSERT_EQ(dims, 3);
  // Three dimension lines of 500 in all, with their ticks, extension lines and texts.
  EXPECT_GT(Save("auto_dimension_chain", gui::clBlue), 500u);
}

}  // namespace
