#include "RoofCommands.h"

#include "Plotwell/AutoPolygon.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Commands/PromptText.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Roof/Panel.h"
#include "Roof/Roof.h"
#include "Roof/RoofFace.h"
#include "config/AppSettings.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "parser/QckParse.h"
#include "utf8ini/Utf8Ini.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

constexpr char kPanelDefaults[] = "Panel Defaults";
constexpr char kStyleOptions[] = "Roof|R;Ceiling|C";

bool SameAt(int Decimals, const RPoint2D& A, const RPoint2D& B) {
  return DecimalRounder(std::uint8_t(Decimals), A.X - B.X) == 0 &&
         DecimalRounder(std::uint8_t(Decimals), A.Y - B.Y) == 0;
}

double PanelDefault(const char* Key, double Default) { return SystemIni().ReadFloat(kPanelDefaults, Key, Default); }

std::unique_ptr<TPolygon> PolygonOf(const std::vector<RPoint2D>& Pts) {
  auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(Pts.front()));
  for (std::size_t i = 1; i < Pts.size(); ++i) p->AddVertex(std::make_unique<TCoord2D>(Pts[i]));
  p->CalculateParameters();
  return p;
}

// The new panel of a style with the panel defaults; at (0, 0) until the polygon command moves its
// grips, or on a found region.
template <class Where>
std::unique_ptr<TPanelObject> NewPanel(bool Ceiling, const Where& At) {
  if (Ceiling)
    return std::make_unique<TCeilingPanel>(At, PanelDefault("Ceiling - Pitch", 0),
                                           PanelDefault("Ceiling - Elevation", 0));
  return std::make_unique<TRoofPanel>(At, PanelDefault("Roof - Pitch", 20), PanelDefault("Roof - Eave", 0),
                                      PanelDefault("Roof - Pitching Elevation", 0));
}

template <class Where>
std::unique_ptr<TFace> NewFace(bool Ceiling, const Where& At) {
  if (Ceiling)
    return std::make_unique<TCeilingFace>(At, PanelDefault("Ceiling - Pitch", 0),
                                          PanelDefault("Ceiling - Elevation", 0));
  return std::make_unique<TRoofFace>(At, PanelDefault("Roof - Pitch", 20), PanelDefault("Roof - Eave", 0),
                                     PanelDefault("Roof - Pitching Elevation", 0));
}

// A new panel put in the drawing: made to start at its second point when drawn clockwise, its
// elevation outline and frame height brought up to date.
void SettlePanel(TPanelObject& Panel) {
  if (Panel.Clockwise() && Panel.PointCount() > 1) Panel.OrganisePointsAndGrips(Panel.Point(1), false);
  Panel.UpdateBoundedElevationView();
  Panel.SetFrameElevation();
  Panel.CalculateParameters();
}

}  // namespace

// The polygon command's own names and hint give way to those of the command built on it.
void TakeNames(TCADCommand& Command, std::string_view CommandText) {
  std::vector<std::string> parts;
  Parse(gui::Translate(CommandText), "|", parts);
  Command.FLongCommand = parts.empty() ? std::string() : parts[0];
  const std::string caption = TCADCommand::MakeCaption(parts, Command.FShortCommand);
  if (Command.Action) Command.Action->SetHint(caption);
}

// ---- auto roof ------------------------------------------------------------------------------------

TAutoRoofCommand::TAutoRoofCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("AUTO_ROOF|AR|Automatically create roof faces given its outline"), &View,
                  &anAction, false) {
  FMultiObject = true;
  AddParameter("Mode|M", gui::Translate("Auto|A;Manual|M"));
}

TAutoRoofCommand::~TAutoRoofCommand() = default;

void TAutoRoofCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  if (!CmdCAD) return;
  StartInserting();
  if (TUtf8Ini* ini = CmdCAD->IniFile())
    ManualMode = ini->ReadBool(ParameterDefaultsSection, "AutoRoof - Manual Mode", false);
  AutoRoofState = TAutoRoofStates::arsCheckParameters;
  OpenTypedParameters({Parameters[0].Options[ManualMode ? 1 : 0]});
}

void TAutoRoofCommand::AskForOutline() {
  TCommandLine& line = CmdCAD->CommandLine();
  if (ManualMode) {
    AutoRoofState = TAutoRoofStates::arsManualMode;
    line.SetFixedText(gui::Translate("Add vertex:"));
  } else {
    AutoRoofState = TAutoRoofStates::arsAutoMode;
    line.SetFixedText(gui::Translate("Select boundary:"));
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
  }
}

void TAutoRoofCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                    TInfoType Info) {
  ICADCommandRef keep(this);
  const bool enter = Info == TInfoType::itActionInput;
  switch (AutoRoofState) {
    case TAutoRoofStates::arsCheckParameters:
      if (enter) {
        StartInserting();
        Once = true;
        AskForOutline();
        NeedClick = true;
        NeedChars = false;
      } else if (Info == TInfoType::itKeyboard) {
        if (ChooseParameter(Chars)) AutoRoofState = TAutoRoofStates::arsCheckOptions;
      }
      return;
    case TAutoRoofStates::arsCheckOptions:
      if (enter) {
        AutoRoofState = TAutoRoofStates::arsCheckParameters;
        ShowParameters();
      } else if (Info == TInfoType::itKeyboard) {
        const int checked = CheckOptions(TrimText(Chars));
        if (checked < 0) {
          CmdCAD->CommandLine().DisplayInputError(Chars);
          CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
          return;
        }
        ManualMode = checked == 1;
        if (TUtf8Ini* ini = CmdCAD->IniFile())
          ini->WriteBool(ParameterDefaultsSection, "AutoRoof - Manual Mode", ManualMode);
        AutoRoofState = TAutoRoofStates::arsCheckParameters;
        ShowParameters();
      }
      return;
    case TAutoRoofStates::arsAutoMode:
    case TAutoRoofStates::arsManualMode:
      if (enter) {
        CmdCAD->Cancel(false);
        return;
      }
      if (Info != TInfoType::itMouseClick) return;
      if (AutoRoofState == TAutoRoofStates::arsAutoMode)
        PickOutline(CursorPos.CoordToPoint());
      else
        AddVertex(Data.Where);
      return;
    case TAutoRoofStates::arsCreateRoof: CreateRoof(); return;
  }
}

void TAutoRoofCommand::PickOutline(const RPoint2D& Where) {
  TCommandLine& line = CmdCAD->CommandLine();
  const TCoord2D hit(Where);
  const double aperture = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Aperture() : 0;
  TEntities* drawing = CmdCAD->Entities();
  auto refuse = [&](const char* Why) {
    line.SetHistoryTop(FilledPrompt("Boundary entity and side: %s", gui::Translate(Why)));
    line.SetHistoryTop(CommandText());
    line.SetFixedText(FilledPrompt("Boundary entity and side: %s", ""));
  };
  if (!drawing || !drawing->EntityHit(hit, aperture, nullptr)) {
    refuse("No object selected");
    return;
  }
  RoofOutline = TAutoPolygonMaker::AutoPolygon(hit, hit, *drawing, {"TLine2D", "TRect2D", "TPolygon"}, aperture);
  if (!RoofOutline) {
    refuse("Unable to create roof outline, check included entites and that a complete polygon can be made.");
    return;
  }
  if (!RoofOutline->PointInPolygon(hit, false)) {
    std::vector<RPoint2D> reversed;
    for (int i = RoofOutline->PointCount() - 1; i >= 0; --i) reversed.push_back(RoofOutline->Point(i)->CoordToPoint());
    RoofOutline = PolygonOf(reversed);
  }
  AutoRoofState = TAutoRoofStates::arsCreateRoof;
  line.SetHistoryTop(FilledPrompt("Boundary entity and side: %s", gui::Translate("Object selected")));
  StateExecute(RSnapResult{}, hit, {}, TInfoType::itMouseClick);
}

void TAutoRoofCommand::AddVertex(const RPoint2D& Where) {
  CmdCAD->CommandLine().DisplayLocation(Where);
  if (Once || !RoofOutline) {
    Once = false;
    RoofOutline = PolygonOf({Where});
    return;
  }
  if (SameAt(5, Where, RoofOutline->Point(0)->CoordToPoint())) {
    AutoRoofState = TAutoRoofStates::arsCreateRoof;
    if (RoofOutline->Clockwise()) RoofOutline->ReversePointsAndGrips();
    StateExecute(RSnapResult{}, TCoord2D(Where), {}, TInfoType::itMouseClick);
    Once = true;
    return;
  }
  RoofOutline->AddVertex(std::make_unique<TCoord2D>(Where));
  RoofOutline->CalculateParameters();
}

void TAutoRoofCommand::CreateRoof() {
  if (RoofOutline && CmdCAD->Entities()) {
    RRoofInfo info;
    info.OutLine = RoofOutline.get();
    info.EaveOffset = 500.0;
    info.aCAD = CmdCAD->Entities();
    TRoof roof;
    // The roof's lines are one step for undo.
    for (TObject2D* l : roof.CreateAuto(info)) EntityCollection->Insert(l);
    SaveMultiUndo();
  }
  RoofOutline.reset();
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  AskForOutline();
  CmdCAD->UpdateStaticBMP();
}

void TAutoRoofCommand::Cancel() {
  ICADCommandRef keep(this);
  RoofOutline.reset();
  Once = true;
  AutoRoofState = TAutoRoofStates::arsCheckParameters;
  TAddCommand::Cancel();
  if (CmdCAD && CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
}

// ---- panels and faces drawn vertex by vertex ----------------------------------------------------

TStyledPolygonCommand::TStyledPolygonCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View,
                                             const char* aStyleKey, const char* aLayer)
    : TPolygonCommand(anAction, View), FStyleKey(aStyleKey) {
  TakeNames(*this, CommandText);
  LayerName = aLayer;
  AddParameter("Style|S", gui::Translate(kStyleOptions));
}

int TStyledPolygonCommand::ReadStyle() const {
  const int style =
      CmdCAD && CmdCAD->IniFile() ? CmdCAD->IniFile()->ReadInteger(ParameterDefaultsSection, FStyleKey, 0) : 0;
  return style == 1 ? 1 : 0;
}

void TStyledPolygonCommand::OnActionExecute(TObject* Sender) {
  TPolygonCommand::OnActionExecute(Sender);
  if (State == TState::CreatePoly && !FLeaveInsertingWhileDrawing) return;
  CmdCAD->Inserting = false;
  CmdCAD->SetSnap();
  if (State == TState::CreatePoly) return;
  Ceiling = ReadStyle() == 1;
  OpenTypedParameters({Parameters[0].Options[Ceiling ? 1 : 0]});
  NeedClick = true;
  State = TState::CheckParams;
}

void TStyledPolygonCommand::TakeOption(std::string_view Chars) {
  const int checked = CheckOptions(TrimText(Chars));
  if (checked < 0) {
    CmdCAD->CommandLine().DisplayInputError(Chars);
    CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
    return;
  }
  Ceiling = checked == 1;
  if (FNewPolygon) FNewPolygon->SetName(StyleName());
  if (TUtf8Ini* ini = CmdCAD->IniFile()) ini->WriteInteger(ParameterDefaultsSection, FStyleKey, checked);
  State = TState::CheckParams;
  ShowParameters();
}

void TStyledPolygonCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                         TInfoType Info) {
  ICADCommandRef keep(this);
  const bool enter = Info == TInfoType::itActionInput;
  switch (State) {
    case TState::CheckParams:
      if (enter) {
        State = TState::CreatePoly;
        CmdCAD->CommandLine().SetFixedText(gui::Translate("Vertex location:"));
        NeedClick = true;
        NeedCursorPos = true;
        NeedChars = false;
        StartInserting();
      } else if (Info == TInfoType::itKeyboard) {
        if (ChooseParameter(Chars)) State = TState::CheckOptions;
      }
      return;
    case TState::CheckOptions:
      if (enter) {
        State = TState::CheckParams;
        ShowParameters();
      } else if (Info == TInfoType::itKeyboard) {
        TakeOption(Chars);
      }
      return;
    case TState::CreatePoly: {
      TPolygon* drawn = FNewPolygon;
      TPolygonCommand::StateExecute(Data, CursorPos, Chars, Info);
      // Closed: the polygon command let go of it and kept it in the drawing (one of fewer than
      // three vertices is thrown away).
      if (drawn && !FNewPolygon && CmdCAD->Entities() && CmdCAD->Entities()->IndexOf(drawn) >= 0) Closed(*drawn);
      return;
    }
  }
}

void TStyledPolygonCommand::Cancel() {
  ICADCommandRef keep(this);
  TPolygonCommand::Cancel();
  State = TState::CheckParams;
}

TPanelCommand::TPanelCommand(gui::TAction& anAction, TCmdCADView& View)
    : TStyledPolygonCommand(gui::TranslatableText("PLACE_PANEL|PP|Place a Roof/Ceiling Panel"), anAction, View,
                            "Panel - Style", "WallsTrusses") {}

std::string TPanelCommand::StyleName() const {
  return Ceiling ? PanelFrameNames().CeilingPanel : PanelFrameNames().RoofPanel;
}

void TPanelCommand::CreatePoly(TPolygon*& aPoly) {
  Ceiling = ReadStyle() == 1;
  std::unique_ptr<TPanelObject> panel = NewPanel(Ceiling, TCoord2D(0, 0));
  panel->SetLayer(GetLayer());
  auto* placed = static_cast<TPanelObject*>(InsertEntity(*CmdCAD->Entities(), std::move(panel)));
  SettlePanel(*placed);
  aPoly = placed;
}

void TPanelCommand::Closed(TPolygon& Poly) {
  if (auto* panel = dynamic_cast<TPanelObject*>(&Poly)) panel->ReorderPoints();
}

TFaceCommand::TFaceCommand(gui::TAction& anAction, TCmdCADView& View)
    : TStyledPolygonCommand(gui::TranslatableText("PLACE_FACE|PF|Place a Roof/Ceiling Face"), anAction, View,
                            "Face - Style", "Face") {
  FLeaveInsertingWhileDrawing = true;
}

std::string TFaceCommand::StyleName() const { return TranslateText(Ceiling ? "CFace" : "RFace"); }

void TFaceCommand::CreatePoly(TPolygon*& aPoly) {
  Ceiling = ReadStyle() == 1;
  std::unique_ptr<TFace> face = NewFace(Ceiling, TCoord2D(0, 0));
  face->SetLayer(GetLayer());
  FPolygon = static_cast<TPolygon*>(InsertEntity(*CmdCAD->Entities(), std::move(face)));
  aPoly = FPolygon;
}

void TFaceCommand::Cancel() {
  FPolygon = nullptr;
  TStyledPolygonCommand::Cancel();
}

TFloorPanelCommand::TFloorPanelCommand(gui::TAction& anAction, TCmdCADView& View) : TPolygonCommand(anAction, View) {
  TakeNames(*this, gui::TranslatableText("PLACE_FLOOR_PANEL|FP|Place a Floor Panel"));
  LayerName = "WallsTrusses";
}

void TFloorPanelCommand::CreatePoly(TPolygon*& aPoly) {
  auto panel = std::make_unique<TFloorPanel>(TCoord2D(0, 0), PanelDefault("Floor - Pitch", 0),
                                             PanelDefault("Floor - Elevation", 0));
  panel->SetLayer(GetLayer());
  auto* placed = static_cast<TPanelObject*>(InsertEntity(*CmdCAD->Entities(), std::move(panel)));
  SettlePanel(*placed);
  aPoly = placed;
}

void TFloorPanelCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                      TInfoType Info) {
  ICADCommandRef keep(this);
  TPolygon* drawn = FNewPolygon;
  TPolygonCommand::StateExecute(Data, CursorPos, Chars, Info);
  if (drawn && !FNewPolygon && CmdCAD->Entities() && CmdCAD->Entities()->IndexOf(drawn) >= 0)
    if (auto* panel = dynamic_cast<TPanelObject*>(drawn)) panel->ReorderPoints();
}

// ---- auto panel and auto face ---------------------------------------------------------------------

TAutoFillCommand::TAutoFillCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View,
                                   const char* aStyleKey, const char* aLayer)
    : TPlaceEntityCommand(CommandText, &View, &anAction), FStyleKey(aStyleKey) {
  LayerName = aLayer;
  FMultiObject = true;
  AddParameter("Style|S", gui::Translate(kStyleOptions));
}

void TAutoFillCommand::OnActionExecute(TObject*) {
  int style = CmdCAD->IniFile() ? CmdCAD->IniFile()->ReadInteger(ParameterDefaultsSection, FStyleKey, 0) : 0;
  if (style != 1) style = 0;
  Ceiling = style == 1;
  OpenTypedParameters({Parameters[0].Options[std::size_t(style)]});
  NeedClick = true;
  State = TState::CheckParams;
}

void TAutoFillCommand::TakeOption(std::string_view Chars) {
  const int checked = CheckOptions(TrimText(Chars));
  if (checked < 0) {
    CmdCAD->CommandLine().DisplayInputError(Chars);
    CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
    return;
  }
  Ceiling = checked == 1;
  if (TUtf8Ini* ini = CmdCAD->IniFile()) ini->WriteInteger(ParameterDefaultsSection, FStyleKey, checked);
  State = TState::CheckParams;
  ShowParameters();
}

void TAutoFillCommand::StateExecute(const RSnapResult&, const TCoord2D& CursorPos, std::string_view Chars,
                                    TInfoType Info) {
  ICADCommandRef keep(this);
  const bool enter = Info == TInfoType::itActionInput;
  switch (State) {
    case TState::CheckParams:
      if (enter) {
        State = TState::CreateFaces;
        CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select bounding polygon or rectangle: %s", ""));
        NeedClick = true;
        NeedChars = false;
        NeedCursorPos = false;
        StartInserting();
      } else if (Info == TInfoType::itKeyboard) {
        if (ChooseParameter(Chars)) State = TState::CheckOptions;
      }
      return;
    case TState::CheckOptions:
      if (enter) {
        State = TState::CheckParams;
        ShowParameters();
      } else if (Info == TInfoType::itKeyboard) {
        TakeOption(Chars);
      }
      return;
    case TState::CreateFaces:
      if (enter)
        CmdCAD->Cancel(false);
      else if (Info == TInfoType::itMouseClick)
        Pick(CursorPos.CoordToPoint());
      return;
  }
}

void TAutoFillCommand::Pick(const RPoint2D& Where) {
  TCommandLine& line = CmdCAD->CommandLine();
  TEntities* drawing = CmdCAD->Entities();
  const double target = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  const double aperture = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Aperture() : 0;
  TObject2D* hit = drawing ? drawing->EntityHit(TCoord2D(Where), target, nullptr) : nullptr;
  if (!hit || !(dynamic_cast<TPolygon*>(hit) || dynamic_cast<TRect2D*>(hit))) {
    line.SetHistoryTop(FilledPrompt("Select bounding polygon or rectangle: %s", gui::Translate("No object selected")));
    line.SetFixedText(FilledPrompt("Select bounding polygon or rectangle: %s", ""));
    return;
  }
  line.SetHistoryTop(FilledPrompt("Select bounding polygon or rectangle: %s", gui::Translate("Object selected")));
  // The boundary runs counter-clockwise, so that the inside of each edge is on its left.
  std::vector<RPoint2D> corners;
  for (int i = 0; i < hit->PointCount(); ++i) corners.push_back(hit->Point(i)->CoordToPoint());
  std::unique_ptr<TPolygon> bounding = PolygonOf(corners);
  if (bounding->Clockwise()) bounding->ReversePointsAndGrips();

  std::vector<TLine2D*> lines;
  for (int i = 0; i < drawing->Count(); ++i)
    if (typeid(*drawing->Entity(i)) == typeid(TLine2D)) lines.push_back(static_cast<TLine2D*>(drawing->Entity(i)));

  const int n = bounding->PointCount();
  for (int i = 0; i < n && n >= 3; ++i) {
    const TCoord2D& s = *bounding->Point(i);
    const TCoord2D& e = *bounding->Point((i + 1) % n);
    std::vector<TLine2D*> touching;
    if (ConnectedLines(s, touching, lines) + ConnectedLines(e, touching, lines) == 0) continue;
    TLine2D edge(s.CoordToPoint(), e.CoordToPoint());
    std::unique_ptr<TCoord2D> seed = edge.CreateSideCoord(TPointSide::psNegative);
    if (!seed) continue;
    std::unique_ptr<TPolygon> region =
        TAutoPolygonMaker::AutoPolygon(*seed, *seed, *drawing, {"TLine2D", "TRect2D", "TPolygon"}, aperture);
    if (!region) continue;
    for (int k = 0; k < region->PointCount(); ++k)
      if (SameAt(1, region->Point(k)->CoordToPoint(), s.CoordToPoint())) {
        if (k > 0) region->OrganisePointsAndGrips(region->Point(k), region->Clockwise());
        break;
      }
    std::unique_ptr<TObject2D> made = MakeObject(*region);
    made->SetLayer(GetLayer());
    EntityCollection->Insert(InsertEntity(*drawing, std::move(made)));
  }
  SaveMultiUndo();
  CmdCAD->UpdateStaticBMP();
  line.SetFixedText(FilledPrompt("Select bounding polygon or rectangle: %s", ""));
}

void TAutoFillCommand::Cancel() {
  ICADCommandRef keep(this);
  State = TState::CheckParams;
  TPlaceEntityCommand::Cancel();
}

TAutoPanelCommand::TAutoPanelCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAutoFillCommand(
          gui::TranslatableText("AUTO_PANEL|APA|Auto Panel traces arround edges and places Roof/Ceiling Panels"),
          anAction, View, "AutoPanel - Style", "WallsTrusses") {}

std::unique_ptr<TObject2D> TAutoPanelCommand::MakeObject(const TPolygon& Region) {
  std::unique_ptr<TPanelObject> panel = NewPanel(Ceiling, static_cast<const TObject2D&>(Region));
  panel->CalculateParameters();
  return panel;
}

TAutoFaceCommand::TAutoFaceCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAutoFillCommand(
          gui::TranslatableText("AUTO_FACE|AF|Auto Face traces arround edges and places Roof/Ceiling Faces"), anAction,
          View, "AutoFace - Style", "Face") {}

std::unique_ptr<TObject2D> TAutoFaceCommand::MakeObject(const TPolygon& Region) {
  std::unique_ptr<TFace> face = NewFace(Ceiling, static_cast<const TObject2D&>(Region));
  face->SetRefNum(CmdCAD->Entities()->GetNextRefnum(face->Name()));
  face->SetNewObject(false);  // numbered already: the plan keeps the number
  face->CalculateParameters();
  return face;
}
