#include "MeasureCommands.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// Two decimals, halves away from zero.
double Round2(double V) { return std::round(V * 100) / 100; }

std::string Fixed2(double V) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

std::string LengthValue(double V) {
  V = Round2(V);
  return ImperialText().Active() ? MMToImpStr(V) : Fixed2(V) + " mm";
}

std::string Line(const char* Label, std::string_view Value) {
  return FormatText("%s = %s", {gui::Translate(Label), Value}) + "\r\n";
}

void StartPrompt(TCmdCADView& View) {
  View.CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  View.Inserting = true;
  View.SetSnap();
  if (View.DrawArea) View.DrawArea->Invalidate();
}

void ShowResult(TCmdCADView& View, const RPoint2D& At, const std::string& Text) {
  if (View.CrossHairs) View.CrossHairs->Visible = false;
  if (View.DrawArea) View.DrawArea->Invalidate();
  View.CommandLine().DisplayLocation(At);
  gui::MessageDlg(Text, gui::TMsgDlgType::mtInformation, gui::mbOK);
  if (View.CrossHairs) View.CrossHairs->Visible = true;
}

}  // namespace

// ---- distance ----------------------------------------------------------------------------------

TMeasureDistanceCommand::TMeasureDistanceCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("MEASURE_DISTANCE|D|Measure Distance"), &View, &anAction, false) {}

TMeasureDistanceCommand::~TMeasureDistanceCommand() = default;

void TMeasureDistanceCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TCADCommand::ActionExecute(Sender);
  StartPrompt(*CmdCAD);
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
}

void TMeasureDistanceCommand::Cancel() {
  FFirstClick.reset();
  FMeasureDistanceState = TMeasureDistanceStates::pdsGetStartLocation;
  EndCommand();
}

std::string TMeasureDistanceCommand::ReportText(const RPoint2D& P0, const RPoint2D& P1) {
  const double dx = std::fabs(P0.X - P1.X), dy = std::fabs(P0.Y - P1.Y);
  const double length = std::sqrt(dx * dx + dy * dy);
  const double degrees = TCoord2D(P0).AngleTo(P1) * 180 / std::numbers::pi;
  return Line("Delta X", LengthValue(dx)) + Line("Delta Y", LengthValue(dy)) + Line("Length", LengthValue(length)) +
         Line("Angle", Fixed2(degrees) + "\u00B0");
}

void TMeasureDistanceCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  if (FMeasureDistanceState == TMeasureDistanceStates::pdsGetStartLocation || !FFirstClick) {
    FFirstClick = std::make_unique<TCoord2D>(Data.Where);
    CmdCAD->CommandLine().DisplayLocation(Data.Where);
    CmdCAD->CommandLine().SetFixedText(gui::Translate("End coordinate:"));
    FMeasureDistanceState = TMeasureDistanceStates::pdsGetEndLocation;
    return;
  }
  ShowResult(*CmdCAD, Data.Where, ReportText(FFirstClick->CoordToPoint(), Data.Where));
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
  FMeasureDistanceState = TMeasureDistanceStates::pdsGetStartLocation;
}

// ---- angle ---------------------------------------------------------------------------------------

TMeasureAngleCommand::TMeasureAngleCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("MEASURE_ANGLE|MA|Measure Angle"), &View, &anAction, false) {}

TMeasureAngleCommand::~TMeasureAngleCommand() = default;

void TMeasureAngleCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TCADCommand::ActionExecute(Sender);
  StartPrompt(*CmdCAD);
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
}

void TMeasureAngleCommand::Cancel() {
  FFirstClick.reset();
  FMeasureAngleState = TMeasureAngleStates::masGetFirstPoint;
  EndCommand();
}

double TMeasureAngleCommand::AngleDegrees(const RPoint2D& First, const RPoint2D& Centre, const RPoint2D& End) {
  TLine2D first(Centre, First), second(Centre, End);
  first.CalculateParameters();
  second.CalculateParameters();
  double a = (second.Angle() - first.Angle()) * 180 / std::numbers::pi;
  if (a < 0) a += 360;
  return a;
}

void TMeasureAngleCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  switch (FMeasureAngleState) {
    case TMeasureAngleStates::masGetFirstPoint:
      FFirstClick = std::make_unique<TCoord2D>(Data.Where);
      CmdCAD->CommandLine().DisplayLocation(Data.Where);
      CmdCAD->CommandLine().SetFixedText(gui::Translate("Centre coordinate:"));
      FMeasureAngleState = TMeasureAngleStates::masGetSecondPoint;
      break;
    case TMeasureAngleStates::masGetSecondPoint:
      FSecondClick = std::make_unique<TCoord2D>(Data.Where);
      CmdCAD->CommandLine().DisplayLocation(Data.Where);
      CmdCAD->CommandLine().SetFixedText(gui::Translate("End coordinate:"));
      FMeasureAngleState = TMeasureAngleStates::masGetThirdPoint;
      break;
    case TMeasureAngleStates::masGetThirdPoint: {
      if (!FFirstClick || !FSecondClick) return;
      const double a = AngleDegrees(FFirstClick->CoordToPoint(), FSecondClick->CoordToPoint(), Data.Where);
      FFirstClick.reset();
      FSecondClick.reset();
      ShowResult(*CmdCAD, Data.Where, FormatText(gui::Translate("%s Degrees"), {Fixed2(a)}));
      CmdCAD->CommandLine().SetHistoryTop(CommandText());
      CmdCAD->CommandLine().SetFixedText(gui::Translate("Start coordinate:"));
      FMeasureAngleState = TMeasureAngleStates::masGetFirstPoint;
      break;
    }
  }
}
