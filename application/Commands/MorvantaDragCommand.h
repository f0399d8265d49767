// The framing drag: the CAD view's grip drag for plans and frame drawings. Sticks and walls carry
// more than their grips: each stick end remembers the side it was snapped by (its drag
// reference), and dropping a wall's end may trim and extend the walls around it. The drag records
// the pressed grip, the other end of a stick, and every grip that automatic extension is about to
// move, with their references, so that one undo step puts all of them back.
//
// TMorvantaDragMemento, the record of one moved grip, is shared with the frame placement commands.
#pragma once

#include "Plotwell/Commands/MoveCommands.h"
#include "framing/Stick.h"
#include "framing/WallObject.h"

#include <memory>
#include <string_view>

// What a wall asks of the active command just before automatic extension moves a neighbour's
// grip: the command records the grip so that its undo can restore it.
using IBeforeAutoExtendCallback = IDragUndo;

// Lets the framing model reach the application's active CAD view: walls find the callback in its
// active command (when that offers one), and stick ends snapped in it take their side from the
// modifier keys of its last input. The main window calls it once at start.
void InstallFramingCommandHooks();

// One moved grip with the drag reference of that stick end.
class TMorvantaDragMemento : public TDragMemento {
 public:
  using TDragMemento::TDragMemento;
  // The grip as it is now: for a stick end, the point its drag reference names and the reference
  // itself; for anything else the grip's position. Grip -1 is the entity's pressed grip.
  static std::unique_ptr<TMorvantaDragMemento> Record(std::string_view CommandKey, TObject2D& Entity, int GripIndex);
  // NewCoord becomes the grip's present position.
  void TakeNewPosition();
  // The grip back to OldCoord with its reference (undo).
  void Restore();
  // The grip to NewCoord again (redo); the grip moves by the stick's centre line.
  void Reapply();

  TDragRef DragRef = TDragRef::drMid;

 private:
  void MoveGrip(const TCoord2D& Where);
};

class TMorvantaDragCommand : public TDragCommand, public IBeforeAutoExtendCallback {
 public:
  using TDragCommand::TDragCommand;
  void AddDraggedEntity(TObject2D& Entity) override;
  void AddPotentialDragItem(TObject2D& Entity, int GripIndex) override;
  void SingleUndo(TDragMemento& Item) override;
  void SingleRedo(TDragMemento& Item) override;
  // Every record stays, also one whose grip did not move.
  bool UpdateMemento(TDragMemento& Item) override;
};
