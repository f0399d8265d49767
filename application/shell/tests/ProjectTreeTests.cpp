// The project tree: the current plan following the selection, plan and frame deletion, the build
// and property routines with a stand-in dialog, and the pop-up's items.
#include "ShellFixture.h"

#include "Plotwell/Commands/UndoRedo.h"
#include "framing/Script.h"
#include "gui/Actions.h"

class ProjectTreeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Files->FirstShow();
    UseTestMachine();
    Ground = &Populate();
    Tree->Root().Child(0).Expanded = true;
  }
  gui::TFormDriver User() { return gui.Drive(*Form); }
  gui::TAction& Act(const char* Name) { return Routes->Action(Name); }
  TFrame& FrameAt(int I) { return *Ground->PlanFrames()[std::size_t(I)]; }
  std::string Path(TProject_Object& O) { return Routes->View().NodeOf(&O)->Path(); }
  std::size_t FrameNodes() { return Routes->View().NodeOf(Ground)->Count(); }
  TPlan* Ground = nullptr;
};

TEST_F(ProjectTreeTest, TheSelectionChoosesTheCurrentPlan) {
  User().SelectNode("tvProject", Path(FrameAt(0)));
  EXPECT_EQ(Routes->CurrentPlan(), Ground);  // a frame makes its plan current
  EXPECT_EQ(AppState().ActivePlan, Ground);
  EXPECT_TRUE(PlanMenusVisible);
  EXPECT_EQ(NodeLevel, 2);
  EXPECT_TRUE(Act("acDeleteSelected").Enabled());
  EXPECT_TRUE(Act("acElevationView").Visible());
  EXPECT_EQ(View->Entities(), &Ground->Drawing());

  // Pointing at a frame of the current plan highlights its wall; anything else nothing.
  Routes->HighlightNode(Routes->View().NodeOf(&FrameAt(1)));
  EXPECT_EQ(Ground->Drawing().HighlightedEntity(), FrameAt(1).Entity());
  Routes->HighlightNode(&Tree->Root().Child(0));
  EXPECT_EQ(Ground->Drawing().HighlightedEntity(), nullptr);

  User().SelectNode("tvProject", Job().Text);
  EXPECT_EQ(Routes->CurrentPlan(), &Job());
  EXPECT_EQ(AppState().ActivePlan, nullptr);
  EXPECT_EQ(AppState().ActiveProject, &Job());
  EXPECT_FALSE(PlanMenusVisible);
  EXPECT_FALSE(Act("acDeleteSelected").Enabled());
  EXPECT_FALSE(Act("acElevationView").Visible());
  EXPECT_FALSE(Ground->Active());

  // New plans from the actions, of the actions' kinds.
  Act("acNewPlanRoof").Execute();
  Act("acNewPlanMiscellaneous").Execute();
  ASSERT_EQ(Job().Plans().size(), 3u);
  EXPECT_EQ(Job().Plans()[1]->Kind(), pkRoof);
  EXPECT_EQ(Job().Plans()[2]->Kind(), pkMisc);
}

// The pointer moving over the tree highlights the frame under it; a wall selected on the plan
// marks its frame's node.
TEST_F(ProjectTreeTest, PointerOverFramesAndWallsSelectedOnThePlan) {
  User().SelectNode("tvProject", Path(*Ground));
  TPlanEntities& drawing = Ground->Drawing();
  User().HoverNode("tvProject", Path(FrameAt(1)));
  EXPECT_EQ(drawing.HighlightedEntity(), FrameAt(1).Entity());
  User().HoverNode("tvProject", "");
  EXPECT_EQ(drawing.HighlightedEntity(), nullptr);
  // Coming into the tree highlights the selected node's frame, unless a fence is being drawn.
  User().SelectNode("tvProject", Path(FrameAt(0))).MouseLeave("tvProject");
  View->Mode = TDrawMode::dmFence;
  User().MouseEnter("tvProject");
  EXPECT_EQ(drawing.HighlightedEntity(), nullptr);
  View->Mode = TDrawMode::dmPick;
  User().MouseLeave("tvProject").MouseEnter("tvProject");
  EXPECT_EQ(drawing.HighlightedEntity(), FrameAt(0).Entity());

  gui::TTreeNode& node = *Routes->View().NodeOf(&FrameAt(1));
  EXPECT_FALSE(node.Highlighted);
  FrameAt(1).Entity()->SetSelected(true);
  EXPECT_TRUE(node.Highlighted);
  EXPECT_FALSE(Routes->View().NodeOf(&FrameAt(0))->Highlighted);
  FrameAt(1).Entity()->SetSelected(false);
  EXPECT_FALSE(node.Highlighted);
}

// The tool bar's actions carry pictures of the tree's image list (a bar of captions would not fit
// the tree panel).
TEST_F(ProjectTreeTest, ToolBarActionsCarryPictures) {
  for (const char* name :
       {"acDeleteSelected", "acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous"}) {
    EXPECT_GE(Act(name).ImageIndex(), 0) << name;
    EXPECT_LT(Act(name).ImageIndex(), Routes->ActionImages().Count()) << name;
  }
}

TEST_F(ProjectTreeTest, DeletingPlansAsksOnceInTheRightNumber) {
  TPlan* roof = Job().AddPlan(pkRoof);
  roof->SetText("Roof");
  User().SelectNode("tvProject", Path(*roof));
  gui.AnswerMessage("Do you wish to delete this plan: Roof", gui::mrNo);
  Act("acDeleteSelected").Execute();
  ASSERT_EQ(Job().Plans().size(), 2u);

  User().SelectNode("tvProject", Path(*Ground), gui::ssCtrl);
  gui.AnswerMessage("Do you wish to delete these plans: Ground Roof", gui::mrYes);
  Act("acDeleteSelected").Execute();
  EXPECT_TRUE(Job().Plans().empty());
  EXPECT_EQ(Tree->Root().Child(0).Count(), 0u);
  EXPECT_EQ(gui.Messages().size(), 2u);
  EXPECT_EQ(Routes->CurrentPlan(), &Job());
  Ground = nullptr;

  // With the project selected nothing is deleted, and nothing is asked.
  User().SelectNode("tvProject", Job().Text);
  Routes->DeleteSelected();
  EXPECT_EQ(gui.Messages().size(), 2u);
}

TEST_F(ProjectTreeTest, DeletingFramesAsksNothingAndUndoes) {
  User().SelectNode("tvProject", Path(FrameAt(0)));
  User().SelectNode("tvProject", Path(FrameAt(1)), gui::ssShift);
  ASSERT_EQ(Tree->SelectedNodes().size(), 2u);
  Act("acDeleteSelected").Execute();
  EXPECT_TRUE(Ground->PlanFrames().empty());
  EXPECT_EQ(FrameNodes(), 0u);
  EXPECT_TRUE(gui.Messages().empty());
  View->acUndo->Execute();
  EXPECT_EQ(Ground->PlanFrames().size(), 2u);
  EXPECT_EQ(FrameNodes(), 2u);
  EXPECT_EQ(FrameAt(0).Drawing().Count(), 2);
}

TEST_F(ProjectTreeTest, BuildFrameOpensTheBuildWindowOrTheFramePropertiesFirst) {
  TFrame& built = FrameAt(0);
  built.Script->Name = "Wall";
  User().SelectNode("tvProject", Path(FrameAt(1)));
  Act("acBuildPlan").Execute();  // "<new>": no builder script chosen yet
  User().SelectNode("tvProject", Path(built));
  Act("acBuildPlan").Execute();
  User().DblClick("tvProject");
  InDrawing = false;
  Act("acElevationView").Execute();
  EXPECT_EQ(Calls.size(), 4u + 2u);  // after "closing", "opened" of the start
  EXPECT_EQ(std::vector<std::string>(Calls.begin() + 2, Calls.end()),
            (std::vector<std::string>{"frame dialog EW", "build " + built.FullName(), "build " + built.FullName(),
                                      "build " + built.FullName()}));

  // A clone's pop-up offers no Build Frame; the plan's Build still reaches its properties.
  FrameAt(1).SetCloner(&built);
  User().SelectNode("tvProject", Path(FrameAt(1)));
  Routes->PreparePopup();
  EXPECT_FALSE(Act("acBuildPlan").Enabled());
  EXPECT_FALSE(Act("acElevationView").Enabled());
  EXPECT_EQ(Act("acDeleteSelected").Hint(), "Delete selected Frames");
  Calls.clear();
  Routes->Build();
  EXPECT_EQ(Calls, std::vector<std::string>{"frame dialog EW"});

  User().SelectNode("tvProject", Job().Text);
  Routes->PreparePopup();
  EXPECT_FALSE(Popup->Child(7).Visible());  // Delete
  EXPECT_TRUE(Popup->Child(0).Visible());   // Floor Plan
  EXPECT_FALSE(Act("acBuildPlan").Visible());
}

// A right click shows the tree's pop-up with the items that suit the node under it.
TEST_F(ProjectTreeTest, RightClickShowsThePopupOfTheSelectedNode) {
  auto shown = [&] {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < Popup->ChildCount(); ++i)
      if (const gui::TControl& item = Popup->Child(i); item.Visible()) captions.push_back(item.Caption());
    return captions;
  };
  User().SelectNode("tvProject", Job().Text).Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 8);
  EXPECT_EQ(gui.LastPopup(), Popup);
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Floor Plan", "Roof Plan", "SubFloor Plan", "Miscellaneous Plan", "Properties"}));
  FrameAt(0).Script->Name = "Wall";
  User().SelectNode("tvProject", Path(FrameAt(0))).Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 40);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Build Frame", "Elevation View", "Properties", "Delete"}));
  // The tree's tool bar shares the actions: its Floor Plan, Roof Plan and Delete buttons stay
  // whatever node the menu was shown for.
  for (const char* a : {"acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous"}) {
    EXPECT_TRUE(Act(a).Visible()) << a;
    EXPECT_TRUE(Act(a).Enabled()) << a;
  }
  User().SelectNode("tvProject", Job().Text).Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 8);
  EXPECT_TRUE(Act("acDeleteSelected").Visible());
  EXPECT_FALSE(Act("acDeleteSelected").Enabled());  // nothing to delete with the project selected
}

// The right button acts on the node under the pointer, whatever was selected before: it becomes
// the selected node (its plan current), the pop-up is the frame's, and Properties opens the
// frame's properties. A node among several selected keeps them all.
TEST_F(ProjectTreeTest, RightClickChoosesTheNodeUnderThePointer) {
  auto shown = [&] {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < Popup->ChildCount(); ++i)
      if (const gui::TControl& item = Popup->Child(i); item.Visible()) captions.push_back(item.Caption());
    return captions;
  };
  FrameAt(0).Script->Name = "Wall";
  gui::TTreeNode* frameNode = Routes->View().NodeOf(&FrameAt(0));
  User().SelectNode("tvProject", Job().Text).HoverNode("tvProject", Path(FrameAt(0)));
  User().Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 40);
  EXPECT_EQ(Tree->Selected(), frameNode);
  EXPECT_EQ(Routes->CurrentPlan(), Ground);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Build Frame", "Elevation View", "Properties", "Delete"}));
  Act("acProperties").Execute();
  EXPECT_EQ(Calls.back(), "frame dialog EW");

  User().SelectNode("tvProject", Path(FrameAt(0))).SelectNode("tvProject", Path(FrameAt(1)), gui::ssCtrl);
  User().HoverNode("tvProject", Path(FrameAt(1))).Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 58);
  EXPECT_EQ(Tree->SelectedNodes().size(), 2u);
  // Off the nodes the selection stays as it is.
  User().HoverNode("tvProject", "").Mouse("tvProject", gui::TMouseButton::mbRight, true, 20, 190);
  EXPECT_EQ(Tree->SelectedNodes().size(), 2u);
}

TEST_F(ProjectTreeTest, CancelledFramePropertiesPutTheFrameBack) {
  TFrame& f = FrameAt(0);
  f.Script->Name = "Wall";
  const std::string before = f.FullName();
  FrameEdit = [&](TObject2D&) {
    f.Quantity = 7;
    f.Script->Name = "Other";
    f.Drawing().Release(f.Drawing().At(0));
  };
  User().SelectNode("tvProject", Path(f));
  FrameAnswer.ModalResult = gui::mrCancel;
  Act("acProperties").Execute();
  EXPECT_EQ(f.Quantity, 1);
  EXPECT_EQ(f.Script->Name, "Wall");
  EXPECT_EQ(f.Drawing().Count(), 2);
  EXPECT_EQ(f.FullName(), before);
  EXPECT_EQ(Changes, 0);

  // Built from the dialog: kept, marked for a rebuild when the dialog says so, and built.
  FrameAnswer = {gui::mrYes, false, true};
  Calls.clear();
  Act("acProperties").Execute();
  EXPECT_EQ(f.Quantity, 7);
  EXPECT_EQ(f.Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(Calls, (std::vector<std::string>{"frame dialog EW", "build " + before}));
  EXPECT_EQ(Changes, 1);
}

TEST_F(ProjectTreeTest, GroupEditRenamesTheOthersOnlyWhenTheNameChanged) {
  auto* first = static_cast<TWallObject*>(FrameAt(0).Entity());
  auto* second = static_cast<TWallObject*>(FrameAt(1).Entity());
  first->SetSelected(true);
  second->SetSelected(true);
  CurrentFrameDisplay() = first;
  FrameEdit = [](TObject2D& R) { R.SetName("XW"); };
  FrameAnswer = {gui::mrOk, false, false, false, false};
  Routes->FrameProperties(FrameAt(0));
  EXPECT_EQ(second->Name(), "EW");
  FrameAnswer.NameChanged = true;
  Routes->FrameProperties(FrameAt(0));
  EXPECT_EQ(second->Name(), "XW");
  EXPECT_EQ(second->GetFrame()->Text, "XW");
  EXPECT_EQ(Calls.back(), "group dialog XW");
  FrameAnswer = {gui::mrCancel, false, true};  // neither OK nor a change: nothing applied
  Routes->FrameProperties(FrameAt(0));
  EXPECT_NE(second->GetFrame()->Status(), TBuildStatus::bsRebuild);
}

TEST_F(ProjectTreeTest, PropertiesOfTheProjectAndOfAPlan) {
  User().SelectNode("tvProject", Job().Text);
  Act("acProperties").Execute();
  EXPECT_EQ(Changes, 0);  // nothing changed in the dialog
  DialogChanges = true;
  User().SelectNode("tvProject", Path(*Ground));
  Act("acProperties").Execute();
  EXPECT_EQ(Tree->Selected()->Text, "Renamed");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(std::vector<std::string>(Calls.end() - 2, Calls.end()),
            (std::vector<std::string>{"project dialog new", "plan dialog Ground"}));
}
