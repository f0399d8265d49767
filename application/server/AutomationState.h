// The building state every automation object of the process shares: the current plan, the
// current frame and the stick placed last. Clients hold plans and frames by handle: a number
// handed out here and checked against the open project each time it comes back, so a handle of
// a freed object, of another project or of a project since closed is refused instead of used.
// Closing or replacing the project clears the state and forgets every handle.
#pragma once

#include <cstdint>

class TFrame;
class TFrameObject;
class TPlan;
class TProject;

// The open project automation works on (null: none).
TProject* AutomationProject();

// The shared state; each reads back null when its object is no longer part of the open project.
TPlan* AutomationPlan();
TFrame* AutomationFrame();
TFrameObject* AutomationLastStick();
void SetAutomationPlan(TPlan* Plan);
void SetAutomationFrame(TFrame* Frame);
// The frame just made on the plan becomes the current one, known to be in the open project.
void SetNewAutomationFrame(TFrame* Frame, const TPlan& Plan);
void SetAutomationLastStick(TFrameObject* Stick);

// Plan, frame and last stick cleared (a new automation object starts so).
void ClearAutomationState();
// The state cleared and every handle forgotten: the project is closing.
void ForgetAutomationProject();

// The handle of a plan or frame of the open project (the same number each time it is asked).
std::uint32_t AutomationHandle(const TPlan& Plan);
std::uint32_t AutomationHandle(const TFrame& Frame);
// The plan or frame a handle stands for; raises for 0, an unknown handle, one of another kind
// or one whose object has left the open project.
TPlan& PlanOfHandle(std::uint32_t Handle);
TFrame& FrameOfHandle(std::uint32_t Handle);

// Whether the frame belongs to a plan of the open project.
bool FrameInOpenProject(const TFrame& Frame);
