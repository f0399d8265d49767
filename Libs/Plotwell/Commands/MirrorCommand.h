// The mirror command: reflects the selected entities about a picked line,
// as copies, or the entities themselves when Shift is held at the moment of
// mirroring. One undo step per mirror.
#pragma once

#include "AddCommand.h"
#include "UndoRedo.h"

#include <memory>

class TLine2D;

enum class TMirrorStates { msGetMirrorAxis, msGetObjects };

// The record of one mirror: the copies made, or the entities reflected in place.
class TMirrorMemento : public TMultiObjMemento {
 public:
  TMirrorMemento(std::string_view CommandKey, bool aCopy, std::unique_ptr<TLine2D> anAxis);
  ~TMirrorMemento() override;
  bool Copy = true;
  std::unique_ptr<TLine2D> Axis;
};

class TMirrorCommand : public TAddCommand {
 public:
  TMirrorCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TMirrorCommand() override;
  std::string GetKey() override { return "MIRROR"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
  void SaveMultiUndo() override;

  TMirrorStates MirrorState = TMirrorStates::msGetMirrorAxis;
  std::unique_ptr<TLine2D> MirrorAxis;
  bool DoCopy = true;

 private:
  void AskForAxis();
  void MirrorSelection();
};
