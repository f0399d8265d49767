// The 3D floor view's meshes, in-process: the true width of a member drawn wider than its section.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/tests/CommonTestSupport.h"
#include "floor/layout/zf_3d.h"

namespace {

class View3d : public HostSession {};

std::string at(const std::array<double, 3>& v) {
  auto g = [](double x) { return std::to_string(static_cast<long>(std::lround(x))); };
  return g(v[0]) + "," + g(v[1]) + "," + g(v[2]);
}

}  // namespace

// A lipped cee drawn 90 wide whose section is 75 keeps its 10-12 edge: the other edge moves in to
// 75, the lips hang from it.
TEST_F(View3d, AMemberDrawnWiderThanItsSectionKeepsItsFirstEdge) {
  zf_3d view;
  sds_point c10 = {0, 0, 0}, c11 = {0, -90, 0}, c12 = {3000, 0, 0}, c13 = {3000, -90, 0};
  const zf_3d::mesh m = view.member_mesh("LIPPED CEE", c10, c11, c12, c13, 75, 200, 2400);
  ASSERT_EQ(m.vertices.size(), 12u);
  EXPECT_EQ(at(m.vertices[0]), "0,-75,2385");
  EXPECT_EQ(at(m.vertices[2]), "0,0,2400");
  EXPECT_EQ(at(m.vertices[9]), "3000,0,2200");
  EXPECT_EQ(at(m.vertices[11]), "3000,-75,2215");
  EXPECT_EQ(m.faces.back(), (std::vector<int>{4, 5, 11, 10}));
  EXPECT_TRUE(view.member_mesh("Lipped Cee", c10, c11, c12, c13, 75, 200, 2400).vertices.empty());
}
