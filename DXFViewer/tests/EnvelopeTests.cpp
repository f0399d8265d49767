// 3D polygons into a frame, through a recording automation object. Expected values are worked by
// hand from the polygons' geometry (lengths along the wall and up its face).
#include <gtest/gtest.h>

#include <cmath>

#include "EnvelopeConverter.h"
#include "Recorder.h"
#include "gui/Headless.h"
#include "parser/MorvantaTypes.h"

namespace {

// Runs the shared envelope converter against a recording automation object and checks which frame
// and faces it asks for. The fixture plugs its own recorder in through CADFactory; a test fills
// List with Add, calls Process, and then reads the call log and the recorded numbers. The
// converter outlives each test, so it is reset on both sides: the factory captures this and must
// not be left behind once the fixture is gone. Polygons belong to List until a successful run
// takes them, and a failed run leaves them there.
class Envelope : public ::testing::Test {
 protected:
  Envelope() {
    ResetEnvelopeConverter();
    EnvelopeConverter().CADFactory = [this] { return CAD; };
  }
  ~Envelope() override { ResetEnvelopeConverter(); }
  void Add(TEnvelope e) { List.push_back(std::make_unique<TPolygonResult>(TPolygonResult{std::move(e)})); }
  // The names of the calls, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    // Cuts each entry at its bracket, so "Set_ClipRef(2)" counts as "Set_ClipRef"; an entry
    // without a bracket is kept whole.
    for (const auto& c : CAD->Log) out.push_back(c.substr(0, c.find('(')));
    return out;
  }
  void ExpectFace(std::size_t i, const std::vector<std::array<float, 2>>& pts, float tol = 0.01f) {
    // Both size checks come before the indexing below. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_LT(i, CAD->Faces.size());
    ASSERT_EQ(CAD->Faces[i].size(), pts.size()) << i;
    for (std::size_t k = 0; k < pts.size(); ++k) {
      EXPECT_NEAR(CAD->Faces[i][k][0], pts[k][0], tol) << "face " << i << " point " << k;
      EXPECT_NEAR(CAD->Faces[i][k][1], pts[k][1], tol) << "face " << i << " point " << k;
    }
  }
  std::shared_ptr<TRecorder> CAD = std::make_shared<TRecorder>();
  TPolygonResults List;
  gui::THeadlessDriver Driver;
};

TEST_F(Envelope, AnUprightRectangleBecomesAFrameWithItsOutlineAndOpenings) {
  Add({{0, 0, 0}, {5000, 0, 0}, {5000, 0, 2400}, {0, 0, 2400}});
  Add({{1000, 0, 900}, {1900, 0, 900}, {1900, 0, 2000}, {1000, 0, 2000}});
  Add({{-500, 0, 0}, {6000, 0, 0}, {6000, 0, 100}});  // longer than the first: sticks out
  int refreshed = 0;
  // Counts only calls for plan 4, so a refresh with another plan number would leave the count at
  // 0.
  EnvelopeConverter().PostRefresh = [&](std::uint32_t plan) { refreshed += plan == 4; };
  // The three values are the plan, the frame kind and the plan's height: elevation is 0 - (-150) =
  // 150.
  EnvelopeConverter().Process({4, 3, -150}, &List);

  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"Set_AutoExtend", "OpenPlan", "Set_ClipRef", "NewFrame", "Set_ProtectTemplate",
                                      "PlaceFaceEx", "PlaceFaceEx", "PlaceFaceEx", "ApplyClipDelta"}));
  EXPECT_EQ(CAD->Log[2], "Set_ClipRef(2)");
  // Face points are in the wall's own axes, so the corner (5000, 0, 2400) becomes 5000 along and
  // 2400 up.
  EXPECT_EQ(CAD->Log[5], "PlaceFaceEx(Dxf, DXFImport, [0 0; 5000 0; 5000 2400; 0 2400], false, false)");
  ASSERT_EQ(CAD->Frames.size(), 1u);
  const auto& f = CAD->Frames[0];
  EXPECT_EQ(f.Kind, 3);
  EXPECT_NEAR(f.X1, 0, 1e-3);
  EXPECT_NEAR(f.Y1, 0, 1e-3);
  EXPECT_NEAR(f.X2, 5000, 1e-3);  // the first polygon alone decides the length
  EXPECT_NEAR(f.Y2, 0, 1e-3);
  EXPECT_EQ(f.Pitch, 0);
  EXPECT_DOUBLE_EQ(f.Elevation, 150);  // the first vertex's height above the plan
  ExpectFace(1, {{1000, 900}, {1900, 900}, {1900, 2000}, {1000, 2000}});
  // Lengths are measured from the first polygon's first vertex, so a start before it stays
  // negative and the face is passed on uncut.
  ExpectFace(2, {{-500, 0}, {6000, 0}, {6000, 100}});
  EXPECT_EQ(refreshed, 1);
  // A successful run empties the entries but keeps the list's length.
  ASSERT_EQ(List.size(), 3u);
  for (const auto& p : List) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(Envelope, AWallAtAnAngleRunsAlongItsFirstEdge) {
  // First edge (3000, 4000) long: 5000; the face rises 2400.
  Add({{1000, 2000, 500}, {4000, 6000, 500}, {4000, 6000, 2900}, {1000, 2000, 2900}});
  EnvelopeConverter().Process({1, 0, 0}, &List);
  ASSERT_EQ(CAD->Frames.size(), 1u);
  const auto& f = CAD->Frames[0];
  EXPECT_NEAR(f.X1, 1000, 0.01);
  EXPECT_NEAR(f.Y1, 2000, 0.01);
  EXPECT_NEAR(f.X2, 4000, 0.01);
  EXPECT_NEAR(f.Y2, 6000, 0.01);
  EXPECT_NEAR(f.Pitch, 0, 1e-4);
  EXPECT_DOUBLE_EQ(f.Elevation, 500);
  ExpectFace(0, {{0, 0}, {5000, 0}, {5000, 2400}, {0, 2400}});
}

TEST_F(Envelope, ASlopedPlaneGivesItsPitchAndItsTrueHeight) {
  // Rises 3000 over 3000 across the first edge: 45 degrees, 3000 * sqrt(2) up the slope.
  Add({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 3000}, {0, 3000, 3000}});
  EnvelopeConverter().Process({1, 0, 0}, &List);
  ASSERT_EQ(CAD->Frames.size(), 1u);
  EXPECT_NEAR(CAD->Frames[0].Pitch, 45, 1e-4);
  EXPECT_NEAR(CAD->Frames[0].X2, 4000, 0.01);
  // The slope does not move the frame's line, which stays on the first edge; the rise shows only
  // in the pitch and the face's height.
  EXPECT_NEAR(CAD->Frames[0].Y2, 0, 0.01);
  ExpectFace(0, {{0, 0}, {4000, 0}, {4000, 4242.6407f}, {0, 4242.6407f}});
}

TEST_F(Envelope, AFirstPolygonThatSpansNoPlaneBuildsNothing) {
  // The first case has four vertices, yet its first edge has no length and so gives no direction.
  // The second has a direction but nothing that rises from it.
  const TEnvelope bad[] = {
      {{0, 0, 0}, {0, 0, 0}, {5000, 0, 0}, {5000, 0, 2400}},  // first two vertices coincide
      {{0, 0, 0}, {1000, 0, 0}, {3000, 0, 0}},                // all on one line
      {{0, 0, 0}, {1000, 0, 0}},
  };
  const std::string text = "Not enough co-linear vertices to calculate 2d transform from polygon";
  for (const auto& e : bad) {
    List.clear();
    CAD->Log.clear();
    Add(e);
    // A good second polygon, to show that the converter does not fall back on it when the first
    // fails.
    Add({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The answer has to be ready before Process, because the message comes up during the call.
    Driver.AnswerMessage(text, gui::mrOk);
    try {
      EnvelopeConverter().Process({1, 0, 0}, &List);
      ADD_FAILURE() << "no error for " << e.size() << " vertices";
    } catch (const EMorvantaException& x) {
      // Compared with an exception built from the same text, so the test does not depend on how
      // the class words what().
      EXPECT_STREQ(x.what(), EMorvantaException(text).what());
    }
    // The plan is already open when the polygon is refused, but no frame has been started.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Set_AutoExtend", "OpenPlan"}));
    EXPECT_NE(List[0], nullptr);
    EXPECT_NE(List[1], nullptr);
  }
  EXPECT_EQ(Driver.Messages().size(), 3u);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(Envelope, AFailedFrameStopsBeforeAnyPolygonAndKeepsThem) {
  Add({{0, 0, 0}, {5000, 0, 0}, {5000, 0, 2400}});
  CAD->FailOn.insert("NewFrame");
  EXPECT_THROW(EnvelopeConverter().Process({1, 0, 0}, &List), EAutomationFailure);
  EXPECT_TRUE(CAD->Calls("PlaceFaceEx").empty());
  EXPECT_NE(List[0], nullptr);
  // No list, or an empty one, does nothing.
  CAD->Log.clear();
  TPolygonResults none;
  EnvelopeConverter().Process({1, 0, 0}, &none);
  EnvelopeConverter().Process({1, 0, 0}, nullptr);
  // Not even Set_AutoExtend is called, unlike the refused polygons above.
  EXPECT_TRUE(CAD->Log.empty());
}

}  // namespace
