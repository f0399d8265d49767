// The four combination rule sets share one shape, so they are rows of one table: three of them
// take the larger of roof and floor live load, the SA set adds them and has no live load in its
// wind combination.
#include "load_combinations.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "load_update_data.h"

namespace {

struct rule_set {
  const char* prefix;               // first two characters of the code name; null for the general set
  double dead;                      // factor on G in every downward combination
  double live;                      // 1: live load Qm (or Q + Qf)
  bool live_total;                  // 1 takes Q + Qf rather than the larger of them
  double roof_snow, roof_live;      // 2: S, Q
  double snow_live;                 // 3: Q and S
  double wind_live, wind_down;      // 4: Qm, Wd
  double uplift_wind, uplift_dead;  // upward: Wu, G
};

constexpr rule_set kGeneral = {nullptr, 1.2, 1.5, false, 1.5, 0.4, 1.5, 0.4, 1.0, 1.0, 0.9};
constexpr rule_set kBsRules = {"BS", 1.4, 1.6, false, 1.6, 0.8, 1.6, 0.8, 1.0, 1.0, 1.0};
constexpr rule_set kEu = {"EU", 1.35, 1.5, false, 1.5, 0.8, 1.5, 0.8, 1.0, 1.0, 0.8};
constexpr rule_set kSaRules = {"SA", 1.2, 1.6, true, 1.6, 0.4, 1.6, 0.0, 1.3, 1.3, 0.9};

bool code_is(const std::string& code, const char* prefix) { return code.compare(0, 2, prefix) == 0; }

void apply(const rule_set& r, const std::string& record, const load_positions& at, double k, double& up, double& down) {
  const double g =
      held_value(record, at.dead, held_field::trailing) + k * held_value(record, at.mass, held_field::trailing);
  const double q = held_value(record, at.roof_live, held_field::trailing),
               qf = held_value(record, at.floor_live, held_field::trailing);
  const double s = held_value(record, at.snow, held_field::trailing),
               wu = held_value(record, at.wind_up, held_field::trailing),
               wd = held_value(record, at.wind_down, held_field::trailing);
  const double qm = r.live_total ? q + qf : std::max(q, qf);
  const double dg = r.dead * g;
  down = std::max({dg + r.live * qm, dg + r.roof_snow * s + r.roof_live * q, dg + r.snow_live * (q + s),
                   dg + r.wind_live * std::max(q, qf) + r.wind_down * wd});
  up = std::max(r.uplift_wind * wu - r.uplift_dead * g, 0.0);
}

void apply_if(const rule_set& r, const std::string& code, const std::string& record, const load_positions& at, double k,
              double& up, double& down) {
  if (code_is(code, r.prefix)) apply(r, record, at, k, up, down);
}

std::string first_values(const std::string& record, int count) {
  std::string out;
  for (int n = 0; n < count; ++n) out += kept_value(record, n);
  return out;
}

constexpr load_positions kWallPositions = {3, 4, 5, 6, 7, 10, 8};
constexpr load_positions kOpeningPositions = {0, 1, 2, 3, 4, 5, 8};

}  // namespace

std::string six_decimals(double value) { return format_real(value, 2, 6) + " "; }

std::string kept_value(const std::string& record, int n) {
  // A load group written before its later values holds none of them: each is 0.
  const std::string text = held_text(record, n, held_field::trailing);
  return (text.find_first_not_of(' ') == std::string::npos ? "0" : text) + " ";
}

std::string kept_values(const std::string& record, int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) out += kept_value(record, n);
  return out;
}

std::string whole_number(double value) { return format_real(value, 2, 0); }

void combine_loads(const std::string& record, const load_positions& at, double k, double& up, double& down) {
  apply(kGeneral, record, at, k, up, down);
}

void combine_loads_bs(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down) {
  apply_if(kBsRules, code, record, at, k, up, down);
}

void combine_loads_eu(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down) {
  apply_if(kEu, code, record, at, k, up, down);
}

void combine_loads_sa(const std::string& code, const std::string& record, const load_positions& at, double k,
                      double& up, double& down) {
  apply_if(kSaRules, code, record, at, k, up, down);
}

void evaluate_combination(const std::string& code, const std::string& record, const load_positions& at, double k,
                          double& up, double& down) {
  combine_loads(record, at, k, up, down);
  combine_loads_bs(code, record, at, k, up, down);
  combine_loads_eu(code, record, at, k, up, down);
  combine_loads_sa(code, record, at, k, up, down);
}

double member_roof_live(const std::string& loading_set, double line, double length) {
  if (loading_set_code(loading_set).compare(0, 2, "AS") != 0) return line;
  const double roof = held_value(loading_set, 2), per_area = roof + held_value(loading_set, 3);
  if (!(line > 0) || !(per_area > 0) || !(length > 0)) return line;
  const double width = line / per_area;        // m of roof in plan per m of wall
  const double area = length * 0.001 * width;  // m2
  const double q = std::max(0.25, 0.12 + 1.8 / area);
  return line + width * std::max(0.0, q - roof);
}

double reaction_roof_live(const std::string& loading_set, double reaction) {
  if (loading_set_code(loading_set).compare(0, 2, "AS") != 0) return reaction;
  const double roof = held_value(loading_set, 2), per_area = roof + held_value(loading_set, 3);
  if (!(reaction > 0) || !(per_area > 0)) return reaction;
  const double area = reaction / per_area;  // m2
  return reaction + area * std::max(0.0, std::max(0.25, 0.12 + 1.8 / area) - roof);
}

head_roof_live_loads head_roof_live(const std::string& loading_set, double line, double span,
                                    const std::vector<double>& points) {
  head_roof_live_loads out{line, points};
  if (loading_set_code(loading_set).compare(0, 2, "AS") != 0) return out;
  const double roof = held_value(loading_set, 2), per_area = roof + held_value(loading_set, 3);
  if (!(per_area > 0)) return out;
  double area = line > 0 && span > 0 ? line / per_area * span * 0.001 : 0;  // m2
  for (const double p : points)
    if (p > 0) area += p / per_area;
  if (!(area > 0)) return out;
  const double excess = std::max(0.0, std::max(0.25, 0.12 + 1.8 / area) - roof);
  if (line > 0 && span > 0) out.line += line / per_area * excess;
  for (double& p : out.points)
    if (p > 0) p += p / per_area * excess;
  return out;
}

double horizontal_wind_pressure(const std::string& panel_load, const std::string& panel_code,
                                const std::string& loading_set) {
  const std::string wind_class = held_text(panel_load, panel_records::load::kWind);
  const double v = wind_speed_of_class(wind_class);
  const double q = (code_is(loading_set_code(loading_set), "BS") ? 0.000613 : 0.0006) * v * v;
  // A wall without its code record is taken as external, the larger pressure.
  const bool internal = !panel_code.empty() && held_text(panel_code, panel_records::code::kLocation) == "I";
  double f = internal ? 0.3 : 1.0;
  // The loading set's non-cyclonic flag came later: an older set ends before it.
  if (held_text(loading_set, 15, held_field::trailing) != "1" && wind_class.find('C') != std::string::npos)
    f = internal ? 0.7 : 1.35;
  return f * q;
}

void combine_wall_loads(std::vector<std::string>& panel_loads, const std::vector<std::string>& panel_codes,
                        const std::string& loading_set) {
  const std::string code = loading_set_code(loading_set);
  for (std::size_t i = 0; i < panel_loads.size(); ++i) {
    std::string& text = panel_loads[i];
    const std::string group = held_text(text, panel_records::load::kLoadGroup);
    const double h =
        horizontal_wind_pressure(text, i < panel_codes.size() ? panel_codes[i] : std::string(), loading_set);
    double up1 = 0, down1 = 0, up2 = 0, down2 = 0;
    evaluate_combination(code, group, kWallPositions, 0, up1, down1);
    evaluate_combination(code, group, kWallPositions, 1.0, up2, down2);
    set_record_field(text,
                     first_values(group, 11) + six_decimals(h) + six_decimals(down1) + six_decimals(up1) +
                         six_decimals(down2) + six_decimals(up2),
                     panel_records::load::kLoadGroup);
  }
}

void combine_opening_loads(std::vector<std::string>& records, const std::string& loading_set) {
  const std::string code = loading_set_code(loading_set);
  for (std::string& r : records) {
    double up = 0, down = 0;
    evaluate_combination(code, r, kOpeningPositions, 0, up, down);
    r = first_values(r, 6) + six_decimals(up) + six_decimals(down);
  }
}
