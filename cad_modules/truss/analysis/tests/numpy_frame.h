// The numpy stiffness solution of a plane frame (data/frame.py) as the tests' outside check.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/RunCommand.h"
#include "truss/analysis/plane_frame.h"

// The numpy solution of the frame with the end codes its node numbers' signs give, as entered
// (not as the solver's end-code steps leave them): per node ux uy rz (rz not a number at a node
// where only pinned ends meet), then per member N MA MB with both moments anticlockwise on the
// member.
inline std::vector<std::vector<double>> numpy_solution(const plane_frame_model& m) {
  const std::string file = ::testing::TempDir() + "/numpy-frame-" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream out(file);
    out.precision(17);
    for (int i = 1; i <= m.node_count(); ++i) {
      const frame_node& n = m.nodes[i];
      out << "node " << n.x << " " << n.y << " " << (n.code.empty() ? "XXX" : n.code) << " " << n.load_x << " "
          << n.load_y << " " << n.moment << "\n";
    }
    for (int i = 1; i <= m.member_count(); ++i) {
      const frame_member& b = m.members[i];
      out << "member " << std::abs(b.node_a) << " " << std::abs(b.node_b) << " " << end_code_of(b.node_a, b.node_b)
          << " " << b.e << " " << b.area << " " << b.inertia << " " << b.load_x << " " << b.load_y + b.weight << " "
          << b.transverse << "\n";
    }
  }
  std::istringstream text(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/frame.py '" + file + "' 2>&1"));
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(text, line);) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (std::string v; fields >> v;) row.push_back(std::strtod(v.c_str(), nullptr));  // "nan" too
    EXPECT_EQ(row.size(), 3u) << text.str();
    rows.push_back(row);
  }
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(m.node_count() + m.member_count())) << text.str();
  std::remove(file.c_str());
  return rows;
}

// The displacements of node rows offset + 1.. and the member results of rows member offset + 1..
// (column 3 in the beam convention) against numpy.
inline void expect_frame_matches_numpy(const plane_frame_model& m, const real_matrix& node_rows, int node_offset,
                                       const real_matrix& member_rows, int member_offset) {
  const auto rows = numpy_solution(m);
  if (rows.size() != static_cast<std::size_t>(m.node_count() + m.member_count())) return;
  auto near = [](double expected) { return 1e-7 * std::max(1.0, std::fabs(expected)); };
  for (int i = 1; i <= m.node_count(); ++i)
    for (int c = 1; c <= 3; ++c)
      if (!std::isnan(rows[i - 1][c - 1])) {
        EXPECT_NEAR(node_rows[node_offset + i][c], rows[i - 1][c - 1], near(rows[i - 1][c - 1]) * 1e-2)
            << "node " << i << " component " << c;
      }
  for (int i = 1; i <= m.member_count(); ++i) {
    const std::vector<double>& r = member_rows[member_offset + i];
    const std::vector<double>& e = rows[m.node_count() + i - 1];
    EXPECT_NEAR(r[1], e[0], near(e[0])) << "axial force of member " << i;
    EXPECT_NEAR(r[2], e[1], near(e[1])) << "end moment A of member " << i;
    EXPECT_NEAR(-r[3], e[2], near(e[2])) << "end moment B of member " << i;  // [3] is turned
  }
}
