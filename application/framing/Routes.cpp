#include "Routes.h"

#include "Plotwell/Layer.h"
#include "Plotwell/PlotwellTypes.h"
#include "collections/StreamTypeIds.h"
#include "config/ConfigTypes.h"
#include "project/FileVersion.h"
#include "version/Version.h"

namespace {

constexpr const char* Unmapped = "Unmapped";

// The named layer, unless the layers put new entities on the current one; a layer that does not
// exist leaves the entity where it is.
void PlaceOnLayer(TObject2D& E, std::string_view LayerName) {
  TLayers& layers = Layers();
  if (layers.UseCurrentLayer) return;
  if (TLayer* l = layers.LayerByName(LayerName)) E.SetLayer(l);
}

// " x , y , 0 " with two decimals.
std::string PointText(const TCoord2D& P) {
  return " " + FormatFixed(P.X, 2) + " , " + FormatFixed(P.Y, 2) + " , " + FormatFixed(0, 2) + " ";
}

RExplicitData RouteData(const TLine2D& L, std::string Name) {
  return {std::move(Name), PointText(*L.StartPoint()), PointText(*L.EndPoint())};
}

}  // namespace

IExplicitData::~IExplicitData() = default;

// ---- TRoute and TServiceRoute ----------------------------------------------------------------

TRoute::TRoute(std::string_view aName, const RPoint2D& aStart, const RPoint2D& aEnd, std::string_view aLayerName)
    : TLine2D(aStart, aEnd) {
  SetName(aName);
  PlaceOnLayer(*this, aLayerName);
}

TRoute::TRoute(TDStream& S) : TLine2D(S) {}

std::unique_ptr<TObject2D> TRoute::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TRoute(PointCount(), GripCount()));
}

RExplicitData TRoute::ExplicitData() const { return RouteData(*this, FName); }

TServiceRoute::TServiceRoute(const RPoint2D& sP, const RPoint2D& eP)
    : TRoute(TranslateText("Service"), sP, eP, "Service") {}

std::unique_ptr<TObject2D> TServiceRoute::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TServiceRoute(PointCount(), GripCount()));
}

// ---- TBoltHoleRoute ----------------------------------------------------------------------------

TBoltHoleRoute::TBoltHoleRoute(const RPoint2D& sP, const RPoint2D& eP) : TLine2D(sP, eP) {
  PlaceOnLayer(*this, "BoltHole");
}

std::unique_ptr<TObject2D> TBoltHoleRoute::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TBoltHoleRoute(PointCount(), GripCount()));
}

RExplicitData TBoltHoleRoute::ExplicitData() const { return RouteData(*this, "BoltHole"); }

// ---- TExplicitRoute -------------------------------------------------------------------------------

TExplicitRoute::TExplicitRoute(std::string_view AToolName, const RPoint2D& sP, const RPoint2D& eP)
    : TLine2D(sP, eP), FOriginalToolName(UpdateToolName(AToolName)), MappedToolName(Unmapped) {
  PlaceOnLayer(*this, "Explicit");
}

TExplicitRoute::TExplicitRoute(TDStream& S) : TLine2D(S) {
  FOriginalToolName = UpdateToolName(S.AnsiReadStr());
  MappedToolName = FileVersion().GreaterThan_Equal("4.8.2.0") ? S.AnsiReadStr() : std::string(Unmapped);
}

void TExplicitRoute::Store(TDStream& S) const {
  TObject2D::Store(S);
  S.AnsiWriteStr(FOriginalToolName);
  S.AnsiWriteStr(MappedToolName);
}

std::string TExplicitRoute::UpdateToolName(std::string_view AToolName) {
  static const std::pair<const char*, const char*> Renames[] = {
      {"Bolt", "BoltHole"}, {"Web", "WebHole"}, {"Notch", "WebNotch"}, {"Lip", "LipNotch"}};
  for (const auto& [Old, New] : Renames)
    if (SameText(AToolName, Old)) return New;
  return std::string(AToolName);
}

const std::string& TExplicitRoute::ToolName() const {
  return MappedToolName != Unmapped ? MappedToolName : FOriginalToolName;
}

void TExplicitRoute::SetToolName(std::string_view Value) {
  FOriginalToolName = Value;
  MappedToolName = Unmapped;
}

std::unique_ptr<TObject2D> TExplicitRoute::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TExplicitRoute(PointCount(), GripCount()));
}

std::unique_ptr<TObject2D> TExplicitRoute::Clone() const {
  auto r = TLine2D::Clone();
  auto& e = static_cast<TExplicitRoute&>(*r);
  e.FOriginalToolName = FOriginalToolName;
  e.MappedToolName = MappedToolName;
  return r;
}

RExplicitData TExplicitRoute::ExplicitData() const { return RouteData(*this, ToolName()); }

// ---- registration ---------------------------------------------------------------------------------------

void RegisterRouteTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterPlotwellTypes();
  static const TStreamRec RServiceRoute{StreamId::ServiceRoute, &typeid(TServiceRoute), &LoadEntity<TServiceRoute>,
                                        &StoreObject<TServiceRoute>};
  static const TStreamRec RBoltHoleRoute{StreamId::BoltHoleRoute, &typeid(TBoltHoleRoute), &LoadEntity<TBoltHoleRoute>,
                                         &StoreObject<TBoltHoleRoute>};
  static const TStreamRec RExplicitRoute{StreamId::ExplicitRoute, &typeid(TExplicitRoute), &LoadEntity<TExplicitRoute>,
                                         &StoreObject<TExplicitRoute>};
  RegisterType(RServiceRoute);
  RegisterType(RBoltHoleRoute);
  RegisterType(RExplicitRoute);
}
