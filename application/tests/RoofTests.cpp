// The roof entity: its stored form, and the automatic roof putting the skeleton's lines into the
// drawing.
#include "RoofFixture.h"

#include "Plotwell/Line2D.h"
#include "Roof/Roof.h"
#include "Roof/RoofFace.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RoofEntityTest : public RoofTest {};

// Ownership passes from the caller to the collection and then, through the setters in the tests,
// to the roof, so a test keeps no pointer to the item it put in.
std::unique_ptr<TDCollection> Collection(std::unique_ptr<TObject> Item) {
  auto c = std::make_unique<TDCollection>(10, 10);
  c->Insert(std::move(Item));
  return c;
}

// Adds 1 for an entity that is a TLine2D or derived from it and 0 for anything else, so a result
// equal to Count() proves that the drawing holds nothing but lines.
int CountLines(TEntities& E) {
  int n = 0;
  for (int i = 0; i < E.Count(); ++i) n += dynamic_cast<TLine2D*>(E.Entity(i)) != nullptr;
  return n;
}

}  // namespace

TEST_F(RoofEntityTest, CreateAutoInsertsCopiesOfTheRoofLines) {
  // A 10000 by 6000 rectangle gives five lines: four hips and one ridge. With equal slopes the
  // hips run in at 45 degrees, so the ridge lies at half the width, Y = 3000, and is 10000 - 6000
  // = 4000 long.
  auto outline = Outline({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
  RRoofInfo info;
  info.OutLine = outline.get();
  info.aCAD = Drawing.get();
  TRoof roof;
  const std::vector<TObject2D*> made = roof.CreateAuto(info);
  ASSERT_EQ(Drawing->Count(), 5);
  ASSERT_EQ(made.size(), 5u);
  // The lines answered are the drawing's, each once (the drawing keeps its own order).
  std::set<TObject2D*> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), 5u);
  for (TObject2D* l : made) EXPECT_GE(Drawing->IndexOf(l), 0);
  EXPECT_EQ(CountLines(*Drawing), 5);
  // The roof itself keeps nothing from CreateAuto: the lines exist in the drawing only, and its
  // own collections stay null.
  EXPECT_EQ(roof.RoofLines(), nullptr);
  EXPECT_EQ(roof.Faces(), nullptr);
  EXPECT_DOUBLE_EQ(roof.EaveOffset(), 0);
  // The ridge is among them; the lines are the drawing's own.
  bool ridge = false;
  for (int i = 0; i < Drawing->Count(); ++i) {
    auto* l = static_cast<TLine2D*>(Drawing->Entity(i));
    EXPECT_EQ(l->Owner(), Drawing.get());
    // The length is taken as an absolute difference because the ridge may run in either direction.
    // The |= keeps a match found earlier while the remaining lines are looked at.
    ridge |= std::fabs(l->StartPoint()->Y - 3000) < 1e-6 && std::fabs(l->EndPoint()->Y - 3000) < 1e-6 &&
             std::fabs(std::fabs(l->StartPoint()->X - l->EndPoint()->X) - 4000) < 1e-6;
  }
  EXPECT_TRUE(ridge);
  // Empties the drawing, so the count of 0 at the end holds only if none of the three calls below
  // inserted a line.
  Drawing->FreeAll();
  // No outline, or one the maker finds nothing in: nothing is inserted.
  EXPECT_TRUE(roof.CreateAuto(RRoofInfo{}).empty());
  RRoofInfo noDrawing;
  noDrawing.OutLine = outline.get();
  EXPECT_TRUE(roof.CreateAuto(noDrawing).empty());
  // Two points enclose no area. info still points to the drawing here, so this call could have
  // inserted something, unlike the two before it.
  auto line = Outline({{0, 0}, {1000, 0}});
  info.OutLine = line.get();
  EXPECT_TRUE(roof.CreateAuto(info).empty());
  EXPECT_EQ(Drawing->Count(), 0);
}

TEST_F(RoofEntityTest, RoofWithoutFacesOrLinesStoresNilsAndReadsThemBack) {
  TRoof roof;
  roof.SetEaveOffset(500);
  const TBytes bytes = Store(roof);
  // A stored object starts with its type id in two bytes, low byte first: 0x98 and 0x13 make
  // 0x1398, which is 5016.
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 5016);
  auto back = Load<TRoof>(bytes);
  EXPECT_EQ(back->RoofLines(), nullptr);
  EXPECT_EQ(back->Faces(), nullptr);
  EXPECT_DOUBLE_EQ(back->EaveOffset(), 500);
  // Storing the loaded roof again and comparing all bytes also catches a stored field that the
  // getters above do not show.
  EXPECT_EQ(Store(*back), bytes);
}

TEST_F(RoofEntityTest, RoofWithOutlineLinesAndFacesReadsBackTheSame) {
  TRoof roof;
  roof.SetEaveOffset(450);
  roof.SetOutline(Outline({{0, 0}, {8000, 0}, {8000, 5000}, {0, 5000}}));
  roof.SetRoofLines(Collection(std::make_unique<TLine2D>(2500.0, 2500.0, 5500.0, 2500.0)));
  // The face is the trapezoid between the lower eave and the ridge line set above, from (2500,
  // 2500) to (5500, 2500).
  roof.SetFaces(Collection(
      std::make_unique<TRoofFace>(*Outline({{0, 0}, {8000, 0}, {5500, 2500}, {2500, 2500}}), 22.5, 450, 2400)));
  const TBytes bytes = Store(roof);
  auto back = Load<TRoof>(bytes);
  ASSERT_EQ(back->RoofLines()->Count(), 1);
  ASSERT_EQ(back->Faces()->Count(), 1);
  auto* face = dynamic_cast<TRoofFace*>(back->Faces()->At(0));
  ASSERT_NE(face, nullptr);
  EXPECT_DOUBLE_EQ(face->PitchInDegs(), 22.5);
  EXPECT_EQ(back->Outline().PointCount(), 4);
  EXPECT_NEAR(back->Outline().Point(2)->X, 8000, 1e-9);
  EXPECT_TRUE(back->IncludeInside());
  EXPECT_EQ(Store(*back), bytes);
  // A collection of something else where the roof lines belong is refused; so is a cut stream.
  TRoof wrong;
  // SetRoofLines takes a collection of any objects, so a face gets in here without complaint and
  // the wrong type only shows once the roof goes through the stream.
  wrong.SetRoofLines(Collection(std::make_unique<TRoofFace>(TCoord2D(0, 0), 0, 0, 0)));
  EXPECT_ANY_THROW(Load<TRoof>(Store(wrong)));
  EXPECT_ANY_THROW(Load<TRoof>(TBytes(bytes.begin(), bytes.end() - 10)));
}

TEST_F(RoofEntityTest, RoofIsNotDrawnMovedOrDraggedByItself) {
  TRoof roof;
  roof.SetOutline(Outline({{0, 0}, {8000, 0}, {8000, 5000}, {0, 5000}}));
  // The stored bytes serve as a snapshot of the roof: if Offset or SetGrip moved even one outline
  // point, the comparison below would fail.
  const TBytes before = Store(roof);
  TCoord2D p(100, 100);
  roof.Offset(250, &p);
  roof.SetGrip(900, 900);
  EXPECT_EQ(Store(roof), before);
  EXPECT_NE(dynamic_cast<TRoof*>(roof.Clone().get()), nullptr);
}
