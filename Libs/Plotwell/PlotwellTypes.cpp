#include "PlotwellTypes.h"

#include "Circle.h"
#include "Coord3D.h"
#include "Dimension.h"
#include "Entities.h"
#include "Include2D.h"
#include "Layer.h"
#include "Line3D.h"
#include "PolyLine.h"
#include "Polygon.h"
#include "Rect2D.h"
#include "Text.h"
#include "collections/Collections.h"

void RegisterPlotwellTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec Records[] = {
      {3000, &typeid(TEntities), &LoadObject<TEntities>, &StoreObject<TEntities>},
      {3001, &typeid(TLayer), &TLayer::Load, &StoreObject<TLayer>},
      {5000, &typeid(TCoord2D), &LoadObject<TCoord2D>, &StoreObject<TCoord2D>},
      {5001, &typeid(TObject2D), &LoadPlainObject2D, &StoreObject<TObject2D>},
      {5002, &typeid(TLine2D), &LoadEntity<TLine2D>, &StoreObject<TLine2D>},
      {5003, &typeid(TRect2D), &LoadEntity<TRect2D>, &StoreObject<TRect2D>},
      {5020, &typeid(TPolygon), &LoadEntity<TPolygon>, &StoreObject<TObject2D>},
      {5021, &typeid(TText), &LoadEntity<TText>, &StoreObject<TText>},
      {5022, &typeid(TCircle), &LoadEntity<TCircle>, &StoreObject<TCircle>},
      {5023, &typeid(TDimension), &LoadEntity<TDimension>, &StoreObject<TDimension>},
      {5026, &typeid(TPolyLine), &LoadEntity<TPolyLine>, &StoreObject<TPolyLine>},
      {5031, &typeid(TInclude2D), &LoadEntity<TInclude2D>, &StoreObject<TInclude2D>},
      {5037, &typeid(TCoord3D), &LoadObject<TCoord3D>, &StoreObject<TCoord3D>},
      {5038, &typeid(TLine3D), &LoadEntity<TLine3D>, &StoreObject<TLine3D>},
  };
  for (const TStreamRec& r : Records) RegisterType(r);
  RegisterEntityClassName(typeid(TObject2D), "TObject2D");
  RegisterEntityClassName(typeid(TLine2D), "TLine2D");
  RegisterEntityClassName(typeid(TRect2D), "TRect2D");
  RegisterEntityClassName(typeid(TPolygon), "TPolygon");
  RegisterEntityClassName(typeid(TText), "TText");
  RegisterEntityClassName(typeid(TCircle), "TCircle");
  RegisterEntityClassName(typeid(TDimension), "TDimension");
  RegisterEntityClassName(typeid(TPolyLine), "TPolyLine");
  RegisterEntityClassName(typeid(TInclude2D), "TInclude2D");
  RegisterEntityClassName(typeid(TLine3D), "TLine3D");
}
