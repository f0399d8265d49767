// Frame normalisation: pitch, base line and the transform from file to elevation coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestFiles.h"
#include "gui/Headless.h"
#include "interface/tests/StandIns.h"

using namespace testfiles;

namespace {

std::string Vertex(double x, double y, double z) {
  return "<VERTEX>" + standin::Num(x) + "," + standin::Num(y) + "," + standin::Num(z) + "</VERTEX>\n";
}

std::string FrameDoc(const std::string& vertices, const std::string& body) {
  return Doc("", "<PLAN Name=\"P\" Type=\"Floor\">\n<FRAME Name=\"W1\">\n<ENVELOPE>\n" + vertices + "</ENVELOPE>\n" +
                     body + "</FRAME>\n</PLAN>");
}

class Geometry : public ::testing::Test {
 protected:
  Geometry() : Plugin(ScratchDir()) { Imp.PluginDir = BinDir(); }
  ImportObjects::TFrame& Frame() {
    auto& plan = static_cast<ImportObjects::TPlan&>(*Imp.ImportList.at(1).Object);
    return static_cast<ImportObjects::TFrame&>(*plan.Entities.at(0));
  }
  void BuildPlan() { Imp.ImportList.at(1).Object->Build(Plugin, *Plugin.CAD); }
  gui::THeadlessDriver Driver;
  TImporter Imp;
  standin::TStandInPlugin Plugin;
};

TEST_F(Geometry, AbsVectorAngleQuadrantsAndAxes) {
  using F = ImportObjects::TFrame;
  const float pi = std::numbers::pi_v<float>;
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({0, 0, 5}, 1), pi / 2);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({0, 0, -5}, 1), 3 * pi / 2);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({-2, 0, 0}, 1), pi);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({0, 0, 0}, 1), 0);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({1, 0, -1}, 1), 7 * pi / 4);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({-1, 0, -1}, 1), 5 * pi / 4);
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({0, 1, 1}, 0), pi / 4);       // (y, z)
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({1, -1, 0}, 2), 7 * pi / 4);  // (x, y)
  EXPECT_FLOAT_EQ(F::AbsVectorAngle({1, 1, 1}, 3), 0);
}

TEST_F(Geometry, WallAlongZMapsSticksOntoItsElevation) {
  ASSERT_TRUE(Imp.ImportFile(Write(
      "zwall.xml", FrameDoc(Vertex(0, 0, 0) + Vertex(0, 0, 3000) + Vertex(0, 2400, 3000) + Vertex(0, 2400, 0), ""))));
  const auto& f = Frame();
  const TVector s = Transform({0, 0, 1000}, f.NormaliseTransform), e = Transform({0, 2400, 1000}, f.NormaliseTransform);
  EXPECT_NEAR(s.x, 1000, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-3);
  EXPECT_NEAR(e.x, 1000, 1e-3);
  EXPECT_NEAR(e.y, 2400, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(f.Pitch, 0, 1e-4);
  // The base line goes back to the file's plan positions (x, z).
  const TMatrix inv = Inverse(f.NormaliseTransform);
  const TVector b = Transform(f.BaseEnd, inv);
  EXPECT_NEAR(b.x, 0, 1e-3);
  EXPECT_NEAR(b.z, 3000, 1e-3);
}

TEST_F(Geometry, PlanOutlineOnlyWhenPitchedMoreThanHalfADegree) {
  for (double degrees : {0.5, 0.6}) {
    const double a = degrees * std::numbers::pi / 180, h = 2400 * std::cos(a), d = 2400 * std::sin(a);
    ASSERT_TRUE(Imp.ImportFile(
        Write("pitch.xml", FrameDoc(Vertex(0, 0, 0) + Vertex(3000, 0, 0) + Vertex(3000, h, d) + Vertex(0, h, d), ""))));
    EXPECT_NEAR(std::fabs(Frame().Pitch), degrees, 1e-3);
    Plugin.CAD->Log.clear();
    BuildPlan();
    EXPECT_EQ(Plugin.CAD->Calls("PlaceFaceEx").size(), degrees > 0.55 ? 1u : 0u) << degrees;
  }
}

TEST_F(Geometry, CoLinearEnvelopeShowsItsMessage) {
  Driver.AnswerMessage("Not enough non co-linear vertices in envelope of W1", gui::mrOk);
  Driver.AnswerMessage("Invalid section data for FRAME ENVELOPE W1", gui::mrOk);
  EXPECT_THROW(
      Imp.ImportFile(Write("line.xml", FrameDoc(Vertex(0, 0, 0) + Vertex(1000, 0, 0) + Vertex(2000, 0, 0), ""))),
      std::runtime_error);
  EXPECT_EQ(Driver.Report(), "");
}

TEST_F(Geometry, FirstTwoVerticesEqualStillFindThePlane) {
  ASSERT_TRUE(Imp.ImportFile(
      Write("dup.xml", FrameDoc(Vertex(0, 0, 0) + Vertex(0, 0, 0) + Vertex(3000, 0, 0) + Vertex(3000, 2400, 0), ""))));
  EXPECT_NEAR(Frame().Pitch, 0, 1e-4);
}

TEST_F(Geometry, FrameWithoutSticksGetsTemplateOutlineAndClipDeltaFirst) {
  ASSERT_TRUE(Imp.ImportFile(
      Write("nosticks.xml", FrameDoc(Vertex(0, 0, 0) + Vertex(3000, 0, 0) + Vertex(3000, 2400, 0) + Vertex(0, 2400, 0),
                                     "<LINE Layer=\"L\">\n<START>0,100,0</START>\n<END>3000,100,0</END>\n</LINE>\n"
                                     "<LABEL Text=\"X\" Size=\"40\" Angle=\"90\">\n<LOCATION>10,20,0</LOCATION>\n"
                                     "</LABEL>\n"))));
  BuildPlan();
  const auto& log = Plugin.CAD->Log;
  const std::vector<std::string> tail(log.end() - 4, log.end());
  const std::vector<std::string> expected = {
      "PlaceFace(Elevation, Template, [0 0; 3000 0; 3000 2400; 0 2400])",
      "ApplyClipDelta()",
      "PlaceLineEx(0, 100, 3000, 100, L, false)",
      "PlaceLabelEx(X, 10, 20, 40, 90, , false)",
  };
  EXPECT_EQ(tail, expected);
}

}  // namespace
