#include "truss/analysis/plane_frame.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "truss/analysis/analysis_helpers.h"

using truss_analysis::field_int;
using truss_analysis::field_real;

namespace {

int node_of(int signed_number) { return std::abs(signed_number); }

// The geometry matrix of a member: the elongation and the rotations of its two ends against its
// chord from the six end displacements (x A, y A, rotation A, x B, y B, rotation B).
void member_geometry_matrix(const plane_frame_model& m, const frame_member& mem, real_matrix& b) {
  const frame_node& a = m.nodes[node_of(mem.node_a)];
  const frame_node& e = m.nodes[node_of(mem.node_b)];
  const double dx = e.x - a.x, dy = e.y - a.y, l = mem.length, l2 = dx * dx + dy * dy;
  const double rows[3][6] = {{-dx / l, -dy / l, 0, dx / l, dy / l, 0},
                             {-dy / l2, dx / l2, 1, dy / l2, -dx / l2, 0},
                             {-dy / l2, dx / l2, 0, dy / l2, -dx / l2, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) b[r + 1][c + 1] = rows[r][c];
}

// The member's stiffness against elongation and end rotations; a pinned end carries no moment,
// and a code other than the four has axial stiffness only.
void member_stiffness_matrix(const frame_member& mem, real_matrix& k) {
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) k[r][c] = 0;
  const double l = mem.length, ei = mem.e * mem.inertia;
  k[1][1] = mem.e * mem.area / l;
  if (mem.end_code == "FF") {
    k[2][2] = k[3][3] = 4 * ei / l;
    k[2][3] = k[3][2] = 2 * ei / l;
  } else if (mem.end_code == "FR") {
    k[2][2] = 3 * ei / l;
  } else if (mem.end_code == "RF") {
    k[3][3] = 3 * ei / l;
  }
}

std::array<int, 7> member_equations(const plane_frame_model& m, const frame_member& mem) {
  std::array<int, 7> eq{};
  for (int c = 1; c <= 3; ++c) {
    eq[c] = m.equation_map[node_of(mem.node_a)][c];
    eq[c + 3] = m.equation_map[node_of(mem.node_b)][c];
  }
  return eq;
}

// The share of a member's transverse load at each end and the fixed-end moments it causes.
struct transverse_share {
  double fa, fb, ma, mb;  // moments as multiples of q L^2
};
transverse_share share_of(const std::string& code) {
  if (code == "FF") return {0.5, 0.5, 1.0 / 12, -1.0 / 12};
  if (code == "FR") return {0.625, 0.375, 1.0 / 8, 0};
  if (code == "RF") return {0.375, 0.625, 0, -1.0 / 8};
  if (code == "RR") return {0.5, 0.5, 0, 0};
  return {0, 0, 0, 0};
}

// The signed direction cosines of a member and its loads along it and across it per length; its
// own weight is a vertical load like any other.
struct member_direction {
  double cs, sn, q, along;
};
member_direction direction_of(const plane_frame_model& m, const frame_member& mem) {
  const frame_node& a = m.nodes[node_of(mem.node_a)];
  const frame_node& b = m.nodes[node_of(mem.node_b)];
  member_direction d;
  d.cs = (b.x - a.x) / mem.length;
  d.sn = (b.y - a.y) / mem.length;
  const double wy = mem.load_y + mem.weight;
  d.q = mem.transverse - d.sn * mem.load_x + d.cs * wy;
  d.along = d.cs * mem.load_x + d.sn * wy;
  return d;
}

// The equivalent end loads of a member's spread loads, [1..6] the global x, y and rotation of end
// A, then of end B: half the load along it at each end, the load across it shared and its
// fixed-end moments by the end code.
std::array<double, 7> equivalent_end_loads(const plane_frame_model& m, const frame_member& mem) {
  const frame_node& a = m.nodes[node_of(mem.node_a)];
  const frame_node& b = m.nodes[node_of(mem.node_b)];
  // Signed projections, as the end forces and the fixed-end moments use them: a member drawn
  // right to left or running downwards gets the same loads as one drawn the other way.
  const double dx = b.x - a.x, dy = b.y - a.y, l = mem.length;
  const member_direction d = direction_of(m, mem);
  const transverse_share f = share_of(mem.end_code);
  return {0,
          d.along / 2 * dx - f.fa * d.q * dy,
          d.along / 2 * dy + f.fa * d.q * dx,
          f.ma * d.q * l * l,
          d.along / 2 * dx - f.fb * d.q * dy,
          d.along / 2 * dy + f.fb * d.q * dx,
          f.mb * d.q * l * l};
}

}  // namespace

bool restraint_frees(const std::string& code, int component) {
  static const char* const kFreeing[] = {"RRR", "RFR", "RFF", "FRR", "FRF", "FFR"};
  for (const char* c : kFreeing)
    if (code == c) return code[static_cast<std::size_t>(component)] == 'R';
  return false;
}

std::string end_code_of(int node_a, int node_b) {
  return std::string(1, node_a < 0 ? 'R' : 'F') + (node_b < 0 ? 'R' : 'F');
}

void check_member_nodes(const plane_frame_model& m) {
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    for (int n : {mem.node_a, mem.node_b})
      if (node_of(n) < 1 || node_of(n) > m.node_count())
        throw std::invalid_argument("member " + std::to_string(i) + " names node " + std::to_string(n) +
                                    " of a frame of " + std::to_string(m.node_count()) + " nodes");
  }
}

void compute_member_lengths(plane_frame_model& m) {
  for (int i = 1; i <= m.member_count(); ++i) {
    frame_member& mem = m.members[i];
    const frame_node& a = m.nodes[node_of(mem.node_a)];
    const frame_node& b = m.nodes[node_of(mem.node_b)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    mem.length = std::sqrt(dx * dx + dy * dy);
  }
}

void pair_released_ends(plane_frame_model& m) {
  const int n = m.member_count();
  // Per node: whether a rigid end meets there, and the first released end (member, end).
  std::vector<bool> rigid(static_cast<std::size_t>(m.node_count()) + 1, false);
  std::vector<std::pair<int, int>> first(static_cast<std::size_t>(m.node_count()) + 1, {0, 0});
  for (int i = 1; i <= n; ++i) {
    frame_member& mem = m.members[i];
    if (mem.end_code.size() < 2) mem.end_code = end_code_of(mem.node_a, mem.node_b);
    for (int end = 0; end < 2; ++end) {
      const std::size_t node = static_cast<std::size_t>(node_of(end == 0 ? mem.node_a : mem.node_b));
      if (node >= rigid.size()) continue;
      if (mem.end_code[static_cast<std::size_t>(end)] != 'R')
        rigid[node] = true;
      else if (first[node].first == 0)
        first[node] = {i, end};
    }
  }
  // A node whose ends are all released would have a rotation that nothing holds: the first of
  // them turns rigid. Alone at the node it carries no moment (but one applied there), so every
  // member there still acts as pinned. Where a rigid end meets, or the support holds the
  // rotation, nothing changes.
  for (std::size_t node = 1; node < rigid.size(); ++node) {
    const auto [member, end] = first[node];
    if (member == 0 || rigid[node] || !restraint_frees(m.nodes[node].code, 2)) continue;
    m.members[member].end_code[static_cast<std::size_t>(end)] = 'F';
  }
}

void fix_lone_member_ends(plane_frame_model& m) {
  const int n = m.member_count();
  for (int i = 1; i <= n; ++i) {
    frame_member& mem = m.members[i];
    if (mem.end_code.size() < 2) mem.end_code = end_code_of(mem.node_a, mem.node_b);
    for (int end = 0; end < 2; ++end) {
      const int node = node_of(end == 0 ? mem.node_a : mem.node_b);
      bool shared = false;
      for (int j = 1; j <= n && !shared; ++j)
        shared = j != i && (node_of(m.members[j].node_a) == node || node_of(m.members[j].node_b) == node);
      if (!shared) mem.end_code[end] = 'F';
    }
  }
}

void number_equations(plane_frame_model& m) {
  m.equation_count = 0;
  m.equation_map = alloc_int_matrix(m.node_count() + 1, 4);
  for (int i = 1; i <= m.node_count(); ++i)
    for (int c = 0; c < 3; ++c)
      if (restraint_frees(m.nodes[i].code, c)) m.equation_map[i][c + 1] = ++m.equation_count;
  const int s = m.equation_count + 1;
  m.stiffness = alloc_matrix(s, s);
  m.load_vector = alloc_matrix(s, 2);
  m.displacement_vector = alloc_matrix(s, 2);
}

void assemble_stiffness(plane_frame_model& m) {
  real_matrix b = alloc_matrix(4, 7), bt = alloc_matrix(7, 4), k = alloc_matrix(4, 4);
  real_matrix btk = alloc_matrix(7, 4), g = alloc_matrix(7, 7);
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    member_geometry_matrix(m, mem, b);
    member_stiffness_matrix(mem, k);
    transpose_matrix(b, 4, 7, bt);
    multiply_matrices(bt, k, 7, 4, 4, btk);
    multiply_matrices(btk, b, 7, 4, 7, g);
    const std::array<int, 7> eq = member_equations(m, mem);
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c)
        if (eq[r] > 0 && eq[c] > 0) m.stiffness[eq[r]][eq[c]] += g[r][c];
  }
}

void apply_node_loads(plane_frame_model& m) {
  for (int i = 1; i <= m.node_count(); ++i) {
    const frame_node& n = m.nodes[i];
    const double loads[3] = {n.load_x, n.load_y, n.moment};
    for (int c = 1; c <= 3; ++c)
      if (m.equation_map[i][c] > 0) m.load_vector[m.equation_map[i][c]][1] = loads[c - 1];
  }
}

void apply_member_loads(plane_frame_model& m) {
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    const std::array<double, 7> loads = equivalent_end_loads(m, mem);
    const std::array<int, 7> eq = member_equations(m, mem);
    for (int k = 1; k <= 6; ++k)
      if (eq[k] > 0) m.load_vector[eq[k]][1] += loads[k];
  }
}

double load_across(const plane_frame_model& m, const frame_member& mem) { return direction_of(m, mem).q; }

member_node_forces forces_on_nodes(const plane_frame_model& m, const real_matrix& node_results, int node_offset,
                                   int member) {
  const frame_member& mem = m.members[member];
  real_matrix b = alloc_matrix(4, 7), k = alloc_matrix(4, 4);
  member_geometry_matrix(m, mem, b);
  member_stiffness_matrix(mem, k);
  double d[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int c = 1; c <= 3; ++c) {
    d[c] = node_results.at(static_cast<std::size_t>(node_offset + node_of(mem.node_a))).at(c);
    d[c + 3] = node_results.at(static_cast<std::size_t>(node_offset + node_of(mem.node_b))).at(c);
  }
  // The member's actions (axial force, end moments), then the forces its nodes hold it with.
  double p[4] = {0, 0, 0, 0};
  for (int r = 1; r <= 3; ++r)
    for (int s = 1; s <= 3; ++s)
      for (int c = 1; c <= 6; ++c) p[r] += k[r][s] * b[s][c] * d[c];
  const std::array<double, 7> loads = equivalent_end_loads(m, mem);
  member_node_forces out{};
  for (int c = 1; c <= 6; ++c) {
    double held = 0;
    for (int r = 1; r <= 3; ++r) held += b[r][c] * p[r];
    (c <= 3 ? out.a[c - 1] : out.b[c - 4]) = loads[static_cast<std::size_t>(c)] - held;
  }
  return out;
}

bool invert_stiffness(const plane_frame_model& m, real_matrix& inverse) {
  const int s = m.equation_count + 1;
  inverse = alloc_matrix(s, s);
  return invert_matrix(m.stiffness, s, inverse);
}

bool solve_displacements(plane_frame_model& m, const real_matrix& inverse, real_matrix& node_results, int row_offset) {
  const int s = m.equation_count + 1;
  multiply_matrices(inverse, m.load_vector, s, s, 2, m.displacement_vector);
  bool ok = true;
  for (int e = 1; e < s && ok; ++e) ok = std::isfinite(m.displacement_vector[e][1]);
  if (!ok)
    for (int e = 1; e < s; ++e) m.displacement_vector[e][1] = 0;
  for (int i = 1; i <= m.node_count(); ++i)
    for (int c = 1; c <= 3; ++c) {
      const int e = m.equation_map[i][c];
      node_results.at(static_cast<std::size_t>(row_offset + i)).at(c) = e > 0 ? m.displacement_vector[e][1] : 0.0;
    }
  return ok;
}

bool solve_displacements(plane_frame_model& m, real_matrix& node_results, int row_offset) {
  real_matrix inverse;
  if (invert_stiffness(m, inverse)) return solve_displacements(m, inverse, node_results, row_offset);
  const int s = m.equation_count + 1;
  for (int e = 1; e < s; ++e) m.displacement_vector[e][1] = 0;
  for (int i = 1; i <= m.node_count(); ++i)
    for (int c = 1; c <= 3; ++c) node_results.at(static_cast<std::size_t>(row_offset + i)).at(c) = 0.0;
  return false;
}

void compute_end_forces(const plane_frame_model& m, const real_matrix& node_results, int node_offset,
                        real_matrix& member_results, int member_offset) {
  real_matrix b = alloc_matrix(4, 7), k = alloc_matrix(4, 4), d = alloc_matrix(7, 2), bd = alloc_matrix(4, 2);
  real_matrix f = alloc_matrix(4, 2);
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    member_geometry_matrix(m, mem, b);
    member_stiffness_matrix(mem, k);
    for (int c = 1; c <= 3; ++c) {
      d[c][1] = node_results.at(static_cast<std::size_t>(node_offset + node_of(mem.node_a))).at(c);
      d[c + 3][1] = node_results.at(static_cast<std::size_t>(node_offset + node_of(mem.node_b))).at(c);
    }
    multiply_matrices(b, d, 4, 7, 2, bd);
    multiply_matrices(k, bd, 4, 4, 2, f);
    std::vector<double>& row = member_results.at(static_cast<std::size_t>(member_offset + i));
    for (int c = 1; c <= 3; ++c) row.at(c) = f[c][1];
  }
}

void correct_fixed_end_moments(const plane_frame_model& m, real_matrix& member_results, int member_offset) {
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    const member_direction d = direction_of(m, mem);
    const transverse_share f = share_of(mem.end_code);
    std::vector<double>& row = member_results.at(static_cast<std::size_t>(member_offset + i));
    const double ql2 = d.q * mem.length * mem.length;
    row.at(2) -= f.ma * ql2;
    row.at(3) -= f.mb * ql2;
  }
}

void compute_span_results(const plane_frame_model& m, real_matrix& member_results) {
  for (int i = 1; i <= m.member_count(); ++i) {
    const frame_member& mem = m.members[i];
    const double q = direction_of(m, mem).q, l = mem.length, ql2 = q * l * l;
    std::vector<double>& r = member_results.at(static_cast<std::size_t>(i));
    const double ma = r[2], mb = r[3];
    r[4] = 3 * ql2 / 32 + (3 * ma - mb) / 4;
    r[5] = ql2 / 8 + (ma - mb) / 2;
    r[6] = 3 * ql2 / 32 + (ma - 3 * mb) / 4;
    r[7] = 5 * q * l * l * l * l / (384 * mem.e * mem.inertia);
    r[8] = (ma + mb - ql2 / 2) / l;
    r[9] = r[8] + q * l;
    r[3] = -mb;
  }
}

void planeframe::read_node_lines() {
  model_.nodes.assign(input_nodes.size() + 1, frame_node{});
  for (std::size_t i = 0; i < input_nodes.size(); ++i) {
    const std::string& line = input_nodes[i];
    frame_node& n = model_.nodes[i + 1];
    n.number = static_cast<int>(i + 1);
    n.x = field_int(line, 0);
    n.y = field_int(line, 1);
    n.code = truss_analysis::field_text(line, 2);
    n.load_x = field_real(line, 3) * 1000;
    n.load_y = field_real(line, 4) * 1000;
    n.moment = field_real(line, 5);
  }
}

void planeframe::read_member_lines() {
  model_.members.assign(input_members.size() + 1, frame_member{});
  for (std::size_t i = 0; i < input_members.size(); ++i) {
    const std::string& line = input_members[i];
    frame_member& mem = model_.members[i + 1];
    mem.number = static_cast<int>(i + 1);
    mem.node_a = field_int(line, 0);
    mem.node_b = field_int(line, 1);
    mem.e = field_real(line, 2);
    mem.area = field_real(line, 3);
    mem.inertia = field_real(line, 4);
    mem.weight = field_real(line, 5) * -0.00981;
    mem.load_x = field_real(line, 6);
    mem.load_y = field_real(line, 7);
    mem.end_code = end_code_of(mem.node_a, mem.node_b);
  }
}

void planeframe::write_node_results() {
  for (int i = 1; i <= model_.node_count(); ++i) {
    std::string line;
    for (int c = 1; c <= 3; ++c) line += format_real(node_results_[i][c], 2, 3) + " ";
    output_nodes.push_back(line);
  }
}

void planeframe::write_member_results() {
  for (int i = 1; i <= model_.member_count(); ++i) {
    std::string line;
    for (int c = 1; c <= 9; ++c) line += format_real(member_results_[i][c], 2, 3) + " ";
    output_members.push_back(line);
  }
}

bool planeframe::SolvePlaneFrame() {
  read_node_lines();
  read_member_lines();
  check_member_nodes(model_);
  compute_member_lengths(model_);
  pair_released_ends(model_);
  fix_lone_member_ends(model_);
  number_equations(model_);
  node_results_ = alloc_matrix(model_.node_count() + 1, kNodeResultColumns);
  member_results_ = alloc_matrix(model_.member_count() + 1, kMemberResultColumns);
  for (int i = 1; i <= model_.member_count(); ++i)
    if (!(model_.members[i].length > 0)) return false;  // no direction: nothing can be solved
  assemble_stiffness(model_);
  apply_node_loads(model_);
  apply_member_loads(model_);
  if (!solve_displacements(model_, node_results_, 0)) return false;
  compute_end_forces(model_, node_results_, 0, member_results_, 0);
  correct_fixed_end_moments(model_, member_results_, 0);
  compute_span_results(model_, member_results_);
  for (int i = 1; i <= model_.member_count(); ++i)
    for (int c = 1; c <= 9; ++c)
      if (!std::isfinite(member_results_[i][c])) return false;
  write_node_results();
  write_member_results();
  return true;
}
