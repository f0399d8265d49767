#include "ProjectTree.h"

#include <functional>
#include <utility>

#include "ToolPictures.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DeleteCommands.h"
#include "Plotwell/Entities.h"
#include "config/Configuration.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/Controls.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/PlanEntities.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"
#include "system/ByteStream.h"

namespace {

TFrame* FrameOf(const gui::TTreeNode* Node) { return dynamic_cast<TFrame*>(TProjectTreeView::ObjectOf(Node)); }
TPlan* PlanOf(TFrame& F) { return F.Owner() ? dynamic_cast<TPlan*>(F.Owner()->PlanObject()) : nullptr; }
IFrameDisplay* DisplayOf(TFrame& F) { return dynamic_cast<IFrameDisplay*>(F.Entity()); }
bool HasNoScript(TFrame& F) { return !F.Script || F.Script->Name == "<new>"; }

struct RActionRow {
  const char* Name;
  const char* Caption;
  const char* Hint;
};
constexpr RActionRow ActionRows[] = {
    {"acDeleteSelected", "Delete", "Delete selected items"},
    {"acNewPlanFloor", "Floor Plan", "Add new Floor Plan"},
    {"acNewPlanRoof", "Roof Plan", "Add new Roof Plan"},
    {"acNewPlanSubFloor", "SubFloor Plan", "Add new SubFloor Plan"},
    {"acNewPlanMiscellaneous", "Miscellaneous Plan", "Add new Miscellaneous Plan"},
    {"acProperties", "Properties", "View / Edit Properties"},
    {"acPropertiesSelect", "Properties", "View / Edit Properties"},
    {"acBuildPlan", "Build Frame", "Build Frame"},
    {"acBuild", "Build Frame", "Build Frame"},
    {"acElevationView", "Elevation View", "Show Frame Elevation View"},
};

}  // namespace

TProjectTree::TProjectTree(gui::TControl& Tree, IProjectTreeWindow& Window, IProjectDialogs& Dialogs)
    : FTree(Tree), FWindow(Window), FDialogs(Dialogs), FView(Tree) {
  FTree.SetMultiSelect(true).SetTabStop(false);
  FTree.SetSortType(gui::TSortType::stText);  // through the frame sorter the view installs
  FTree.OnNodeChanged = [this](gui::TControl&, gui::TTreeNode& Node) { SelectionChanged(Node); };
  FTree.OnDblClick = [this](gui::TControl&) { NodeDoubleClicked(); };
  FTree.OnMouseEnter = [this](gui::TControl&) {
    FWindow.MouseOutsideDrawing();
    // A fence being drawn keeps its picture: the highlight would repaint over it.
    if (FWindow.CADView().Mode != TDrawMode::dmFence) HighlightNode(FTree.Selected());
  };
  // The frame under the pointer stands out on the plan (nothing off the nodes).
  FTree.OnNodeHover = [this](gui::TControl&, gui::TTreeNode* Node) {
    FPointed = Node;
    HighlightNode(Node);
  };
  FTree.OnMouseDown = [this](gui::TControl&, gui::TMouseButton Button, gui::TShiftState, int, int) {
    if (Button == gui::TMouseButton::mbRight) SelectNodeUnderPointer();
  };
  // Nodes show their kind's picture; frames also their build state.
  AddProjectTreePictures(FTreeImages);
  FTree.SetImages(&FTreeImages).SetStateImages(&FTreeImages);
  DeclareActions();
}

TProjectTree::~TProjectTree() {
  FTree.OnNodeChanged = nullptr;
  FTree.OnDblClick = nullptr;
  FTree.OnMouseEnter = nullptr;
  FTree.OnNodeHover = nullptr;
  FTree.OnMouseDown = nullptr;
  FTree.SetImages(nullptr).SetStateImages(nullptr);
}

void TProjectTree::DeclareActions() {
  for (const RActionRow& r : ActionRows)
    FActions.Add(r.Name)
        .SetCaption(r.Caption)
        .SetHint(r.Hint)
        .SetCategory("TreeView")
        .SetImageIndex(AddToolPicture(FActionImages, r.Name));
  auto on = [this](const char* Name, std::function<void()> Run) {
    Action(Name).OnExecute = [Run = std::move(Run)](gui::TAction&) { Run(); };
  };
  on("acDeleteSelected", [this] { DeleteSelected(); });
  const std::pair<const char*, std::uint8_t> plans[] = {{"acNewPlanFloor", pkWall},
                                                        {"acNewPlanRoof", pkRoof},
                                                        {"acNewPlanSubFloor", pkSubFloor},
                                                        {"acNewPlanMiscellaneous", pkMisc}};
  for (const auto& [name, kind] : plans)
    on(name, [this, kind = kind] {
      if (TProject* p = FWindow.Project()) p->AddPlan(kind);
    });
  on("acProperties", [this] { Properties(); });
  on("acPropertiesSelect", [this] {
    if (IFrameDisplay* d = CurrentFrameDisplay(); d && d->GetFrame()) FrameProperties(*d->GetFrame());
  });
  on("acBuildPlan", [this] { BuildPlan(); });
  on("acBuild", [this] { Build(); });
  on("acElevationView", [this] { ElevationView(); });
}

gui::TAction& TProjectTree::Action(std::string_view Name) const { return *FActions.Find(Name); }

// ---- current object --------------------------------------------------------------------------------------

void TProjectTree::SetCurrentPlan(TProject_Object* Value) {
  // While a project is freed its nodes go one by one and the tree selects the next: an object
  // chosen so is on its way out. No project is open by then.
  if (!FWindow.Project()) Value = nullptr;
  if (auto* f = dynamic_cast<TFrame*>(Value)) Value = f->Owner() ? f->Owner()->PlanObject() : nullptr;
  if (Value == FCurrentPlan) return;
  // The old one is no longer current even when its deactivation fails.
  if (TProject_Object* old = std::exchange(FCurrentPlan, nullptr)) old->Deactivate();
  FCurrentPlan = Value;
  if (TProject* p = FWindow.Project()) p->SetCurrentPlan(Value);
  if (Value) Value->Activate();
  auto* plan = dynamic_cast<TPlan*>(Value);
  AppState().ActivePlan = plan;
  if (auto* project = dynamic_cast<TProject*>(Value)) AppState().ActiveProject = project;
  FWindow.CurrentChanged(plan != nullptr);
}

void TProjectTree::HighlightNode(gui::TTreeNode* Node) {
  auto* plan = dynamic_cast<TPlan*>(FCurrentPlan);
  if (!plan) return;
  TFrame* f = FrameOf(Node);
  const bool ofPlan = f && Node->Parent() && TProjectTreeView::ObjectOf(Node->Parent()) == plan;
  plan->Drawing().SetHighlightedEntity(ofPlan ? f->Entity() : nullptr);
}

void TProjectTree::GenerateIDs(TPlanEntities& Sender) {
  TProject* p = FWindow.Project();
  if (!p) return;
  for (TPlan* plan : p->Plans())
    if (&plan->Drawing() == &Sender)
      for (TFrame* f : plan->PlanFrames())
        if (f->Entity()) f->UpdateNodeText();
  FTree.AlphaSort();
}

void TProjectTree::AddFramesToList(std::vector<std::pair<std::string, TFrame*>>& AList, const TFrame* AFrameToExclude) {
  if (TProject* p = FWindow.Project())
    for (TPlan* plan : p->Plans()) plan->AddFramesToList(AList, AFrameToExclude);
}

// ---- tree events ------------------------------------------------------------------------------------------

void TProjectTree::SelectionChanged(gui::TTreeNode& Node) {
  if (!FWindow.Loading()) SetCurrentPlan(TProjectTreeView::ObjectOf(&Node));
  const int level = Node.Level();
  if (level == 0) FWindow.MouseOutsideDrawing();
  Action("acDeleteSelected").SetEnabled(level > 0);
  Action("acElevationView").SetVisible(FrameOf(&Node) != nullptr);
  FWindow.NodeLevelChanged(level);
}

void TProjectTree::SelectNodeUnderPointer() {
  if (!FPointed) return;
  gui::TTreeNode* pointed = nullptr;
  std::function<void(gui::TTreeNode&)> find = [&](gui::TTreeNode& N) {
    for (std::size_t i = 0; i < N.Count() && !pointed; ++i) {
      if (&N.Child(i) == FPointed) pointed = &N.Child(i);
      find(N.Child(i));
    }
  };
  find(FTree.Root());
  if (!pointed || pointed->Selected) return;
  FTree.SetSelected(pointed);
}

void TProjectTree::PickFrameNode(TFrame& Frame) {
  CurrentFrameDisplay() = DisplayOf(Frame);
  const bool own = !Frame.Cloned();
  Action("acBuildPlan").SetEnabled(own);
  Action("acBuild").SetEnabled(own);
  Action("acElevationView").SetEnabled(own);
}

void TProjectTree::NodeDoubleClicked() {
  TFrame* f = FrameOf(FTree.Selected());
  if (!f) return;
  PickFrameNode(*f);
  BuildPlan();
}

void TProjectTree::PreparePopup() {
  gui::TTreeNode* node = FTree.Selected();
  if (!node) return;
  const int level = node->Level();
  TFrame* frame = FrameOf(node);
  if (level > 1 && !frame) return;
  gui::TAction& del = Action("acDeleteSelected");
  del.SetEnabled(level > 0);
  if (level == 1) del.SetHint("Delete selected Plan");
  if (frame) {
    PickFrameNode(*frame);
    del.SetHint("Delete selected Frames");
  }
  // The menu shows what fits the node; the tree's tool bar shares these actions and keeps its
  // buttons whatever node the menu was last shown for.
  PopupItemVisible("acDeleteSelected", level > 0);
  for (const char* n : {"acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous"})
    PopupItemVisible(n, level == 0);
  Action("acProperties").SetVisible(true);
  Action("acBuildPlan").SetVisible(frame != nullptr);
  if (!frame) Action("acBuildPlan").SetEnabled(false);
  Action("acElevationView").SetVisible(frame != nullptr);
}

void TProjectTree::AttachPopup(gui::TControl& Menu) {
  if (Menu.ChildCount() == 0) {
    for (const char* n : {"acNewPlanFloor", "acNewPlanRoof", "acNewPlanSubFloor", "acNewPlanMiscellaneous",
                          "acBuildPlan", "acElevationView", "acProperties", "acDeleteSelected"})
      Menu.Add(gui::TControlKind::MenuItem, std::string("pu") + (n + 2)).SetAction(&Action(n));
    Menu.SetImages(&FActionImages);
  }
  FPopup = &Menu;
  FTree.SetPopupMenu(&Menu);
  Menu.OnPopup = [this](gui::TControl&) { PreparePopup(); };
}

void TProjectTree::PopupItemVisible(std::string_view ActionName, bool Visible) {
  if (!FPopup) return;
  for (std::size_t i = 0; i < FPopup->ChildCount(); ++i)
    if (FPopup->Child(i).Action() == &Action(ActionName)) FPopup->Child(i).SetVisible(Visible);
}

// ---- routines ----------------------------------------------------------------------------------------------

void TProjectTree::DeleteSelected() {
  TProject* project = FWindow.Project();
  std::vector<gui::TTreeNode*> nodes = FTree.SelectedNodes();
  if (!project || nodes.empty()) return;
  const gui::TScreenCursorScope hourGlass(gui::crHourGlass);
  std::string list;
  for (gui::TTreeNode* n : nodes) list += n->Text + "\r   ";
  TProject_Object* first = TProjectTreeView::ObjectOf(nodes.front());
  if (dynamic_cast<TPlan*>(first)) {
    const std::string q = FormatText(gui::TranslatePlural("Do you wish to delete this plan: %s",
                                                          "Do you wish to delete these plans: %s", nodes.size()),
                                     {list});
    if (gui::MessageDlg(q, gui::TMsgDlgType::mtConfirmation, gui::mbYesNo) != gui::mrYes) return;
    std::vector<TProject_Object*> plans;
    for (gui::TTreeNode* n : nodes) plans.push_back(TProjectTreeView::ObjectOf(n));
    for (TProject_Object* p : plans) {
      if (gui::TTreeNode* n = FView.NodeOf(p)) FTree.SetSelected(n);
      if (FCurrentPlan == p) SetCurrentPlan(nullptr);
      project->DeletePlan(p);
    }
  } else if (dynamic_cast<TFrame*>(first)) {
    TDCollectionView entities(int(nodes.size()), 10);
    for (gui::TTreeNode* n : nodes)
      if (TFrame* f = FrameOf(n); f && f->Entity()) entities.Insert(f->Entity());
    if (auto* erase = dynamic_cast<TDeleteCommand*>(
            FWindow.CADView().Command("ERASE") ? &FWindow.CADView().Command("ERASE")->AsObject() : nullptr))
      erase->DeleteObjects(entities);
  } else {
    return;
  }
  FWindow.CADView().UpdateStaticBMP();
}

void TProjectTree::Properties() {
  TProject_Object* o = TProjectTreeView::ObjectOf(FTree.Selected());
  if (!o || !FWindow.Project()) return;
  if (auto* project = dynamic_cast<TProject*>(o))
    ProjectProperties(*project);
  else if (auto* plan = dynamic_cast<TPlan*>(o))
    PlanProperties(*plan);
  else if (auto* frame = dynamic_cast<TFrame*>(o))
    FrameProperties(*frame);
  FWindow.CADView().UpdateStaticBMP();
}

void TProjectTree::BuildPlan() {
  if (!FWindow.Project()) return;
  gui::TTreeNode* node = FTree.Selected();
  FWindow.CADView().Cancel(false);
  if (node && FTree.Selected() != node) FTree.SetSelected(node);
  TFrame* f = FrameOf(node);
  if (!f) return;
  if (!HasNoScript(*f))
    FDialogs.OpenBuildWindow(*f);
  else
    FrameProperties(*f);
}

void TProjectTree::Build() {
  IFrameDisplay* d = CurrentFrameDisplay();
  TFrame* f = d ? d->GetFrame() : nullptr;
  if (!f) return;
  if (!HasNoScript(*f) && !f->Cloned())
    FDialogs.OpenBuildWindow(*f);
  else
    FrameProperties(*f);
  FWindow.CADView().UpdateStaticBMP();
}

void TProjectTree::ElevationView() {
  if (FWindow.MouseInDrawing()) {
    if (IFrameDisplay* d = CurrentFrameDisplay(); d && d->GetFrame()) FDialogs.OpenBuildWindow(*d->GetFrame());
    return;
  }
  if (TFrame* f = FrameOf(FTree.Selected())) FDialogs.OpenBuildWindow(*f);
}

void TProjectTree::ProjectProperties(TProject& Project) {
  const gui::TScreenCursorScope hourGlass(gui::crHourGlass);
  if (!FDialogs.EditProject(Project)) return;
  Project.NotifyRenamed();
  FWindow.CADChange();
  Project.UpdateForm();
}

void TProjectTree::PlanProperties(TPlan& Plan) {
  if (!FDialogs.EditPlan(Plan)) return;
  Plan.NotifyRenamed();
  FWindow.CADChange();
}

void TProjectTree::FrameProperties(TFrame& Frame) {
  TPlan* plan = PlanOf(Frame);
  TObject2D* reference = Frame.Entity();
  if (!plan || !reference) return;
  const std::unique_ptr<TDCollectionView> selected = plan->Drawing().BuildSelectedCollection();
  IFrameDisplay* display = CurrentFrameDisplay();
  const bool group =
      display && display->GetIsSelected() && !(selected->Count() == 1 && selected->At(0) == display->AsObject());
  if (group) {
    const RFrameDialogResult r = FDialogs.EditFrame(*reference, true);
    if (r.ModalResult == gui::mrOk || r.Changed) {
      ApplyToGroup(*reference, r);
      FWindow.CADChange();
    }
    return;
  }
  TDStream backup(std::make_unique<TMemoryStream>(), false);
  Frame.SaveToStream(backup);
  const RFrameDialogResult r = FDialogs.EditFrame(*reference, false);
  if (r.ModalResult == gui::mrOk || r.ModalResult == gui::mrYes || r.Changed) {
    Frame.UpdateNodeText();
    plan->ForEachFrame([&Frame](TFrame& Item) { Frame.SetCloneeName(Item); });
    FWindow.CADChange();
    if (r.Invalid)
      if (IFrameDisplay* d = DisplayOf(Frame)) d->SetRebuildFrameStatus();
    if (r.ModalResult == gui::mrYes) FDialogs.OpenBuildWindow(Frame);
    return;
  }
  backup.Stream().SetPosition(0);
  Frame.RestoreFrom(backup);
}

// The dialog's reference wall R was edited for the whole selection: each selected wall W follows.
void TProjectTree::ApplyToGroup(TObject2D& Reference, const RFrameDialogResult& R) {
  auto* ref = dynamic_cast<TWallObject*>(&Reference);
  TFrame* rf = ref ? ref->GetFrame() : nullptr;
  if (!rf) return;
  const std::unique_ptr<TDCollectionView> selected =
      ref->Owner() ? static_cast<TEntities*>(ref->Owner())->BuildSelectedCollection()
                   : std::make_unique<TDCollectionView>(1, 1);
  for (TObject* o : *selected) {
    auto* w = dynamic_cast<TWallObject*>(o);
    TFrame* wf = w ? w->GetFrame() : nullptr;
    if (!wf) continue;
    if (w != ref) {
      if (R.NameChanged) {
        w->SetName(ref->Name());
        wf->Text = ref->Name();
      }
      if (!R.CloneClicked) {
        TConfiguration* rc = rf->GetConfiguration();
        if (rf->UsingPlansConfig())
          wf->SetConfiguration(nullptr);
        else if (rc &&
                 (wf->UsingPlansConfig() || !wf->GetConfiguration() || wf->GetConfiguration()->Name() != rc->Name()))
          wf->SetConfiguration(TConfiguration::Clone(*rc));
      }
    }
    if (R.CloneClicked) {
      if (TFrame* cloner = rf->GetCloner(); cloner && cloner != wf) {
        wf->SetCloner(cloner);
        if (auto* source = dynamic_cast<TStick*>(cloner->Entity())) w->SetNewLength(source->Length());
      } else if (!cloner) {
        wf->CloneID = -1;
        wf->SetCloner(nullptr);
      }
    }
    wf->UpdateNodeText();
    if (R.Invalid) w->SetRebuildFrameStatus();
  }
}
