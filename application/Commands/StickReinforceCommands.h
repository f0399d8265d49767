// The three commands of the build window that act on the selected sticks when Enter is pressed:
// face-to-face and back-to-back double each selected stick (the stick is shifted sideways by half
// its flange, a copy mirrored about its lip side, or its web side, is laid beside it, and the two
// stand 3 apart), and flip turns each selected stick over. Each Enter with sticks selected is one
// undo step for the whole selection and leaves the command running; Enter with no stick selected
// ends it. Clicks select as usual while one of them runs.
#pragma once

#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Commands/UndoRedo.h"

#include <string>
#include <vector>

class TFrameObject;

// Face-to-face and back-to-back.
class TDoubleStickCommandBase : public TAddCommand {
 public:
  TDoubleStickCommandBase(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View, bool BackToBack);

  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

  // The gap between the two sticks of a pair is twice this.
  static constexpr double Gap = 1.5;

 private:
  // Doubles one stick and records it.
  void Double(TFrameObject& S, TMultiObjMemento& Step);
  // Moves every recorded stick by its shift, Sign times.
  static void ShiftOriginals(TUndoRedoMementoBase& Info, int Sign);

  bool FBackToBack;
};

class TFace2FaceCommand : public TDoubleStickCommandBase {
 public:
  TFace2FaceCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "FACE_2_FACE"; }
};

class TBack2BackCommand : public TDoubleStickCommandBase {
 public:
  TBack2BackCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "BACK_2_BACK"; }
};

class TFlipStickCommand : public TUndoableCADCommand {
 public:
  TFlipStickCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "FLIP_STICK"; }

  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

 private:
  void FlipAll(TUndoRedoMementoBase& Info, bool ClearAutoPlaced);
};
