// The plan command "Convert to VRML Object": the user picks a closed entity (a polygon, a
// rectangle or a circle), types the height of its base and the height of the solid above it,
// and the entity becomes a solid of the 3D export with those values. One undo step per entity;
// the command stays active for the next pick.
#pragma once

#include "Plotwell/Commands/CADCommand.h"
#include "Plotwell/Commands/UndoRedo.h"

#include <string>

// The entity's state before the conversion (restored by undo; after an undo, the state that redo
// replaced) and the values the conversion gives.
class TVRMLMemento : public TEditMementoBase {
 public:
  TVRMLMemento(std::string_view CommandKey, TObject2D* Entity, double anElevation, double anExtrusion);
  double Elevation, Extrusion;  // what the conversion sets
  bool AsPolygon = false, IncludeInside = false, WasVRMLObject = false;
  double OldElevation = 0, OldExtrusion = 0;
  std::string LayerName;
  // Takes the entity's current state.
  void Keep(const TObject2D& Entity);
};

enum class TVRMLStates { vsGetObject, vsGetElevation, vsGetExtrusion };

class TPlaceVRMLObjectCommand : public TUndoableCADCommand {
 public:
  TPlaceVRMLObjectCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TPlaceVRMLObjectCommand() override;
  std::string GetKey() override { return "VRML"; }
  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

  TVRMLStates State() const { return VRMLState; }
  // Sets the flags and values of a solid and, unless new entities go on the current layer, moves
  // the entity to the layer "VRMLObject".
  static void Convert(TObject2D& Entity, double Elevation, double Extrusion);

 private:
  void AskForObject();
  void Pick(const TCoord2D& CursorPos);
  // A typed or defaulted length; false (after saying so) when the text does not convert.
  bool TakeLength(std::string_view Chars, TInfoType Info, double Default, const char* What, double& Value);
  void SaveForUndo();

  TVRMLStates VRMLState = TVRMLStates::vsGetObject;
  TEntityRef VRMLObject;
  double aElevation = 0, aExtrusion = 0;
  double LastElevation = 0, LastExtrusion = 0;
};
