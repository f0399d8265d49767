// Frame normalisation: pitch, base line and the transform from file to elevation coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

// Identical walls anywhere on a site give identical sticks: a wall 3000 mm long with a plate from
// 2 to 2998 mm along its base lands in its elevation at 2 and 2998, whether it stands at the datum
// or 150 m from it, along x, along z or across. The frame's base line goes back to where the file
// put it.
TEST_F(Geometry, WallsFarFromTheDatumKeepTheirSticksExact) {
  const std::pair<double, double> directions[] = {{1, 0}, {0, 1}, {0.6, 0.8}, {-0.8, 0.6}};
  for (const double offset : {0.0, 75000.0, 98000.0, 101500.0, 150000.0, 163840.25})
    for (const auto& [dx, dz] : directions) {
      SCOPED_TRACE("offset " + std::to_string(offset) + " direction " + std::to_string(dx) + "," + std::to_string(dz));
      const double x0 = offset, z0 = offset / 3;
      auto at = [&](double along, double y) { return Vertex(x0 + along * dx, y, z0 + along * dz); };
      auto point = [&](double along, double y) {
        return standin::Num(x0 + along * dx) + "," + standin::Num(y) + "," + standin::Num(z0 + along * dz);
      };
      ASSERT_TRUE(Imp.ImportFile(Write(
          "far.xml", FrameDoc(at(0, 0) + at(3000, 0) + at(3000, 2400) + at(0, 2400),
                              "<STICK Name=\"P1\" Type=\"Plate\">\n<START>" + point(2, 0) + "</START>\n<END>" +
                                  point(2998, 0) + "</END>\n</STICK>\n<STICK Name=\"S1\" Type=\"Stud\">\n<START>" +
                                  point(600, 0) + "</START>\n<END>" + point(600, 2400) + "</END>\n</STICK>\n"))));
      Plugin.CAD->Log.clear();
      BuildPlan();
      const auto numbers = [&](const std::string& Call) {
        const std::vector<std::string> calls = Plugin.CAD->Calls(Call);
        std::vector<double> v;
        if (calls.size() != 1) return v;
        std::string args = calls[0].substr(calls[0].find('(') + 1);
        args = args.substr(0, args.rfind(')'));
        std::size_t start = 0;
        for (std::size_t comma; start <= args.size(); start = comma + 2) {
          comma = std::min(args.find(", ", start), args.size());
          const std::string word = args.substr(start, comma - start);
          char* end = nullptr;
          const double d = std::strtod(word.c_str(), &end);
          if (end && *end == '\0' && !word.empty()) v.push_back(d);
        }
        return v;
      };
      const std::vector<double> plate = numbers("PlacePlate"), stud = numbers("PlaceStud");
      ASSERT_EQ(plate.size(), 4u) << Plugin.CAD->Calls("PlacePlate").size();
      ASSERT_EQ(stud.size(), 4u);
      const double expectedPlate[] = {2, 0, 2998, 0}, expectedStud[] = {600, 0, 600, 2400};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(plate[std::size_t(i)], expectedPlate[i], 1e-6) << Plugin.CAD->Calls("PlacePlate")[0];
        EXPECT_NEAR(stud[std::size_t(i)], expectedStud[i], 1e-6) << Plugin.CAD->Calls("PlaceStud")[0];
      }
      const std::vector<std::string> frames = Plugin.CAD->Calls("NewFrame");
      ASSERT_EQ(frames.size(), 1u);
      const std::vector<double> frame = numbers("NewFrame");  // kind, x1, z1, x2, z2, pitch, elevation
      ASSERT_GE(frame.size(), 5u) << frames[0];
      EXPECT_NEAR(frame[1], x0, 1e-6) << frames[0];
      EXPECT_NEAR(frame[2], z0, 1e-6) << frames[0];
      EXPECT_NEAR(frame[3], x0 + 3000 * dx, 1e-6) << frames[0];
      EXPECT_NEAR(frame[4], z0 + 3000 * dz, 1e-6) << frames[0];
    }
}

}  // namespace
