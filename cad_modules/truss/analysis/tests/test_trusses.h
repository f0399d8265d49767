// Trusses of the solver's and the engine's tests: whole-millimetre nodes with vertical loads (kN)
// and members of their own section (negative node numbers: pinned ends).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "truss/analysis/tests/calculix_truss.h"

struct truss_node {
  int x, y;
  const char* code;
  double load_y = 0;
};
struct truss_member {
  int a, b;
  double area, inertia;
};
struct truss_case {
  const char* what;
  std::vector<truss_node> nodes;
  std::vector<truss_member> members;
};

// A pitched truss of 10800 at 15 degrees in six panels of 1800: chords of 450 mm^2 and 1e6 mm^4,
// verticals at the panel points and four diagonals of 200 mm^2 and 2e5 mm^4, 5 kN at each top
// node; every end pinned. Nodes: bottom 1 to 7, top 8 to 12.
inline truss_case pitched_truss() {
  truss_case c{"pitched, six panels", {}, {}};
  const double t = std::tan(15 * std::acos(-1.0) / 180);
  for (int i = 0; i <= 6; ++i) c.nodes.push_back({1800 * i, 0, i == 0 ? "FFR" : i == 6 ? "RFR" : "RRR"});
  for (int i = 1; i <= 5; ++i)
    c.nodes.push_back({1800 * i, static_cast<int>(std::lround(1800 * std::min(i, 6 - i) * t)), "RRR", -5});
  auto bottom = [](int i) { return i + 1; };
  auto top = [](int i) { return i == 0 ? 1 : i == 6 ? 7 : 7 + i; };
  for (int i = 0; i < 6; ++i) c.members.push_back({-bottom(i), -bottom(i + 1), 450, 1e6});
  for (int i = 0; i < 6; ++i) c.members.push_back({-top(i), -top(i + 1), 450, 1e6});
  for (int i = 1; i <= 5; ++i) c.members.push_back({-bottom(i), -top(i), 200, 2e5});
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {4, 3}, {5, 4}})
    c.members.push_back({-top(a), -bottom(b), 200, 2e5});
  return c;
}

// A mono truss of 6000 at 15 degrees in four panels: bottom nodes 1 to 5, top nodes 6 to 9, 4 kN
// at each top node, four verticals and three diagonals. Continuous chords are rigid inside and
// pinned at their ends; otherwise every end is pinned.
inline truss_case mono_truss(bool continuous_chords) {
  truss_case c{continuous_chords ? "mono, continuous chords" : "mono, pinned", {}, {}};
  const double t = std::tan(15 * std::acos(-1.0) / 180);
  for (int i = 0; i <= 4; ++i) c.nodes.push_back({1500 * i, 0, i == 0 ? "FFR" : i == 4 ? "RFR" : "RRR"});
  for (int i = 1; i <= 4; ++i) c.nodes.push_back({1500 * i, static_cast<int>(std::lround(1500 * i * t)), "RRR", -4});
  auto chord = [&](int a, int b, bool first, bool last) {
    const bool pinned = !continuous_chords;
    c.members.push_back({first || pinned ? -a : a, last || pinned ? -b : b, 450, 1e6});
  };
  for (int i = 0; i < 4; ++i) chord(i + 1, i + 2, i == 0, i == 3);
  for (int i = 0; i < 4; ++i) chord(i == 0 ? 1 : 5 + i, 6 + i, i == 0, i == 3);
  for (int i = 1; i <= 4; ++i) c.members.push_back({-(i + 1), -(5 + i), 200, 2e5});
  for (int i = 1; i <= 3; ++i) c.members.push_back({-(5 + i), -(i + 2), 200, 2e5});
  return c;
}

// The axial forces of the truss pin-jointed, by calculix-ccx.
inline std::vector<double> calculix_forces(const truss_case& c) {
  std::vector<ccx_node> nodes;
  for (const truss_node& n : c.nodes)
    nodes.push_back({double(n.x), double(n.y), n.code[0] == 'F', n.code[1] == 'F', 0, n.load_y * 1000});
  std::vector<ccx_member> members;
  for (const truss_member& m : c.members) members.push_back({std::abs(m.a), std::abs(m.b), 200000.0, m.area});
  return calculix_axial_forces(nodes, members);
}

// Two pin-jointed triangles joined by one pin at node 2, on a pin and a roller, 1 kN at each apex:
// a mechanism.
inline truss_case two_triangles() {
  return {"two triangles joined by one pin",
          {{0, 0, "FFR"}, {2000, 0, "RRR"}, {1000, 1000, "RRR", -1}, {4000, 0, "RFR"}, {3000, 1000, "RRR", -1}},
          {{-1, -2, 300, 5e5},
           {-2, -3, 300, 5e5},
           {-3, -1, 300, 5e5},
           {-2, -4, 300, 5e5},
           {-4, -5, 300, 5e5},
           {-5, -2, 300, 5e5}}};
}

// A Fink truss of 7200 at 22.5 degrees in whole millimetres: bottom nodes 1 to 5 (0, 2400, 3600,
// 4800, 7200), top nodes 6 to 8 (1800, the apex 3600, 5400), four sloping webs, its top chords
// running on past the heels as eaves `eave` long (nodes 9 and 10, none at 0), on its heels (node
// 1 pinned, node 5 a roller) or with a third support, a roller at node 3 under the apex. Chords
// run on through their inner nodes (negative numbers: where a member line ends); webs are pinned.
// Kinds: 'B' bottom chord, 'T' top chord, 'W' web. Node 6, the left quarter point, is off the apex.
struct fink_member {
  int a, b;
  char kind;
};
struct fink_truss {
  std::vector<truss_node> nodes;
  std::vector<fink_member> members;
};
inline fink_truss fink(int eave, bool three_supports) {
  const double t = std::tan(22.5 * std::acos(-1.0) / 180);
  const auto y = [t](double x) { return static_cast<int>(std::lround(x * t)); };
  fink_truss f;
  f.nodes = {{0, 0, "FFR"},          {2400, 0, "RRR"},      {3600, 0, three_supports ? "RFR" : "RRR"},
             {4800, 0, "RRR"},       {7200, 0, "RFR"},      {1800, y(1800), "RRR"},
             {3600, y(3600), "RRR"}, {5400, y(1800), "RRR"}};
  f.members = {{-1, 2, 'B'}, {2, 3, 'B'}, {3, 4, 'B'}, {4, -5, 'B'}};
  if (eave > 0) {
    f.nodes.push_back({-eave, -y(eave), "RRR"});
    f.nodes.push_back({7200 + eave, -y(eave), "RRR"});
    f.members.push_back({-9, 1, 'T'});
  }
  f.members.push_back({eave > 0 ? 1 : -1, 6, 'T'});
  f.members.push_back({6, -7, 'T'});
  f.members.push_back({-7, 8, 'T'});
  f.members.push_back({8, eave > 0 ? 5 : -5, 'T'});
  if (eave > 0) f.members.push_back({5, -10, 'T'});
  for (const auto& [a, b] : {std::pair{2, 6}, {2, 7}, {4, 7}, {4, 8}}) f.members.push_back({-a, -b, 'W'});
  return f;
}

// The statics of a truss: the resultant of its loads, vertical and horizontal (N), and their
// moment about the origin (Nmm, anticlockwise); the supports' forces must balance it.
struct load_resultant {
  double x = 0, y = 0, moment = 0;
  void add(double at_x, double at_y, double fx, double fy) { x += fx, y += fy, moment += at_x * fy - at_y * fx; }
  // A spread load per mm of a member from a to b (global x and y), its resultant at the middle.
  void add_spread(const truss_node& a, const truss_node& b, double wx, double wy) {
    const double l = std::hypot(double(b.x - a.x), double(b.y - a.y));
    add((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, wx * l, wy * l);
  }
};
