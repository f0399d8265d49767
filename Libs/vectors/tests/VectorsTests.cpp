// The vector helpers: angles measured in a coordinate plane, and the vertices that span an
// outline's plane.
#include <gtest/gtest.h>

#include <numbers>

#include "vectors/ValidPlaneVertices.h"
#include "vectors/VectorGeometry.h"

namespace {

TEST(AbsVectorAngle, MeasuresFromTheFirstAxisTowardsTheSecond) {
  constexpr float pi = std::numbers::pi_v<float>;
  const struct {
    TVector3f V;
    int Plane;
    float Angle;
  } cases[] = {
      {{0, 1, 0}, 2, 1.5707964f},   {{0, -1, 0}, 2, 4.712389f},  {{3, 0, 0}, 2, 0},
      {{-3, 0, 0}, 2, pi},          {{0, 0, 0}, 2, 0},           {{1, 1, 0}, 2, pi / 4},
      {{-1, -1, 0}, 2, 5 * pi / 4}, {{1, -1, 9}, 2, 7 * pi / 4}, {{9, 0, 1}, 0, pi / 2},
      {{9, 1, 1}, 0, pi / 4},       {{1, 9, -1}, 1, 7 * pi / 4}, {{-1, 9, 1}, 1, 3 * pi / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(AbsVectorAngle(c.V, c.Plane), c.Angle, 1e-6)
        << c.V.x << "," << c.V.y << "," << c.V.z << " plane " << c.Plane;
}

TEST(ValidPlaneVertices, TakeTheFirstVertexTheFirstOtherAndTheFirstOffTheirLine) {
  const TVec3f a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0}, d{2, 3, 0}, e{0, 0, 5};
  const struct {
    std::vector<TVec3f> Outline;
    std::vector<TVec3f> Expected;
  } cases[] = {
      {{}, {}},
      {{a, a, a}, {a}},                 // one point: no line
      {{a, b, c}, {a, b}},              // one line: no plane
      {{a, a, b, c, d, e}, {a, b, d}},  // repeated first vertex, a collinear one skipped
      {{a, e, b}, {a, e, b}},
  };
  for (const auto& c : cases) {
    const std::vector<TVec3f> got = GetValidPlaneVertices(c.Outline);
    ASSERT_EQ(got.size(), c.Expected.size()) << c.Outline.size() << " vertices";
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.Expected[i].x);
      EXPECT_EQ(got[i].y, c.Expected[i].y);
      EXPECT_EQ(got[i].z, c.Expected[i].z);
    }
  }
}

}  // namespace
