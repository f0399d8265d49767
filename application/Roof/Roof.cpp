#include "Roof.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "RoofFace.h"
#include "RoofSkeleton.h"
#include "collections/StreamTypeIds.h"

#include <cmath>

namespace {

std::unique_ptr<TPolygon> EmptyOutline() {
  auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(0, 0));
  p->SetIncludeInside(true);
  return p;
}

// A collection read back where the roof expects one: nil, or a collection holding only entities
// of the expected class.
template <class T>
std::unique_ptr<TDCollection> CheckedCollection(TDStream& S, const char* What) {
  std::unique_ptr<TDCollection> c = S.GetOwnedAs<TDCollection>();
  if (c)
    for (TObject* o : *c)
      if (!dynamic_cast<T*>(o))
        throw EGetPutError(std::string("Roof with an item of its ") + What + " that is not one");
  return c;
}

}  // namespace

TRoof::TRoof() : TObject2D(0, 0), FOutline(EmptyOutline()) {}

void TRoof::SetOutline(std::unique_ptr<TPolygon> Value) { FOutline = Value ? std::move(Value) : EmptyOutline(); }

TRoof::TRoof(TDStream& S) : TObject2D(S) {
  FRoofLines = CheckedCollection<TLine2D>(S, "roof lines");
  FFaces = CheckedCollection<TRoofFace>(S, "faces");
  FEaveOffset = S.ReadValue<double>();
  if (!std::isfinite(FEaveOffset)) throw EGetPutError("Roof with an eave offset that is not a number");
  FOutline = std::make_unique<TPolygon>(S);
  FOutline->SetIncludeInside(true);
  FOutline->CalculateParameters();
  FIncludeInside = true;
  CalculateParameters();
}

TRoof::~TRoof() = default;

void TRoof::Store(TDStream& S) const {
  TObject2D::Store(S);
  S.Put(FRoofLines.get());
  S.Put(FFaces.get());
  S.WriteValue(FEaveOffset);
  static_cast<const TObject2D&>(*FOutline).Store(S);
}

std::vector<TObject2D*> TRoof::CreateAuto(const RRoofInfo& RoofInfo) {
  std::vector<TObject2D*> made;
  if (!RoofInfo.OutLine || !RoofInfo.aCAD) return made;
  TRoofSkeletonMaker maker;
  std::unique_ptr<TDCollection> lines = maker.MakeSkeleton(*RoofInfo.OutLine);
  if (!lines) return made;
  for (TObject* o : *lines) made.push_back(InsertEntity(*RoofInfo.aCAD, static_cast<TLine2D*>(o)->Clone()));
  return made;
}

std::unique_ptr<TObject2D> TRoof::CreateClone() const { return std::make_unique<TRoof>(); }

void TRoof::Draw(TCADDraw&) {}
void TRoof::Offset(double, const TCoord2D*) {}
void TRoof::SetGrip(double, double) {}

void RegisterRoofEntityType() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterRoofFaceTypes();
  static const TStreamRec RRoof{StreamId::Roof, &typeid(TRoof), &LoadEntity<TRoof>, &StoreObject<TRoof>};
  RegisterType(RRoof);
  RegisterEntityClassName(typeid(TRoof), "TRoof");
}
