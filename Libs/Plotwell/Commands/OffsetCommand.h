// The offset command: asks for a distance (with a stored default), then
// offsets each picked entity by it towards the side of the pick, on a copy,
// or on the entity itself when Shift is held at the pick. One undo step per
// pick.
#pragma once

#include "AddCommand.h"
#include "UndoRedo.h"

#include <memory>
#include <vector>

enum class TOffsetStates { osGetObject, osGetDistance };

class TOffsetMemento : public TAddDeleteMemento {
 public:
  TOffsetMemento(std::string_view CommandKey, TObject2D* Entity, bool aCopy);
  ~TOffsetMemento() override;
  std::vector<RPoint2D> FOldGrips;
  std::vector<RPoint2D> FNewGrips;
  bool Copy = true;
};

class TOffsetCommand : public TAddCommand {
 public:
  TOffsetCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TOffsetCommand() override;
  std::string GetKey() override { return "OFFSET"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;
  void SaveSingleUndo() override;

  bool CopyFlag = true;
  double LastOffset = 100;
  double OffsetDist = 100;
  TOffsetStates OffsetState = TOffsetStates::osGetDistance;
  std::unique_ptr<TOffsetMemento> FMemento;

 private:
  void TakeDistance(std::string_view Chars, TInfoType Info);
  void Pick(const TCoord2D& CursorPos);
  void AskForObject();
};

// The grips of an entity, and setting them back in order.
std::vector<RPoint2D> GripsOf(const TObject2D& Entity);
void SetGrips(TObject2D& Entity, const std::vector<RPoint2D>& Grips);
