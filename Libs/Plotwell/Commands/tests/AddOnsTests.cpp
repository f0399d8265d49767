// The plug-in factory: layers made and registered, the commands it makes
// installed in a view and replayed (socket rows, circles and lines on fixed
// layers), and the build-window tools it keeps.
#include "ViewFixture.h"

#include "Plotwell/Circle.h"
#include "Plotwell/Commands/CADAddOns.h"

#include <algorithm>

namespace {

class AddOns : public ViewTest {
 protected:
  // Installs a factory-made command in the view, as the build window does.
  TCADCommand& Install(const ICADCommandRef& Command) {
    TCADCommand& c = Command->AsObject();
    c.CmdCAD = View.get();
    View->Tools().Replace(Command.Get());
    return c;
  }
  std::vector<TObject2D*> Of(const char* What) const {
    std::vector<TObject2D*> v;
    for (TObject* o : *Drawing)
      if ((std::string_view(What) == "circle") == (dynamic_cast<TCircle*>(o) != nullptr))
        v.push_back(static_cast<TObject2D*>(o));
    return v;
  }
};

TEST_F(AddOns, LayersAreAddedOnceAndMarkedDefault) {
  TCADAddOns& f = CADAddOns();
  const int before = Layers().Count();
  const int index = f.AddLayer("Sockets", gui::clRed, gui::clWhite, gui::TPenStyle::psSolid, gui::TBrushStyle::bsSolid);
  EXPECT_EQ(Layers().Count(), before + 1);
  EXPECT_EQ(f.AddLayer("Sockets", gui::clBlue, gui::clWhite, gui::TPenStyle::psSolid, gui::TBrushStyle::bsSolid),
            index);
  EXPECT_EQ(Layers().Count(), before + 1);
  EXPECT_TRUE(Layers().LayerByIndex(index)->IsDefault);
  auto own = f.CreateLayer("Loose", gui::clRed, gui::clWhite, gui::TPenStyle::psSolid, gui::TBrushStyle::bsClear);
  EXPECT_EQ(Layers().LayerByName("Loose"), nullptr);  // not listed until added
  const int loose = f.AddLayer("Loose", std::move(own), -1);
  EXPECT_EQ(loose, Layers().Count() - 1);
  EXPECT_TRUE(Layers().LayerByName("Loose")->IsDefault);
  // A position inserts there and the layers after it move down one.
  const std::string second = Layers().LayerName(1);
  auto placed = f.CreateLayer("Placed", gui::clRed, gui::clWhite, gui::TPenStyle::psSolid, gui::TBrushStyle::bsClear);
  EXPECT_EQ(f.AddLayer("Placed", std::move(placed), 1), 1);
  EXPECT_EQ(Layers().LayerName(1), "Placed");
  EXPECT_EQ(Layers().LayerName(2), second);
  auto past = f.CreateLayer("Past", gui::clRed, gui::clWhite, gui::TPenStyle::psSolid, gui::TBrushStyle::bsClear);
  const int pastIndex = f.AddLayer("Past", std::move(past), 10000);
  EXPECT_EQ(pastIndex, Layers().Count() - 1);
}

TEST_F(AddOns, ASocketRowRunsAlongItsAngleJoinedByLines) {
  TCADAddOns& f = CADAddOns();
  const int front = Layers().LayerIndex(Layers().LayerByName("Construction"));
  ICADCommandRef socket = f.CreateTrelinSocketCommand("SOCKET|SK|Sockets", front, front, front, 10);
  TCADCommand& c = Install(socket);
  c.GetAction()->Execute();
  Type("C\r3\r");
  EXPECT_EQ(Ini->ReadString(ParameterDefaultsSection, "TrelinSocket - Count", ""), "3");
  Type("A\r360\r");  // refused
  EXPECT_NE(History().find("between 0 and 360"), std::string::npos) << History();
  Type("0\r");
  Type("\r");
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  ClickAt(100, 100);
  auto circles = Of("circle");
  ASSERT_EQ(circles.size(), 3u);
  std::vector<double> xs;
  for (TObject2D* e : circles) {
    xs.push_back(static_cast<TCircle*>(e)->Centre().X);
    EXPECT_TRUE(e->AsPolygon());
    EXPECT_EQ(e->LayerName(), "Construction");
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{100, 182, 264}));
  auto joins = Of("line");
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(Manager().UndoCount(), 0);
  Escape();
  View->Tools().Delete("SOCKET");
}

TEST_F(AddOns, FixedLayerCommandsAndBuildWindowTools) {
  TCADAddOns& f = CADAddOns();
  const int construction = Layers().LayerIndex(Layers().LayerByName("Construction"));
  ICADCommandRef circle = f.CreateCircleExCommand("CIRCLE_EX|CX|Circle", construction, true, 25);
  Install(circle).GetAction()->Execute();
  ClickAt(200, 200);
  ClickAt(300, 200);
  Escape();
  auto circles = Of("circle");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(circles[0]->AsPolygon());
  EXPECT_EQ(Manager().UndoCount(), 0);  // no undo records

  ICADCommandRef line = f.CreateLineExCommand("LINE_EX|LX|Line", construction);
  Install(line).GetAction()->Execute();
  ClickAt(100, 400);
  ClickAt(300, 400);
  Escape();
  auto lines = Of("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->LayerName(), "Construction");
  EXPECT_EQ(Manager().UndoCount(), 1);

  const gui::TRasterImage image(16, 16, 0xFF00FF00);
  f.AddTool(line.Get(), TToolTarget::ttMainForm, image);
  EXPECT_EQ(f.BuildFormPluginCmds.count(line), 0u);
  f.AddTool(line.Get(), TToolTarget::ttBuildForm, image);
  ASSERT_EQ(f.BuildFormPluginCmds.count(line), 1u);
  EXPECT_EQ(f.BuildFormPluginCmds[line].Pixels, image.Pixels);
  f.BuildFormPluginCmds.clear();
  View->Tools().Replace(MakeCommand<TLineCommand>(View->ToolAction("acLine"), *View).Get());
  View->Tools().Replace(MakeCommand<TCircleCommand>(View->ToolAction("acCircle"), *View).Get());
}

}  // namespace
