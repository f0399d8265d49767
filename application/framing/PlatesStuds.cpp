#include "PlatesStuds.h"

#include "Plotwell/Layer.h"
#include "Plotwell/PlotwellTypes.h"
#include "Plotwell/Text.h"
#include "Routes.h"
#include "ToolOperations.h"
#include "collections/StreamTypeIds.h"
#include "config/Configuration.h"
#include "output/RFMObject.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/PlanEntities.h"

namespace {

// The label on "FrameID", the stick on its kind's layer unless new entities go on the current one.
void PlaceOnLayers(TFrameObject& S, const char* StickLayer) {
  TLayers& layers = Layers();
  if (TLayer* l = layers.LayerByName("FrameID")) S.IDLabel()->SetLayer(l);
  if (layers.UseCurrentLayer) return;
  if (TLayer* l = layers.LayerByName(StickLayer)) S.SetLayer(l);
}

const TSectionInfo& SectionOf(const TFrameObject& S, bool Plate) {
  const TConfiguration* c = S.Configuration();
  if (!c) throw EMorvantaException(TranslateText("*** No configuration found ***"));
  return Plate ? *c->Plate : *c->Stud;
}

}  // namespace

TSectionType TConfiguration::KindOf(const TObject2D& Item) {
  const auto* s = dynamic_cast<const TFrameObject*>(&Item);
  return s && s->IsPlate() ? TSectionType::stPlate : TSectionType::stStud;
}

bool TConfiguration::DoubleDimples(const TObject2D& Item) const {
  const auto* s = dynamic_cast<const TFrameObject*>(&Item);
  return DoubleDimples(KindOf(Item), s != nullptr, s && s->DoubleDimple());
}

// ---- TPlate -------------------------------------------------------------------------------------

TPlate::TPlate(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
               const TConfiguration* aConfig)
    : TFrameObject(TSectionType::stPlate, aName, sP, eP, snapData, aConfig, false) {
  PlaceOnLayers(*this, "Plates");
}

TPlate::TPlate(TFlippedTag, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
               const TConfiguration* aConfig)
    : TFrameObject(TSectionType::stPlate, aName, sP, eP, snapData, aConfig, true) {
  PlaceOnLayers(*this, "Plates");
}

TPlate::TPlate(std::string_view aName, const TLine2D& aLine, const TCoord2D* P, const TConfiguration* aConfig,
               bool IsFlipped)
    : TFrameObject(TSectionType::stPlate, aName, aLine, P, aConfig, IsFlipped) {
  PlaceOnLayers(*this, "Plates");
}

TPlate::TPlate(TDStream& S) : TFrameObject(TSectionType::stPlate, S) {
  if (TFlagManager::UseOldLayers()) PlaceOnLayers(*this, "Plates");
}

TPlate::TPlate(TEmpty) : TFrameObject(TSectionType::stPlate, TEmpty{}) {}

std::unique_ptr<TPlate> TPlate::CreateFlipped(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
                                              const RSnapResult* snapData, const TConfiguration* aConfig) {
  return std::unique_ptr<TPlate>(new TPlate(TFlippedTag{}, aName, sP, eP, snapData, aConfig));
}

std::unique_ptr<TPlate> TPlate::CreateFromLine(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                               const TConfiguration* aConfig, bool IsFlipped) {
  return std::unique_ptr<TPlate>(new TPlate(aName, aLine, P, aConfig, IsFlipped));
}

const TSectionInfo& TPlate::SectionInfo() const { return SectionOf(*this, true); }

std::unique_ptr<TObject2D> TPlate::CreateClone() const { return std::unique_ptr<TObject2D>(new TPlate(TEmpty{})); }

std::unique_ptr<TFrameObject> TPlate::CreateFromLineLike(std::string_view aName, const TLine2D& aLine,
                                                         const TCoord2D* P, const TConfiguration* aConfig,
                                                         bool IsFlipped) const {
  return CreateFromLine(aName, aLine, P, aConfig, IsFlipped);
}

// ---- TStud --------------------------------------------------------------------------------------

TStud::TStud(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
             const TConfiguration* aConfig)
    : TFrameObject(TSectionType::stStud, aName, sP, eP, snapData, aConfig, false) {
  PlaceOnLayers(*this, "Studs");
}

TStud::TStud(TFlippedTag, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
             const TConfiguration* aConfig)
    : TFrameObject(TSectionType::stStud, aName, sP, eP, snapData, aConfig, true) {
  PlaceOnLayers(*this, "Studs");
}

TStud::TStud(std::string_view aName, const TLine2D& aLine, const TCoord2D* P, const TConfiguration* aConfig,
             bool IsFlipped)
    : TFrameObject(TSectionType::stStud, aName, aLine, P, aConfig, IsFlipped) {
  PlaceOnLayers(*this, "Studs");
}

TStud::TStud(TDStream& S) : TFrameObject(TSectionType::stStud, S) {
  if (TFlagManager::UseOldLayers()) PlaceOnLayers(*this, "Studs");
}

TStud::TStud(TEmpty) : TFrameObject(TSectionType::stStud, TEmpty{}) {}

std::unique_ptr<TStud> TStud::CreateFlipped(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
                                            const RSnapResult* snapData, const TConfiguration* aConfig) {
  return std::unique_ptr<TStud>(new TStud(TFlippedTag{}, aName, sP, eP, snapData, aConfig));
}

std::unique_ptr<TStud> TStud::CreateFromLine(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                             const TConfiguration* aConfig, bool IsFlipped) {
  return std::unique_ptr<TStud>(new TStud(aName, aLine, P, aConfig, IsFlipped));
}

const TSectionInfo& TStud::SectionInfo() const { return SectionOf(*this, false); }

std::unique_ptr<TObject2D> TStud::CreateClone() const { return std::unique_ptr<TObject2D>(new TStud(TEmpty{})); }

std::unique_ptr<TFrameObject> TStud::CreateFromLineLike(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                                        const TConfiguration* aConfig, bool IsFlipped) const {
  return CreateFromLine(aName, aLine, P, aConfig, IsFlipped);
}

bool TStud::FlippedWith(const TConfiguration* Config) const {
  if (FIsBoxing) return FFlipped;
  if (Config && Config->BackToBack()) return false;
  return TFrameObject::FlippedWith(Config);
}

TLine2D* TStud::WebSideWith(const TConfiguration* Config) const {
  if (FIsBoxing || !Config || !Config->BackToBack()) return TFrameObject::WebSideWith(Config);
  return Side1();
}

TLine2D* TStud::LipSideWith(const TConfiguration* Config) const {
  if (FIsBoxing || !Config || !Config->BackToBack()) return TFrameObject::LipSideWith(Config);
  return Side2();
}

// ---- registration ----------------------------------------------------------------------------------

void RegisterFramingTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterPlotwellTypes();
  RegisterOperationTypes();
  // A stick of the base class is never written: its record names the body that plates, studs and
  // wall objects share.
  static const TStreamRec RStick{StreamId::Stick, &typeid(TStick), nullptr, nullptr};
  static const TStreamRec RPlate{StreamId::Plate, &typeid(TPlate), &LoadEntity<TPlate>, &StoreObject<TPlate>};
  static const TStreamRec RStud{StreamId::Stud, &typeid(TStud), &LoadEntity<TStud>, &StoreObject<TStud>};
  RegisterType(RStick);
  RegisterType(RPlate);
  RegisterType(RStud);
  RegisterRouteTypes();
  RegisterMachineOutputTypes();
  RegisterPlanEntitiesTypes();
}
