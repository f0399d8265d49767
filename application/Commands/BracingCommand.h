// The bracing command of the build window: the user picks two sticks and a brace stud ("Br") is
// placed between them. Each brace end is worked out from the fastening holes already in its
// stick: on machines with sticks on the flat the brace's first dimple line ends a set clearance
// ("Brace_To_Dimple") beyond the dimple nearest the click, elsewhere the brace ends a clearance
// ("Brace_To_Webhole") beyond the nearest web hole, in the middle of the stick. A stick without
// such holes is braced from its end nearer the click. Braces made during one run become undoable
// when the command ends, one undo step each.
#pragma once

#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Object2D.h"

#include <string>

class TFrameObject;
class TStud;

namespace gui {
class TControl;
}

enum class TPlaceBracingStates { pbsGetStart, pbsGetEnd };

class TPlaceBracingCommand : public TPlaceEntityCommand {
 public:
  TPlaceBracingCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View);
  std::string GetKey() override { return "BRACING"; }

  void OnActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;

  TPlaceBracingStates PlaceBracingState = TPlaceBracingStates::pbsGetStart;
  // Where on a stick a brace picked at P ends.
  static RPoint2D BraceEnd(const TFrameObject& S, const RPoint2D& P);

 private:
  void PickStart(TObject2D* Hit, const RPoint2D& At);
  void PickEnd(TObject2D* Hit, const RPoint2D& At, const RSnapResult& Snap);
  // Makes the brace from sP to eP and collects it.
  void MakeBrace(const RSnapResult& Snap);
  void Reset();
  void Prompt();

  TEntityRef startEntity;  // the first picked stick, highlighted; reads nil once freed
  TEntityRef endEntity;
  RPoint2D sP, eP;
  TStud* NewStud = nullptr;
  gui::TControl& cbFlipped;
};
