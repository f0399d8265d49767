// Rebuilding, confirming and opening the frame shown in the build window.
#include "FrameRebuild.h"

#include <exception>
#include <string>

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Layer.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/Script.h"
#include "framing/Stick.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/MainWindowServices.h"
#include "scripting/ApplicationState.h"

namespace {

// Answers true for Yes alone, so any other way of ending the question counts as No and the changes
// are dropped.
bool KeepManualChanges() {
  const std::string q = gui::Translate("This frame has been manually altered. Do you wish to keep the changes?");
  return gui::MessageDlg(WrapText(q), gui::TMsgDlgType::mtConfirmation, gui::mbYesNo) == gui::mrYes;
}

// Takes off the drawing what the rebuild replaces.
void ClearForRebuild(IFrameBuildView& View, TFrameEntities& Drawing, bool KeepChanges) {
  // Keeping the changes takes precedence over the template flag: with both set, only what was
  // placed automatically goes.
  if (KeepChanges) {
    Drawing.DeleteAutoPlaced();
  } else if (Drawing.Flags & flgPreserveTemplate) {
    Drawing.DeletePreserveTemplate();
  } else {
    // Of the three cases this is the one that tells the window its reference line is gone, because
    // here the whole drawing is emptied.
    Drawing.FreeAll();
    View.ReferenceLineFreed();
  }
}

// What the builder script must not see or change of the user's session, put back after the
// build whether or not the script succeeded.
class TBuildSession {
 public:
  // The members below copy the user's settings before this body runs, so the old unit settings are
  // already stored when they are overwritten here.
  explicit TBuildSession(TFrame& Frame) : FFrame(Frame) {
    SetUseImperial(false);  // builder scripts always work in millimetres
    AppState().UnitFlag = false;
  }
  TBuildSession(const TBuildSession&) = delete;
  TBuildSession& operator=(const TBuildSession&) = delete;

  void RunScript() {
    TLayers& layers = Layers();
    // Without a "Construction" layer the user's current layer stays current and the script still
    // runs.
    if (TLayer* construction = layers.LayerByName("Construction")) layers.SetCurrent(construction);
    layers.UseCurrentLayer = false;
    FFrame.Drawing().AllowedToSendInsertMessage = false;
    BuildingFrameEntities() = &FFrame.Drawing();
    // Becomes null when the frame's entity is not a frame display.
    BuildingFrameDisplay() = dynamic_cast<IFrameDisplay*>(FFrame.Entity());
    FFrame.Script->Execute("Build");
    // Not reached when the script throws: the explicit tools are mapped only after a complete run.
    FFrame.UpdateMappedExplicits();
  }

  // Called by RebuildFrame itself, not by a destructor, so RunScript's exceptions must be caught
  // before it. The insert message is switched on outright; the other settings return to their
  // stored values.
  void Restore() {
    SetUseImperial(FImperial);
    AppState().UnitFlag = FUnitFlag;
    Layers().SetCurrent(FLayer);
    Layers().UseCurrentLayer = FUseCurrent;
    BuildingFrameEntities() = FEntities;
    BuildingFrameDisplay() = FDisplay;
    FFrame.Drawing().AllowedToSendInsertMessage = true;
  }

 private:
  // These initialisers take the snapshot that Restore writes back, so a session must be created
  // before anything changes these settings.
  TFrame& FFrame;
  const bool FImperial = UseImperial();
  const bool FUnitFlag = AppState().UnitFlag;
  TLayer* const FLayer = Layers().Current();
  const bool FUseCurrent = Layers().UseCurrentLayer;
  TFrameEntities* const FEntities = BuildingFrameEntities();
  IFrameDisplay* const FDisplay = BuildingFrameDisplay();
};

}  // namespace

// Throws the stored error again just to sort it by type. Failure must hold an exception, since
// rethrowing an empty pointer is undefined.
void ShowBuildFailure(const std::exception_ptr& Failure) {
  try {
    std::rethrow_exception(Failure);
  } catch (const EDoNotReportException&) {
  } catch (...) {
    gui::HandleException(Failure);
  }
}

void RebuildFrame(IFrameBuildView& View) {
  TFrame& frame = View.ShownFrame();
  TCmdCADView& cad = View.FrameCAD();
  TFrameEntities& drawing = frame.Drawing();
  // The question comes up only for a modified frame, and before anything has been touched.
  const bool keep = (drawing.Flags & flgModified) && KeepManualChanges();
  // The datum is moved to the origin for the build and put back afterwards, also when the script
  // failed.
  const RPoint2D datum = cad.Datum;
  cad.Datum = RPoint2D{0, 0};
  drawing.SetBuilding(true);
  cad.Cancel(false);
  // A rebuild cannot be undone, and the history names entities it replaces.
  if (TUndoRedoManagerBase* history = drawing.UndoRedoManager()) history->Clear();
  ClearForRebuild(View, drawing, keep);

  std::exception_ptr failure;
  {
    TBuildSession session(frame);
    try {
      session.RunScript();
    } catch (...) {
      // Held back instead of passed on, so that the session, flags, datum and status are put in
      // order before the caller hears of it.
      failure = std::current_exception();
    }
    session.Restore();
  }
  drawing.SetBuilding(false);
  if (keep)
    drawing.Flags |= flgModified;
  else
    drawing.Flags &= TEntitiesFlags(~flgModified);
  View.ShowModified(keep);
  cad.Datum = datum;
  frame.BuildOperations();
  // A script that stopped half way leaves a frame that must not pass for built (and exported).
  frame.SetStatus(failure ? TBuildStatus::bsRebuild : TBuildStatus::bsBuilt);
  View.FrameStatusChanged();
  StickyDragRef() = TDragRef::drMid;
  // After a failure the steps below are skipped: "Frame OK" stays as it was and the view does not
  // zoom.
  if (failure) std::rethrow_exception(failure);

  View.SetFrameOKEnabled(false);
  cad.DrawAreaControl().SetFocus();
  cad.UpdateStaticBMP();
  cad.ZoomAll();
}

void ConfirmFrameOK(IFrameBuildView& View) {
  TFrame& frame = View.ShownFrame();
  frame.SetStatus(TBuildStatus::bsBuilt);
  View.SetFrameOKEnabled(false);
  View.FrameCAD().UpdateStaticBMP();
  View.FrameStatusChanged();
  if (IMainWindowServices* main = MainWindowServices()) main->PostMessage(wmEntityChanged, 0, 0);
}

void OpenShownFrame(IFrameBuildView& View) {
  TFrame& frame = View.ShownFrame();
  // Disabled first, so a skipped name, a script that does not open and an exception before line
  // two of the success branch leave it disabled.
  View.SetRebuildEnabled(false);
  const std::string name = frame.Script->Name;
  if (name != "<new>" && name != "Auto") {
    try {
      if (!frame.Script->Open()) {
        const std::string text = FormatText(gui::Translate("Unable to open script \"%s\"."), {name});
        gui::MessageDlg(WrapText(text), gui::TMsgDlgType::mtError, gui::mbOK);
      } else {
        View.SetRebuildEnabled(true);
        View.ShowModified(frame.Drawing().Flags & flgModified);
        // Only a never built frame is built at once; one marked bsRebuild waits for the user.
        if (frame.Status() == TBuildStatus::bsUnbuilt) RebuildFrame(View);
      }
    } catch (...) {
      ShowBuildFailure(std::current_exception());
    }
  }
  // Read after the possible rebuild: a successful one gives bsBuilt and disables "Frame OK", a
  // failed one gives bsRebuild and enables it.
  const TBuildStatus s = frame.Status();
  View.SetFrameOKEnabled(s == TBuildStatus::bsRebuild || s == TBuildStatus::bsPreProcessed);
}
