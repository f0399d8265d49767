// The plan command that breaks a wall in two: the break line follows the mouse across the nearest
// wall (cursor mode) or is a line of another entity picked after the wall (reference mode). The
// wall is replaced by two copies of itself, each trimmed at the break line together with its
// frame, in one undo step. The mode last chosen is remembered in the settings.
#pragma once

#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Commands/UndoRedo.h"

#include <memory>
#include <string>

class TCircle;
class TLine2D;
class TWallObject;

// The two halves (one add record each) and the broken wall, which the record owns while it is
// out of the drawing: dropping the record then frees it, and a wall back in its drawing stays.
class TFrameBreakMemento : public TMultiObjMemento {
 public:
  // BrokenFrame is already out of its drawing.
  TFrameBreakMemento(std::string_view CommandKey, std::unique_ptr<TObject2D> BrokenFrame);
  TObject2D* BrokenFrame() const { return FBrokenFrame.Get(); }
  TRecordedEntity& Broken() { return FBrokenFrame; }

 private:
  TRecordedEntity FBrokenFrame;
};

enum class TFrameBreakStates { fbsCheckParameters, fbsCheckOptions, fbsCursorMode, fbsRefMode, fbsGetRef };

class TFrameBreakCommand : public TAddCommand {
 public:
  TFrameBreakCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TFrameBreakCommand() override;
  std::string GetKey() override { return "FRAME_BREAK"; }

  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
  void Paint() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

  TFrameBreakStates State() const { return FrameBreakState; }
  bool CursorMode = false;
  // The break line and its markers on the wall's sides, while a break is previewed.
  const TLine2D* BreakLine() const { return FBreakLine.get(); }
  const TCircle* Side1Circ() const { return FSide1Circ.get(); }
  const TCircle* Side2Circ() const { return FSide2Circ.get(); }

 private:
  void CheckParameters(std::string_view Chars, TInfoType Info);
  void TakeOption(std::string_view Chars, TInfoType Info);
  void AskForFrame();
  // The preview of a break through P across the nearest wall, or none when P is too far from it.
  void Preview(const RPoint2D& P);
  void ClearBreakLine();
  void PickFrame(const TCoord2D& CursorPos);
  void PickReference(const TCoord2D& CursorPos);
  // Replaces Frame2Break by its two halves along the break line, as one undo step.
  void BreakFrame(const RPoint2D& Where);
  void WriteMode();

  TFrameBreakStates FrameBreakState = TFrameBreakStates::fbsCheckParameters;
  std::unique_ptr<TLine2D> FBreakLine;
  std::unique_ptr<TCircle> FSide1Circ, FSide2Circ;
  TWallObject* Frame2Break = nullptr;
  TObject2D* HitObject = nullptr;
};
