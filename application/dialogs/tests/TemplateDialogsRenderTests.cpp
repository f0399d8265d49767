// The template choice, array values and vertices dialogs rendered by the Qt back-end offscreen,
// saved as PNGs in the build folder for people to look at, and checked for what a person sees:
// every control inside the window, none on top of another, every caption fitting its control.
#include "dialogs/ArrayValues.h"
#include "dialogs/SelectTemplate.h"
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

  // Saves the picture and checks the layout the user sees.
  static void Look(TForm& Form, const std::string& Name) {
    const std::string Path = std::string(MV_BINARY_DIR) + "/application_" + Name + ".png";
    ASSERT_TRUE(qt::SaveFormImage(Form, Path)) << Path;
    const TRasterImage Image = qt::GrabForm(Form);
    EXPECT_GE(Image.Width, Form.ClientWidth()) << Name;
    EXPECT_GE(Image.Height, Form.ClientHeight()) << Name;
    const std::vector<TControl*> Controls = Form.AllControls();
    const TRect Client{0, 0, Form.ClientWidth(), Form.ClientHeight()};
    for (const TControl* C : Controls) {
      if (!C->Visible()) continue;
      const TRect B = C->BoundsRect();
      EXPECT_TRUE(B.Left >= Client.Left && B.Top >= Client.Top && B.Right <= Client.Right && B.Bottom <= Client.Bottom)
          << Name << ": " << C->Name() << " leaves the window";
      if (!C->Caption().empty()) {
        const int Text = InstalledFontMeasurer().Extent(C->Font(), C->Caption()).cx;
        EXPECT_LE(Text + 16, B.Width()) << Name << ": the caption of " << C->Name() << " does not fit";
      }
      for (const TControl* O : Controls) {
        if (O == C || !O->Visible() || O->Parent() != C->Parent()) continue;
        const TRect P = O->BoundsRect();
        const bool Apart = P.Left >= B.Right || P.Right <= B.Left || P.Top >= B.Bottom || P.Bottom <= B.Top;
        EXPECT_TRUE(Apart) << Name << ": " << C->Name() << " overlaps " << O->Name();
      }
    }
  }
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
