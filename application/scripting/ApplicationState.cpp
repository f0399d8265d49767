#include "ApplicationState.h"

#include "ScriptManager.h"
#include "framing/Frame.h"
#include "framing/Stick.h"

TApplicationState::TApplicationState() = default;
TApplicationState::~TApplicationState() = default;

void TApplicationState::Reset() {
  ActivePlan = nullptr;
  ActiveProject = nullptr;
  ActiveCADView = nullptr;
  UnitFlag = false;
  ResetScriptSettings();
  ScriptManager.reset();
  PlanScriptManager.reset();
  BuildingFrameEntities() = nullptr;
  BuildingFrameDisplay() = nullptr;
  CurrentFrameDisplay() = nullptr;
}

void TApplicationState::ResetScriptSettings() {
  CopyMode = false;
  StickyDragRef() = TDragRef::drMid;
}

TApplicationState& AppState() {
  static TApplicationState State;
  return State;
}
