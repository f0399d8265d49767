// The two plan commands that act on the frames of the selected plan entities: auto build runs
// each selected frame's builder script (the plan's default script for a frame that has none yet)
// under a progress window and leaves the frames pre-processed; confirm marks modified and
// pre-processed frames built, so that they may be exported, as one undo step. Entities that carry
// no frame are skipped. Both prompt, let the user select, and act on Enter.
#pragma once

#include "Plotwell/Commands/CADCommand.h"
#include "Plotwell/Commands/UndoRedo.h"
#include "framing/Frame.h"

#include <functional>
#include <memory>
#include <string>

// The progress window of a run over several frames.
class IBuildProgress {
 public:
  virtual ~IBuildProgress() = default;
  // Shows the window with its bar running from 0 to Max, at 0.
  virtual void Start(int Max) = 0;
  // Shows the hint and the bar's position, brings the window to the front and repaints it.
  virtual void Step(const std::string& Hint, int Position) = 0;
  // Closes the window.
  virtual void Close() = 0;
};

// Makes the progress window of auto build; the main window sets it to its progress bar form.
// Unset, the run shows none.
std::function<std::unique_ptr<IBuildProgress>()>& BuildProgressFactory();

class TAutoBuildCommand : public TCADCommand {
 public:
  TAutoBuildCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "AUTO_BUILD"; }
  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;

 private:
  void BuildSelected();
};

// A frame's status before it was confirmed.
class TConfirmFrameOkMemento : public TEditMementoBase {
 public:
  TConfirmFrameOkMemento(std::string_view CommandKey, TObject2D* Entity, TBuildStatus anOldStatus)
      : TEditMementoBase(CommandKey, Entity), OldStatus(anOldStatus) {}
  TBuildStatus OldStatus;
};

class TConfirmFrameOkCommand : public TUndoableCADCommand {
 public:
  TConfirmFrameOkCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "FRAME_OK"; }
  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

 private:
  void ConfirmSelected();
};
