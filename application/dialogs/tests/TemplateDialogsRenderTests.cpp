// The template choice, array values and vertices dialogs rendered by the Qt back-end offscreen,
// saved as PNGs in the build folder for people to look at, and checked for what a person sees:
// every control inside the window, none on top of another, every caption fitting its control.
#include "dialogs/ArrayValues.h"
#include "dialogs/SelectTemplate.h"
#include "dialogs/tests/LookAtForm.h"
#include "framing/Script.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"
#include "tests/FramingFixture.h"

using namespace gui;

namespace {

class TemplateDialogsRender : public FramingModelTest {
 protected:
  void SetUp() override {
    FramingModelTest::SetUp();
    qt::Initialise();
  }
  void TearDown() override {
    OpenArrayDialog() = nullptr;
    FramingModelTest::TearDown();
  }
  static void Look(TForm& Form, const std::string& Name) { LookAtForm(Form, Name); }
};

}  // namespace

TEST_F(TemplateDialogsRender, FrameAndPlanChoices) {
  auto Frames = CreateForm<TdlgSelectFrame>();
  for (const char* Line : {"Ground-EW1", "Ground-EW2", "Upper-IW1"}) Frames->Find("lbSelect").AddItem(Line);
  Frames->Find("lbSelect").SetItemIndex(0);
  Look(*Frames, "select_frame");
  auto Plans = CreateForm<TdlgSelectPlan>();
  for (const char* Line : {"Ground", "Upper", "Roof"}) Plans->Find("lbSelect").AddItem(Line);
  Look(*Plans, "select_plan");
}

TEST_F(TemplateDialogsRender, ArrayValuesAndVertices) {
  TVBAttribute Refs("Frame References", TVBAttribute::ArrayFlag | 5, "");
  Refs.FArrayType = 5;
  Refs.Elements = {"450", "1200.25", "2400"};
  TdlgArrayValues Values;
  Values.Create();
  Values.Prepare(Refs, nullptr);
  Look(Values, "array_values");
  // The owner-drawn lines show the lengths with one decimal.
  EXPECT_EQ(Values.LineText(1), "1200.3");

  Refs.Elements = {"0", "0", "2400", "0", "2400", "2700"};
  TdlgShowVertices Vertices;
  Vertices.Create();
  Vertices.Fill(Refs);
  Look(Vertices, "show_vertices");
  EXPECT_EQ(Vertices.Find("lbValues").ItemCount(), 3);
}
