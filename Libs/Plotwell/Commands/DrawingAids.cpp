#include "DrawingAids.h"

#include "CmdCADView.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"

// ---- toggles ----------------------------------------------------------------------------

TAidToggleCommand::TAidToggleCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(CommandText, &View, &anAction, true) {}

void TAidToggleCommand::SetAid(TAids Aid, bool On) {
  if (On)
    CmdCAD->Aids = TAidsSet(CmdCAD->Aids | AidBit(Aid));
  else
    CmdCAD->Aids = TAidsSet(CmdCAD->Aids & ~AidBit(Aid));
}

void TAidToggleCommand::ActionExecute(TObject*) {
  if (HistoryFirst()) CmdCAD->CommandLine().SetHistoryTop(CommandText());
  if (gui::TAction* partner = Partner()) partner->SetChecked(false);
  if (!HistoryFirst()) CmdCAD->CommandLine().SetHistoryTop(CommandText());
  Apply(Action && Action->Checked());
  if (RefreshesSnapping()) CmdCAD->SetSnap();
  if (Repaints()) CmdCAD->DrawArea->Invalidate();
}

TSnapEndCommand::TSnapEndCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("SNAP_END|SE|Toggles Snap End"), anAction, View) {}

TSnapInterCommand::TSnapInterCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("SNAP_INTER|SI|Toggles Snap Intersection"), anAction, View) {}

TSnapMiddCommand::TSnapMiddCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("SNAP_MIDD|SM|Toggles Snap Middle"), anAction, View) {}

gui::TAction* TSnapMiddCommand::Partner() { return &CmdCAD->ToolAction("acSnapNear"); }

void TSnapMiddCommand::Apply(bool Down) {
  if (Down) SetAid(TAids::daSnapNearest, false);
  SetAid(TAids::daSnapMiddle, Down);
}

TSnapNearCommand::TSnapNearCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("SNAP_NEAR|SN|Toggles Snap Near"), anAction, View) {}

gui::TAction* TSnapNearCommand::Partner() { return &CmdCAD->ToolAction("acSnapMidd"); }

void TSnapNearCommand::Apply(bool Down) {
  if (Down) SetAid(TAids::daSnapMiddle, false);
  SetAid(TAids::daSnapNearest, Down);
}

TSnapGridCommand::TSnapGridCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("SNAP_GRID|SG|Toggles Snap Grid"), anAction, View) {}

void TSnapGridCommand::Apply(bool Down) { CmdCAD->GridSize = Down ? CmdCAD->SnapValue : 0; }

T45Command::T45Command(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("45_AID|45A|Toggles 45 Aid"), anAction, View) {}

gui::TAction* T45Command::Partner() { return &CmdCAD->ToolAction("acOrthoAid"); }

void T45Command::Apply(bool Down) {
  if (Down) SetAid(TAids::daOrtho, false);
  SetAid(TAids::da45, Down);
}

TOthoCommand::TOthoCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAidToggleCommand(gui::TranslatableText("ORTHO_AID|ORT|Toggles Orthogonal Aid"), anAction, View) {}

gui::TAction* TOthoCommand::Partner() { return &CmdCAD->ToolAction("ac45Aid"); }

void TOthoCommand::Apply(bool Down) {
  if (Down) SetAid(TAids::da45, false);
  SetAid(TAids::daOrtho, Down);
}

// ---- datum --------------------------------------------------------------------------------

TDatumCommand::TDatumCommand(gui::TAction& anAction, TCmdCADView& View)
    : TCADCommand(gui::TranslatableText("NEW_DATUM|DAT|Change Datum location"), &View, &anAction, false) {}

void TDatumCommand::ActionExecute(TObject*) {
  TCmdCADView& view = *CmdCAD;
  ICADCommandRef keep(this);
  if (view.ActiveCommand())
    view.Cancel(false);
  else if (view.Mode == TDrawMode::dmFence)
    view.CancelFencing();
  view.SetActiveCommand(this);
  view.CommandLine().SetHistoryTop(CommandText());
  view.CommandLine().SetFixedText(
      FormatText(gui::Translate("New Datum ('%s' to reset):"), {gui::Translate("Reset Datum Shortcut")}));
  view.Inserting = true;
  view.SetSnap();
  view.DrawArea->Invalidate();
  NeedClick = true;
  NeedChars = true;
  NeedCursorPos = false;
  // The reset word may hold blanks: they are typed, and Enter ends the input.
  NeedSpaceChar = true;
}

void TDatumCommand::StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view Chars, TInfoType Info) {
  TCmdCADView& view = *CmdCAD;
  ICADCommandRef keep(this);
  TCommandLine& line = view.CommandLine();
  const std::string location = gui::Translate("Location: %s");
  switch (Info) {
    case TInfoType::itKeyboard:
      if (!SameTextNoCase(Chars, gui::Translate("Reset Datum Shortcut"))) {
        // Typed text reaches this command before it is tried as a point, so
        // a typed coordinate is taken here.
        if (view.EnteredPoint(Chars)) return;
        line.SetHistoryTop(FormatText(location, {FormatText(gui::Translate("\"%s\" is not valid input"), {Chars})}));
        line.SetText("");
        return;
      }
      view.Datum = RPoint2D{0, 0};
      line.SetHistoryTop(FormatText(location, {gui::Translate("DATUM RESET")}));
      break;
    case TInfoType::itMouseClick: {
      const RPoint2D offset = Data.Where - view.Datum;
      line.SetHistoryTop(
          FormatText(location, {FormatText("%s, %s", {LocationText(offset.X), LocationText(offset.Y)})}));
      view.Datum = Data.Where;
      break;
    }
    case TInfoType::itActionInput: view.Cancel(false); return;
    default: return;
  }
  view.Cancel(false);
  line.ClearHistoryAt(0);
}

void TDatumCommand::Cancel() { EndCommand(); }
