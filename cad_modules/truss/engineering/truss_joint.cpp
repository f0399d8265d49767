#include "truss_joint.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/engineering/truss_columns.h"
#include "truss/support/screw_rules.h"

using namespace truss_columns;

namespace {

constexpr double kEndDistance = 20;

std::string prefix(const std::string& text) { return text.substr(0, std::min<std::size_t>(2, text.size())); }

// The last two characters of a code as a number (0 when they are none).
double last_two(const std::string& code) {
  double value = 0;
  read_number_text(code.size() >= 2 ? code.substr(code.size() - 2) : code, value);
  return value;
}

// The self-drilling screw rule the "SJ" and "SC" codes share where the families treat them alike:
// the section calculator's screw in the sheet, and the end distance.
double screw_bs(double t, double d, double fu, double e) {
  return std::min(calculator_screw("BS5950", d, t, fu), e * t * fu);
}
double screw_en(double t, double d, double fu, double e, double alpha_factor) {
  const double alpha = std::min(alpha_factor * std::sqrt(t / d), 2.1);
  return std::min(alpha * fu * d * t / 1.25, e * t * fu / 1.5);
}
// The bearing rule of the North American and AS/NZS families with the family's factor.
double bearing(const std::string& family, double t, double d, double fu, double e, double an, double other) {
  return family == "AN" ? std::min(an * 2.7 * t * d * fu, 0.75 * e * t * fu)
                        : std::min(other * 2.7 * t * d * fu, 0.65 * e * t * fu);
}

}  // namespace

double truss_joint::diameter_of(const std::string& code) {
  const std::string p = prefix(code);
  if (p == "MB") return last_two(code);
  if (p == "RV" || p == "HR") return last_two(code) / 10;
  const std::string tail = code.size() >= 2 ? code.substr(code.size() - 2) : "";
  static const struct {
    const char* tail;
    double d;
  } kGauges[] = {{"06", 3.8}, {"08", 4.2}, {"10", 4.8}, {"12", 5.5}, {"14", 6.2}, {"16", 6.8}};
  for (const auto& g : kGauges)
    if (tail == g.tail) return g.d;
  return 4.8;
}

double truss_joint::capacity_sj(const std::string& family, double t, double d, double fu, double e) {
  if (family == "BS") return screw_bs(t, d, fu, e);
  if (family == "EN") return screw_en(t, d, fu, e, 3.2);
  return bearing(family, t, d, fu, e, 0.4, 0.5);
}

double truss_joint::capacity_sc(const std::string& family, double t, double d, double fu, double e) {
  if (family == "BS" || family == "EN") return capacity_sj(family, t, d, fu, e);
  // The section calculator's screw (tilting and bearing) carries the capacity factor 0.5; the
  // North American family takes the same screw at 0.4.
  const double screw = calculator_screw("AS/NZS 4600:2005", d, t, fu);
  return family == "AN" ? std::min(0.8 * screw, 0.75 * e * t * fu) : std::min(screw, 0.65 * e * t * fu);
}

double truss_joint::capacity_mb(const std::string& family, double t, double d, double fu, double e) {
  if (family == "BS") {
    const double p = t * d * fu;
    return 0.85 * std::min({2.1 * p, (2.1 + (t - 1) * (0.3 * e / d - 0.45)) * p, (1.65 + 0.45 * t) * p});
  }
  if (family == "EN")
    return 2.5 * std::min(e / (3 * d), 1.0) * std::min((0.8 * t + 1.5) / 2.5, 1.0) * fu * d * t / 1.25;
  if (family == "AN") return std::min({0.75 * e * t * fu, 0.5 * 300 * d * t * fu, 0.55 * (4.64 * t + 1.53) * d * fu});
  return std::min({0.6 * e * t * fu, 0.65 * 2.5 * d * t * fu, 0.6 * (4.64 * t + 1.53) * d * fu});
}

double truss_joint::capacity_rv(const std::string& family, double t, double d, double fu, double e) {
  if (family == "BS") return std::min(2.1 * t * d * fu, e * t * fu);
  if (family == "EN") return screw_en(t, d, fu, e, 3.6);
  return bearing(family, t, d, fu, e, 0.4, 0.5);
}

double truss_joint::capacity_hr(const std::string& family, double t, double d, double fu, double e) {
  if (family == "BS") return std::min(2.1 * t * d * fu, e * t * fu);
  if (family == "EN") return std::min(2.7 * t * d * fu / 1.25, e * t * fu / 1.5);
  return bearing(family, t, d, fu, e, 0.8, 0.9);
}

double truss_joint::fastener_capacity(const std::string& code, const std::string& design_code, double t, double fu,
                                      double e) {
  std::string family = prefix(design_code);
  if (family != "BS" && family != "EN" && family != "AN") family = "AS";
  const double d = diameter_of(code);
  const std::string p = prefix(code);
  if (p == "SJ") return capacity_sj(family, t, d, fu, e);
  if (p == "SC") return capacity_sc(family, t, d, fu, e);
  if (p == "MB") return capacity_mb(family, t, d, fu, e);
  if (p == "RV") return capacity_rv(family, t, d, fu, e);
  if (p == "HR") return capacity_hr(family, t, d, fu, e);
  return 0;
}

int truss_joint::fastener_count(double load, double first, double second) {
  if (load <= first) return 1;
  if (!(second > 0)) return 0;
  return 1 + static_cast<int>(std::ceil((load - first) / second));
}

void truss_joint::read_joint(const truss_globals& tr, int node, const std::string& text) {
  const std::vector<double>& row = tr.node_cases.at(static_cast<std::size_t>(node));
  p = row.at(kJointEnvelope);
  t = row.at(kThickness);
  fu = row.at(kStrength);
  // The joint's fixing record (as the build made it from the shape and its fixings), read whole.
  const kept_record joint =
      kept_record_of(text, "joint fixing", "truss " + tr.truss_label + ", joint " + std::to_string(node));
  least_count = static_cast<int>(joint.number(6, "least count of fixings", kNotNegative));
  first_code = joint.field(3, "first fixing");
  second_code = joint.field(4, "second fixing");
  // A fastener code of the "SUB" kind keeps its end distance with the truss's geometry.
  const double e1 = first_code.rfind("SUB", 0) == 0 ? tr.geometry_real(8) : kEndDistance;
  const double e2 = second_code.rfind("SUB", 0) == 0 ? tr.geometry_real(8) : kEndDistance;
  c1 = fastener_capacity(first_code, tr.load_name, t, fu, e1);
  c2 = fastener_capacity(second_code, tr.load_name, t, fu, e2);
}

void truss_joint::write_fastener_count(truss_globals& tr, int index, std::string text) const {
  set_record_field(text, format_real(std::max(least_count, count), 2, 0), 9);
  tr.joint_nodes.set_name1(index, text);
}

void truss_joint::design_joints(truss_globals& tr) {
  failed_joints.clear();
  failed_ratio = 0;
  worst_failed_joint = 0;
  for (int node = 1; node <= tr.node_count; ++node) {
    c1 = c2 = 0;
    std::vector<double>& row = tr.node_cases.at(static_cast<std::size_t>(node));
    const int index = static_cast<int>(row.at(kJointText));
    if (index < 0) continue;
    const std::string text = tr.joint_nodes.get_label(index);
    read_joint(tr, node, text);
    count = fastener_count(p, c1, c2);
    if (count == 0) {
      // No number of fasteners carries the load: the joint fails and keeps the count it had.
      failed_joints.push_back(node);
      const double ratio = c1 > 0 ? std::min(100 * p / c1, 500.0) : 500.0;
      if (ratio > failed_ratio || worst_failed_joint == 0) worst_failed_joint = node;
      failed_ratio = std::max(failed_ratio, ratio);
      row.at(kJointCapacity) = c1;
      continue;
    }
    row.at(kJointCapacity) = c1 + (count - 1) * c2;
    write_fastener_count(tr, index, text);
  }
}
