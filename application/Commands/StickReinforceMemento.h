// The undo record of one doubled stick: the copy laid beside it (the added entity, taken out by
// undo and put back by redo) and the selected stick, with the sideways shift it was given, so
// that undo and redo move it by exactly that shift whatever has changed in between.
#pragma once

#include "Plotwell/Commands/UndoRedo.h"

class TFrameObject;

class TStickReinforceMemento : public TAddDeleteMemento {
 public:
  TStickReinforceMemento(std::string_view CommandKey, TFrameObject* Original, TObject2D* Copy, double Shift);
  // The selected stick, or nil once it was freed outside the history.
  TFrameObject* OriginalStick() const;
  // The sideways move (TStick::Offset without a reference point) that doubling gave it.
  double Shift() const { return FShift; }

 private:
  TEntityRef FOriginalStick;
  double FShift;
};
