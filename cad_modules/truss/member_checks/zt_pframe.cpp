#include "truss/member_checks/zt_pframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/design_code_names.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/engineering/shown_number.h"
#include "truss/member_checks/combined_check.h"
#include "truss/member_checks/zt_pjoint.h"
#include "truss/support/case_reactions.h"
#include "truss/support/material_records.h"
#include "truss/support/screw_rules.h"

namespace {

constexpr double kE = 200000;
constexpr double kDegreesPerRadian = 57.2958;

struct owned_text {
  VdText text = VD_TEXT_INIT;
  ~owned_text() { VdTextFree(&text); }
  std::string str() const { return text.text ? text.text : ""; }
};

// Word n of the section calculator's answer, read whole (an answer cut short or a word that is no
// number is refused naming it); an answer the calculator refused holds none, and the member it was
// for fails on its section.
double answer_word(const std::string& answer, int n, const std::string& what, bool refused = false) {
  if (refused) return 0;
  return kept_record_of(answer, what, "the section calculator's answer").number(n, "word");
}

// A member's record, named as the member checks name it.
kept_record member_check_record(const std::string& record, int m) {
  return kept_record_of(record, "member", "the member checks' member " + std::to_string(m));
}

std::string letter(const std::string& code, std::size_t i) { return code.size() > i ? code.substr(i, 1) : ""; }

}  // namespace

zt_pframe& module_pframe() {
  static zt_pframe frame;
  return frame;
}

bool zt_pframe::cantilever_end(int node) const {
  return restraint_codes.at(static_cast<std::size_t>(node)) == "RRR" &&
         node_rows.at(static_cast<std::size_t>(node)).at(12) == 1;
}

// Section properties and capacities of each member from the section calculator. A member's
// answer is asked again whenever its shape, dimensions or design lengths differ from the
// previous member's.
void zt_pframe::section_capacities() {
  std::string key, properties, capacities;
  bool refused = false;
  for (int m = 1; m <= member_count; ++m) {
    const std::string& record = member_records.at(static_cast<std::size_t>(m));
    // The shape as the member lies, its height in the truss plane: the second moment and the
    // capacities are those about the axis it bends about in that plane.
    const kept_record member = member_check_record(record, m);
    const std::string shape = in_plane_shape(member.field(member.field(0, "layout") == "2" ? 11 : 5, "shape"));
    const std::string dimensions = member.field(14, "section dimensions");
    std::vector<double>& row = member_row(0, m);
    const double lx = row[23];
    double ly = row[7];
    const int start = std::abs(static_cast<int>(row[1])), end = std::abs(static_cast<int>(row[2]));
    if ((cantilever_end(start) || cantilever_end(end)) && !(lx > ly)) ly = lx;
    const std::string member_data = format_real(lx, 2, 0) + " " + format_real(ly, 2, 0) + " 1";
    const std::string this_key = shape + " " + dimensions + " " + member_data;
    if (m == 1 || this_key != key) {
      owned_text p, c;
      const int answer =
          VdCode(calculator_code_.c_str(), shape.c_str(), dimensions.c_str(), member_data.c_str(), &p.text, &c.text);
      properties = p.str();
      capacities = c.str();
      refused = answer != VD_OK;
      key = this_key;
    }
    invalid_[static_cast<std::size_t>(m)] = refused;
    const std::string& tag = tags.at(static_cast<std::size_t>(m));
    property_texts.push_back(properties + " " + tag);
    capacity_texts.push_back(capacities);
    row[3] = answer_word(properties, in_plane_inertia_word(shape), "section properties", refused);
    row[4] = answer_word(properties, 1, "section properties", refused);
    row[5] = -row[4] * 0.00007698;
    if (mode == 1)
      for (int k = 1; k <= 13; ++k)
        capacity_rows.at(static_cast<std::size_t>(m)).at(k) = answer_word(capacities, k, "capacities", refused);
  }
}

void zt_pframe::prepare_supports_and_ends() {
  bool held = false;
  for (int n = 1; n <= node_count && !held; ++n) held = restraint_codes[n] == "FFR" || restraint_codes[n] == "FFF";
  for (int n = 1; n <= node_count && !held; ++n)
    if (restraint_codes[n] == "RFR" || restraint_codes[n] == "FRR") {
      restraint_codes[n] = "FFR";
      held = true;
    }
  for (int m = 1; m <= member_count; ++m) {
    const std::vector<double>& row = member_row(0, m);
    std::string& code = end_codes[m];
    if (code.size() < 2) code = "FF";
    if (node_row(0, std::abs(static_cast<int>(row[1])))[12] == 1) code[0] = 'F';
    if (node_row(0, std::abs(static_cast<int>(row[2])))[12] == 1) code[1] = 'F';
  }
  // A node where only released ends meet would turn with nothing to hold it: the first of them in
  // member order turns rigid. Alone there it carries no moment, so every member still acts as
  // pinned. Where a rigid end meets, or the support holds the rotation, every released end stays.
  std::vector<bool> rigid(static_cast<std::size_t>(node_count) + 1, false);
  std::vector<std::pair<int, int>> first(static_cast<std::size_t>(node_count) + 1, {0, 0});
  for (int m = 1; m <= member_count; ++m)
    for (int end = 0; end < 2; ++end) {
      const int node = std::abs(static_cast<int>(member_row(0, m)[1 + end]));
      if (node < 1 || node > node_count) continue;
      if (end_codes[m][static_cast<std::size_t>(end)] != 'R')
        rigid[static_cast<std::size_t>(node)] = true;
      else if (first[static_cast<std::size_t>(node)].first == 0)
        first[static_cast<std::size_t>(node)] = {m, end};
    }
  for (int n = 1; n <= node_count; ++n) {
    const auto [m, end] = first[static_cast<std::size_t>(n)];
    if (m != 0 && !rigid[static_cast<std::size_t>(n)] && letter(restraint_codes[n], 2) == "R")
      end_codes[m][static_cast<std::size_t>(end)] = 'F';
  }
}

namespace {

// The transformation of a member's six end displacements into its extension and end rotations,
// and its natural stiffness by end code.
void member_matrices(double dx, double dy, double l, double area, double inertia, const std::string& code,
                     double t[4][7], double k[4][4]) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) t[r][c] = 0;
    for (int c = 0; c < 4; ++c) k[r][c] = 0;
  }
  const double l2 = l * l;
  const double row1[7] = {0, -dx / l, -dy / l, 0, dx / l, dy / l, 0};
  const double row2[7] = {0, -dy / l2, dx / l2, 1, dy / l2, -dx / l2, 0};
  const double row3[7] = {0, -dy / l2, dx / l2, 0, dy / l2, -dx / l2, 1};
  for (int c = 1; c <= 6; ++c) t[1][c] = row1[c], t[2][c] = row2[c], t[3][c] = row3[c];
  k[1][1] = kE * area / l;
  const double ei = kE * inertia;
  if (code == "FF") {
    k[2][2] = k[3][3] = 4 * ei / l;
    k[2][3] = k[3][2] = 2 * ei / l;
  } else if (code == "FR") {
    k[2][2] = 3 * ei / l;
  } else if (code == "RF") {
    k[3][3] = 3 * ei / l;
  }
}

}  // namespace

bool zt_pframe::assemble() {
  equations_ = alloc_int_matrix(node_count + 1, 4);
  equation_count_ = 0;
  for (int n = 1; n <= node_count; ++n)
    for (int d = 0; d < 3; ++d)
      if (letter(restraint_codes[n], static_cast<std::size_t>(d)) == "R") equations_[n][d + 1] = ++equation_count_;
  stiffness_ = alloc_matrix(equation_count_ + 1, equation_count_ + 1);
  inverse_ = alloc_matrix(equation_count_ + 1, equation_count_ + 1);
  frames_.assign(static_cast<std::size_t>(member_count) + 1, member_frame{});
  for (int m = 1; m <= member_count; ++m) {
    const std::vector<double>& row = member_row(0, m);
    member_frame& f = frames_[m];
    f.start = std::abs(static_cast<int>(row[1]));
    f.end = std::abs(static_cast<int>(row[2]));
    f.length = row[6], f.dx = row[8], f.dy = row[9], f.area = row[4], f.inertia = row[3];
    for (int d = 1; d <= 3; ++d) {
      f.equations[d] = equations_.at(static_cast<std::size_t>(f.start)).at(d);
      f.equations[d + 3] = equations_.at(static_cast<std::size_t>(f.end)).at(d);
    }
    double t[4][7], k[4][4];
    member_matrices(f.dx, f.dy, f.length, f.area, f.inertia, end_codes[m], t, k);
    for (int a = 1; a <= 6; ++a) {
      if (!f.equations[a]) continue;
      for (int b = 1; b <= 6; ++b) {
        if (!f.equations[b]) continue;
        double sum = 0;
        for (int r = 1; r <= 3; ++r)
          for (int s = 1; s <= 3; ++s) sum += t[r][a] * k[r][s] * t[s][b];
        stiffness_[f.equations[a]][f.equations[b]] += sum;
      }
    }
  }
  return equation_count_ > 0 && invert_matrix(stiffness_, equation_count_ + 1, inverse_);
}

double zt_pframe::dead_factor(int c) const {
  if (c >= 0 && static_cast<std::size_t>(c) < dead_factors.size()) return dead_factors[static_cast<std::size_t>(c)];
  return combination_dead_factor(c >= 0 && static_cast<std::size_t>(c) < combination_names.size()
                                     ? combination_names[static_cast<std::size_t>(c)]
                                     : std::string());
}

void zt_pframe::solve_combination(int c) {
  solve_loads(c);
  for (int m = 1; m <= member_count; ++m) {
    const member_frame& f = frames_[m];
    const std::vector<double>& row0 = member_row(0, m);
    const double axial = std::fabs(member_row(c, m)[12]);
    for (const auto& [number, node] : {std::pair{row0[1], f.start}, std::pair{row0[2], f.end}}) {
      if (!(number < 0) || !(node_row(0, node)[12] > 1)) continue;
      double& joint = node_row(c, node)[11];
      joint = std::max(joint, axial);
    }
    std::vector<double>& row = member_row(c, m);
    row[18] = std::hypot(node_row(c, f.start)[6], node_row(c, f.start)[7]);
    row[19] = std::hypot(node_row(c, f.end)[6], node_row(c, f.end)[7]);
  }
  for (int m = 1; m <= member_count; ++m) check_member(c, m);
}

void zt_pframe::solve_loads(int c) {
  const auto node_out = [this, c](int n) -> std::vector<double>& { return node_row(c, n); };
  const auto member_out = [this, c](int m) -> std::vector<double>& { return member_row(c, m); };
  const double dead = dead_factor(c);
  std::vector<double> force(static_cast<std::size_t>(equation_count_) + 1, 0.0);
  for (int n = 1; n <= node_count; ++n)
    for (int d = 1; d <= 3; ++d)
      if (const int e = equations_[n][d]) force[e] = node_out(n)[2 + d];
  auto add = [&force](int equation, double value) {
    if (equation) force[static_cast<std::size_t>(equation)] += value;
  };
  std::vector<double> transverse(static_cast<std::size_t>(member_count) + 1, 0.0);
  // Each member's equivalent end loads, [1..6] x, y and rotation of its start, then of its end.
  std::vector<std::array<double, 7>> end_loads(static_cast<std::size_t>(member_count) + 1);
  for (int m = 1; m <= member_count; ++m) {
    const member_frame& f = frames_[m];
    const std::vector<double>& row = member_out(m);
    // The member's own weight (column 5, per mm of its length) acts straight down: a vertical
    // dead load like the roof's, factored as that is and split along and across the member.
    const double qx = row[10], qy = row[11] + dead * member_row(0, m)[5], l = f.length, dx = f.dx, dy = f.dy;
    const double w = dx * qy / l - dy * qx / l, v = dx * qx / l + dy * qy / l;
    transverse[m] = w;
    const std::string& code = end_codes[m];
    double a = 0.5, b = 0.5;
    if (code == "FR") a = 0.625, b = 0.375;
    if (code == "RF") a = 0.375, b = 0.625;
    std::array<double, 7>& e = end_loads[static_cast<std::size_t>(m)];
    e = {0, dx * v / 2 - dy * w * a, dy * v / 2 + dx * w * a, 0, dx * v / 2 - dy * w * b, dy * v / 2 + dx * w * b, 0};
    if (code == "FF") {
      e[3] = l * l * w / 12;
      e[6] = -l * l * w / 12;
    } else if (code == "FR") {
      e[3] = l * l * w / 8;
    } else if (code == "RF") {
      e[6] = -l * l * w / 8;
    }
    for (int k = 1; k <= 6; ++k) add(f.equations[k], e[static_cast<std::size_t>(k)]);
  }
  std::vector<double> disp(static_cast<std::size_t>(equation_count_) + 1, 0.0);
  for (int i = 1; i <= equation_count_; ++i) {
    long double sum = 0;
    for (int j = 1; j <= equation_count_; ++j) sum += static_cast<long double>(inverse_[i][j]) * force[j];
    disp[static_cast<std::size_t>(i)] = static_cast<double>(sum);
  }
  auto at = [&disp](int equation) { return equation ? disp[static_cast<std::size_t>(equation)] : 0.0; };
  for (int n = 1; n <= node_count; ++n) {
    std::vector<double>& row = node_out(n);
    row[6] = at(equations_[n][1]);
    row[7] = at(equations_[n][2]);
    row[8] = at(equations_[n][3]) * kDegreesPerRadian;
    row[13] = row[1] + row[6];
    row[14] = row[2] + row[7];
  }
  for (int m = 1; m <= member_count; ++m) {
    const member_frame& f = frames_[m];
    std::vector<double>& row = member_out(m);
    double t[4][7], k[4][4];
    member_matrices(f.dx, f.dy, f.length, f.area, f.inertia, end_codes[m], t, k);
    double deformation[4] = {0, 0, 0, 0};
    for (int r = 1; r <= 3; ++r)
      for (int a = 1; a <= 6; ++a) deformation[r] += t[r][a] * at(f.equations[a]);
    double p[4] = {0, 0, 0, 0};
    for (int r = 1; r <= 3; ++r)
      for (int s = 1; s <= 3; ++s) p[r] += k[r][s] * deformation[s];
    row[12] = p[1], row[13] = p[2], row[14] = p[3];
    const double l = f.length, w = transverse[m];
    double load = l * l * w;
    // A web without a spread load of its own is taken to carry no bending; a chord runs on
    // through its panel points and bends with the frame whether a load of its own lies on it.
    if (row[10] == 0 && row[11] == 0 && tags.at(static_cast<std::size_t>(m)) == "WC") row[13] = row[14] = load = 0;
    const std::string& code = end_codes[m];
    if (code == "FF") {
      row[13] -= load / 12;
      row[14] += load / 12;
    } else if (code == "FR") {
      row[13] -= load / 8;
    } else if (code == "RF") {
      row[14] += load / 8;
    }
    row[14] = -row[14];
    row[15] = load / 8 + (row[13] + row[14]) / 2;
    row[21] = 3 * load / 32 + (3 * row[13] + row[14]) / 4;
    row[22] = 3 * load / 32 + (row[13] + 3 * row[14]) / 4;
    row[16] = ((row[13] - row[14]) - w * l * l / 2) / l;
    row[17] = w * l + row[16];
    // What the member's ends put on its nodes: its end loads less the forces that hold it in its
    // displaced shape, in its own direction whichever way it runs, so that the supports carry
    // every load on the truss.
    const std::array<double, 7>& e = end_loads[static_cast<std::size_t>(m)];
    for (int end = 0; end < 2; ++end) {
      const int node = end == 0 ? f.start : f.end;
      if (restraint_codes[node] == "RRR") continue;
      double held[2] = {0, 0};
      for (int c = 0; c < 2; ++c)
        for (int r = 1; r <= 3; ++r) held[c] += t[r][3 * end + 1 + c] * p[r];
      node_out(node)[9] += e[static_cast<std::size_t>(3 * end + 1)] - held[0];
      node_out(node)[10] += e[static_cast<std::size_t>(3 * end + 2)] - held[1];
    }
  }
  // A support carries a load placed on it as well.
  for (int n = 1; n <= node_count; ++n) {
    if (restraint_codes[n] == "RRR") continue;
    std::vector<double>& row = node_out(n);
    if (letter(restraint_codes[n], 0) == "F") row[9] += row[3];
    if (letter(restraint_codes[n], 1) == "F") row[10] += row[4];
  }
}

void zt_pframe::fail_member(int m, const std::string& name) {
  status = "Failed";
  failed_[static_cast<std::size_t>(m)] = true;
  sds_name member;
  const std::string& handle = member_handles.at(static_cast<std::size_t>(m));
  if (handle.empty() || sds_handent(handle.c_str(), member) != RTNORM) return;
  set_xdata_text(member, "zt_fail", name + " Failure");
  int colour = 0;
  if (get_entity_integer(member, colour, 62) == RTNORM) set_entity_integer(member, 1, 62);
}

// The member's utilisations in one combination. A member whose actions are not finite, whose
// section the calculator refused or whose check had no usable capacity fails; so does a chord
// whose deflection exceeds its limit in a service combination.
void zt_pframe::check_member(int c, int m) {
  std::vector<double>& row = member_row(c, m);
  const std::vector<double>& row0 = member_row(0, m);
  const std::string& tag = tags.at(static_cast<std::size_t>(m));
  const int columns[8] = {16, 17, 12, 13, 21, 15, 22, 14};
  std::string actions;
  bool finite = true;
  for (int column : columns) {
    finite = finite && std::isfinite(row[column]);
    actions += format_real(row[column], 2, 0) + " ";
  }
  // The combined check amplifies the moment for the compression: the buckling load in the truss
  // plane over the design length, and the coefficient of the member's ends (negative: released).
  const double buckling = combined_check::elastic_buckling_load(kE, row0[3], row0[23]);
  const double coefficient = combined_check::moment_coefficient(row0[1] < 0, row0[2] < 0);
  actions += combined_check::number_text(buckling) + " " + combined_check::number_text(coefficient) + " ";
  owned_text ratios, governing;
  double r = VdComply(calculator_code_.c_str(), capacity_texts.at(static_cast<std::size_t>(m)).c_str(),
                      tag == "BC" ? "U" : "D", actions.c_str(), &ratios.text, &governing.text);
  const bool unusable = r < 0 && r == VD_FAILED;
  if (!(r >= 0)) r = 0;
  std::string text = ratios.str();
  double deflection = 0;
  if (c < service_count && row0[23] > 300 && tag != "HC" && tag != "WC") {
    // A truss checked without a loading set has the usual limits.
    const bool relaxed =
        !trimmed(loading_set_record).empty() &&
        kept_record_of(loading_set_record, "loading set", "the member checks").field(16, "deflection limits") == "1";
    double limit = tag == "BC" ? 15 : 20, span_ratio = c == 1 ? 150 : 300;
    if (relaxed) limit = 40, span_ratio = c == 1 ? 100 : 200;
    const member_frame& f = frames_[m];
    double at_start = row0[20] / span_ratio, at_end = row0[20] / span_ratio;
    if (cantilever_end(f.start)) at_start *= 2;
    if (cantilever_end(f.end)) at_end *= 2;
    if (c == 0) at_start = std::min(at_start, limit), at_end = std::min(at_end, limit);
    deflection = std::max(row[18] * 100 / at_start, row[19] * 100 / at_end);
    if (!std::isfinite(deflection)) deflection = 0;
  }
  text += " " + format_real(deflection, 2, 0);
  largest_ratio = std::max({largest_ratio, r, deflection});
  if (mode == 1) {
    std::vector<double>& out = compliance_rows.at(static_cast<std::size_t>(c * member_count + m));
    // An answer the calculator could not give leaves the ratios 0, the member failed below.
    for (int k = 0; k <= 9; ++k)
      out.at(k + 1) =
          answer_word(text, k, "compliance ratios", unusable || !finite || invalid_[static_cast<std::size_t>(m)]);
    out.at(11) = r;
  }
  if (!finite)
    fail_member(m, "Calculation");
  else if (invalid_[static_cast<std::size_t>(m)])
    fail_member(m, "Section");
  else if (unusable || r > 100)
    fail_member(m, governing.str().empty() ? "Capacity" : governing.str());
  else if (deflection > 100)
    fail_member(m, "Deflection");
}

void zt_pframe::gather_node_results() {
  for (int n = 1; n <= node_count; ++n) {
    std::vector<double>& row = node_row(0, n);
    double low = 0, high = 0, joint = 0;
    for (int c = 0; c < combination_count; ++c) {
      low = std::min(low, node_row(c, n)[10]);
      high = std::max(high, node_row(c, n)[10]);
      joint = std::max(joint, std::fabs(node_row(c, n)[11]));
    }
    row[15] = low, row[16] = high, row[17] = joint;
  }
  for (int m = 1; m <= member_count; ++m) {
    const kept_record dimensions = member_check_record(member_records[m], m).group(14, "section dimensions");
    // The joints bear on each member's sheet at the strength the code designs it with (thin G550 at
    // 0.75 fu), the least of the members at the node.
    const double t = dimensions.number(4, "thickness"),
                 fu = calculator_sheet_strength(design_code, t, dimensions.number(5, "yield strength"),
                                                dimensions.number(6, "tensile strength"));
    for (int node : {frames_[m].start, frames_[m].end}) {
      std::vector<double>& row = node_row(0, node);
      row[18] = row[18] == 0 ? t : std::min(row[18], t);
      row[19] = row[19] == 0 ? fu : std::min(row[19], fu);
    }
  }
}

void zt_pframe::design_joints() {
  zt_pjoint& joints = module_pjoint();
  for (int n = 1; n <= node_count; ++n) {
    const std::string& handle = joint_handles[n];
    if (handle.empty() || handle == "XXXX") continue;
    std::vector<double>& row = node_row(0, n);
    row[20] = joints.joint_capacity(design_code, truss_design_record, handle, row[18], row[19], row[17]);
    if (joints.failed()) status = "Failed";
  }
}

void zt_pframe::write_uplift() {
  for (int n = 1; n <= node_count; ++n) {
    const std::string& handle = support_handles[n];
    sds_name support;
    if (handle.empty() || handle == "XXXX" || sds_handent(handle.c_str(), support) != RTNORM) continue;
    const std::vector<double>& row = node_row(0, n);
    set_xdata_text(support, "zt_uplift", format_real(row[16], 2, 3) + " " + format_real(row[15], 2, 3) + " ");
  }
}

void zt_pframe::write_status() {
  const std::string line = "Analysis Status = " + status + " " + format_real(largest_ratio, 2, 0) + "%";
  sds_prompt(("\n" + line + "\n").c_str());
  if (sds_redraw(truss_label, 1) != RTNORM) return;
  set_entity_string(truss_label, line, 1);
  const bool passed = status == "Passed";
  set_entity_integer(truss_label, passed ? 2 : 1, 62);
  set_xdata_text(truss_label, "zt_status", passed ? "P" : "F");
}

void zt_pframe::keep_support_reactions() {
  double left = 0;
  for (int n = 1; n <= node_count; ++n) left = n == 1 ? node_row(0, n)[1] : std::min(left, node_row(0, n)[1]);
  std::vector<combination_support> supports;
  for (int n = 1; n <= node_count; ++n) {
    if (restraint_codes[n] == "RRR") continue;
    combination_support s;
    s.at = node_row(0, n)[1] - left;
    // Column 10 sums the members' end forces on the node, down negative: the load the support
    // carries (kN) is its opposite.
    for (int c = 0; c < combination_count; ++c) s.carried.push_back(-node_row(c, n)[10] * 0.001);
    supports.push_back(s);
  }
  std::vector<std::string> names(
      combination_names.begin(),
      combination_names.begin() + std::min(combination_names.size(), static_cast<std::size_t>(combination_count)));
  support_reactions = unfactored_support_reactions(names, supports);
}

void zt_pframe::clear() {
  frames_.clear();
  equations_.clear();
  stiffness_.clear();
  inverse_.clear();
  equation_count_ = 0;
  for (std::vector<std::string>* l : {&restraint_codes, &support_handles, &joint_handles, &end_codes, &member_handles,
                                      &member_records, &tags, &property_texts, &capacity_texts, &combination_names})
    l->clear();
  dead_factors.clear();
  node_count = member_count = combination_count = service_count = 0;
  largest_ratio = 0;
  truss_label[0] = truss_label[1] = 0;
  design_code.clear();
  calculator_code_.clear();
  design_text.clear();
  status.clear();
}

void zt_pframe::run(int run_mode) {
  mode = run_mode;
  status = "Passed";
  largest_ratio = 0;
  support_reactions.clear();
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, "zt_2007", "2007");
  // A code the section calculator does not hold designs no member: it would run them as another.
  if (!calculator_design_code(design_code, calculator_code_)) {
    status = "Failed";
    sds_prompt(("\nThe loading set " + truss_views::shown_word(loading_set_record, 1) + " names the design code \"" +
                design_code + "\", which the section calculator does not hold: the truss is not designed...\n")
                   .c_str());
    write_status();
    clear();
    return;
  }
  invalid_.assign(static_cast<std::size_t>(member_count) + 1, false);
  failed_.assign(static_cast<std::size_t>(member_count) + 1, false);
  property_texts.assign(1, std::string());
  capacity_texts.assign(1, std::string());
  section_capacities();
  prepare_supports_and_ends();
  // A mechanism or a node no member holds has no solution: every action would be a number of no
  // meaning, so the truss fails without one.
  const bool solved = assemble();
  if (!solved) {
    status = "Failed";
    sds_prompt("\nSorry...The truss cannot be analysed: it is a mechanism or has a node no member holds...\n");
  } else {
    for (int c = 0; c < combination_count; ++c) solve_combination(c);
    gather_node_results();
    design_joints();
    write_uplift();
    keep_support_reactions();
  }
  if (mode == 1 && write_results() && show_report) show_report();
  write_status();
  clear();
}
