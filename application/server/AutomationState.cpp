#include "AutomationState.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "framing/FrameObject.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"

namespace {

struct TShared {
  TPlan* Plan = nullptr;
  TFrame* Frame = nullptr;
  TFrameObject* LastStick = nullptr;
  // The object of each handle, kept by address only: it is looked up among the open project's
  // plans and frames before it is used, never dereferenced from here.
  std::map<std::uint32_t, const void*> Handles;
  std::unordered_map<const void*, std::uint32_t> HandleOf;  // the other way round
  std::uint32_t LastHandle = 0;
  // The frame found last in the open project: while no object leaves a project it is still
  // there, without a search through every frame for each stick placed.
  const void* FoundFrame = nullptr;
  const TProject* FoundIn = nullptr;
  std::uint64_t FoundAtDepartures = 0;
};

TShared& Shared() {
  static TShared S;
  return S;
}

// The open project's plan at that address, or null.
TPlan* PlanAt(const void* Address) {
  if (const TProject* p = AutomationProject())
    for (TPlan* plan : p->Plans())
      if (static_cast<const void*>(plan) == Address) return plan;
  return nullptr;
}

// The open project's frame at that address, or null.
TFrame* SearchFrameAt(const void* Address) {
  if (const TProject* p = AutomationProject())
    for (TPlan* plan : p->Plans())
      for (TFrame* frame : plan->PlanFrames())
        if (static_cast<const void*>(frame) == Address) return frame;
  return nullptr;
}

TFrame* FrameAt(const void* Address) {
  TShared& s = Shared();
  const TProject* project = AutomationProject();
  if (Address && Address == s.FoundFrame && project == s.FoundIn &&
      s.FoundAtDepartures == TProject_Object::Departures())
    return static_cast<TFrame*>(const_cast<void*>(Address));
  TFrame* frame = SearchFrameAt(Address);
  if (frame) {
    s.FoundFrame = frame;
    s.FoundIn = project;
    s.FoundAtDepartures = TProject_Object::Departures();
  }
  return frame;
}

bool PlanInOpenProject(const TPlan* Plan) { return Plan && PlanAt(Plan); }

[[noreturn]] void UnknownHandle(std::uint32_t Handle) {
  throw std::invalid_argument("Unknown handle " + std::to_string(Handle));
}

const void* AddressOfHandle(std::uint32_t Handle) {
  const auto it = Shared().Handles.find(Handle);
  if (it == Shared().Handles.end()) UnknownHandle(Handle);
  return it->second;
}

}  // namespace

TProject* AutomationProject() { return AppState().ActiveProject; }

bool FrameInOpenProject(const TFrame& Frame) { return FrameAt(&Frame) != nullptr; }

TPlan* AutomationPlan() {
  TShared& s = Shared();
  if (s.Plan && !PlanInOpenProject(s.Plan)) s.Plan = nullptr;
  return s.Plan;
}

TFrame* AutomationFrame() {
  TShared& s = Shared();
  if (s.Frame && !FrameInOpenProject(*s.Frame)) s.Frame = nullptr;
  return s.Frame;
}

TFrameObject* AutomationLastStick() {
  TShared& s = Shared();
  if (!s.LastStick) return nullptr;
  // The stick counts while it is still in a frame of the open project.
  TFrame* f = AutomationFrame();
  if (!f || f->Drawing().IndexOf(s.LastStick) < 0) {
    bool found = false;
    if (const TProject* p = AutomationProject())
      for (TPlan* plan : p->Plans())
        for (TFrame* frame : plan->PlanFrames()) found = found || frame->Drawing().IndexOf(s.LastStick) >= 0;
    if (!found) s.LastStick = nullptr;
  }
  return s.LastStick;
}

void SetAutomationPlan(TPlan* Plan) { Shared().Plan = Plan; }
void SetAutomationFrame(TFrame* Frame) { Shared().Frame = Frame; }

void SetNewAutomationFrame(TFrame* Frame, const TPlan& Plan) {
  TShared& s = Shared();
  s.Frame = Frame;
  // A frame just made on a plan of the open project is in it: the calls that place its sticks
  // find it without a search through every frame of the project, once per frame of an import.
  if (Frame && Frame->Owner() == &Plan && PlanInOpenProject(&Plan)) {
    s.FoundFrame = Frame;
    s.FoundIn = AutomationProject();
    s.FoundAtDepartures = TProject_Object::Departures();
  }
}
void SetAutomationLastStick(TFrameObject* Stick) { Shared().LastStick = Stick; }

void ClearAutomationState() {
  TShared& s = Shared();
  s.Plan = nullptr;
  s.Frame = nullptr;
  s.LastStick = nullptr;
}

void ForgetAutomationProject() {
  ClearAutomationState();
  Shared().Handles.clear();
  Shared().HandleOf.clear();
}

namespace {

std::uint32_t HandleOfAddress(const void* Address) {
  TShared& s = Shared();
  if (const auto it = s.HandleOf.find(Address); it != s.HandleOf.end()) return it->second;
  s.Handles[++s.LastHandle] = Address;
  s.HandleOf[Address] = s.LastHandle;
  return s.LastHandle;
}

}  // namespace

std::uint32_t AutomationHandle(const TPlan& Plan) { return HandleOfAddress(&Plan); }
std::uint32_t AutomationHandle(const TFrame& Frame) { return HandleOfAddress(&Frame); }

TPlan& PlanOfHandle(std::uint32_t Handle) {
  TPlan* plan = PlanAt(AddressOfHandle(Handle));
  if (!plan) UnknownHandle(Handle);
  return *plan;
}

TFrame& FrameOfHandle(std::uint32_t Handle) {
  TFrame* frame = FrameAt(AddressOfHandle(Handle));
  if (!frame) UnknownHandle(Handle);
  return *frame;
}
