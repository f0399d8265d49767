#include "AutoPolygonCommand.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "DrawCommands.h"
#include "Plotwell/AutoPolygon.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Polygon.h"
#include "PromptText.h"
#include "gui/Controls.h"
#include "gui/Forms.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

namespace {

constexpr const char* BoundaryPrompt = "Boundary entity and side: %s";

}  // namespace

TAutoPolygonCommand::TAutoPolygonCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(
          gui::TranslatableText("AUTO_POLYGON|AP|Automatically create  a polygon from existing entities"), &View,
          &anAction),
      HitCoord(std::make_unique<TCoord2D>(0.0, 0.0)) {
  const std::string options = gui::Translate("False|F;True|T");
  AddParameter("Include Lines|L", options);
  AddParameter("Include Rectangles|R", options);
  AddParameter("Include Polygons|P", options);
  AddParameter(InMainWindow() ? "Include Frames|F" : "Include Sticks|S", options);
}

TAutoPolygonCommand::~TAutoPolygonCommand() = default;

// The plan view of the main window offers frames as boundaries, the frame
// view of the build window sticks.
bool TAutoPolygonCommand::InMainWindow() const {
  const gui::TForm* form = CmdCAD->Parent().Form();
  return form && form->Name() == "frmMain";
}

bool* TAutoPolygonCommand::FlagOf(int ParameterIndex) {
  switch (ParameterIndex) {
    case 0: return &UseLines;
    case 1: return &UseRect;
    case 2: return &UsePoly;
    case 3: return InMainWindow() ? &UseFrame : &UseStick;
    default: return nullptr;
  }
}

void TAutoPolygonCommand::StoreFlags() {
  TUtf8Ini* ini = CmdCAD->IniFile();
  if (!ini) return;
  ini->WriteBool(ParameterDefaultsSection, "AutoPoly - Lines Included", UseLines);
  ini->WriteBool(ParameterDefaultsSection, "AutoPoly - Rectangles Included", UseRect);
  ini->WriteBool(ParameterDefaultsSection, "AutoPoly - Polygons Included", UsePoly);
  ini->WriteBool(ParameterDefaultsSection, "AutoPoly - Frames Included", UseFrame);
  ini->WriteBool(ParameterDefaultsSection, "AutoPoly - Sticks Included", UseStick);
}

void TAutoPolygonCommand::OnActionExecute(TObject*) {
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  if (TUtf8Ini* ini = CmdCAD->IniFile()) {
    UseLines = ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Lines Included", true);
    UseRect = ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Rectangles Included", true);
    UsePoly = ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Polygons Included", false);
    UseFrame = ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Frames Included", false);
    UseStick = ini->ReadBool(ParameterDefaultsSection, "AutoPoly - Sticks Included", false);
  }
  std::vector<std::string> values;
  for (int i = 0; i < 4; ++i) values.push_back(Parameters[std::size_t(i)].Options[*FlagOf(i) ? 1 : 0]);
  AutoPolygonState = TAutoPolygonStates::apsCheckParameters;
  OpenTypedParameters(values);
}

void TAutoPolygonCommand::AskForBoundary() {
  AutoPolygonState = TAutoPolygonStates::apsGetOutsideBoundary;
  CmdCAD->CommandLine().SetFixedText(FilledPrompt(BoundaryPrompt, ""));
  NeedChars = false;
  NeedClick = true;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
}

void TAutoPolygonCommand::MakePolygon() {
  TEntities& drawing = *CmdCAD->Entities();
  std::vector<std::string> names;
  if (UseFrame) names.push_back("TWallObject");
  if (UseStick) {
    names.push_back("TPlate");
    names.push_back("TStud");
  }
  if (UseLines) names.push_back("TLine2D");
  if (UseRect) names.push_back("TRect2D");
  if (UsePoly) names.push_back("TPolygon");
  std::unique_ptr<TPolygon> poly =
      TAutoPolygonMaker::AutoPolygon(*HitCoord, *HitCoord, drawing, names, CmdCAD->CrossHairs->Target());
  if (!poly) {
    CmdCAD->CommandLine().DisplayError(
        gui::Translate("Cannot create polygon. Check included objects and that a closed polygon can be made"));
    OnActionExecute(nullptr);
    return;
  }
  NewPolygon = static_cast<TPolygon*>(InsertEntity(drawing, std::move(poly)));
  NewPolygon->SetOnGrip(0);
  drawing.DeSelect();
  NewPolygon->SetSelected(true);
  NewPolygon->SetLayer(GetLayer());
  CmdCAD->DragObject = NewPolygon;
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Polygon location:"));
  UsingMove = true;
  CmdCAD->StartMove();
  CmdCAD->UpdateStaticBMP();
  NeedCursorPos = true;
  AutoPolygonState = TAutoPolygonStates::apsMove;
}

void TAutoPolygonCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                       TInfoType Info) {
  ICADCommandRef keep(this);
  const bool action = Info == TInfoType::itActionInput;
  switch (AutoPolygonState) {
    case TAutoPolygonStates::apsCheckParameters:
      if (action) {
        AskForBoundary();
      } else if (Info == TInfoType::itKeyboard) {
        if (ChooseParameter(Chars)) AutoPolygonState = TAutoPolygonStates::apsCheckOptions;
      }
      break;
    case TAutoPolygonStates::apsCheckOptions:
      if (action) {
        AutoPolygonState = TAutoPolygonStates::apsCheckParameters;
        CmdCAD->CommandLine().SetFixedText(ParametersString());
      } else if (Info == TInfoType::itKeyboard) {
        RCommandParameter* p = CurrentParameter();
        const int checked = CheckOptions(TrimText(Chars));
        if (!p || checked < 0) {
          CmdCAD->CommandLine().DisplayInputError(Chars);
          CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
          return;
        }
        if (bool* flag = FlagOf(int(p - Parameters.data()))) *flag = checked == 1;
        StoreFlags();
        AutoPolygonState = TAutoPolygonStates::apsCheckParameters;
        CmdCAD->CommandLine().SetFixedText(ParametersString());
      }
      break;
    case TAutoPolygonStates::apsGetOutsideBoundary:
      if (action) {
        CmdCAD->Cancel(false);
      } else if (Info == TInfoType::itMouseClick) {
        HitCoord = std::make_unique<TCoord2D>(CursorPos.X, CursorPos.Y);
        BoundaryObject = CmdCAD->Entities()->EntityHit(*HitCoord, CmdCAD->CrossHairs->Target(), nullptr);
        if (BoundaryObject) {
          CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(BoundaryPrompt, gui::Translate("Object selected")));
          AutoPolygonState = TAutoPolygonStates::apsMain;
          StateExecute(Data, CursorPos, Chars, Info);
        } else {
          CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(BoundaryPrompt, gui::Translate("No object selected")));
          CmdCAD->CommandLine().SetHistoryTop(CommandText());
          CmdCAD->CommandLine().SetFixedText(FilledPrompt(BoundaryPrompt, ""));
        }
      }
      break;
    case TAutoPolygonStates::apsMain:
      if (action)
        CmdCAD->Cancel(false);
      else
        MakePolygon();
      break;
    case TAutoPolygonStates::apsMove:
      if (action) {
        CmdCAD->Cancel(false);
      } else if (Info == TInfoType::itMouseMove) {
        CmdCAD->Drag();
      } else if (Info == TInfoType::itMouseClick) {
        CmdCAD->CommandLine().DisplayLocation(Data.Where);
        UsingMove = false;
        CmdCAD->CommandLine().SetHistoryTop(CommandText());
        AskForBoundary();
        if (NewPolygon) {
          NewPolygon->SetSelected(false);
          PlaceInOrder(*CmdCAD->Entities(), *NewPolygon);
          EntityCollection->Insert(NewPolygon);
        }
        NewPolygon = nullptr;
        NeedCursorPos = false;
        CmdCAD->UpdateStaticBMP();
      }
      break;
  }
}

void TAutoPolygonCommand::Cancel() {
  ICADCommandRef keep(this);
  if (AutoPolygonState == TAutoPolygonStates::apsMove && NewPolygon) {
    CmdCAD->CancelMoving();
    CmdCAD->DragObject = nullptr;
    TEntities* drawing = CmdCAD->Entities();
    if (const int index = drawing->IndexOf(NewPolygon); index >= 0) drawing->AtFree(index);
    NewPolygon = nullptr;
  }
  UsingMove = false;
  NeedCursorPos = false;
  AutoPolygonState = TAutoPolygonStates::apsCheckParameters;
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmPick;
  TPlaceEntityCommand::Cancel();
}
