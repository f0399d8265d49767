/*
 * Gives scripts an automation object that places frames along lines on the active plan and runs
 * their builder scripts. Calls enter through the handlers in Class(), which look up walls by
 * entity ID and forward to TPlanScript methods. Methods that use a builder script work inside a
 * TFrameScope: InitFrame puts the builder's script manager and display pointers into the shared
 * application state, and FinishFrame puts the earlier ones back. Placing frames needs no such
 * scope.
 */
#include "PlanScript.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Commands/FrameFactory.h"
#include "MorvantaArgs.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Primitives.h"
#include "automation/NativeObject.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "project/Plan.h"
#include "project/PlanEntities.h"
#include "scripting/ApplicationState.h"
#include "scripting/ScriptManager.h"

using automation::Dispatch;
using automation::Variant;
using namespace morvanta_args;

namespace {

// The wall object of the active plan with that entity identifier, or null.
TWallObject* WallOf(const Variant& FrameID) {
  TPlan* plan = AppState().ActivePlan;
  // EntityByID may find nothing or an entity of another kind; dynamic_cast answers null for both,
  // so callers need only one test.
  return plan ? dynamic_cast<TWallObject*>(plan->Drawing().EntityByID(Int(FrameID))) : nullptr;
}

class TPlanScript : public automation::NativeObject {
 public:
  TPlanScript();
  ~TPlanScript() override;

  std::int32_t PlaceFrame(Args A, std::size_t Ref, std::size_t UseAutoExtend);
  Variant PlaceFrames(Args A);
  bool AssignScript(const std::string& ScriptName, TWallObject& Wall);
  bool BuildFrame(TWallObject& Wall);
  void SetFrameAttribute(TWallObject& Wall, const std::string& Name, const std::string& Value);
  void AddFeature(TWallObject& Wall, const std::string& Feature, const std::string& FeatureName);
  void SetFeatureAttribute(TWallObject& Wall, Args A);

 private:
  // Pairs InitFrame with FinishFrame on every path, errors included.
  class TFrameScope {
   public:
    // When InitFrame throws, this constructor does not complete and ~TFrameScope never runs, so
    // InitFrame has to undo its own changes.
    TFrameScope(TPlanScript& Owner, TWallObject& Wall) : FOwner(Owner) { FOwner.InitFrame(Wall); }
    ~TFrameScope() {
      if (FOwner.CalledInit) FOwner.FinishFrame();
    }
    TFrameScope(const TFrameScope&) = delete;
    TFrameScope& operator=(const TFrameScope&) = delete;

   private:
    TPlanScript& FOwner;
  };

  void InitFrame(TWallObject& Wall);
  void FinishFrame();
  TScript& FrameScript(TWallObject& Wall);

  // True from InitFrame until FinishFrame. The FPrev fields hold a single set of saved values that
  // counts only during that time, so frames cannot nest on one object.
  bool CalledInit = false;
  IFrameDisplay* FPrevFrameDisplay = nullptr;
  IFrameDisplay* FPrevBuildingDisplay = nullptr;
  TFrameEntities* FPrevBuildingEntities = nullptr;

  static std::shared_ptr<const automation::NativeClass> Class();
};

TPlanScript::TPlanScript() : NativeObject(Class()) {}

TPlanScript::~TPlanScript() {
  if (CalledInit) FinishFrame();
}

void TPlanScript::InitFrame(TWallObject& Wall) {
  if (CalledInit)
    Fail(gui::Translate("\"%0:s\" was called without \"%1:s\" being called"), {"InitFrame()", "FinishFrame()"});
  TFrame* frame = Wall.GetFrame();
  if (!frame) Fail(gui::Translate("Frame %s has no frame data"), {std::to_string(Wall.ID())});
  TApplicationState& s = AppState();
  if (!s.PlanScriptManager)
    s.PlanScriptManager = std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), UserScriptsDir());
  // Set before the shared state changes, because the handler below calls FinishFrame, which
  // refuses to run without it.
  CalledInit = true;
  // From here the builder's manager is the current one and PlanScriptManager parks the manager of
  // the running script; the same swap in FinishFrame reverses this.
  std::swap(s.ScriptManager, s.PlanScriptManager);
  FPrevFrameDisplay = std::exchange(CurrentFrameDisplay(), &Wall);
  // The builder object of the frame's script is made for this frame when the script is parsed.
  FPrevBuildingDisplay = std::exchange(BuildingFrameDisplay(), &Wall);
  FPrevBuildingEntities = std::exchange(BuildingFrameEntities(), &frame->Drawing());
  try {
    s.ScriptManager->CloseScript();
    if (!frame->Script) frame->Script = std::make_unique<TScript>("<new>");
    TScript& script = *frame->Script;
    // The name "<new>" marks a script not chosen yet. It takes the frame's default script and,
    // once open, the builder's defaults; a script with another name skips both steps.
    const bool fresh = script.Name == "<new>";
    if (fresh) script.Name = frame->GetDefaultScript();
    if (!script.Open()) Fail(gui::Translate("Unable to open the script \"%s\""), {script.Name});
    if (fresh && script.Builder) script.Builder->GetDefaults(script);
  } catch (...) {
    // A script that does not open leaves the managers and the frame display as they were.
    FinishFrame();
    throw;
  }
}

void TPlanScript::FinishFrame() {
  if (!CalledInit)
    Fail(gui::Translate("Cannot call method \"%0:s\", before calling \"%1:s\""), {"FinishFrame()", "InitFrame()"});
  CalledInit = false;
  TApplicationState& s = AppState();
  // Has to come before the swap: until then ScriptManager is the builder's manager, afterwards it
  // is that of the running script.
  if (s.ScriptManager) s.ScriptManager->CloseScript();
  CurrentFrameDisplay() = FPrevFrameDisplay;
  BuildingFrameDisplay() = FPrevBuildingDisplay;
  BuildingFrameEntities() = FPrevBuildingEntities;
  std::swap(s.ScriptManager, s.PlanScriptManager);
}

std::int32_t TPlanScript::PlaceFrame(Args A, std::size_t Ref, std::size_t UseAutoExtend) {
  TPlan* plan = AppState().ActivePlan;
  if (!plan) return 0;
  const int kind = Int(A[6]);
  RPoint2D start{Num(A[0]), Num(A[1])}, end{Num(A[2]), Num(A[3])};
  auto* wall = static_cast<TWallObject*>(InsertEntity(plan->Drawing(), CreateFrame(*plan, start, end, nullptr, kind)));
  // With a reference side the given line becomes one face of the wall instead of its centre line.
  if (const double ref = Num(A[Ref]); ref != 0) {
    // A positive reference turns the angle of Side1 by -90 degrees, a negative one by +90. With
    // Side1 at angle 0 and a width of 100, a reference of 1 shifts the wall by (0, -50) and -1 by
    // (0, 50). Both ends get the same shift, which keeps length and direction.
    const double angle = wall->Side1()->Angle() + (ref < 0 ? 1 : -1) * std::numbers::pi / 2;
    const double half = wall->Width() / 2;
    const RPoint2D shift{half * std::cos(angle), half * std::sin(angle)};
    wall->SetOnGrip(0);
    wall->SetGrip(start.X + shift.X, start.Y + shift.Y);
    wall->SetOnGrip(1);
    wall->SetGrip(end.X + shift.X, end.Y + shift.Y);
  }
  if (Flag(A[UseAutoExtend])) {
    // The setting is forced on for this one call, whatever it was, and put back on the normal path
    // and on the error path.
    const bool was = AutoExtendEnabled();
    SetAutoExtendEnabled(true);
    try {
      wall->DoAutoExtend(nullptr);
    } catch (...) {
      SetAutoExtendEnabled(was);
      throw;
    }
    SetAutoExtendEnabled(was);
  }
  return wall->ID();
}

Variant TPlanScript::PlaceFrames(Args A) {
  const double sx = Num(A[0]), sy = Num(A[1]), ex = Num(A[2]), ey = Num(A[3]);
  const double max = Num(A[7]);
  // Written as a negation so that NaN is refused too; the test of pieces below works the same way.
  if (!(max > 0)) Fail(gui::Translate("The maximum frame length must be greater than 0"), {});
  const double length = std::hypot(ex - sx, ey - sy);
  const double angle = std::atan2(ey - sy, ex - sx);
  // Rounding up keeps the pieces within the maximum: a length of 10 with a maximum of 3 gives 4
  // pieces of 2.5. Equal start and end points give 0 pieces and an empty array.
  const double pieces = std::ceil(length / max);
  // A length far beyond the largest frame (or no length at all) would lay out frames without end.
  if (!(pieces <= 100000)) Fail(gui::Translate("Too many frames: %s"), {FormatFixed(pieces, 0)});
  const auto n = std::int64_t(pieces);
  const double piece = length / double(n);
  std::vector<Variant> ids;
  for (std::int64_t i = 0; i < n; ++i) {
    // Both ends are computed from the index, so rounding errors do not add up and piece i ends
    // exactly where piece i + 1 starts.
    const double x1 = sx + std::cos(angle) * piece * double(i), y1 = sy + std::sin(angle) * piece * double(i);
    const double x2 = sx + std::cos(angle) * piece * double(i + 1), y2 = sy + std::sin(angle) * piece * double(i + 1);
    // Rebuilt in the argument order of PlaceFrame: the maximum length in A[7] is left out and the
    // auto-extend flag moves from 8 to 7.
    std::vector<Variant> args{Variant(x1), Variant(y1), Variant(x2), Variant(y2), A[4], A[5], A[6], A[8]};
    ids.push_back(Variant(PlaceFrame(args, 5, 7)));
  }
  return Variant::array(automation::SafeArray::fromValues(ids));
}

// Call only inside a TFrameScope, where InitFrame has checked the frame and given it a script.
TScript& TPlanScript::FrameScript(TWallObject& Wall) { return *Wall.GetFrame()->Script; }

bool TPlanScript::AssignScript(const std::string& ScriptName, TWallObject& Wall) {
  TScriptManager* m = AppState().ScriptManager.get();
  TFrame* frame = Wall.GetFrame();
  if (!m || !frame || !m->HasScript(ScriptName)) return false;
  // Replaced before the scope opens, so that InitFrame opens the new script. Having its own name,
  // it does not count as fresh there, and the defaults are fetched here.
  frame->Script = std::make_unique<TScript>(ScriptName);
  TFrameScope scope(*this, Wall);
  if (frame->Script->Builder) frame->Script->Builder->GetDefaults(*frame->Script);
  return true;
}

bool TPlanScript::BuildFrame(TWallObject& Wall) {
  TFrameScope scope(*this, Wall);
  TLayers& layers = Layers();
  TLayer* layer = layers.Current();
  const bool useCurrent = layers.UseCurrentLayer;
  layers.SetCurrent(layers.LayerByName("Construction"));
  layers.UseCurrentLayer = false;
  // Declared after the scope and so destroyed before it: the layer settings return before
  // FinishFrame runs, also when the script raises an error.
  struct TRestore {
    TLayers& L;
    TLayer* Layer;
    bool UseCurrent;
    ~TRestore() {
      L.SetCurrent(Layer);
      L.UseCurrentLayer = UseCurrent;
    }
  } restore{layers, layer, useCurrent};
  FrameScript(Wall).Run("Build");
  Wall.GetFrame()->SetStatus(TBuildStatus::bsBuilt);
  return true;
}

void TPlanScript::SetFrameAttribute(TWallObject& Wall, const std::string& Name, const std::string& Value) {
  TFrameScope scope(*this, Wall);
  if (TVBClass* b = FrameScript(Wall).Builder.get()) b->SetAttribute(Name, Value);
}

void TPlanScript::AddFeature(TWallObject& Wall, const std::string& Feature, const std::string& FeatureName) {
  TFrameScope scope(*this, Wall);
  TVBClass* f = FrameScript(Wall).AddFeature(Feature, FeatureName);
  if (!f || !f->FDispatch) return;
  const Variant at = AppState().ScriptManager->Call(*f->FDispatch, "GetPosition");
  const Variant& v = at.deref();
  // If the answer is not a one-dimensional array of at least two elements, the feature stays added
  // but gets no position here.
  if (!v.isArray() || v.arrayValue()->dimensions() != 1 || v.arrayValue()->bound(0).count < 2) return;
  automation::SafeArray* a = v.arrayValue();
  // Counting starts at the array's own lower bound: with bounds 1 to 2, elements 1 and 2 are read.
  const std::int32_t lo = a->bound(0).lower;
  f->SetPosition(automation::toDouble(a->element1(lo)->deref()), automation::toDouble(a->element1(lo + 1)->deref()));
}

void TPlanScript::SetFeatureAttribute(TWallObject& Wall, Args A) {
  TFrameScope scope(*this, Wall);
  if (TVBClass* f = FrameScript(Wall).GetFeature(Text(A[1]), Text(A[2]))) f->SetAttribute(Text(A[3]), Text(A[4]));
}

// The cast is unchecked; it holds because the table from Class() goes only to TPlanScript's
// constructor.
TPlanScript& Self(Dispatch& d) { return static_cast<TPlanScript&>(d); }

std::shared_ptr<const automation::NativeClass> TPlanScript::Class() {
  static const auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"PlanScript");
    k->method(u"PlaceFrame", 201, 8, 8, [](Dispatch& d, Args a, Variant& r) {
      if (AppState().ActivePlan) r = Variant(Self(d).PlaceFrame(a, 5, 7));
    });
    k->method(u"PlaceFrames", 202, 9, 9, [](Dispatch& d, Args a, Variant& r) {
      // Without an active plan the script still gets an array, with no elements, whereas
      // PlaceFrame leaves its result as it was.
      r = AppState().ActivePlan ? Self(d).PlaceFrames(a)
                                : Variant::array(automation::SafeArray::fromValues(std::span<const Variant>()));
    });
    k->method(u"AssignScript", 203, 2, 2, [](Dispatch& d, Args a, Variant& r) {
      TWallObject* w = WallOf(a[1]);
      r = Variant(w && Self(d).AssignScript(Text(a[0]), *w));
    });
    k->method(u"BuildFrame", 204, 1, 1, [](Dispatch& d, Args a, Variant& r) {
      TWallObject* w = WallOf(a[0]);
      r = Variant(w && Self(d).BuildFrame(*w));
    });
    k->method(u"SetFrameAttribute", 205, 3, 3, [](Dispatch& d, Args a, Variant&) {
      if (TWallObject* w = WallOf(a[0])) Self(d).SetFrameAttribute(*w, Text(a[1]), Text(a[2]));
    });
    k->method(u"AddFeature", 206, 3, 3, [](Dispatch& d, Args a, Variant&) {
      if (TWallObject* w = WallOf(a[0])) Self(d).AddFeature(*w, Text(a[1]), Text(a[2]));
    });
    k->method(u"SetFeatureAttribute", 207, 5, 5, [](Dispatch& d, Args a, Variant&) {
      if (TWallObject* w = WallOf(a[0])) Self(d).SetFeatureAttribute(*w, a);
    });
    return k;
  }();
  return c;
}

// These objects carry no state of their own, so a plain NativeObject over this table serves and no
// class is derived.
std::shared_ptr<const automation::NativeClass> ProjectScriptClass() {
  static const auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"ProjectScript");
    k->method(u"SaySomething", 201, 0, 0, [](Dispatch&, Args, Variant&) { gui::ShowMessage("Hello"); });
    return k;
  }();
  return c;
}

}  // namespace

automation::Ref<Dispatch> NewPlanScriptObject() { return automation::makeRef<TPlanScript>(); }

automation::Ref<Dispatch> NewProjectScriptObject() {
  return automation::makeRef<automation::NativeObject>(ProjectScriptClass());
}
