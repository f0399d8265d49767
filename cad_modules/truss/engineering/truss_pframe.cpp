#include "truss_pframe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/design_code_names.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/engineering/truss_columns.h"
#include "truss/support/support_routines.h"

using namespace truss_columns;

namespace {

constexpr int kCapacities = 13;
constexpr double kDegreesPerRadian = 57.2958;

struct text_owner {
  VdText text = VD_TEXT_INIT;
  ~text_owner() { VdTextFree(&text); }
};

int node_of(double signed_number) { return std::abs(static_cast<int>(signed_number)); }

// The letters of a support code of three digits (1 free, 2 held) for x, y and rotation, as the
// plane-frame steps read restraints; a code of no such digits holds the node.
std::string restraint_letters(double code) {
  static const struct {
    int code;
    const char* letters;
  } kCodes[] = {{111, "RRR"}, {121, "RFR"}, {122, "RFF"}, {211, "FRR"}, {221, "FFR"}};
  for (const auto& c : kCodes)
    if (static_cast<int>(code) == c.code) return c.letters;
  return "FFF";
}

bool all_finite(const real_matrix& m) {
  for (const std::vector<double>& r : m)
    for (double v : r)
      if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

int truss_pframe::analyse(truss_globals& t) {
  max_ratio = max_deflection_ratio = 0;
  calculation_error = false;
  capacity_requests = 0;
  // A code the section calculator does not hold designs nothing: it would run it as another.
  if (!calculator_design_code(t.load_name, calculator_code_)) return 0;
  read_capacities(t);
  fix_lone_ends(t);
  fix_shared_released_ends(t);
  number_freedoms(t);
  solve_load_cases(t);
  joint_load_envelope(t);
  joints.design_joints(t);
  if (!all_finite(t.node_cases) || !all_finite(t.element_cases) || !all_finite(t.element_results))
    calculation_error = true;
  release_work_arrays();
  return 1;
}

void truss_pframe::read_capacities(truss_globals& t) {
  for (int i = 1; i <= t.element_count; ++i) {
    std::vector<double>& m = row(t.element_cases, i);
    const std::string data = format_real(m.at(kLx), 2, 0) + " " + format_real(m.at(kLy), 2, 0) + " 1";
    const std::string& shape = string_list_get(t.element_shapes, i);
    const std::string& dimensions = string_list_get(t.element_dimensions, i);
    const std::string& properties = string_list_get(t.element_properties, i);
    // Members of other shapes have other capacities however alike their numbers are.
    const std::string key = shape + "|" + dimensions + "|" + properties + "|" + data;
    if (i == 1 || key != capacity_key_) {
      text_owner answer;
      VdCapacity(calculator_code_.c_str(), shape.c_str(), dimensions.c_str(), data.c_str(), properties.c_str(),
                 &answer.text);
      ++capacity_requests;
      capacity_answer_ = answer.text.text ? answer.text.text : "";
    }
    // The answer's first word names the section ("AS-LC"); the capacities follow it.
    std::vector<double> numbers;
    const std::size_t blank = capacity_answer_.find(' ');
    if (blank != std::string::npos) {
      parse_real_list(capacity_answer_.substr(blank + 1), numbers,
                      "the section calculator's capacities of element " + std::to_string(i));
      numbers.insert(numbers.begin(), 0);
    }
    std::vector<double>& cap = row(t.element_results, i);
    for (int k = 1; k <= kCapacities; ++k)
      cap.at(k) = k < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(k)] : 0;
    capacity_key_ = key;
  }
}

// The tip of an overhang holds its own rotation.
void truss_pframe::fix_lone_ends(const truss_globals& t) {
  for (int i = 1; i <= t.element_count; ++i) {
    std::string& code = end_codes.at(static_cast<std::size_t>(i));
    const std::vector<double>& m = row(t.element_cases, i);
    for (int end = 0; end < 2; ++end)
      if (row(t.node_cases, node_of(m.at(kStart + end))).at(kMembers) == 1) code.at(end) = 'F';
  }
}

// The frame the plane-frame steps solve: the record's nodes with their restraints and its members
// with their end codes; loads come per load case.
void truss_pframe::number_freedoms(const truss_globals& t) {
  number_equations(frame_);
  displacements_ = alloc_matrix(t.node_count + 1, kNodeResultColumns);
  end_forces_ = alloc_matrix(t.element_count + 1, kMemberResultColumns);
}

// The frame of the record; where only released ends meet at a free-turning node, one of them turns
// rigid to hold the node's rotation, and every member there still acts as pinned.
void truss_pframe::fix_shared_released_ends(const truss_globals& t) {
  frame_ = plane_frame_model{};
  frame_.nodes.assign(static_cast<std::size_t>(t.node_count) + 1, frame_node{});
  for (int n = 1; n <= t.node_count; ++n) {
    const std::vector<double>& r = row(t.node_cases, n);
    frame_node& f = frame_.nodes[static_cast<std::size_t>(n)];
    f.number = n;
    f.x = r.at(kX);
    f.y = r.at(kY);
    f.code = restraint_letters(r.at(kSupport));
  }
  frame_.members.assign(static_cast<std::size_t>(t.element_count) + 1, frame_member{});
  for (int i = 1; i <= t.element_count; ++i) {
    const std::vector<double>& r = row(t.element_cases, i);
    frame_member& f = frame_.members[static_cast<std::size_t>(i)];
    f.number = i;
    f.node_a = static_cast<int>(r.at(kStart));
    f.node_b = static_cast<int>(r.at(kEnd));
    f.e = kModulus;
    f.area = r.at(kArea);
    f.inertia = r.at(kInertia);
    // The self weight is a dead load: applied vertically, case by case, with the case's factor.
    f.transverse = 0;
    f.end_code = end_codes.at(static_cast<std::size_t>(i));
  }
  pair_released_ends(frame_);
  for (int i = 1; i <= t.element_count; ++i)
    end_codes.at(static_cast<std::size_t>(i)) = frame_.members[static_cast<std::size_t>(i)].end_code;
}

void truss_pframe::solve_load_cases(truss_globals& t) {
  check_member_nodes(frame_);
  compute_member_lengths(frame_);
  for (int i = 1; i <= frame_.member_count(); ++i)
    if (!(frame_.members[static_cast<std::size_t>(i)].length > 0)) calculation_error = true;
  if (calculation_error) return;
  assemble_stiffness(frame_);
  // One inverse serves every load case.
  if (!invert_stiffness(frame_, flexibility_)) {
    calculation_error = true;
    return;
  }
  // The load record's deflection rule (field 16), read whole: a record without one has the first rule.
  compliance.deflection_mode = 0;
  if (record_field_count(load_record) > 16) {
    kept_record load = kept_record_of(load_record, "load", "the system's loads");
    load.app = load.field(0, "load name");
    compliance.deflection_mode = static_cast<int>(load.trailing_number(16, "deflection rule", 0, {0, 100}));
  }
  compliance.design_code = calculator_code_;
  for (int c = 0; c < t.load_case_count; ++c) {
    for (int n = 1; n <= t.node_count; ++n) {
      const std::vector<double>& r = row(t.node_cases, c * t.node_count + n);
      frame_node& f = frame_.nodes[static_cast<std::size_t>(n)];
      f.load_x = r.at(kForceX);
      f.load_y = r.at(kForceY);
      f.moment = r.at(kMoment);
    }
    const double dead = dead_factor(c);
    for (int i = 1; i <= t.element_count; ++i) {
      const std::vector<double>& r = row(t.element_cases, c * t.element_count + i);
      frame_member& f = frame_.members[static_cast<std::size_t>(i)];
      f.load_x = r.at(kLoadX);
      f.load_y = r.at(kLoadY) + dead * row(t.element_cases, i).at(kSelfWeight);
    }
    apply_node_loads(frame_);
    apply_member_loads(frame_);
    if (!solve_displacements(frame_, flexibility_, displacements_, 0)) {
      calculation_error = true;
      return;
    }
    for (int n = 1; n <= t.node_count; ++n) {
      const std::vector<double>& d = row(displacements_, n);
      std::vector<double>& r = row(t.node_cases, c * t.node_count + n);
      r.at(kDisplacementX) = d.at(1);
      r.at(kDisplacementY) = d.at(2);
      r.at(kRotation) = d.at(3) * kDegreesPerRadian;
      r.at(kMovedX) = d.at(1) + r.at(kX);
      r.at(kMovedY) = d.at(2) + r.at(kY);
    }
    member_forces(t, c);
  }
}

void truss_pframe::end_moments(std::vector<double>& r, double w, double length, const std::string& code, bool loaded) {
  double big_w = w * length * length;
  // A member that is taken to carry no bending (a web or rail without a spread load of its own).
  if (!loaded) big_w = r.at(kMomentStart) = r.at(kMomentEnd) = 0;
  if (code == "FF") {
    r.at(kMomentStart) -= big_w / 12;
    r.at(kMomentEnd) += big_w / 12;
  } else if (code == "FR") {
    r.at(kMomentStart) -= big_w / 8;
  } else if (code == "RF") {
    r.at(kMomentEnd) += big_w / 8;
  }
  r.at(kMomentEnd) = -r.at(kMomentEnd);
  const double m1 = r.at(kMomentStart), m2 = r.at(kMomentEnd);
  r.at(kMomentMiddle) = (m1 + m2) / 2 + big_w / 8;
  r.at(kQuarterStart) = (3 * m1 + m2) / 4 + 3 * big_w / 32;
  r.at(kQuarterEnd) = (m1 + 3 * m2) / 4 + 3 * big_w / 32;
}

void truss_pframe::end_shears(std::vector<double>& r, double w, double length) {
  r.at(kShearStart) = (r.at(kMomentStart) - r.at(kMomentEnd) - 0.5 * w * length * length) / length;
  r.at(kShearEnd) = r.at(kShearStart) + w * length;
}

void truss_pframe::member_forces(truss_globals& t, int c) {
  compute_end_forces(frame_, displacements_, 0, end_forces_, 0);
  for (int i = 1; i <= t.element_count; ++i) {
    const frame_member& f = frame_.members[static_cast<std::size_t>(i)];
    std::vector<double>& r = row(t.element_cases, c * t.element_count + i);
    const std::vector<double>& q = row(end_forces_, i);
    const double length = f.length;
    double dx = 0, dy = 0;
    projection(f, dx, dy);
    // The spread load with the member's factored self weight, as the frame was solved with it.
    const double w = f.transverse - f.load_x * dy / length + f.load_y * dx / length;
    r.at(kAxial) = q.at(1);
    // The supports take the member's true end forces; what is reported and checked leaves a web
    // or rail without a spread load of its own unbent. A chord runs on through its panel points
    // and bends with the frame whether a load of its own lies on it or not.
    add_reactions(t, c, i);
    r.at(kMomentStart) = q.at(2);
    r.at(kMomentEnd) = q.at(3);
    const bool chord = row(t.element_cases, i).at(kGroup) <= 2;
    end_moments(r, w, length, f.end_code, chord || r.at(kLoadX) != 0 || r.at(kLoadY) != 0);
    end_shears(r, w, length);
    add_joint_loads(t, c, i);
    for (int end = 0; end < 2; ++end) {
      const int node = std::abs(end == 0 ? f.node_a : f.node_b);
      const std::vector<double>& n = row(t.node_cases, c * t.node_count + node);
      r.at(kMoveStart + end) = std::hypot(n.at(kDisplacementX), n.at(kDisplacementY));
    }
    check_member(t, c, i);
  }
  finish_reactions(t, c);
}

// A member's end minus its start, between the nodes it joins: the frame is solved on the nodes, so
// an end merged into a node a few millimetres off stays where the node is.
void truss_pframe::projection(const frame_member& f, double& dx, double& dy) const {
  const frame_node& a = frame_.nodes[static_cast<std::size_t>(std::abs(f.node_a))];
  const frame_node& b = frame_.nodes[static_cast<std::size_t>(std::abs(f.node_b))];
  dx = b.x - a.x;
  dy = b.y - a.y;
}

// What the members put onto a support node, negative downwards: each member's end forces in its
// own (signed) direction, whichever way it slopes, as the frame solved them.
void truss_pframe::add_reactions(truss_globals& t, int c, int i) const {
  const frame_member& f = frame_.members[static_cast<std::size_t>(i)];
  const member_node_forces forces = forces_on_nodes(frame_, displacements_, 0, i);
  const struct {
    int node;
    const double* force;
  } ends[] = {{std::abs(f.node_a), forces.a}, {std::abs(f.node_b), forces.b}};
  for (const auto& e : ends) {
    if (static_cast<int>(row(t.node_cases, e.node).at(kSupport)) == 111) continue;
    std::vector<double>& node = row(t.node_cases, c * t.node_count + e.node);
    node.at(kReactionX) += e.force[0];
    node.at(kReactionY) += e.force[1];
  }
}

// A support carries a load placed on it too; then its force down and its force up.
void truss_pframe::finish_reactions(truss_globals& t, int c) const {
  for (int n = 1; n <= t.node_count; ++n) {
    if (static_cast<int>(row(t.node_cases, n).at(kSupport)) == 111) continue;
    std::vector<double>& node = row(t.node_cases, c * t.node_count + n);
    const std::string& code = frame_.nodes[static_cast<std::size_t>(n)].code;
    if (!restraint_frees(code, 0)) node.at(kReactionX) += node.at(kForceX);
    if (!restraint_frees(code, 1)) node.at(kReactionY) += node.at(kForceY);
    node.at(kDownward) = std::min(node.at(kReactionY), 0.0);
    node.at(kUpward) = std::max(node.at(kReactionY), 0.0);
  }
}

// A joint carries the largest force of the members whose lines end there.
void truss_pframe::add_joint_loads(truss_globals& t, int c, int i) const {
  const frame_member& f = frame_.members[static_cast<std::size_t>(i)];
  const double n = std::fabs(row(t.element_cases, c * t.element_count + i).at(kAxial));
  for (int signed_node : {f.node_a, f.node_b}) {
    const int node = std::abs(signed_node);
    if (signed_node >= 0 || row(t.node_cases, node).at(kMembers) <= 1) continue;
    double& load = row(t.node_cases, c * t.node_count + node).at(kJointLoad);
    load = std::max(load, n);
  }
}

void truss_pframe::check_member(truss_globals& t, int c, int i) {
  const int r = c * t.element_count + i;
  compliance.check_member(t.element_cases, t.element_results, i, r);
  compliance.check_deflection(t.node_cases, t.element_cases, t.element_results, i, r, c);
  const double strength = compliance.max_ratio;
  if (strength > max_ratio) row(t.element_cases, 1).at(kGoverningCase) = c;
  max_ratio = std::max(max_ratio, strength);
  if (c <= 2) max_deflection_ratio = std::max(max_deflection_ratio, row(t.element_results, r).at(25));
}

void truss_pframe::joint_load_envelope(truss_globals& t) const {
  for (int c = 0; c < t.load_case_count; ++c)
    for (int n = 1; n <= t.node_count; ++n) {
      double& envelope = row(t.node_cases, n).at(kJointEnvelope);
      envelope = std::max(envelope, std::fabs(row(t.node_cases, c * t.node_count + n).at(kJointLoad)));
    }
}

double truss_pframe::dead_factor(int c) const {
  return c >= 0 && static_cast<std::size_t>(c) < dead_factors.size() ? dead_factors[static_cast<std::size_t>(c)] : 0;
}

void truss_pframe::release_work_arrays() {
  frame_ = plane_frame_model{};
  flexibility_.clear();
  displacements_.clear();
  end_forces_.clear();
  end_codes.clear();
}
