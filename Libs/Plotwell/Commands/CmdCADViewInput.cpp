// The CAD view's input: clicks, cursor moves, action input (Enter, space bar,
// right click), typed commands and points, keys, the mouse wheel and panning.
#include "CmdCADView.h"

#include "CmdToolList.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Text.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/QckParse.h"

#include <cmath>
#include <numbers>

using namespace gui;

namespace {

constexpr int ArrowPanPixels = 40;
constexpr std::size_t MaxTypedPoint = 255;

std::string Utf8Of(char32_t C) {
  std::string s;
  if (C < 0x80) {
    s += char(C);
  } else if (C < 0x800) {
    s += char(0xC0 | (C >> 6));
    s += char(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    s += char(0xE0 | (C >> 12));
    s += char(0x80 | ((C >> 6) & 0x3F));
    s += char(0x80 | (C & 0x3F));
  } else {
    s += char(0xF0 | (C >> 18));
    s += char(0x80 | ((C >> 12) & 0x3F));
    s += char(0x80 | ((C >> 6) & 0x3F));
    s += char(0x80 | (C & 0x3F));
  }
  return s;
}

// North when level with the start, east when straight above or below it.
bool NorthOf(const RPoint2D& Start, const RPoint2D& P) { return P.Y >= Start.Y; }
bool EastOf(const RPoint2D& Start, const RPoint2D& P) { return P.X >= Start.X; }

}  // namespace

// ---- clicks ----------------------------------------------------------------------------

void TCmdCADView::Click(const RSnapResult* aSnapResult) {
  if (!FEntities || !CrossHairs) return;
  TCoord2D cursor(CrossHairs->Position);
  RSnapResult located;
  if (aSnapResult) {
    located = *aSnapResult;
  } else {
    ExemptSnaps.clear();
    if (Mode == TDrawMode::dmMove)
      for (TObject* o : *FEntities)
        if (static_cast<TObject2D*>(o)->Selected()) ExemptSnaps.push_back(static_cast<TObject2D*>(o));
    if (DragObject) ExemptSnaps.push_back(DragObject);
    located = LocateSnap(cursor, &ExemptSnaps, CrossHairs->Target());
  }
  // A typed point is where the user points: picking happens there.
  if (FUseEntered) cursor.Put(located.Where);
  if (DragObject && located.Snapped) SetCursorToCoord(located.Where);
  ICADCommandRef active = FActiveCommand;
  const bool wantsClick = active && active->GetNeedClick();
  switch (Mode) {
    case TDrawMode::dmPick: ClickInPick(located, cursor); break;
    case TDrawMode::dmFence:
      if (wantsClick)
        active->StateExecute(located, cursor, {}, TInfoType::itMouseClick);
      else if (IFenceCommand* fence = FenceCommand())
        fence->EndFencing();
      break;
    case TDrawMode::dmDrag:
      EndDrag(&located);
      if (wantsClick) active->StateExecute(located, cursor, {}, TInfoType::itMouseClick);
      break;
    case TDrawMode::dmMove: ClickInMove(located, cursor); break;
    case TDrawMode::dmGetPoint:
      GotPoint = located.Where;
      Mode = TDrawMode::dmGotPoint;
      break;
    case TDrawMode::dmGetEntity:
      GotEntity = FEntities->EntityHit(cursor, CrossHairs->Target(), nullptr);
      if (GotEntity) {
        GotWhere = cursor.CoordToPoint();
        Mode = TDrawMode::dmPick;
      } else {
        Mode = TDrawMode::dmCancelled;
      }
      break;
    default: break;
  }
  if (FUseEntered) {
    if (Drawer->World.InBox(located.Where)) {
      SetCursorToCoord(located.Where);
      DrawArea->Invalidate();
    }
    CommandLine().SetText("");
    FUseEntered = false;
  }
}

void TCmdCADView::ClickInPick(const RSnapResult& Located, const TCoord2D& Cursor) {
  DragObject = nullptr;
  LastPoint = Located.Where;
  ICADCommandRef active = FActiveCommand;
  if (active && active->GetNeedClick()) {
    FIsNewEntity = true;
    active->StateExecute(Located, Cursor, {}, TInfoType::itMouseClick);
    return;
  }
  FIsNewEntity = false;
  if (!FReadOnly) {
    auto start = [this](std::string_view Key) {
      ICADCommandRef command = Command(Key);
      if (!command) return false;
      command->ActionExecute(nullptr);
      return true;
    };
    if (TObject2D* e = FEntities->EntityHit(Cursor, THitType::htGrip)) {
      DragObject = e;
      const bool moving = (FShift & ssShift) && e->CanMove();
      if (start(moving ? "MOVE" : "DRAG")) return;
      DragObject = nullptr;
    }
    if (TObject2D* e = FEntities->EntityHit(Cursor, THitType::htIntGrip)) {
      DragObject = e;
      if (start("ADD_GRIP")) return;
      DragObject = nullptr;
    }
  }
  if (FEntities->Select(Cursor, CrossHairs->Target(), (FShift & ssShift) != 0, false)) return;
  SaveModes();
  if (FUseEntered) CrossHairs->Position = Located.Where;
  if (IFenceCommand* fence = FenceCommand()) fence->StartFencing();
}

void TCmdCADView::ClickInMove(const RSnapResult& Located, const TCoord2D& Cursor) {
  ICADCommandRef active = FActiveCommand;
  IMoveCommand* move = MoveCommand();
  ICADCommandRef moveCommand = Command("MOVE");
  if (active) {
    if (move) move->EndMove(Located);
    if (active->GetNeedClick()) active->StateExecute(Located, Cursor, {}, TInfoType::itMouseClick);
  } else if (moveCommand) {
    moveCommand->StateExecute(Located, Cursor, {}, TInfoType::itMouseMove);
  }
}

// ---- cursor moves --------------------------------------------------------------------------------

void TCmdCADView::Move(TShiftState Shift, int X, int Y) {
  FShift = Shift;
  if (!FEntities || !CrossHairs) return;
  if (Mode == TDrawMode::dmPick) {
    TObject2D* over = FEntities->SetOver(CrossHairs->Position);
    if (over != FEntities->HighlightedEntity()) FEntities->SetHighlightedEntity(over);
  }
  CursorPosition = {X, Y};
  CrossHairs->Move(CursorPosition, Datum, GridSize);
  if (ICADCommandRef active = FActiveCommand; active && active->GetNeedCursorPos()) {
    RSnapResult data;
    data.Where = CrossHairs->Position;
    active->StateExecute(data, TCoord2D(X, Y), {}, TInfoType::itMouseMove);
  }
  FDrawSnapMarker = false;
  if (CrossHairs->Mode == TCrossHairMode::cmSnap) ShowSnapMarker(TCoord2D(CrossHairs->Position));
  if (DragObject) Drag();
}

void TCmdCADView::ShowSnapMarker(const TCoord2D& At) {
  ExemptSnaps.clear();
  if (IMoveCommand* move = MoveCommand()) move->AddMoveObjectsToExemptSnaps();
  if (DragObject) ExemptSnaps.push_back(DragObject);
  const RPoint2D last = LastPoint;
  const RSnapResult located = FSnapLocator.LocateSnap(At, CrossHairs->Target(), &ExemptSnaps);
  LastPoint = last;
  if (!located.Snapped) return;
  SnapMarkerCenter = Drawer->WorldToScreen(located.Where);
  FDrawSnapMarker = true;
}

// ---- action input and typed commands ---------------------------------------------------------

void TCmdCADView::OnActionInput(TActionInput) {
  const std::string text = TrimText(CommandLine().GetText());
  ICADCommandRef active = FActiveCommand;
  if (!active) {
    ActionInputWithoutCommand(text);
    return;
  }
  const TCoord2D cursor(CursorPosition.X, CursorPosition.Y);
  if (active->GetNeedChars() && !text.empty()) {
    active->StateExecute(RSnapResult{}, cursor, text, TInfoType::itKeyboard);
    return;
  }
  if (ICADCommandRef other = ToolList->ValidCommand(UpperText(text)); other && other->GetExecuteAnyTime()) {
    if (TAction* a = other->GetAction())
      a->Execute();
    else
      other->ActionExecute(nullptr);
    CommandLine().SetText("");
    return;
  }
  if (EnteredPoint(text)) return;
  if (active->GetNeedClick() && !text.empty()) {
    CommandLine().DisplayInputError(text);
    return;
  }
  active->StateExecute(RSnapResult{}, cursor, text, TInfoType::itActionInput);
}

void TCmdCADView::ActionInputWithoutCommand(const std::string& Text) {
  if (!Text.empty()) {
    if (!EnteredPoint(Text)) CommandLine().CommandToHistory();
    return;
  }
  TObject2D* e = nullptr;
  if (FEntities && CrossHairs) e = FEntities->EntityHit(TCoord2D(CrossHairs->Position), CrossHairs->Target(), nullptr);
  if (!e || Mode != TDrawMode::dmPick) {
    if (OnRightClickNoObj) {
      OnRightClickNoObj(*this);
    } else if (!Cancel(false) && LastCADCommand) {
      ICADCommandRef last = LastCADCommand;
      if (TAction* a = last->GetAction()) {
        if (a->Visible()) a->Execute();
      } else {
        last->ActionExecute(nullptr);
      }
    }
    return;
  }
  if (dynamic_cast<TText*>(e) && !FReadOnly) {
    if (ICADCommandRef edit = Command("EDIT_TEXT")) edit->ActionExecute(e);
    return;
  }
  if (OnRightClick)
    OnRightClick(*this, *e);
  else
    Cancel(false);
}

void TCmdCADView::CheckCommands(const std::string& aCommand) {
  const std::string text = UpperText(aCommand);
  CommandLine().ClearHistoryAt(0);
  if (ICADCommandRef command = ToolList->ValidCommand(text)) {
    if (!command->GetExecuteAnyTime()) Cancel(false);
    if (TAction* a = command->GetAction())
      a->Execute();
    else
      command->ActionExecute(nullptr);
    return;
  }
  if (!EnteredPoint(text)) CommandLine().DisplayInputError(text);
}

// ---- typed points ---------------------------------------------------------------------------------

bool TCmdCADView::EnteredPoint(std::string_view Text) {
  if (!StringToPoint(Text, Entered)) return false;
  FUseEntered = true;
  Click(nullptr);
  return true;
}

bool TCmdCADView::ReadLength(std::string_view Text, double& Value) const {
  if (!ImperialText().Active()) return TextToFloat(Text, Value);
  bool valid = false;
  const double mm = ImpStrToMM(TrimText(Text), valid);
  if (valid) Value = mm;
  return valid;
}

bool TCmdCADView::DistanceAlongDrag(double D, RPoint2D& aPoint) {
  if (!DragLine || !DragLine->StartPoint() || !DragLine->EndPoint()) return false;
  const RPoint2D start = DragLine->StartPoint()->CoordToPoint();
  const RPoint2D end = DragLine->EndPoint()->CoordToPoint();
  const double angle = DragLine->Angle();
  if (Aids & AidBit(TAids::daOrtho)) {
    if (Vertical)
      aPoint = {start.X, start.Y + (std::sin(angle) < 0 ? -D : D)};
    else
      aPoint = {start.X + (std::cos(angle) < 0 ? -D : D), start.Y};
    return true;
  }
  double degrees = angle * 180 / std::numbers::pi;
  if (Aids & AidBit(TAids::da45)) {
    const bool north = NorthOf(start, end), east = EastOf(start, end);
    degrees = north ? (east ? 45 : 135) : (east ? 315 : 225);
  }
  const double a = degrees * std::numbers::pi / 180;
  aPoint = {start.X + D * std::cos(a), start.Y + D * std::sin(a)};
  return true;
}

bool TCmdCADView::StringToPoint(std::string_view Text, RPoint2D& aPoint) {
  if (Text.empty() || Text.size() > MaxTypedPoint) return false;
  std::string t(Text);
  const bool relative = t.front() == '@';
  if (relative) t.erase(0, 1);
  RPoint2D offset;
  std::vector<std::string> parts;
  if (t.find('<') != std::string::npos) {
    Parse(t, "<", parts);
    double distance = 0, degrees = 0;
    if (parts.size() != 2 || !ReadLength(parts[0], distance) || !TextToFloat(parts[1], degrees)) return false;
    const double a = degrees * std::numbers::pi / 180;
    offset = {distance * std::cos(a), distance * std::sin(a)};
  } else if (relative && TrimText(t).empty()) {
    offset = {0, 0};
  } else {
    Parse(t, ",", parts);
    if (parts.size() == 2) {
      if (!ReadLength(parts[0], offset.X) || !ReadLength(parts[1], offset.Y)) return false;
    } else if (parts.size() == 1 && Mode == TDrawMode::dmDrag) {
      double d = 0;
      RPoint2D along;
      if (!ReadLength(parts[0], d) || !DistanceAlongDrag(d, along)) return false;
      aPoint = along - Datum;
      LastPoint = along;
      return true;
    } else {
      return false;
    }
  }
  aPoint = relative ? LastPoint - Datum + offset : offset;
  LastPoint = aPoint + Datum;
  return true;
}

// ---- keys, wheel and panning ---------------------------------------------------------------------

void TCmdCADView::KeyPress(char32_t Key) {
  if (!FCommandLine || !FEntities) return;
  if (Key == U'\b') {
    CommandLine().DeleteChar();
  } else if (Key == 27) {
    Cancel(false);
    CommandLine().SetText("");
  } else if (Key >= U' ' || Key == U'\r') {
    CommandLine().AddToCommandLine(Utf8Of(Key));
  }
}

bool TCmdCADView::KeyDown(int Key, TShiftState Shift) {
  FShift = Shift;
  if (MouseInDrawArea && Drawer && Drawer->ScaleFactor != 0) {
    const double step = ArrowPanPixels / Drawer->ScaleFactor;
    switch (Key) {
      case VK_LEFT: PanBy(-step, 0); return true;
      case VK_RIGHT: PanBy(step, 0); return true;
      case VK_UP: PanBy(0, step); return true;
      case VK_DOWN: PanBy(0, -step); return true;
      default: break;
    }
  }
  // The second shortcuts of the clipboard actions.
  const char* second = nullptr;
  if (Key == VK_DELETE && Shift == ssShift) second = "acCut";
  if (Key == VK_INSERT && Shift == ssCtrl) second = "acCopy";
  if (Key == VK_INSERT && Shift == ssShift) second = "acPaste";
  if (second) return ToolAction(second).Execute();
  const int shortCut = gui::ShortCut(Key, Shift & ssShift, Shift & ssCtrl, Shift & ssAlt);
  if (TAction* a = FToolActions->FindShortCut(shortCut)) {
    a->Update();
    return a->Execute();
  }
  return false;
}

void TCmdCADView::PanBy(double DX, double DY) {
  Drawer->World.Left += DX;
  Drawer->World.Right += DX;
  Drawer->World.Top += DY;
  Drawer->World.Bottom += DY;
  Drawer->SetWindowViewPort();
  UpdateStaticBMP();
  MouseToCrossHairs();
  if (DragObject) Drag();
}

bool TCmdCADView::CADMouseWheel(TShiftState Shift, const TPoint& MousePos, int WheelDelta) {
  FShift = Shift;
  if (lboxHistory->Focused() || WheelDelta % 360 == 0 || !MouseInDrawArea || !Drawer || !CrossHairs) return false;
  CursorPosition = MousePos;
  MouseToCrossHairs();
  Drawer->Center(CrossHairs->Position);
  CrossHairsToMouse();
  Drawer->ZoomBy(WheelDelta <= 0 ? 0.1 : -0.1);
  UpdateStaticBMP();
  return true;
}

void TCmdCADView::PanDrawArea(int X, int Y) {
  if (!Panning || !Drawer || Drawer->ScaleFactor == 0) return;
  const double dx = (X - PanStart.X) / Drawer->ScaleFactor;
  const double dy = (Y - PanStart.Y) / Drawer->ScaleFactor;
  Drawer->World.Left -= dx;
  Drawer->World.Right -= dx;
  Drawer->World.Top += dy;
  Drawer->World.Bottom += dy;
  Drawer->SetWindowViewPort();
  UpdateStaticBMP();
  PanStart = {double(X), double(Y)};
}
