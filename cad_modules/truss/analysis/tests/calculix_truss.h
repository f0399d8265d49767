// The axial forces of a pin-jointed plane truss by calculix-ccx (data/truss_ccx.py, T3D2
// elements) as the tests' outside check.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/RunCommand.h"

struct ccx_node {
  double x, y;
  bool fixed_x, fixed_y;
  double load_x, load_y;  // N
};
struct ccx_member {
  int a, b;  // node numbers from 1
  double e, area;
};

// One force per member, tension positive; fewer (and a test failure) when ccx fails.
inline std::vector<double> calculix_axial_forces(const std::vector<ccx_node>& nodes,
                                                 const std::vector<ccx_member>& members) {
  const std::string stem = ::testing::TempDir() + "/ccx-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string work = stem + "-work", source = stem + ".txt";
  {
    std::ofstream out(source);
    out.precision(17);
    for (const ccx_node& n : nodes)
      out << "node " << n.x << " " << n.y << " " << n.fixed_x << " " << n.fixed_y << " " << n.load_x << " " << n.load_y
          << "\n";
    for (const ccx_member& m : members) out << "member " << m.a << " " << m.b << " " << m.e << " " << m.area << "\n";
  }
  const std::string script = MV_SOURCE_DIR "/cad_modules/truss/analysis/tests/data/truss_ccx.py";
  const std::string output =
      testing_support::CommandOutput("/usr/bin/python3 " + script + " '" + work + "' '" + source + "' 2>&1");
  std::remove(source.c_str());
  std::system(("rm -rf '" + work + "'").c_str());
  std::istringstream in(output);
  std::vector<double> forces;
  for (double v; in >> v;) forces.push_back(v);
  EXPECT_EQ(forces.size(), members.size()) << output;
  return forces;
}

// Within 0.5 % of the member's force as ccx gives it; a member that carries nothing within 0.5 %
// of the largest force.
inline void expect_axial_forces_match(const std::vector<double>& forces, const std::vector<double>& ccx) {
  ASSERT_EQ(forces.size(), ccx.size());
  double largest = 0;
  for (double v : ccx) largest = std::max(largest, std::fabs(v));
  for (std::size_t i = 0; i < ccx.size(); ++i) {
    const double scale = std::fabs(ccx[i]) < 1e-3 * largest ? largest : std::fabs(ccx[i]);
    EXPECT_NEAR(forces[i], ccx[i], 0.005 * scale) << "member " << i + 1;
  }
}
