/*
 * Serves scripts that work on the drawing of the active CAD view: two members let the user pick
 * elevation points through the pick form, and one inserts a line. Each needs a view's drawing;
 * without one they give back empty values or -1 and raise nothing. The member table is built once
 * and shared by the objects NewCmdCADScriptObject makes.
 */
#include "CmdCADInterface.h"

#include <memory>

#include "MorvantaArgs.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "automation/NativeObject.h"
#include "automation/SafeArray.h"
#include "dialogs/PickDistance.h"
#include "scripting/ApplicationState.h"

using automation::Dispatch;
using automation::Variant;
using namespace morvanta_args;

namespace {

TEntities* ViewDrawing() {
  TCmdCADView* view = AppState().ActiveCADView;
  return view ? view->Entities() : nullptr;
}

// The pick form in its elevation-points mode on the active view's drawing.
Variant PickElevationPoints(int Count, const std::string& Prompt, const Variant& Prompts) {
  RPickRequest r;
  r.Pick = TPick::ptElevationPoints;
  r.Entities = ViewDrawing();
  r.Count = Count;
  r.Prompt = Prompt;
  return TfrmPickDistance::Execute(r, Prompts);
}

// X and Y are the caller's own variables, reached through the references. Both are emptied first,
// so an abandoned pick does not leave old coordinates behind.
void PickPoint(Args A) {
  Variant& x = A[1].deref();
  Variant& y = A[2].deref();
  x = Variant();
  y = Variant();
  if (!ViewDrawing()) return;
  const Variant picked = PickElevationPoints(1, Text(A[0]), Variant());
  const Variant& v = picked.deref();
  if (!v.isArray() || v.arrayValue()->dimensions() != 1 || v.arrayValue()->bound(0).count < 2) return;
  automation::SafeArray* a = v.arrayValue();
  // Counted from the array's own lower bound: elements 0 and 1 when it is 0, elements 1 and 2 when
  // it is 1.
  x = *a->element1(a->bound(0).lower);
  y = *a->element1(a->bound(0).lower + 1);
}

Variant PickPoints(Args A) {
  if (!ViewDrawing()) return Variant();
  const Variant& prompts = A[0].deref();
  const int count = Int(A[1]);
  if (count < 1) Fail("The number of points must be at least 1, not %s", {std::to_string(count)});
  // One string serves as the prompt for the whole pick; anything else goes to the form unchanged
  // as the set of prompts.
  if (prompts.isString()) return PickElevationPoints(count, Text(prompts), Variant());
  return PickElevationPoints(count, std::string(), prompts);
}

// The line's identifier, or -1 when nothing was drawn.
std::int32_t PlaceLine(Args A) {
  TCmdCADView* view = AppState().ActiveCADView;
  TEntities* drawing = ViewDrawing();
  if (!view || !drawing) return -1;
  RPoint2D start, end;
  // Text the view cannot read as a point gives -1, while an unknown layer further down raises an
  // error.
  if (!view->StringToPoint(Text(A[0]), start) || !view->StringToPoint(Text(A[1]), end)) return -1;
  auto line = std::make_unique<TLine2D>(start, end);
  const std::string name = Text(A[2]);
  TLayer* layer = Layers().LayerByName(name);
  if (!layer) Fail("There is no layer \"%s\"", {name});
  line->SetLayer(layer);
  // The drawing owns the line from here, so its identifier is read through the returned pointer.
  TObject2D* placed = InsertEntity(*drawing, std::move(line));
  view->UpdateStaticBMP();
  return placed->ID();
}

std::shared_ptr<const automation::NativeClass> CmdCADScriptClass() {
  static const auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"CmdCADScript");
    k->method(u"PickPoint", 201, 3, 3, [](Dispatch&, Args a, Variant&) { PickPoint(a); });
    k->method(u"PickPoints", 202, 2, 2, [](Dispatch&, Args a, Variant& r) { r = PickPoints(a); });
    k->method(u"PlaceLine", 203, 3, 3, [](Dispatch&, Args a, Variant& r) { r = Variant(PlaceLine(a)); });
    return k;
  }();
  return c;
}

}  // namespace

automation::Ref<Dispatch> NewCmdCADScriptObject() {
  return automation::makeRef<automation::NativeObject>(CmdCADScriptClass());
}
