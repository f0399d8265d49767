// The dimension command replayed: its parameters stored as they are set,
// three clicks per dimension, and no partial dimension left by Enter.
#include "ViewFixture.h"

#include "Plotwell/Commands/DimensionCommand.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Dimension.h"

namespace {

class Dimensions : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Layers().AddLayer("Dimensions", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
  }
  std::string Setting(std::string_view Key) const { return Ini->ReadString(ParameterDefaultsSection, Key, "<none>"); }
  int Count() const {
    int n = 0;
    for (TObject* o : *Drawing) n += dynamic_cast<TDimension*>(o) != nullptr;
    return n;
  }
};

TEST_F(Dimensions, ParametersAreStoredAndThreeClicksPlaceADimension) {
  View->ToolAction("acDimension").Execute();
  Type("S\r");
  Type("V\r");
  EXPECT_EQ(Setting("Dimension - Style"), "1");
  Type("P\r");
  Type("38\r");
  EXPECT_NE(History().find("between -37 and 37"), std::string::npos) << History();
  Type("-3\r");
  EXPECT_EQ(Setting("Dimension - Precision"), "-3");
  Type("D\r");
  Type("150\r");
  EXPECT_EQ(Setting("Dimension - Size"), "150");
  Type("\r");
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  ClickAt(100, 100);
  EXPECT_EQ(Prompt(), "End coordinate: ");
  ClickAt(100, 400);
  EXPECT_EQ(Prompt(), "Adjust middle grip: ");
  ClickAt(200, 250);
  EXPECT_EQ(Prompt(), "Start coordinate: ");
  ASSERT_EQ(Count(), 1);
  auto* dim = dynamic_cast<TDimension*>(Drawing->Entity(0));
  EXPECT_EQ(dim->Style(), TDimensionStyle::dsVertical);
  EXPECT_EQ(dim->LayerName(), "Dimensions");
  // Enter after the first click ends the command without a partial dimension.
  ClickAt(300, 100);
  Type("\r");
  EXPECT_EQ(View->ActiveCommand(), nullptr);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(Manager().UndoCount(), 1);
  View->acUndo->Execute();
  EXPECT_EQ(Drawing->Count(), 0);
  // The next run offers what was stored.
  View->ToolAction("acDimension").Execute();
  auto& command = static_cast<TDimensionCommand&>(View->Command("DIMENSION")->AsObject());
  EXPECT_EQ(command.DimStyle, 1);
  EXPECT_EQ(command.DimPrecision, -3);
  EXPECT_DOUBLE_EQ(command.DimSize, 150);
  Escape();
}

}  // namespace
