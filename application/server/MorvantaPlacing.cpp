// The placing members of "Morvanta_": sticks and the changes to the stick placed last, tool
// routes, lines, texts, faces and circles, in the current frame or plan.
#include <memory>
#include <stdexcept>
#include <string>

#include "AutomationState.h"
#include "MorvantaArgs.h"
#include "MorvantaMembers.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Text.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"
#include "framing/Routes.h"
#include "framing/Script.h"
#include "gui/Translation.h"
#include "project/Plan.h"
#include "project/PlanEntities.h"

using automation::Dispatch;
using automation::Variant;
using namespace morvanta_args;

namespace {

enum class TStickKind { Plate, FlippedPlate, Stud, FlippedStud };

// Builds the stick, gives it to the current frame's drawing and makes it the last stick, the one
// that Box, Reinforce and the chamfer members then change. Without a current frame the call is
// ignored and the last stick stays what it was.
void PlaceStick(TStickKind Kind, Args A) {
  TFrame* frame = AutomationFrame();
  if (!frame) return;
  const TConfiguration* config = frame->GetConfiguration();
  // Flipped sticks exist only on flat frames.
  if (config && (config->OnEdge() || config->BackToBack())) {
    // The kind is changed here, ahead of the name and the switch, so a flipped stud on an on-edge
    // frame is treated as a plain stud all the way through.
    if (Kind == TStickKind::FlippedPlate) Kind = TStickKind::Plate;
    if (Kind == TStickKind::FlippedStud) Kind = TStickKind::Stud;
  }
  const bool stud = Kind == TStickKind::Stud || Kind == TStickKind::FlippedStud;
  // A stud's name goes through the running translation; a plate's is kept as given.
  const std::string name = stud ? gui::Translate(Text(A[0])) : Text(A[0]);
  const RPoint2D start{Num(A[1]), Num(A[2])}, end{Num(A[3]), Num(A[4])};
  std::unique_ptr<TFrameObject> made;
  switch (Kind) {
    case TStickKind::Plate: made = std::make_unique<TPlate>(name, start, end, nullptr, config); break;
    case TStickKind::FlippedPlate: made = TPlate::CreateFlipped(name, start, end, nullptr, config); break;
    case TStickKind::Stud: made = std::make_unique<TStud>(name, start, end, nullptr, config); break;
    case TStickKind::FlippedStud: made = TStud::CreateFlipped(name, start, end, nullptr, config); break;
  }
  // The drawing owns the stick from here on; the pointer kept is only for the steps below and the
  // shared state.
  auto* stick = static_cast<TFrameObject*>(InsertEntity(frame->Drawing(), std::move(made)));
  if (frame->Script) frame->Script->Name = "Auto";
  frame->SetStatus(TBuildStatus::bsBuilt);
  if (AutoExtendEnabled()) {
    // Snapping comes after the insertion, when the stick already lies among the others in the
    // frame's drawing.
    stick->AutoSnap(TWhichEnd::etStart);
    stick->AutoSnap(TWhichEnd::etEnd);
  }
  SetAutomationLastStick(stick);
}

// The stick placed last, when its configuration lets it be boxed.
TFrameObject* BoxableLastStick() {
  TFrameObject* s = AutomationLastStick();
  return s && s->Configuration() && s->Configuration()->Boxable(*s) ? s : nullptr;
}

// Changes the last stick only if it can be boxed and the length is above 100; otherwise the call
// passes without an error.
void Reinforce(Args A) {
  TFrameObject* s = BoxableLastStick();
  // Read in single precision, so 100.000001 rounds to exactly 100 and is not enough.
  const double length = automation::toSingle(A[1].deref());
  // Written as "not greater" so that a length that is not a number is turned away too.
  if (!s || !(length > 100.0)) return;
  s->SetReinforced(true);
  s->SetRForceOffset(automation::toSingle(A[0].deref()));
  s->SetRForceLength(length);
  // A stick whose Dimple2 is 0 is tight whatever the caller passed; for others the flag decides.
  s->SetRForceTight(Flag(A[2]) || s->Configuration()->Dimple2(*s) == 0);
}

void PlaceRoute(std::unique_ptr<TObject2D> Route) {
  // Without a current frame the route is not inserted and is freed when the pointer goes out of
  // scope.
  if (TFrame* frame = AutomationFrame()) InsertEntity(frame->Drawing(), std::move(Route));
}

// The drawing a plan or frame target places into; null without that target.
TEntities* Target(bool ToPlan) {
  if (ToPlan) {
    TPlan* plan = AutomationPlan();
    return plan ? &plan->Drawing() : nullptr;
  }
  TFrame* frame = AutomationFrame();
  return frame ? &frame->Drawing() : nullptr;
}

// "default" (letter case ignored) keeps the layer the entity was made on; any other name must
// be a layer.
void ApplyLayer(TObject2D& Entity, const std::string& Name) {
  // An empty name is not "default": it is looked up like any other.
  if (SameText(Name, "default")) return;
  TLayer* layer = Layers().LayerByName(Name);
  if (!layer) Fail("There is no layer \"%s\"", {Name});
  Entity.SetLayer(layer);
}

// Takes the entity over in every case: without a drawing, or when the layer is unknown, it is
// freed and nothing is inserted. A null Layer leaves the entity on the layer it was made on.
void Place(TEntities* Into, std::unique_ptr<TObject2D> Entity, const std::string* Layer) {
  if (!Into) return;
  // Set before the insertion, so an unknown layer raises while the drawing is still unchanged.
  if (Layer) ApplyLayer(*Entity, *Layer);
  InsertEntity(*Into, std::move(Entity));
}

std::unique_ptr<TObject2D> Line(Args A) {
  return std::make_unique<TLine2D>(RPoint2D{Num(A[0]), Num(A[1])}, RPoint2D{Num(A[2]), Num(A[3])});
}

std::unique_ptr<TText> Label(Args A) {
  return std::make_unique<TText>(std::make_unique<TCoord2D>(Num(A[1]), Num(A[2])), Text(A[0]), Num(A[3]), Num(A[4]));
}

void PlaceLabelEx(Args A, bool Centred) {
  // The target is settled first; without it the remaining arguments are not read and cannot raise.
  TEntities* into = Target(Flag(A[6]));
  if (!into) return;
  std::unique_ptr<TText> text = Label(A);
  const std::string layer = Text(A[5]);
  ApplyLayer(*text, layer);
  TObject2D* placed = InsertEntity(*into, std::move(text));
  // Centred only once it is in the drawing, through the returned pointer, since the unique pointer
  // was emptied by the move.
  if (Centred) static_cast<TText*>(placed)->Center();
}

// The rows of a Vertices array: a two-dimensional array of at least one row whose rows hold at
// least two numbers (X, then Y).
std::vector<RPoint2D> Vertices(const Variant& Value) {
  const Variant& v = Value.deref();
  automation::SafeArray* a = v.isArray() ? v.arrayValue() : nullptr;
  // The test for at least one row is what lets PlaceFace read points[0] without looking.
  if (!a || a->dimensions() != 2 || a->bound(0).count == 0 || a->bound(1).count < 2)
    Fail("The vertices must be an array of rows of at least two numbers (X, Y)", {});
  std::vector<RPoint2D> points;
  // Bounds are taken from the array, as clients may count from 0 or 1. With rows 1 to 3 and
  // columns 0 to 1, the first point is read from (1, 0) and (1, 1). Columns after the second are
  // ignored.
  const std::int32_t col = a->bound(1).lower;
  for (std::int32_t row = a->bound(0).lower; row <= a->bound(0).upper(); ++row) {
    const std::int32_t x[2] = {row, col}, y[2] = {row, col + 1};
    points.push_back({automation::toDouble(a->element(x)->deref()), automation::toDouble(a->element(y)->deref())});
  }
  return points;
}

// A face polygon through the vertices, filled as a polygon; closed unless told otherwise.
void PlaceFace(const std::string& Name, const std::string& Layer, const Variant& Rows, bool ToPlan, bool Closed) {
  TEntities* into = Target(ToPlan);
  if (!into) return;
  const std::vector<RPoint2D> points = Vertices(Rows);
  // The first vertex goes in with the constructor, so the loop starts at 1; starting at 0 would
  // double it.
  auto face = std::make_unique<TPolygon>(Name, false, std::make_unique<TCoord2D>(points[0].X, points[0].Y));
  for (std::size_t i = 1; i < points.size(); ++i) face->AddVertex(std::make_unique<TCoord2D>(points[i].X, points[i].Y));
  face->SetClosed(Closed);
  face->SetAsPolygon(Closed);
  Place(into, std::move(face), &Layer);
}

// The kind is a template argument, so each of the four members gets a plain function with the
// handler's signature.
template <TStickKind Kind>
void StickMember(Dispatch&, Args A, Variant&) {
  PlaceStick(Kind, A);
}

}  // namespace

void AddPlacingMembers(automation::NativeClass& k) {
  k.method(u"PlacePlate", 9, 5, 5, StickMember<TStickKind::Plate>);
  k.method(u"PlaceFlippedPlate", 10, 5, 5, StickMember<TStickKind::FlippedPlate>);
  k.method(u"PlaceStud", 11, 5, 5, StickMember<TStickKind::Stud>);
  k.method(u"PlaceFlippedStud", 12, 5, 5, StickMember<TStickKind::FlippedStud>);
  k.method(u"PlaceServiceHoles", 15, 4, 4, [](Dispatch&, Args a, Variant&) {
    PlaceRoute(std::make_unique<TServiceRoute>(RPoint2D{Num(a[0]), Num(a[1])}, RPoint2D{Num(a[2]), Num(a[3])}));
  });
  k.method(u"PlaceBoltHoles", 16, 4, 4, [](Dispatch&, Args a, Variant&) {
    PlaceRoute(std::make_unique<TBoltHoleRoute>(RPoint2D{Num(a[0]), Num(a[1])}, RPoint2D{Num(a[2]), Num(a[3])}));
  });
  k.method(u"PlaceExplicitTool", 18, 5, 5, [](Dispatch&, Args a, Variant&) {
    TFrame* frame = AutomationFrame();
    if (!frame) return;
    PlaceRoute(
        std::make_unique<TExplicitRoute>(Text(a[0]), RPoint2D{Num(a[1]), Num(a[2])}, RPoint2D{Num(a[3]), Num(a[4])}));
    // Must follow PlaceRoute, so that the new route is already in the frame's drawing when the
    // mapping is updated.
    frame->UpdateMappedExplicits();
  });
  // A current plan takes the label even when a frame is current too. The label goes to the frame
  // only when no plan is set, which can happen after CurrentFrame alone.
  k.method(u"PlaceLabel", 44, 5, 5,
           [](Dispatch&, Args a, Variant&) { Place(Target(AutomationPlan() != nullptr), Label(a), nullptr); });
  k.method(u"PlaceLine", 201, 4, 4, [](Dispatch&, Args a, Variant&) { Place(Target(false), Line(a), nullptr); });
  k.method(u"Box", 35, 0, 0, [](Dispatch&, Args, Variant&) {
    if (TFrameObject* s = BoxableLastStick()) s->SetBoxed(true);
  });
  k.method(u"Reinforce", 36, 3, 3, [](Dispatch&, Args a, Variant&) { Reinforce(a); });
  k.method(u"PlaceFace", 203, 3, 3,
           [](Dispatch&, Args a, Variant&) { PlaceFace(Text(a[0]), Text(a[1]), a[2], false, true); });
  k.method(u"PlaceLineEx", 208, 6, 6, [](Dispatch&, Args a, Variant&) {
    const std::string layer = Text(a[4]);
    Place(Target(Flag(a[5])), Line(a), &layer);
  });
  k.method(u"PlaceLabelEx", 209, 7, 7, [](Dispatch&, Args a, Variant&) { PlaceLabelEx(a, false); });
  k.method(u"PlaceFaceEx", 210, 4, 5, [](Dispatch&, Args a, Variant&) {
    const bool toPlan = Flag(a[3]);
    // A frame's faces are always closed.
    const bool closed = !toPlan || !Given(a, 4) || Flag(a[4]);
    PlaceFace(Text(a[0]), Text(a[1]), a[2], toPlan, closed);
  });
  k.method(u"PlaceCircle", 213, 5, 5, [](Dispatch&, Args a, Variant&) {
    const std::string layer = Text(a[3]);
    Place(Target(Flag(a[4])), std::make_unique<TCircle>(RPoint2D{Num(a[0]), Num(a[1])}, Num(a[2])), &layer);
  });
  k.method(u"PlaceLabelCentered", 214, 7, 7, [](Dispatch&, Args a, Variant&) { PlaceLabelEx(a, true); });
  k.method(u"ChamferStart", 218, 0, 0, [](Dispatch&, Args, Variant&) {
    // Unlike Box and Reinforce, the chamfer members do not ask whether the stick can be boxed; any
    // last stick will do.
    if (TFrameObject* s = AutomationLastStick()) s->SetExplicitChamferStart(true);
  });
  k.method(u"ChamferEnd", 220, 0, 0, [](Dispatch&, Args, Variant&) {
    if (TFrameObject* s = AutomationLastStick()) s->SetExplicitChamferEnd(true);
  });
}
