/*
 * Runs the commands that place lines, poly lines, rectangles, circles, polygons and texts, each as
 * a small state machine. OnActionExecute sets the first prompt and the kinds of input wanted,
 * StateExecute moves the state on with each input, and Cancel returns it to the start. The
 * dragging commands insert an entity into the drawing at the first click and hand it to the view
 * as DragObject; a finished entity is also entered in EntityCollection. The poly line command
 * reuses the line command and swaps its segments for one entity at the end. Helpers at the top
 * read and write remembered values in the view's ini file.
 */
#include "DrawCommands.h"

#include "CmdCADView.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "utf8ini/Utf8Ini.h"

#include <cmath>

namespace {

std::string Tr(const char* Text) { return gui::Translate(Text); }

// Puts Arg in place of the first "%s" of the translated text: "Radius <%s>:" with 200 gives
// "Radius <200>:". A translation without the mark is returned unchanged.
std::string Filled(const char* Format, std::string_view Arg) {
  std::string s = Tr(Format);
  const std::size_t at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, Arg);
  return s;
}

}  // namespace

// ---- shared helpers -------------------------------------------------------------------------

std::string ReadParameterDefault(TCmdCADView& View, std::string_view Key, std::string_view Default) {
  // A view without an ini file works with the built-in defaults, and WriteParameterDefault then
  // stores nothing.
  TUtf8Ini* ini = View.IniFile();
  return ini ? ini->ReadString(ParameterDefaultsSection, Key, Default) : std::string(Default);
}

void WriteParameterDefault(TCmdCADView& View, std::string_view Key, std::string_view Value) {
  if (TUtf8Ini* ini = View.IniFile()) ini->WriteString(ParameterDefaultsSection, Key, Value);
}

std::string LengthText(double Value) { return ImperialText().Active() ? MMToImpStr(Value) : FloatToStr(Value); }

// Rounds to whole degrees first, then removes full turns: 450 gives 90 and 359.6 gives 0. The sign
// stays, so -450 gives -90.
double NormaliseDegrees(double Value) { return std::fmod(std::nearbyint(Value), 360.0); }

// The drawing keeps its entities in order of their first point: an entity
// whose first point moved while it was being made takes its place again, so
// that undo and redo give back the same drawing.
void PlaceInOrder(TEntities& Drawing, TObject2D& Entity) {
  const int index = Drawing.IndexOf(&Entity);
  // An entity that is not in the drawing is left alone, so callers need not check.
  if (index < 0) return;
  // The qualified name calls the base class version directly, past any override in TEntities. The
  // removed entity goes straight back in, and Insert finds its new place.
  Drawing.Insert(Drawing.TCustomEntities::AtRemove(index));
}

// A stored text that is not a finite number is ignored and the default is read instead. Default
// must itself be a number, otherwise the result rests on what TextToFloat leaves in v.
static double ReadNumberDefault(TCmdCADView& View, std::string_view Key, std::string_view Default) {
  double v = 0;
  if (TextToFloat(ReadParameterDefault(View, Key, Default), v) && std::isfinite(v)) return v;
  TextToFloat(Default, v);
  return v;
}

// Stored lengths are plain numbers, read the same way whether or not imperial text is active; only
// typed and shown lengths follow that setting.
double ReadLengthDefault(TCmdCADView& View, std::string_view Key, std::string_view Default) {
  return ReadNumberDefault(View, Key, Default);
}

int ReadCountDefault(TCmdCADView& View, std::string_view Key, int Default) {
  int v = 0;
  // A stored text that is not a whole number gives the default.
  return TextToInt(TrimText(ReadParameterDefault(View, Key, std::to_string(Default))), v) ? v : Default;
}

// Reads a typed length in the active notation. On failure it returns false and leaves Value as it
// was, so the caller can keep its former length.
bool ReadLengthText(std::string_view Text, double& Value) {
  const std::string t = TrimText(Text);
  if (ImperialText().Active()) {
    bool valid = false;
    const double v = ImpStrToMM(t, valid);
    if (!valid) return false;
    Value = v;
    return true;
  }
  double v = 0;
  if (!TextToFloat(t, v) || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

// ---- line ------------------------------------------------------------------------------------

TLineCommand::TLineCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text)
    : TPlaceEntityCommand(Text, &View, &anAction) {}

TLineCommand::TLineCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text)
    : TPlaceEntityCommand(Text, View, &anAction) {}

void TLineCommand::OnActionExecute(TObject*) {
  CmdCAD->CommandLine().SetFixedText(Tr("Start coordinate:"));
  StartInserting();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
  // Once stays true until the first click; the poly line command uses it to tell that no segment
  // exists yet.
  Once = true;
  NeedPaint = true;
}

std::unique_ptr<TLine2D> TLineCommand::LineFactory(const RSnapResult& Data) {
  // Both ends start at the clicked point; the drag then moves the end.
  return std::make_unique<TLine2D>(Data.Where, Data.Where);
}

// The first click starts a line. Each later click finishes it and starts the next at its end, so
// lines form a chain until an action input cancels the command.
void TLineCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                TInfoType Info) {
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (LineState == TLineStates::lsGetStartLocation) {
    Once = false;
    auto line = LineFactory(Data);
    line->SetLayer(GetLayer());
    // InsertEntity takes over ownership; NewLine is only a pointer to the entity inside the
    // drawing.
    NewLine = static_cast<TLine2D*>(InsertEntity(*CmdCAD->Entities(), std::move(line)));
    CmdCAD->DragObject = NewLine;
    CmdCAD->CommandLine().DisplayLocation(Data.Where);
    CmdCAD->CommandLine().SetFixedText(Tr("End coordinate:"));
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Data.Where;
    UsingDrag = true;
    LineState = TLineStates::lsFinishDrag;
    CmdCAD->StartDrag();
    return;
  }
  UsingDrag = false;
  CmdCAD->DragObject = nullptr;
  RSnapResult next = Data;
  // The next line starts at the end the drag really gave this one, which can differ from the
  // clicked point.
  if (NewLine && NewLine->EndPoint()) next.Where = NewLine->EndPoint()->CoordToPoint();
  EntityCollection->Insert(NewLine);
  CmdCAD->CommandLine().DisplayLocation(next.Where);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(Tr("Start coordinate:"));
  LineState = TLineStates::lsGetStartLocation;
  // The state is back at the start, so this call goes one level deep and begins the next line. It
  // is virtual: a poly line command sees it too and collects the finished segment there.
  StateExecute(next, CursorPos, Chars, Info);
}

void TLineCommand::Cancel() {
  // The reference keeps the command alive until the end of this method, as the calls below may
  // release it while its fields are still in use.
  ICADCommandRef keep(this);
  // Only a line still being dragged needs its drag cancelled; finished lines stay in the drawing.
  if (LineState == TLineStates::lsFinishDrag) {
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  NewLine = nullptr;
  LineState = TLineStates::lsGetStartLocation;
  TPlaceEntityCommand::Cancel();
}

// ---- poly line ---------------------------------------------------------------------------------

TPolyLineCommand::TPolyLineCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text)
    : TLineCommand(anAction, View, Text) {}

TPolyLineCommand::TPolyLineCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text)
    : TLineCommand(anAction, View, Text) {}

TPolyLineCommand::~TPolyLineCommand() = default;

// The poly line is built up outside the drawing while the segments are drawn as ordinary lines;
// Cancel puts it in.
void TPolyLineCommand::OnActionExecute(TObject* Sender) {
  TLineCommand::OnActionExecute(Sender);
  aPolyLine = std::make_unique<TPolyLine>(true);
  aPolyLine->SetLayer(GetLayer());
}

void TPolyLineCommand::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                                    TInfoType Info) {
  // This holds in the nested call that the line command makes after finishing a segment: the state
  // is back at the start while NewLine still points to the finished line. Its end points are
  // copied, so the collected segment does not depend on the line in the drawing. On the very first
  // click Once is still true and nothing is added.
  if (!Once && LineState == TLineStates::lsGetStartLocation && NewLine && aPolyLine && Info == TInfoType::itMouseClick)
    aPolyLine->AddLine(
        std::make_unique<TLine2D>(NewLine->StartPoint()->CoordToPoint(), NewLine->EndPoint()->CoordToPoint()));
  TLineCommand::StateExecute(Data, CursorPos, Chars, Info);
  // The base class has just set its own prompt; it is replaced only if this command is still
  // active.
  if (LineState == TLineStates::lsFinishDrag && CmdCAD->ActiveCommand() == this)
    CmdCAD->CommandLine().SetFixedText(Tr("End coordinate <Done>:"));
}

// This is also how a poly line is completed: an action input cancels the command, and the
// collected segments become one entity.
void TPolyLineCommand::Cancel() {
  ICADCommandRef keep(this);
  // The segments drawn so far leave the drawing; the poly line takes their place.
  std::vector<TObject2D*> segments;
  // The pointers are copied out first because the next line empties the collection.
  for (TObject* o : *EntityCollection) segments.push_back(static_cast<TObject2D*>(o));
  EntityCollection->DeleteAll();
  TEntities* drawing = CmdCAD->Entities();
  // Without a finished segment there is nothing to place, and the drawing is left as it is.
  if (aPolyLine && aPolyLine->PointCount() > 1 && drawing) {
    for (TObject2D* s : segments) {
      // Each index is looked up afresh, since freeing an entity shifts those behind it.
      const int index = drawing->IndexOf(s);
      if (index >= 0) drawing->AtFree(index);
    }
    aPolyLine->SetLayer(GetLayer());
    aPolyLine->CalculateParameters();
    TObject2D* placed = InsertEntity(*drawing, std::move(aPolyLine));
    // Only the poly line is entered now, so the command's result is one entity and not its
    // segments.
    EntityCollection->Insert(placed);
  }
  aPolyLine.reset();
  // The base class comes last: it cancels the segment still on the mouse and ends the command.
  TLineCommand::Cancel();
}

// ---- rectangle -----------------------------------------------------------------------------

TRectCommand::TRectCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text)
    : TPlaceEntityCommand(Text, &View, &anAction) {}

TRectCommand::TRectCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text)
    : TPlaceEntityCommand(Text, View, &anAction) {}

void TRectCommand::OnActionExecute(TObject*) {
  CmdCAD->CommandLine().SetFixedText(Tr("Start coordinate:"));
  StartInserting();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
  NeedPaint = true;
}

// Inserts a rectangle with both corners at the point and starts dragging it. The first click uses
// it, and so does a finishing click with Shift held.
void TRectCommand::StartRect(const RPoint2D& At) {
  auto rect = std::make_unique<TRect2D>(At, At);
  rect->SetAsPolygon(UseBrush);
  rect->SetLayer(GetLayer());
  rect->SetOnGrip(2);
  // From here the drawing owns the rectangle; NewRect only points to it.
  NewRect = static_cast<TRect2D*>(InsertEntity(*CmdCAD->Entities(), std::move(rect)));
  CmdCAD->DragObject = NewRect;
  CmdCAD->CommandLine().DisplayLocation(At);
  CmdCAD->CommandLine().SetFixedText(Tr("End coordinate:"));
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = At;
  UsingDrag = true;
  RectState = TRectStates::rsFinishDrag;
  CmdCAD->StartDrag();
}

void TRectCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (RectState == TRectStates::rsGetStartLocation) {
    StartRect(Data.Where);
    return;
  }
  UsingDrag = false;
  CmdCAD->DragObject = nullptr;
  EntityCollection->Insert(NewRect);
  // The finished rectangle must be let go before StartRect can set NewRect to the next one.
  NewRect = nullptr;
  CmdCAD->CommandLine().DisplayLocation(Data.Where);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(Tr("Start coordinate:"));
  RectState = TRectStates::rsGetStartLocation;
  // Only with Shift held does the next rectangle start at the same corner.
  if (CmdCAD->ShiftState() & gui::ssShift) StartRect(Data.Where);
}

void TRectCommand::Cancel() {
  ICADCommandRef keep(this);
  // Between two rectangles there is no drag to cancel, and the finished ones stay.
  if (RectState == TRectStates::rsFinishDrag) {
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  NewRect = nullptr;
  RectState = TRectStates::rsGetStartLocation;
  TPlaceEntityCommand::Cancel();
}

// ---- circle --------------------------------------------------------------------------------------

TCircleCommand::TCircleCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(gui::TranslatableText("CIRCLE|C|Draw Circle"), &View, &anAction) {}

void TCircleCommand::OnActionExecute(TObject*) {
  CmdCAD->CommandLine().SetFixedText(Tr("Centre coordinate:"));
  CmdCAD->Inserting = true;
  CmdCAD->SetSnap();
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
  NeedPaint = true;
  // The last radius is remembered between runs through the ini file; 200 is used the first time.
  LastRadius = ReadNumberDefault(*CmdCAD, "Circle Radius", "200");
}

// An action input means two things: before the centre is set it cancels the command, afterwards it
// accepts the radius offered in the prompt.
void TCircleCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  if (CircleState == TCircleStates::csGetStartLocation) {
    if (Info == TInfoType::itActionInput) {
      CmdCAD->Cancel(false);
      return;
    }
    if (Info != TInfoType::itMouseClick) return;
    Center = Data.Where;
    // The circle starts with radius 0 and grows with the drag.
    auto circle = std::make_unique<TCircle>(Center, 0.0);
    circle->SetLayer(GetLayer());
    NewCircle = static_cast<TCircle*>(InsertEntity(*CmdCAD->Entities(), std::move(circle)));
    CmdCAD->DragObject = NewCircle;
    CmdCAD->CommandLine().DisplayLocation(Center);
    CmdCAD->CommandLine().SetFixedText(Filled("Radius <%s>:", LengthText(LastRadius)));
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Center;
    UsingDrag = true;
    CircleState = TCircleStates::csFinishDrag;
    CmdCAD->StartDrag();
    return;
  }
  if (Info == TInfoType::itMouseClick) {
    // The radius is the distance from the centre to the click: centre (0, 0) and click (30, 40)
    // give 50. It becomes the next default.
    const double radius = std::sqrt((Data.Where.X - Center.X) * (Data.Where.X - Center.X) +
                                    (Data.Where.Y - Center.Y) * (Data.Where.Y - Center.Y));
    LastRadius = radius;
    WriteParameterDefault(*CmdCAD, "Circle Radius", FloatToStr(radius));
    CmdCAD->DragObject = nullptr;
    UsingDrag = false;
    NewCircle->UpdatePointsAndGrips(radius);
    Finish(*NewCircle, radius);
  } else if (Info == TInfoType::itActionInput) {
    UsingDrag = false;
    // The dragged circle is given up and a new one is made with the default radius.
    CmdCAD->CancelDrag();
    auto circle = std::make_unique<TCircle>(Center, LastRadius);
    circle->SetLayer(GetLayer());
    auto* placed = static_cast<TCircle*>(InsertEntity(*CmdCAD->Entities(), std::move(circle)));
    // The command goes on after the cancelled drag, so insert mode and snapping are switched on
    // again.
    CmdCAD->Inserting = true;
    CmdCAD->SetSnap();
    Finish(*placed, LastRadius);
  }
}

// Both ways of giving a radius end here. The circle takes its place in the drawing again because
// its points were made after it was inserted, and the command waits for the next centre.
void TCircleCommand::Finish(TCircle& Circle, double Radius) {
  PlaceInOrder(*CmdCAD->Entities(), Circle);
  EntityCollection->Insert(&Circle);
  NewCircle = nullptr;
  CmdCAD->CommandLine().DisplayValue(Radius);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(Tr("Centre coordinate:"));
  NeedChars = false;
  CircleState = TCircleStates::csGetStartLocation;
  CmdCAD->UpdateStaticBMP();
}

void TCircleCommand::Cancel() {
  ICADCommandRef keep(this);
  if (CircleState == TCircleStates::csFinishDrag) {
    CmdCAD->CancelDrag();
    UsingDrag = false;
  }
  // The pointer is dropped because the command no longer has a circle in progress.
  NewCircle = nullptr;
  CircleState = TCircleStates::csGetStartLocation;
  TPlaceEntityCommand::Cancel();
}

// ---- polygon ------------------------------------------------------------------------------------

TPolygonCommand::TPolygonCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(gui::TranslatableText("POLYGON|PO|Draw Polygon"), &View, &anAction) {}

void TPolygonCommand::OnActionExecute(TObject*) {
  CmdCAD->CommandLine().SetFixedText(Tr("Vertex location:"));
  StartInserting();
  NeedClick = true;
  NeedChars = false;
  // Unlike the other commands here, this one also handles mouse moves, so it asks for the cursor
  // position.
  NeedCursorPos = true;
  FOnce = true;
  FUseActionInputToClose = false;
  NeedPaint = true;
}

// Inserts an open polygon that holds only the first vertex and leaves the caller a pointer to it;
// the drawing owns it.
void TPolygonCommand::CreatePoly(TPolygon*& aPoly) {
  auto poly = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(FFirstVertex));
  poly->SetLayer(GetLayer());
  aPoly = static_cast<TPolygon*>(InsertEntity(*CmdCAD->Entities(), std::move(poly)));
}

void TPolygonCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  if (Info == TInfoType::itActionInput) {
    // The flag turns true only once there are enough points to close, so an action input before
    // that cancels the command. It also guarantees that ClosePolygon finds a polygon.
    if (!FUseActionInputToClose)
      CmdCAD->Cancel(false);
    else
      ClosePolygon();
    return;
  }
  if (Info == TInfoType::itMouseMove) {
    if (FNewPolygon) {
      // The polygon does not draw itself while it is being made; ClosePolygon turns its drawing on
      // again.
      FNewPolygon->SetDontDraw(true);
      CmdCAD->Drag();
    }
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (FOnce) {
    FOnce = false;
    FFirstVertex = Data.Where;
    CreatePoly(FNewPolygon);
    FNewPolygon->SetDontDraw(true);
    CmdCAD->DragObject = FNewPolygon;
    // The first two grips both start at the clicked point: one stays as the first vertex, the
    // other follows the mouse.
    for (int g : {0, 1}) {
      FNewPolygon->SetOnGrip(std::int16_t(g));
      FNewPolygon->SetGrip(Data.Where.X, Data.Where.Y);
    }
    if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Position = Data.Where;
    CmdCAD->CrossHairsToMouse();
    UsingDrag = true;
    CmdCAD->StartDrag();
    return;
  }
  if (!FNewPolygon) return;
  FNewPolygon->SetOnGrip(std::int16_t(FNewPolygon->PointCount() - 1));
  const double t = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  const TCoord2D* first = FNewPolygon->Point(0);
  // The test is a square of the cross hairs' tolerance around the first vertex: with a tolerance
  // of 30, a click 25 off in both directions counts as a hit.
  const bool nearFirst = first && std::fabs(first->X - Data.Where.X) <= t && std::fabs(first->Y - Data.Where.Y) <= t;
  if (FNewPolygon->PointCount() > 3) {
    // With 5 points, one is dropped here and ClosePolygon drops another, leaving a triangle. Fewer
    // points would leave less than one, so such a click is taken as a vertex.
    if (nearFirst && FNewPolygon->PointCount() > 4) {
      // The closing click is not a vertex: the one it started is dropped.
      FNewPolygon->DeleteVertex(FNewPolygon->Point(FNewPolygon->PointCount() - 1));
      FUseActionInputToClose = true;
      ClosePolygon();
      return;
    }
    // At 4 points or more an action input can close: ClosePolygon drops the one on the mouse and
    // at least 3 remain.
    FUseActionInputToClose = true;
    CmdCAD->CommandLine().SetFixedText(Tr("Vertex location <Close Polygon>:"));
  }
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
}

// Ends the drag by hand instead of cancelling it, since the polygon must stay in the drawing. The
// last point still follows the mouse and is removed before anything else.
void TPolygonCommand::ClosePolygon() {
  UsingDrag = false;
  TPolygon* poly = FNewPolygon;
  if (poly->PointCount() > 0) poly->DeleteVertex(poly->Point(poly->PointCount() - 1));
  if (poly->OnDrag()) poly->OnDrag()(*poly);
  poly->SetDragging(false);
  CmdCAD->Mode = TDrawMode::dmPick;
  CmdCAD->DragLine.reset();
  CmdCAD->DragObject = nullptr;
  if (CmdCAD->Entities()) CmdCAD->Entities()->SetDragging(false);
  // Fewer than three points make no area, so the polygon is removed from the drawing and freed.
  if (poly->PointCount() < 3) {
    const int index = CmdCAD->Entities()->IndexOf(poly);
    if (index >= 0) CmdCAD->Entities()->AtFree(index);
  } else {
    poly->CalculateParameters();
    poly->SetDontDraw(false);
    // The first point and the parameters are final now, so this is the moment to put the polygon
    // in its place.
    PlaceInOrder(*CmdCAD->Entities(), *poly);
    EntityCollection->Insert(poly);
  }
  FNewPolygon = nullptr;
  CmdCAD->SetShiftState(0);
  // Resets the flags and the prompt for the next polygon; FNewPolygon must be cleared before that.
  OnActionExecute(nullptr);
  CmdCAD->UpdateStaticBMP();
}

void TPolygonCommand::Cancel() {
  ICADCommandRef keep(this);
  // CancelDrag is needed only while the view is really dragging this polygon.
  if (CmdCAD->Mode == TDrawMode::dmDrag && FNewPolygon) {
    FNewPolygon = nullptr;
    CmdCAD->CancelDrag();
  }
  FNewPolygon = nullptr;
  UsingDrag = false;
  FOnce = true;
  FUseActionInputToClose = false;
  TPlaceEntityCommand::Cancel();
}

// ---- text -------------------------------------------------------------------------------------------

TTextCommand::TTextCommand(gui::TAction& anAction, TCmdCADView& View)
    : TPlaceEntityCommand(gui::TranslatableText("TEXT|TX|Place Text"), &View, &anAction) {
  LayerName = "Text";
  AddParameter("Size|S");
  AddParameter("Angle in degrees|A");
  // Both parameters are numbers. Their order matters: TakeOption treats the first as the size and
  // the other as the angle.
  for (RCommandParameter& p : Parameters) p.NeedFloat = true;
  Parameters[0].ParamData = ReadParameterDefault(View, "Text - Size", "200");
  Parameters[1].ParamData = ReadParameterDefault(View, "Text - Angle", "0");
}

TTextCommand::~TTextCommand() = default;

void TTextCommand::OnActionExecute(TObject*) {
  StartInserting();
  NeedPaint = true;
  NeedSpaceChar = false;
  // The values are read again at each start, so a change stored since the last run is picked up.
  TextSize = ReadNumberDefault(*CmdCAD, "Text - Size", "200");
  TextAngle = ReadNumberDefault(*CmdCAD, "Text - Angle", "0");
  LastText = ReadParameterDefault(*CmdCAD, "Text - String", "Morvanta");
  TextState = TTextStates::tsCheckParameters;
  OpenTypedParameters({FloatToStr(TextSize), FloatToStr(TextAngle)});
}

// Takes a typed size or angle. A result other than -4 from CheckOptions, or a value that is not a
// finite number, is shown as an input error and the state stays, so the user can type again.
void TTextCommand::TakeOption(std::string_view Chars) {
  RCommandParameter* p = CurrentParameter();
  const int checked = CheckOptions(TrimText(Chars));
  double v = 0;
  if (!p || checked != -4 || !TextToFloat(p->ParamData, v) || !std::isfinite(v)) {
    CmdCAD->CommandLine().DisplayInputError(Chars);
    return;
  }
  if (p == &Parameters[0]) {
    TextSize = v;
    WriteParameterDefault(*CmdCAD, "Text - Size", FloatToStr(TextSize));
  } else {
    TextAngle = NormaliseDegrees(v);
    // The normalised angle is written back so that the parameter list shows what is used: 450
    // typed is shown as 90.
    p->ParamData = FloatToStr(TextAngle);
    WriteParameterDefault(*CmdCAD, "Text - Angle", FloatToStr(TextAngle));
  }
  TextState = TTextStates::tsCheckParameters;
  ShowParameters();
}

// Inserts the text at the stored location and goes back to waiting for a location, so the next
// click places another text with the same size and angle.
void TTextCommand::PlaceText(std::string_view Text) {
  auto text =
      std::make_unique<TText>(std::make_unique<TCoord2D>(TextLocation->CoordToPoint()), Text, TextSize, TextAngle);
  text->SetLayer(GetLayer());
  NewText = static_cast<TText*>(InsertEntity(*CmdCAD->Entities(), std::move(text)));
  EntityCollection->Insert(NewText);
  NewText->CalculateParameters();
  NeedSpaceChar = false;
  TextState = TTextStates::tsTextLocation;
  NeedClick = true;
  NeedChars = false;
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(Filled("Location: %s", ""));
  CmdCAD->UpdateStaticBMP();
}

// Goes from the parameters, with a detour for changing one, to the location and then the text, and
// after placing it back to the location. An action input accepts what is offered, except at the
// location, where it ends the command.
void TTextCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view Chars, TInfoType Info) {
  const bool action = Info == TInfoType::itActionInput;
  switch (TextState) {
    case TTextStates::tsCheckParameters:
      if (action) {
        TextState = TTextStates::tsTextLocation;
        CmdCAD->CommandLine().SetFixedText(Filled("Location: %s", ""));
        NeedChars = false;
        NeedClick = true;
      } else if (Info == TInfoType::itKeyboard) {
        // The state changes only if the typed text names a parameter; otherwise the list stays
        // open.
        if (ChooseParameter(Chars)) TextState = TTextStates::tsCheckOptions;
      }
      break;
    case TTextStates::tsCheckOptions:
      if (action) {
        TextState = TTextStates::tsCheckParameters;
        ShowParameters();
      } else if (Info == TInfoType::itKeyboard) {
        TakeOption(Chars);
      }
      break;
    case TTextStates::tsTextLocation:
      if (action) {
        CmdCAD->Cancel(false);
      } else if (Info == TInfoType::itMouseClick) {
        TextLocation = std::make_unique<TCoord2D>(Data.Where);
        CmdCAD->CommandLine().DisplayLocation(Data.Where);
        CmdCAD->CommandLine().SetFixedText(Filled("Enter text <%s>:", LastText));
        // Clicks are switched off and characters on while the text is typed; PlaceText reverses
        // this.
        NeedClick = false;
        NeedChars = true;
        NeedSpaceChar = true;
        TextState = TTextStates::tsGetText;
      }
      break;
    case TTextStates::tsGetText:
      if (action) {
        PlaceText(LastText);
      } else if (Info == TInfoType::itKeyboard) {
        // The typed text becomes the default offered for the next one, also in later runs.
        LastText = std::string(Chars);
        WriteParameterDefault(*CmdCAD, "Text - String", LastText);
        PlaceText(LastText);
      }
      break;
  }
}

void TTextCommand::Cancel() {
  ICADCommandRef keep(this);
  TextLocation.reset();
  NewText = nullptr;
  NeedSpaceChar = false;
  // The next start begins again with the parameters; texts already placed stay in the drawing.
  TextState = TTextStates::tsCheckParameters;
  TPlaceEntityCommand::Cancel();
}
