// The project's property form on projects made in the test: which plans each summary tab lists,
// what each counts, the totals rows and the footer's sums in metres and in feet and inches.
#include <gtest/gtest.h>

#include "config/AppSettings.h"
#include "dialogs/ProjectProperties.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/WallObject.h"
#include "imperial/Imperial.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"

namespace {

std::vector<std::string> Row(const gui::TControl& Grid, int I) {
  const gui::TItem& Item = Grid.Items().at(static_cast<std::size_t>(I));
  std::vector<std::string> R{Item.Caption};
  R.insert(R.end(), Item.SubItems.begin(), Item.SubItems.end());
  return R;
}

}  // namespace

class ProjectPropertiesTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    ProjectPropertiesTab() = 0;
    Project.Build(nullptr, nullptr);
    Project.Text = "Smith House";
    Project.Client = "Smith";
    Project.JobNum = "J-17";
    Project.CreateDate = 46000.5;  // 9 December 2025, noon
  }
  void TearDown() override {
    SetUseImperial(false);
    ProjectPropertiesTab() = 0;
    FramingTest::TearDown();
  }
  // A framed wall of the kind with a plate of the given length and one stud of 2400.
  TFrame& Wall(TPlan& P, std::uint8_t Kind, double Length, double Y) {
    auto* W = static_cast<TWallObject*>(InsertEntity(
        P.Drawing(),
        std::make_unique<TWallObject>("W", Kind, Config.get(), nullptr, RPoint2D{Length, Y}, RPoint2D{0, Y})));
    TFrame& F = *W->GetFrame();
    InsertEntity(F.Drawing(),
                 std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{Length, 0}, nullptr, Config.get()));
    InsertEntity(F.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{300, 0}, RPoint2D{300, 2400}, nullptr, Config.get()));
    return F;
  }
  void Choose(int Tab) { gui.Drive(*Form).Choose("tcMaterial", Tab); }

  TScratchSettings Scratch{"project-properties"};
  TProject Project;
  std::unique_ptr<TProjectProperties> Form = gui::CreateForm<TProjectProperties>();
};

TEST_F(ProjectPropertiesTest, WallPlansCountEachKindOnItsOwnTab) {
  TPlan* Ground = Project.AddPlan(pkWall);
  Ground->SetText("Ground");
  const TFrame& Ext = Wall(*Ground, 0, 3000.4, 0);
  const TFrame& In = Wall(*Ground, 1, 1234.5678, 2000);
  ASSERT_EQ(Ext.Kind(), 0);
  ASSERT_EQ(In.Kind(), 1);
  TPlan* Roof = Project.AddPlan(pkRoof);
  Roof->SetText("Roof");
  Form->ShowDetails(Project);
  Form->Show();
  EXPECT_EQ(Form->Find("lblName").Caption(), "Smith House");
  EXPECT_EQ(Form->Find("lblCreateDate").Caption(), "12:00:00 9 December 2025");

  const gui::TControl& Grid = Form->Find("grdMaterial");
  const gui::TControl& Footer = Form->Find("grdFooter");
  ASSERT_EQ(Grid.ItemCount(), 1);  // the roof plan is no wall plan
  const int Fast0 = Ground->TallyFasteners(0);
  EXPECT_EQ(Row(Grid, 0), (std::vector<std::string>{"Ground", "1", "3.000", "2.400", std::to_string(Fast0)}));
  Choose(1);
  ASSERT_EQ(Grid.ItemCount(), 1);
  EXPECT_EQ(Row(Grid, 0)[1], "1");
  EXPECT_EQ(Row(Grid, 0)[2], "1.235");
  // Totals: one row per kind whatever the plans; the wall plan counts under both wall kinds.
  Choose(5);
  ASSERT_EQ(Grid.ItemCount(), 5);
  EXPECT_EQ(Row(Grid, 0), (std::vector<std::string>{"External Wall", "1", "3.000", "2.400", std::to_string(Fast0)}));
  EXPECT_EQ(Row(Grid, 1)[1], "1");
  EXPECT_EQ(Row(Grid, 2)[1], "0");
  EXPECT_EQ(Row(Footer, 0)[1], "2");
  EXPECT_EQ(Row(Footer, 0)[2], "4.235");  // 3000.4 + 1234.5678 mm
  EXPECT_EQ(Row(Footer, 0)[3], "4.800");
  Form->Hide();

  // A new form opens on the tab used last.
  auto Again = gui::CreateForm<TProjectProperties>();
  Again->ShowDetails(Project);
  EXPECT_EQ(Again->GridKind(), 5);
}

TEST_F(ProjectPropertiesTest, ImperialFooterAddsValuesNotTheirRoundedTexts) {
  TPlan* A = Project.AddPlan(pkWallExt);
  A->SetText("A");
  TPlan* B = Project.AddPlan(pkWall);
  B->SetText("B");
  // Each plate length is shown rounded to a sixteenth of an inch; three of them add up to more
  // than one sixteenth of difference between the sum of texts and the text of the sum.
  Wall(*A, 0, 1000.6, 0);
  Wall(*A, 0, 1000.6, 1000);
  Wall(*B, 0, 1000.6, 0);
  SetUseImperial(true);
  Form->ShowDetails(Project);
  const gui::TControl& Footer = Form->Find("grdFooter");
  ASSERT_EQ(Form->Find("grdMaterial").ItemCount(), 2);
  EXPECT_EQ(Row(Form->Find("grdMaterial"), 0)[2], MMToImpStr(2001.2));
  EXPECT_EQ(Row(Footer, 0)[2], MMToImpStr(3001.8));
  EXPECT_EQ(Row(Footer, 0)[3], MMToImpStr(7200));
  SetUseImperial(false);
  Form->Refresh();
  EXPECT_EQ(Row(Footer, 0)[2], "3.002");
}

TEST_F(ProjectPropertiesTest, EmptyProjectShowsNoRowsAndNoFooter) {
  Form->ShowDetails(Project);
  Form->Show();
  for (int Tab : {0, 5}) {
    Choose(Tab);
    EXPECT_EQ(Form->Find("grdMaterial").ItemCount(), 0);
    EXPECT_EQ(Form->Find("grdFooter").ItemCount(), 0);
  }
  Form->Hide();
}

TEST(SummaryLength, MetresWithThousandsSeparators) {
  SetUseImperial(false);
  for (const auto& [MM, Text] : std::initializer_list<std::pair<double, const char*>>{
           {0, "0.000"}, {999.9996, "1.000"}, {123456789.4, "123,456.789"}, {1234567, "1,234.567"}})
    EXPECT_EQ(SummaryLength(MM), Text);
}
