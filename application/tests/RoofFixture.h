// Faces, panels and roofs in a framing test: the roof folder's stream types registered, the
// layers faces and panels use, a fake property dialog and stream round trips.
#pragma once

#include "FramingFixture.h"

#include "FakeProperties.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Polygon.h"
#include "Roof/RoofAngles.h"
#include "Roof/RoofTypes.h"
#include "system/ByteStream.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class RoofTest : public FramingTest {
 protected:
  void SetUp() override {
    FramingTest::SetUp();
    RegisterRoofTypes();
    for (const char* name : {"Face", "Panels", "Construction"})
      Layers().AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
  }

  // A closed outline through the points.
  static std::unique_ptr<TPolygon> Outline(const std::vector<RPoint2D>& Pts) {
    auto p = std::make_unique<TPolygon>("Outline", false, std::make_unique<TCoord2D>(Pts[0]));
    for (std::size_t i = 1; i < Pts.size(); ++i) p->AddVertex(std::make_unique<TCoord2D>(Pts[i]));
    p->CalculateParameters();
    return p;
  }

  static TBytes Store(const TObject& O) {
    TDStream S(std::make_unique<TMemoryStream>(), false);
    S.Put(&O);
    return static_cast<TMemoryStream&>(S.Stream()).Bytes();
  }

  template <class T>
  static std::unique_ptr<T> Load(const TBytes& Bytes) {
    TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
    auto o = S.GetOwnedAs<T>();
    if (S.Remaining() != 0) throw std::runtime_error("bytes left after the object");
    return o;
  }
};
