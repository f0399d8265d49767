// The plan tools table, its buttons and their layout per plan kind.
#include "PlanTools.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands/AutoBuildCommands.h"
#include "Commands/AutoDimensionCommand.h"
#include "Commands/FrameBreakCommand.h"
#include "Commands/FrameImportCommands.h"
#include "Commands/FramingEditCommands.h"
#include "Commands/LineConvertCommands.h"
#include "Commands/PlaceWallCommands.h"
#include "Commands/RenumberCommand.h"
#include "Commands/RoofCommands.h"
#include "Commands/VRMLObjectCommand.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "ToolPictures.h"
#include "config/AppSettings.h"
#include "forms/DropDownToolbar.h"
#include "gui/Actions.h"
#include "gui/Controls.h"
#include "gui/Translation.h"
#include "scripting/ApplicationState.h"

using namespace gui;

namespace {

// The usual constructor form of a plan command: its action and the view.
template <class C>
ICADCommandRef Make(TCmdCADView& View, TAction& Action, const TPlanPropertiesHandler&) {
  return ICADCommandRef(MakeCommand<C>(Action, View).Get());
}

ICADCommandRef MakeProperties(TCmdCADView& View, TAction& Action, const TPlanPropertiesHandler& Properties) {
  return ICADCommandRef(MakeCommand<TPropertiesCommand>(Action, Properties, View).Get());
}

// "WALL" and "LINE_2_WALL" make external walls while the walls toggle says so (the process-wide
// switch it keeps).
template <class C>
ICADCommandRef MakeWall(TCmdCADView& View, TAction& Action, const TPlanPropertiesHandler&) {
  return ICADCommandRef(MakeCommand<C>(
                            Action, [] { return !ProgramSettings().UsingInternalWalls; }, View)
                            .Get());
}

// To give a command its place, put its factory in its row (the command brings key and caption).
const RPlanToolRow kPlanToolRows[] = {
    {"acAutoExtend", TranslatableText("Auto Extend"), Make<TAutoExtendCommand>, true},
    {"acLine2Wall", TranslatableText("Convert to Wall"), MakeWall<TLine2WallCommand>},
    {"acWall", TranslatableText("Wall Frame"), MakeWall<TPlaceWallCommand>},
    {"acLine2Truss", TranslatableText("Convert to Truss"), Make<TLine2TrussCommand>},
    {"acTruss", TranslatableText("Truss Frame"), Make<TPlaceTrussCommand>},
    {"acLine2Misc", TranslatableText("Convert to Miscellaneous"), Make<TLine2MiscCommand>},
    {"acMiscellaneousFrame", TranslatableText("Miscellaneous Frame"), Make<TPlaceMiscCommand>},
    {"acLine2SubFloor", TranslatableText("Convert to SubFloor"), Make<TLine2SubFloorCommand>},
    {"acSubFloorFrame", TranslatableText("SubFloor Frame"), Make<TPlaceSubFloorCommand>},
    {"acAutoDimension", TranslatableText("Auto Dimension"), Make<TAutoDimensionCommand>},
    {"acAutoRoof", TranslatableText("Auto Roof"), Make<TAutoRoofCommand>},
    {"acBreakFrame", TranslatableText("Frame Break"), Make<TFrameBreakCommand>},
    {"acVRMLObject", TranslatableText("Convert to VRML Object"), Make<TPlaceVRMLObjectCommand>},
    {"acPanel", TranslatableText("Roof/Ceiling Panel"), Make<TPanelCommand>},
    {"acAutoPanel", TranslatableText("Auto Panel"), Make<TAutoPanelCommand>},
    {"acAutoBuild", TranslatableText("Auto Build"), Make<TAutoBuildCommand>},
    {"acConfirmFrameOK", TranslatableText("Frame OK"), Make<TConfirmFrameOkCommand>},
    {"acFace", TranslatableText("Roof/Ceiling Face"), Make<TFaceCommand>},
    {"acAutoFace", TranslatableText("Auto Face"), Make<TAutoFaceCommand>},
    {"acFloorPanel", TranslatableText("Floor Panel"), Make<TFloorPanelCommand>},
    {"acPlanIn", TranslatableText("Import Plan Lines"), Make<TPlanImportCommand>},
    {"acPropertiesShortCut", TranslatableText("Properties"), MakeProperties},
    {"acRenumber", TranslatableText("Renumber"), Make<TRenumberCommand>},
};

struct RButton {
  const char* Name;
  const char* Action;  // "" for the separator and the panel bar's owner button
};

// The plan-kind buttons at the left of the drawing tools, in an order in which every plan
// kind's buttons read as they should.
const RButton kKindButtons[] = {
    {"tbLocation", "acLocation"},
    {"tbSeparator7", ""},
    {"tbLine2Wall", "acLine2Wall"},
    {"tbPlaceWall", "acWall"},
    {"tbLine2Truss", "acLine2Truss"},
    {"tbPlaceTruss", "acTruss"},
    {"tbPlacePanel", ""},
    {"tbLine2SubFloor", "acLine2SubFloor"},
    {"tbPlaceSubFloor", "acSubFloorFrame"},
    {"tbPlaceFloorPanel", "acFloorPanel"},
    {"tbLine2Misc", "acLine2Misc"},
    {"tbPlaceMisc", "acMiscellaneousFrame"},
    {"tbAutoBuild", "acAutoBuild"},
    {"tbConfirmFrameOK", "acConfirmFrameOK"},
};

// The buttons each plan kind shows; the others of kKindButtons are taken off.
std::vector<std::string_view> ShownFor(int PlanKind) {
  switch (PlanKind) {
    case 1: return {"tbLocation", "tbSeparator7", "tbLine2Wall", "tbPlaceWall", "tbAutoBuild", "tbConfirmFrameOK"};
    case 2: return {"tbLine2Truss", "tbPlaceTruss", "tbPlacePanel", "tbAutoBuild", "tbConfirmFrameOK"};
    case 3: return {"tbLine2SubFloor", "tbPlaceSubFloor", "tbPlaceFloorPanel", "tbAutoBuild", "tbConfirmFrameOK"};
    case 4: return {"tbLine2Misc", "tbPlaceMisc", "tbAutoBuild", "tbConfirmFrameOK"};
    default: return {};
  }
}

const char* const kPanelActions[] = {"acPanel", "acAutoPanel", "acFace", "acAutoFace"};

// A 16 x 16 picture of the panel bar: a pitched outline, filled for the automatic tools.
TRasterImage PanelPicture(bool Face, bool Auto) {
  const std::uint32_t Ink = Face ? 0xFF008000 : 0xFF404040;
  TRasterImage Image(16, 16, 0x00FFFFFF);
  for (int X = 1; X <= 14; ++X) {
    const int Top = 8 - std::min(X, 15 - X) / 2;
    Image.Set(X, 13, Ink);
    for (int Y = Top; Y < 13; ++Y)
      if (Auto || Y == Top || X == 1 || X == 14) Image.Set(X, Y, Ink);
  }
  return Image;
}

TControl& AddButton(TControl& Bar, std::size_t At, const char* Name, TAction* Action) {
  TControl& B = Bar.Insert(At, TControlKind::ToolButton, Name);
  if (Action) B.SetAction(Action);
  return B;
}

std::size_t PlaceOf(const TControl* Button) {
  return Button ? static_cast<std::size_t>(Button->IndexInParent()) : static_cast<std::size_t>(-1);
}

}  // namespace

std::span<const RPlanToolRow> PlanToolRows() { return kPlanToolRows; }

TPlanTools::TPlanTools(TCmdCADView& View, RHost Host, std::span<const RPlanToolRow> Rows)
    : FView(View), FHost(std::move(Host)), FRows(Rows), FActions(std::make_unique<TActionList>()) {
  for (const RPlanToolRow& R : FRows) AddAction(R.Action, R.Caption, R.Checkable).SetEnabled(R.Make != nullptr);
  if (TAction* P = FActions->Find("acPropertiesShortCut")) P->SetShortCut(ShortCut(VK_RETURN, false, false, true));
  TAction& Location = AddAction("acLocation", TranslatableText("Internal/External Walls"), true);
  Location.SetHint(TranslatableText("Toggles Internal / External Walls"));
  Location.OnExecute = [this](TAction&) { LocationExecute(); };
}

TPlanTools::~TPlanTools() {
  if (AppState().ActiveCADView == &FView) AppState().ActiveCADView = nullptr;
}

TAction& TPlanTools::AddAction(const char* Name, const char* Caption, bool Checkable) {
  TAction& A = FActions->Add(Name);
  A.SetCaption(Translate(Caption)).SetAutoCheck(Checkable);
  A.SetCategory("Plan");
  return A;
}

TAction& TPlanTools::Action(std::string_view Name) const {
  if (TAction* A = FActions->Find(Name)) return *A;
  throw std::out_of_range("The plan tools have no action " + std::string(Name));
}

TControl* TPlanTools::Button(std::string_view Name) const {
  if (TControl* B = FView.FindToolButton(Name)) return B;
  if (FPanelBar)
    for (std::size_t I = 0; I < FPanelBar->Bar().ChildCount(); ++I)
      if (FPanelBar->Bar().Child(I).Name() == Name) return &FPanelBar->Bar().Child(I);
  return nullptr;
}

void TPlanTools::SetTools() {
  CreateTools();
  for (const RPlanToolRow& R : FRows)
    if (R.Make) FView.Tools().Add(R.Make(FView, Action(R.Action), FHost.Properties).Get());
}

void TPlanTools::CreateTools() {
  if (FToolsCreated) return;
  FToolsCreated = true;
  TControl& Draw = FView.DrawToolBar();
  std::size_t At = 0;
  for (const RButton& B : kKindButtons) {
    TControl& C = AddButton(Draw, At++, B.Name, *B.Action ? &Action(B.Action) : nullptr);
    if (std::string_view(B.Name) == "tbSeparator7") C.SetButtonStyle(TToolButtonStyle::tbsSeparator);
    if (std::string_view(B.Name) == "tbLocation") C.SetButtonStyle(TToolButtonStyle::tbsCheck);
  }
  if (TImageList* Images = Draw.Images()) {
    FExternalPicture = Images->Add(ToolPicture("acExternalWalls"));
    FInternalPicture = Images->Add(ToolPicture("acInternalWalls"));
  }
  AddButton(Draw, PlaceOf(FView.FindToolButton("btnSnapGrid")), "tbAutoExtend", &Action("acAutoExtend"))
      .SetButtonStyle(TToolButtonStyle::tbsCheck);
  if (TControl* Dimension = FView.FindToolButton("btnDimension"))
    AddButton(*Dimension->Parent(), PlaceOf(Dimension) + 1, "tbAutoDimension", &Action("acAutoDimension")).SetTag(2);
  std::size_t ViewAt = PlaceOf(FView.FindToolButton("tbOwner")) + 1;
  for (const auto& [Name, Act] : {std::pair{"tbAutoRoof", "acAutoRoof"}, std::pair{"tbBreakFrame", "acBreakFrame"},
                                  std::pair{"tbVRMLObject", "acVRMLObject"}})
    AddButton(FView.ViewToolBar(), ViewAt++, Name, &Action(Act));
  CreatePanelBar();
}

// The panel tools drop down below their owner button on the drawing tools.
void TPlanTools::CreatePanelBar() {
  TControl& Bar = FView.Parent().Add(TControlKind::ToolBar, "ddPanel");
  FPanelImages = std::make_unique<TImageList>();
  for (const char* Name : kPanelActions) {
    const std::string_view N(Name);
    TControl& B = Bar.Add(TControlKind::ToolButton, "tb" + std::string(N.substr(2)));
    B.SetAction(&Action(Name));
    B.SetImageIndex(FPanelImages->Add(PanelPicture(N.find("Face") != N.npos, N.find("Auto") != N.npos)));
  }
  Bar.SetImages(FPanelImages.get());
  FPanelBar = std::make_unique<TDropDownToolbar>(Bar);
  FPanelBar->SetOwnerButton(FView.FindToolButton("tbPlacePanel"));
  FPanelBar->Loaded();
}

void TPlanTools::ShowPlanTools(int PlanKind) {
  AppState().ActiveCADView = &FView;
  CreateTools();
  const std::vector<std::string_view> Shown = ShownFor(PlanKind);
  for (const RButton& B : kKindButtons) {
    const bool Show = std::find(Shown.begin(), Shown.end(), B.Name) != Shown.end();
    if (*B.Action) Action(B.Action).SetVisible(Show);
    if (TControl* C = FView.FindToolButton(B.Name)) C->SetVisible(Show);
  }
  for (const char* Name : kPanelActions) Action(Name).SetVisible(PlanKind == 2);
  if (PlanKind == 1) ShowLocation();
  if (FHost.MenusVisible) FHost.MenusVisible(!Shown.empty());
}

bool TPlanTools::MainToolActionsExecute(TAction& A) const { return FView.ToolActionsExecute(A); }

// Checked means external walls.
void TPlanTools::LocationExecute() {
  if (FHost.SetUsingInternalWalls) FHost.SetUsingInternalWalls(!Action("acLocation").Checked());
  ShowLocation();
}

void TPlanTools::ShowLocation() {
  const bool Internal = FHost.UsingInternalWalls && FHost.UsingInternalWalls();
  Action("acLocation").SetChecked(!Internal).SetImageIndex(Internal ? FInternalPicture : FExternalPicture);
}
