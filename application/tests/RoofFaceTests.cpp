// Roof and ceiling faces: the plane from eave and pitching elevation, their property dialogs,
// the defaults they keep for new faces, and their stored forms.
#include "RoofFixture.h"

#include "Roof/RoofFace.h"
#include "ScratchSettings.h"
#include "config/AppSettings.h"
#include "utf8ini/Utf8Ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>

namespace fs = std::filesystem;

namespace {

// Checks how roof and ceiling faces derive their height, and that the height survives dialogs,
// property edits, streams and cloning. A roof face's height on its reference edge is the pitching
// elevation less tan(pitch) times the eave, while a ceiling face uses its elevation directly. The
// fixture builds both on the same 4000 by 3000 rectangle, and scratch settings stay in place
// around the base fixture so that saved defaults can be read back.
class RoofFaceTest : public RoofTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("rooffacetest");
    Dir = Scratch->Dir();
    RoofTest::SetUp();
  }
  void TearDown() override {
    RoofTest::TearDown();
    Scratch.reset();
  }
  std::unique_ptr<TRoofFace> RoofFace(double Pitch, double Eave, double PitchingElevation) {
    return std::make_unique<TRoofFace>(*Outline({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}), Pitch, Eave,
                                       PitchingElevation);
  }
  std::unique_ptr<TCeilingFace> CeilingFace(double Pitch, double Elevation) {
    return std::make_unique<TCeilingFace>(*Outline({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}), Pitch, Elevation);
  }
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
};

}  // namespace

TEST_F(RoofFaceTest, HeightOnTheReferenceEdgeComesFromEaveAndPitchingElevation) {
  auto f = RoofFace(45, 600, 2400);
  // 2400 - tan(45) * 600 = 1800. Going 600 in from the edge climbs 600 again, back to 2400.
  EXPECT_NEAR(f->LocalElevationOffset(), 1800, 1e-9);
  EXPECT_EQ(f->Name(), "RFace");
  // The plane's height at the pitching line (600 in from the reference edge) is 2400.
  TCoord2D atPitchingLine(2000, 600);
  EXPECT_NEAR(f->PlanViewHeight(&atPitchingLine), 2400, 1e-9);
  f->SetEave(1000);
  // The setters recompute the height at once: 2400 - 1000 = 1400 here, then 3000 - 1000 = 2000.
  EXPECT_NEAR(f->LocalElevationOffset(), 1400, 1e-9);
  f->SetPitchingElevation(3000);
  EXPECT_NEAR(f->LocalElevationOffset(), 2000, 1e-9);
  // The local elevation uses the pitch as the face holds it.
  EXPECT_NEAR(RoofFace(95, 10, 0)->LocalElevationOffset(), -std::tan(89 * kDegToRad) * 10, 1e-9);
  // A pitch of 0.05 is held as 0, otherwise the eave would take off about 0.52. At the other end,
  // 95 is held as 89.
  EXPECT_NEAR(RoofFace(0.05, 600, 2400)->LocalElevationOffset(), 2400, 1e-9);
  EXPECT_EQ(CeilingFace(0, 2400)->Name(), "CFace");
  EXPECT_DOUBLE_EQ(CeilingFace(0, 2400)->LocalElevationOffset(), 2400);
}

TEST_F(RoofFaceTest, RoofFaceDialogHoldsEaveAtZeroAndKeepsValuesOnBadText) {
  struct {
    const char* Eave;
    const char* Elevation;
    const char* ShownEave;
    const char* ShownElevation;
  } cases[] = {{"-50", "2400", "0.00", "2400.00"},
               {"300", "2000", "300.00", "2000.00"},
               {"abc", "2000", "600.00", "2400.00"},  // nothing after the bad field is read
               {"300", "abc", "300.00", "2400.00"}};
  // Fields are read eave first. A bad eave leaves both values alone, while a bad elevation comes
  // after the eave of 300 has been taken.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Eave) + " " + c.Elevation);
    auto f = RoofFace(45, 600, 2400);
    TFields d;
    f->CreatePropertyDialog(d);
    EXPECT_EQ(d.Values["EAVE"], "600.00");
    EXPECT_EQ(d.Values["PITCHING_ELEVATION"], "2400.00");
    EXPECT_EQ(d.Captions["PITCHING_ELEVATION"], "Pitching Elevation:");
    EXPECT_EQ(d.Captions["EAVE"], "Eave:");
    EXPECT_EQ(d.Buttons.count("Set Defaults"), 1u);
    d.Values["EAVE"] = c.Eave;
    d.Values["PITCHING_ELEVATION"] = c.Elevation;
    // Applying also writes the values the face now holds back into the dialog, so -50 shows as
    // 0.00 and rejected text is replaced.
    f->ApplyProperties(d);
    EXPECT_EQ(d.Values["EAVE"], c.ShownEave);
    EXPECT_EQ(d.Values["PITCHING_ELEVATION"], c.ShownElevation);
    // Whichever fields were accepted, the height must agree with them: eave 300 and elevation 2000
    // give 1700.
    EXPECT_NEAR(f->LocalElevationOffset(), f->PitchingElevation() - std::tan(45 * kDegToRad) * f->Eave(), 1e-9);
  }
}

TEST_F(RoofFaceTest, NewPitchInTheDialogKeepsTheHeightAtThePitchingLine) {
  auto f = RoofFace(45, 600, 2400);
  TFields d;
  f->CreatePropertyDialog(d);
  d.Values["PITCH"] = "30";
  f->ApplyProperties(d);
  // The pitching line stays at 2400 and the edge moves: 2400 - 346.41 = 2053.59 at 30 degrees.
  EXPECT_NEAR(f->LocalElevationOffset(), 2400 - std::tan(30 * kDegToRad) * 600, 1e-9);
  f->SetPropertyValue("PITCH", "20");
  EXPECT_NEAR(f->LocalElevationOffset(), 2400 - std::tan(20 * kDegToRad) * 600, 1e-9);
  // Setting a single property follows the dialog's rule: a negative eave becomes 0.
  f->SetPropertyValue("EAVE", "-5");
  EXPECT_DOUBLE_EQ(f->Eave(), 0);
  // On a roof face, ELEVATION sets the pitching elevation, and text that is not a number leaves it
  // unchanged.
  f->SetPropertyValue("ELEVATION", "3100");
  EXPECT_DOUBLE_EQ(f->PitchingElevation(), 3100);
  f->SetPropertyValue("ELEVATION", "x");
  EXPECT_DOUBLE_EQ(f->PitchingElevation(), 3100);
  // The dialog's "Apply to All" hands the other faces its own field: they take it too.
  f->SetPropertyValue("PITCHING_ELEVATION", "150");
  EXPECT_DOUBLE_EQ(f->PitchingElevation(), 150);
}

TEST_F(RoofFaceTest, CeilingDialogKeepsItsElevationOnBadText) {
  auto f = CeilingFace(0, 2400);
  TFields d;
  f->CreatePropertyDialog(d);
  EXPECT_EQ(d.Captions["ELEVATION"], "Elevation: ");
  EXPECT_EQ(d.Values["ELEVATION"], "2400.00");
  d.Values["ELEVATION"] = "abc";
  f->ApplyProperties(d);
  EXPECT_DOUBLE_EQ(f->LocalElevationOffset(), 2400);
  EXPECT_EQ(d.Values["ELEVATION"], "2400.00");
  d.Values["ELEVATION"] = "2700.5";
  f->ApplyProperties(d);
  EXPECT_DOUBLE_EQ(f->LocalElevationOffset(), 2700.5);
  // Bad text is ignored on this path as well, so the last good elevation of 2700.5 stays.
  f->SetPropertyValue("ELEVATION", "bad");
  EXPECT_DOUBLE_EQ(f->LocalElevationOffset(), 2700.5);
}

TEST_F(RoofFaceTest, SetDefaultsKeepsTheDialogValuesForNewFaces) {
  auto r = RoofFace(45, 600, 2400);
  TFields d;
  r->CreatePropertyDialog(d);
  d.Values["PITCH"] = "22.5";
  d.Values["EAVE"] = "450";
  // The button is pressed without ApplyProperties, so the defaults must come from the dialog's
  // fields and not from the face.
  d.Buttons["Set Defaults"]();
  auto c = CeilingFace(0, 2400);
  TFields e;
  c->CreatePropertyDialog(e);
  e.Values["ELEVATION"] = "2550";
  e.Buttons["Set Defaults"]();
  ResetAppSettings();  // read back from the file itself
  const TUtf8Ini& ini = SystemIni();
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Panel Defaults", "Roof - Pitch", 0), 22.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Panel Defaults", "Roof - Eave", 0), 450);
  // This field was not edited, yet it is saved along with the others.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Panel Defaults", "Roof - Pitching Elevation", 0), 2400);
  // The expected value is 0, so the fallback is -1 to tell a stored 0 from a missing key.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Panel Defaults", "Ceiling - Pitch", -1), 0);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Panel Defaults", "Ceiling - Elevation", 0), 2550);
}

TEST_F(RoofFaceTest, StoredFacesReadBackWithTheirHeightAsStored) {
  auto r = RoofFace(30, 600, 2400);
  // Eave and pitching elevation would give about 2053.59, so a load that recomputed the height
  // would be noticed.
  r->SetLocalElevationOffset(1234);  // not what eave and pitching elevation give: kept as it is
  const TBytes rb = Store(*r);
  // The stream opens with the type's number in two bytes, low byte first: 5027 for a roof face,
  // 5028 for a ceiling face.
  EXPECT_EQ(rb[0] | rb[1] << 8, 5027);
  auto r2 = Load<TRoofFace>(rb);
  EXPECT_DOUBLE_EQ(r2->LocalElevationOffset(), 1234);
  EXPECT_DOUBLE_EQ(r2->Eave(), 600);
  EXPECT_DOUBLE_EQ(r2->PitchingElevation(), 2400);
  // Storing the loaded face again must give identical bytes, which also covers fields not compared
  // one by one.
  EXPECT_EQ(Store(*r2), rb);
  // The two fields follow the face form: pitching elevation, then eave.
  double tail[2];
  // The last 16 bytes are two doubles of 8 bytes each.
  std::memcpy(tail, rb.data() + rb.size() - 16, 16);
  EXPECT_DOUBLE_EQ(tail[0], 2400);
  EXPECT_DOUBLE_EQ(tail[1], 600);
  auto c = CeilingFace(5, 2500);
  const TBytes cb = Store(*c);
  EXPECT_EQ(cb[0] | cb[1] << 8, 5028);
  auto c2 = Load<TCeilingFace>(cb);
  EXPECT_DOUBLE_EQ(c2->LocalElevationOffset(), 2500);
  EXPECT_EQ(Store(*c2), cb);
  // Dropping 4 bytes cuts the final double, the eave, in half, and loading must throw instead of
  // returning a partial face.
  EXPECT_ANY_THROW(Load<TRoofFace>(TBytes(rb.begin(), rb.end() - 4)));
}

TEST_F(RoofFaceTest, CloneCarriesEaveAndPitchingElevation) {
  auto r = RoofFace(30, 600, 2400);
  auto c = r->Clone();
  // The cast proves that the clone is a full roof face and not just its base type.
  auto* rc = dynamic_cast<TRoofFace*>(c.get());
  ASSERT_NE(rc, nullptr);
  EXPECT_DOUBLE_EQ(rc->Eave(), 600);
  EXPECT_DOUBLE_EQ(rc->PitchingElevation(), 2400);
  EXPECT_DOUBLE_EQ(rc->LocalElevationOffset(), r->LocalElevationOffset());
  // The temporary clone lives until the end of this statement, so the raw pointer is valid for the
  // cast.
  EXPECT_NE(dynamic_cast<TCeilingFace*>(CeilingFace(0, 1)->Clone().get()), nullptr);
}
