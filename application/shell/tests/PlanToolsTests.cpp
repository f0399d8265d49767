// The plan tools on a CAD view under the headless driver: the actions and commands of the table,
// the buttons each plan kind shows, the internal/external walls toggle and a running command's
// button.
#include <gtest/gtest.h>

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Layer.h"
#include "gui/Actions.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "scripting/ApplicationState.h"
#include "shell/PlanTools.h"
#include "shell/ToolPictures.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

// A placing command that counts its starts.
class TFakeWall : public TCADCommand {
 public:
  static inline int Starts = 0;
  TFakeWall(TCmdCADView& View, TAction& Action) : TCADCommand("WALL|W|Place Wall Frame", &View, &Action, false) {}
  std::string GetKey() override { return "WALL"; }
  void ActionExecute(TObject* Sender) override {
    ++Starts;
    TCADCommand::ActionExecute(Sender);
  }
};

ICADCommandRef MakeFakeWall(TCmdCADView& View, TAction& Action, const TPlanPropertiesHandler&) {
  return ICADCommandRef(new TFakeWall(View, Action));
}

// The table with the wall command written.
std::vector<RPlanToolRow> RowsWithWall() {
  std::vector<RPlanToolRow> Rows(PlanToolRows().begin(), PlanToolRows().end());
  for (RPlanToolRow& R : Rows)
    if (std::string_view(R.Action) == "acWall") R.Make = MakeFakeWall;
  return Rows;
}

class PlanTools : public ::testing::Test {
 protected:
  void SetUp() override {
    TLayers::ReleaseInstance();
    Layers().AddLayer("0", clBlack, TPenStyle::psSolid, clWhite, TBrushStyle::bsClear, false, true);
    Layers().SetCurrent(Layers().LayerByName("0"));
    View = std::make_unique<TCmdCADView>(Form);
    View->Initialise([this]() -> TUtf8Ini& { return Ini; });
    TPlanTools::RHost Host;
    Host.UsingInternalWalls = [this] { return Internal; };
    Host.SetUsingInternalWalls = [this](bool B) { Internal = B; };
    Host.MenusVisible = [this](bool B) { Menus = B; };
    Host.Properties = [this](TCADCommand& Sender) { PropertiesSender = &Sender; };
    Tools = std::make_unique<TPlanTools>(*View, Host, Rows);
    Tools->SetTools();
    Form.SetClientSize(900, 600);
    Form.Create();
    Form.Show();
    TFakeWall::Starts = 0;
  }
  void TearDown() override {
    Form.Hide();
    Tools.reset();
    View.reset();
    TLayers::ReleaseInstance();
    EXPECT_EQ(Driver.Report(), "");
  }
  // The plan-kind buttons a user sees on the drawing tools, left to right.
  std::vector<std::string> ShownKindButtons() const {
    std::vector<std::string> Names;
    TControl& Bar = View->DrawToolBar();
    for (std::size_t I = 0; I < Bar.ChildCount(); ++I) {
      const TControl& B = Bar.Child(I);
      if (B.Name().starts_with("tb") && B.Name() != "tbAutoExtend" && B.Name() != "tbPolygonOwner" && B.Visible())
        Names.push_back(B.Name());
    }
    return Names;
  }
  // Shown on its bar (a drop-down bar itself shows only while dropped down).
  bool Shows(const char* Name) const { return Tools->Button(Name) && Tools->Button(Name)->Visible(); }

  THeadlessDriver Driver;
  TUtf8Ini Ini{TUtf8Ini::TFromText{""}};
  TForm Form{"frmMain", "Main"};
  std::vector<RPlanToolRow> Rows = RowsWithWall();
  std::unique_ptr<TCmdCADView> View;
  std::unique_ptr<TPlanTools> Tools;
  bool Internal = false;
  bool Menus = true;
  TCADCommand* PropertiesSender = nullptr;
};

TEST_F(PlanTools, RowsWithACommandAreRegisteredAndTheOthersWait) {
  ICADCommand* Wall = View->Tools().GetItem("WALL");
  ASSERT_NE(Wall, nullptr);
  EXPECT_EQ(Wall->GetAction(), &Tools->Action("acWall"));
  EXPECT_TRUE(Tools->Action("acWall").Enabled());
  EXPECT_EQ(Tools->Action("acWall").Hint(), "Place Wall Frame (W)");
  EXPECT_TRUE(Tools->Action("acTruss").Enabled());
  EXPECT_TRUE(Tools->Action("acAutoBuild").Enabled());
  EXPECT_NE(View->Tools().GetItem("AUTO_BUILD"), nullptr);
  EXPECT_TRUE(Tools->Action("acLine2Truss").Enabled());
  for (const char* Key : {"LINE_2_WALL", "LINE_2_TRUSS", "LINE_2_MISC", "LINE_2_SUBFLOOR"})
    EXPECT_NE(View->Tools().GetItem(Key), nullptr) << Key;
  EXPECT_EQ(View->Tools().GetItem("LINE_2_WALL")->GetAction(), &Tools->Action("acLine2Wall"));
  EXPECT_TRUE(Tools->Action("acVRMLObject").Enabled());
  ASSERT_NE(View->Tools().GetItem("VRML"), nullptr);
  EXPECT_EQ(View->Tools().GetItem("VRML")->GetAction(), &Tools->Action("acVRMLObject"));
  EXPECT_EQ(Tools->Action("acPropertiesShortCut").ShortCut(), ShortCut(VK_RETURN, false, false, true));
  EXPECT_EQ(PlanToolRows().size(), 23u);
  EXPECT_STREQ(PlanToolRows().front().Action, "acAutoExtend");
  EXPECT_STREQ(PlanToolRows().back().Action, "acRenumber");
}

// The roof layout rows: each on its own action with the command's hint, typed by its alias.
TEST_F(PlanTools, RoofPanelAndFaceRowsRunOnTheirActions) {
  struct Row {
    const char *Key, *Action, *Alias, *Hint;
  };
  for (const Row& R :
       {Row{"AUTO_ROOF", "acAutoRoof", "AR", "Automatically create roof faces given its outline (AR)"},
        Row{"PANEL", "acPanel", "PP", "Place a Roof/Ceiling Panel (PP)"},
        Row{"AUTO_PANEL", "acAutoPanel", "APA", "Auto Panel traces arround edges and places Roof/Ceiling Panels (APA)"},
        Row{"FACE", "acFace", "PF", "Place a Roof/Ceiling Face (PF)"},
        Row{"AUTO_FACE", "acAutoFace", "AF", "Auto Face traces arround edges and places Roof/Ceiling Faces (AF)"},
        Row{"FLOOR_PANEL", "acFloorPanel", "FP", "Place a Floor Panel (FP)"}}) {
    ICADCommand* C = View->Tools().GetItem(R.Key);
    ASSERT_NE(C, nullptr) << R.Key;
    EXPECT_EQ(C->GetAction(), &Tools->Action(R.Action)) << R.Key;
    EXPECT_TRUE(Tools->Action(R.Action).Enabled()) << R.Key;
    EXPECT_EQ(Tools->Action(R.Action).Hint(), R.Hint) << R.Key;
    View->CheckCommands(R.Alias);
    ASSERT_NE(View->ActiveCommand(), nullptr) << R.Alias;
    EXPECT_EQ(View->ActiveCommand()->GetKey(), R.Key);
    View->Cancel(false);
  }
}

// Frame break and auto dimension are typed by their aliases; the plan import and the properties
// only run from their actions, the properties with the window's routine.
TEST_F(PlanTools, BreakDimensionImportAndPropertiesRunOnTheirActions) {
  const std::pair<const char*, const char*> Rows[] = {{"AUTO_DIMENSION", "acAutoDimension"},
                                                      {"FRAME_BREAK", "acBreakFrame"},
                                                      {"IMPORT_PLAN_LINES", "acPlanIn"},
                                                      {"PROPERTIES", "acPropertiesShortCut"}};
  for (const auto& [Key, Name] : Rows) {
    ICADCommand* C = View->Tools().GetItem(Key);
    ASSERT_NE(C, nullptr) << Key;
    EXPECT_EQ(C->GetAction(), &Tools->Action(Name)) << Key;
    EXPECT_TRUE(Tools->Action(Name).Enabled()) << Key;
  }
  Tools->ShowPlanTools(1);
  for (const auto& [Typed, Key] : {std::pair{"FB", "FRAME_BREAK"}, std::pair{"AD", "AUTO_DIMENSION"}}) {
    View->CheckCommands(Typed);
    ASSERT_NE(View->ActiveCommand(), nullptr) << Typed;
    EXPECT_EQ(View->ActiveCommand()->GetKey(), Key);
    View->Cancel(false);
  }
  for (const char* Typed : {"IMPORT_PLAN_LINES", "PROPERTIES"}) {
    View->CheckCommands(Typed);
    EXPECT_EQ(View->ActiveCommand(), nullptr) << Typed;
  }
  EXPECT_EQ(PropertiesSender, nullptr);
  Tools->Action("acPropertiesShortCut").Execute();
  EXPECT_EQ(PropertiesSender, &View->Tools().GetItem("PROPERTIES")->AsObject());
  EXPECT_EQ(View->ActiveCommand(), nullptr);
}

TEST_F(PlanTools, EachPlanKindShowsItsButtonsInOrder) {
  struct Case {
    int Kind;
    std::vector<std::string> Shown;
    bool PanelActions;
  };
  for (const Case& C : std::vector<Case>{
           {1, {"tbLocation", "tbSeparator7", "tbLine2Wall", "tbPlaceWall", "tbAutoBuild", "tbConfirmFrameOK"}, false},
           {2, {"tbLine2Truss", "tbPlaceTruss", "tbPlacePanel", "tbAutoBuild", "tbConfirmFrameOK"}, true},
           {3, {"tbLine2SubFloor", "tbPlaceSubFloor", "tbPlaceFloorPanel", "tbAutoBuild", "tbConfirmFrameOK"}, false},
           {4, {"tbLine2Misc", "tbPlaceMisc", "tbAutoBuild", "tbConfirmFrameOK"}, false},
           {6, {}, false}}) {
    Tools->ShowPlanTools(C.Kind);
    EXPECT_EQ(ShownKindButtons(), C.Shown) << C.Kind;
    for (const char* A : {"acPanel", "acAutoPanel", "acFace", "acAutoFace"})
      EXPECT_EQ(Tools->Action(A).Visible(), C.PanelActions) << C.Kind << A;
    EXPECT_EQ(Menus, !C.Shown.empty()) << C.Kind;
    for (const char* B : {"tbAutoExtend", "tbAutoDimension", "tbAutoRoof", "tbBreakFrame", "tbVRMLObject"})
      EXPECT_TRUE(Shows(B)) << C.Kind << B;
    EXPECT_EQ(AppState().ActiveCADView, View.get());
  }
}

TEST_F(PlanTools, ButtonsSitAtTheirPlacesOnTheViewsBars) {
  auto Next = [](const char* Name, const TControl* B) {
    const TControl& Bar = *B->Parent();
    return Bar.Child(static_cast<std::size_t>(B->IndexInParent() + 1)).Name() == Name;
  };
  EXPECT_TRUE(Next("btnSnapGrid", Tools->Button("tbAutoExtend")));
  EXPECT_TRUE(Next("tbAutoDimension", View->FindToolButton("btnDimension")));
  EXPECT_EQ(Tools->Button("tbAutoDimension")->Tag(), 2);
  EXPECT_TRUE(Next("tbAutoRoof", View->FindToolButton("tbOwner")));
  EXPECT_TRUE(Next("tbBreakFrame", Tools->Button("tbAutoRoof")));
  EXPECT_TRUE(Next("tbVRMLObject", Tools->Button("tbBreakFrame")));
  EXPECT_EQ(View->DrawToolBar().Child(0).Name(), "tbLocation");
  EXPECT_EQ(Tools->Button("tbPlacePanel")->Action(), &Tools->Action("acPanel"));
}

TEST_F(PlanTools, RoofToFloorPlanAndTheWallsToggle) {
  Internal = true;
  Tools->ShowPlanTools(2);
  Tools->ShowPlanTools(1);
  EXPECT_FALSE(Shows("tbPlaceTruss"));
  EXPECT_FALSE(Shows("tbPlacePanel"));
  EXPECT_FALSE(Tools->Action("acFace").Visible());
  TAction& Location = Tools->Action("acLocation");
  EXPECT_FALSE(Location.Checked());  // internal walls, as stored
  const gui::TImageList& Pictures = *View->DrawToolBar().Images();
  ASSERT_GE(Location.ImageIndex(), 0);
  EXPECT_EQ(Pictures.Get(Location.ImageIndex()).Pixels, ToolPicture("acInternalWalls").Pixels);
  Driver.Drive(Form).Click("tbLocation");
  EXPECT_FALSE(Internal);
  EXPECT_TRUE(Location.Checked());
  ASSERT_GE(Location.ImageIndex(), 0);
  EXPECT_EQ(Pictures.Get(Location.ImageIndex()).Pixels, ToolPicture("acExternalWalls").Pixels);
  Internal = true;  // changed elsewhere: shown again the next time the tools are
  Tools->ShowPlanTools(1);
  EXPECT_FALSE(Location.Checked());
}

TEST_F(PlanTools, ButtonOfTheRunningCommandDoesNotRestartIt) {
  Tools->ShowPlanTools(1);
  auto U = Driver.Drive(Form);
  U.Click("tbPlaceWall");
  ASSERT_NE(View->ActiveCommand(), nullptr);
  EXPECT_EQ(View->ActiveCommand()->GetKey(), "WALL");
  U.Click("tbPlaceWall");
  EXPECT_EQ(TFakeWall::Starts, 1);
  EXPECT_TRUE(Tools->MainToolActionsExecute(Tools->Action("acWall")));
  EXPECT_FALSE(Tools->MainToolActionsExecute(Tools->Action("acTruss")));
}

}  // namespace
