// The values the main window and the build window own and the script objects read: the active
// plan and project, the active CAD view, the settings builder scripts share from one script to
// the next, and the frame-script manager. One object for the process; the shell sets the values,
// Reset puts every one back to its start value.
#pragma once

#include <cstdint>
#include <memory>

class TPlan;
class TProject;
class TCmdCADView;
class TScriptManager;

struct TApplicationState {
  TPlan* ActivePlan = nullptr;
  TProject* ActiveProject = nullptr;
  TCmdCADView* ActiveCADView = nullptr;
  // Lengths shown in feet and inches; a rebuild clears it while the builder script runs.
  bool UnitFlag = false;
  // Mirror and Offset of the builder object work on copies.
  bool CopyMode = false;
  // The manager of frame scripts; null until the main window makes it.
  std::unique_ptr<TScriptManager> ScriptManager;
  // The frames' builder scripts while a plan script works on them (made at first use); the plan
  // script swaps it with ScriptManager for the time it works on one frame.
  std::unique_ptr<TScriptManager> PlanScriptManager;

  TApplicationState();
  ~TApplicationState();
  TApplicationState(const TApplicationState&) = delete;
  TApplicationState& operator=(const TApplicationState&) = delete;
  // Every value back to its start value; the script manager is freed. The frame being built and
  // the current frame display are cleared too.
  void Reset();
  // What a frame build starts from: settings a previous script left behind (copy mode, and the
  // clip reference of new sticks, `StickyDragRef()`) do not leak into it.
  void ResetScriptSettings();
};

TApplicationState& AppState();
