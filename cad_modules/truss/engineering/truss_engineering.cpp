#include "truss_engineering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/drawing/truss_cutting.h"
#include "truss/engineering/truss_columns.h"
#include "truss/member_checks/combined_check.h"
#include "truss/support/material_records.h"
#include "truss/support/screw_rules.h"
#include "truss/support/support_routines.h"

using namespace truss_columns;

namespace {

constexpr int kGroups = 5;
constexpr double kMergeDistance = 5, kInsertGap = 2, kSupportEndDistance = 5, kLongPanel = 399;
constexpr double kSelfWeightPerArea = -0.00007698;  // N/mm per mm^2 of steel

std::array<segment_table*, kGroups> groups_of(truss_globals& t) {
  return {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments, &t.web_segments,
          &t.rail_segments};
}

std::string mm(double value) { return format_real(value, 2, 0) + " "; }

std::vector<double> splits_of(const segment_table& s, int i) {
  std::vector<double> values;
  parse_real_list(s.get_cut_positions(i), values, "the cut positions of member " + std::to_string(i + 1));
  return values;
}

void write_splits(segment_table& s, int i, const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += mm(v);
  s.set_cut_positions(i, text);
}

truss_point along(const segment_table& s, int i, double distance) {
  truss_point a, b;
  s.get_line(i, a, b);
  return polar_point(a, line_angle(a, b), distance);
}

std::vector<std::string> fields_of(const std::string& record) {
  std::vector<std::string> f;
  split_quoted_fields(record, f);
  return f;
}

// Thickness, yield and tensile strength of a member's section: words 4, 5 and 6 of its dimensions
// (field 13, "90 40 10 1.5 1.0 550 550"), read whole; a record cut before them or a word that is
// no number is refused naming the material, the field and the word.
double section_word(const std::string& material, int word, const char* name) {
  const kept_record record = kept_record_of(material, "material", "the truss's materials");
  const std::string where = "the material record " + record.field(0, "key");
  if (record_field_count(material) <= 13)
    throw record_error(where + " is cut short: its field 13 (the section's dimensions) is missing");
  const std::string dimensions = record.field(13, "the section's dimensions");
  if (word >= record_field_count(dimensions))
    throw record_error(where + " has a field 13 (the section's dimensions, \"" + dimensions + "\") cut before its " +
                       name + " (word " + std::to_string(word) + ")");
  return number_or_refuse(kept_record_of(dimensions, "section dimensions", where).field(word, name), where,
                          std::string("the ") + name + " (word " + std::to_string(word) + " of field 13)",
                          kNotNegative);
}

int support_code_number(const std::string& code) {
  if (code == "FFR") return 221;
  if (code == "FRR") return 211;
  if (code == "RFR") return 121;
  return 111;
}

double up_to_200(double value) {
  double out = 0;
  round_up_to_multiple(value, 200, out);
  return out;
}

// A number of the truss's load or batten record (the system file's, or the sheet's "load data" and
// "batten data" when a drawn truss is rechecked), read whole: refused naming the record, the field
// and its text, never read as its leading digits or 0.
double record_field_number(const std::string& record, std::size_t n, const char* record_name, const char* name) {
  const std::vector<std::string> f = fields_of(record);
  const std::string named = std::string("the ") + record_name + (f.empty() ? "" : " " + f[0]);
  if (n >= f.size())
    throw record_error(named + " is cut short: its field " + std::to_string(n) + " (" + name + ") is missing");
  double value = 0;
  const std::string why = number_refusal(f[n], value);
  if (!why.empty())
    throw record_error(named + " has a field " + std::to_string(n) + " (" + name + ", \"" + f[n] + "\") that" + why);
  return value;
}

}  // namespace

// ---- the combination sets

bool truss_engineering::combination_set::has_wind_down(const std::string& design_code) const {
  if (down_rule == 1) return false;
  if (down_rule == 2) return true;
  return !design_code.empty() && design_code.back() == 'N';
}

const truss_engineering::combination_set& truss_engineering::combinations_for(const std::string& design_code) {
  // The names of the gravity, snow, wind-down, wind-up and point cases, then their factors: g and q,
  // g, q and s, g and w, g and w, g and p, and when the set has a wind-down case.
  // clang-format off
  static const combination_set kAsNzs{"1.2G + 1.5Q", "1.2G + 0.4Q + 1.5S", "1.2G + 1.0Wd", "0.9G + 1.0Wu", "1.2G + 1.5P",
                                      1.2, 1.5, 1.2, 0.4, 1.5, 1.2, 1.0, 0.9, 1.0, 1.2, 1.05, 0};
  static const combination_set kBs{"1.4G + 1.6Q", "1.4G + 0.8Q + 1.6S", "1.2G + 1.4Wd", "1.0G + 1.4Wu", "1.4G + 1.6P",
                                   1.4, 1.6, 1.4, 0.8, 1.6, 1.2, 1.4, 1.0, 1.4, 1.4, 1.12, 0};
  static const combination_set kNorthAmerican{"1.4G + 1.6Q", "1.4G + 0.8Q + 1.6S", "1.2G + 1.4Wd", "0.9G + 1.4Wu",
                                              "1.4G + 1.6P", 1.4, 1.6, 1.4, 0.8, 1.6, 1.2, 1.4, 0.9, 1.4, 1.4, 1.12, 0};
  static const combination_set kEurocode{"1.35G + 1.5Q", "1.35G + 0.75Q + 1.5S", "1.35G + 1.0Wd", "0.8G + 1.0Wu",
                                         "1.35G + 1.5P", 1.35, 1.5, 1.35, 0.75, 1.5, 1.35, 1.0, 0.8, 1.0, 1.35, 1.05, 0};
  static const combination_set kRussian{"1.05G + 1.3Q", "1.05G + 1.05Q + 1.6S", "", "1.05G + 1.6Wu", "1.05G + 1.3P",
                                        1.05, 1.3, 1.05, 1.05, 1.6, 0, 0, 1.05, 1.6, 1.05, 0.91, 1};
  static const combination_set kSouthAfrican{"1.2G + 1.6Q", "1.2G + 0.4Q + 1.6S", "1.2G + 1.0Wd", "0.9G + 1.3Wu",
                                             "1.2G + 1.6P", 1.2, 1.6, 1.2, 0.4, 1.6, 1.2, 1.0, 0.9, 1.3, 1.2, 1.12, 2};
  // clang-format on
  const std::string two = design_code.substr(0, std::min<std::size_t>(2, design_code.size()));
  if (two == "BS") return kBs;
  if (two == "EN") return kEurocode;
  if (two == "RU") return kRussian;
  if (two == "SA") return kSouthAfrican;
  if (two == "AN" || two == "CA") return kNorthAmerican;
  return kAsNzs;
}

// ---- the status

namespace {

// A ratio as a whole percentage; one over 100 never reads 100 or less, so that a failure never
// reads as a ratio that passes.
std::string percent_number(double u) {
  if (u > 100) return format_real(std::max(std::min(u, 500.0), 101.0), 2, 0);
  return format_real(u, 2, 0);
}

}  // namespace

std::string truss_engineering::status_word(double u) {
  if (u > 100) return "Failed " + percent_number(u) + "%";
  const std::string rounded = format_real(u, 2, 0);
  if (rounded == "-1") return "Calculation Error";
  if (u < 2) return "Suspect " + rounded + "%";
  return "Passed " + rounded + "%";
}

namespace {

const char* const kGroupNames[] = {"Bottom Chord", "Top Chord", "Horizontal Chord", "Web", "Rail"};

std::string percent_text(double ratio) { return percent_number(ratio) + "%"; }

}  // namespace

// The strength ratio of largest value over every element and case names the element, its case and
// its check; a deflection or joint ratio above 100 % that stands above it names its own.
std::string truss_engineering::governing_check(const truss_globals& t) {
  // Only an analysed truss's status has a percentage: a calculation error, a truss too short or not
  // structural, or a support failure has none, and its tables may be another truss's.
  const std::string& s = t.status_text;
  if (!starts_with(s, "Passed") && !starts_with(s, "Failed") && !starts_with(s, "Suspect")) return "";
  if (t.load_case_count < 1 || t.element_count < 1 || t.element_results.empty()) return "";
  const auto results = [&t](int c, int i) -> const std::vector<double>& {
    return row(t.element_results, c * t.element_count + i);
  };
  int element = 0, load_case = 0, deflected = 0, deflection_case = 0;
  double strength = -1, deflection = -1;
  for (int c = 0; c < t.load_case_count; ++c)
    for (int i = 1; i <= t.element_count; ++i) {
      if (results(c, i).at(kGoverning) > strength) strength = results(c, i).at(kGoverning), element = i, load_case = c;
      if (c <= 2 && results(c, i).at(kDeflection) > deflection)
        deflection = results(c, i).at(kDeflection), deflected = i, deflection_case = c;
    }
  const auto member = [&t](int i, int c) {
    const int group = static_cast<int>(row(t.element_cases, i).at(kGroup));
    return "Member " + std::to_string(i) + " (" + (group >= 0 && group <= 4 ? kGroupNames[group] : "Member") +
           "), Load Case " + std::to_string(c + 1) + " (" + string_list_get(t.case_names, c + 1) + ")";
  };
  if (t.joint_ratio > 100 && t.joint_ratio >= strength && t.joint_ratio >= deflection && t.failed_joint_node > 0)
    return "Joint at Node " + std::to_string(t.failed_joint_node) + ": its fasteners " + percent_text(t.joint_ratio);
  if (deflection > 100 && deflection >= strength)
    return member(deflected, deflection_case) + ": Deflection " + percent_text(deflection);
  static const struct {
    int column;
    const char* name;
  } kChecks[] = {{kShear, "Shear"},
                 {kTension, "Tension"},
                 {kCompressionNs, "Compression"},
                 {kCompressionNc, "Compression"},
                 {kBendingMs, "Bending"},
                 {kBendingMb, "Bending"},
                 {kBendingShear, "Bending and Shear"},
                 {kBendingTension, "Bending and Tension"},
                 {kBendingTensionMb, "Bending and Tension"},
                 {kBendingCompression2, "Bending and Compression"}};
  const std::vector<double>& r = results(load_case, element);
  const char* check = kChecks[0].name;
  double largest = r.at(kChecks[0].column);
  for (const auto& k : kChecks)
    if (r.at(k.column) > largest) largest = r.at(k.column), check = k.name;
  return member(element, load_case) + ": " + check + " " + percent_text(strength);
}

std::string truss_engineering::engineer_record_of(const std::string& status) {
  if (starts_with(status, "Calculation Error")) return "E";
  // The status is the program's own text ("Passed 95%"); one without a percentage has none.
  const std::string percentage = kept_record_of(status, "status", "the truss").trailing_field(1);
  const std::string number =
      percentage.empty() || percentage.back() != '%' ? percentage : percentage.substr(0, percentage.size() - 1);
  const char code = starts_with(status, "Failed") ? 'F' : starts_with(status, "Suspect") ? 'W' : 'P';
  return std::string(1, code) + (number.empty() ? "" : " " + number);
}

// ---- preparing the model

void truss_engineering::split_members(truss_globals& t) const {
  const auto groups = groups_of(t);
  for (int g1 = 0; g1 < kGroups; ++g1)
    for (int g2 = 0; g2 < kGroups; ++g2) {
      if (g1 == g2) continue;
      segment_table& a = *groups[static_cast<std::size_t>(g1)];
      const segment_table& b = *groups[static_cast<std::size_t>(g2)];
      for (int i = 0; i < a.count(); ++i)
        for (int j = 0; j < b.count(); ++j) {
          truss_point a1, a2, b1, b2, at;
          a.get_line(i, a1, a2);
          b.get_line(j, b1, b2);
          if (intersect_segments(a1, a2, b1, b2, 1, at))
            a.set_cut_positions(i, a.get_cut_positions(i) + mm(distance_2d(a1, at)));
        }
    }
}

// A support splits the first chord it lies on (bottom, then top, then horizontal chords); one
// within 5 mm of a chord's end adds nothing there.
void truss_engineering::split_at_supports(truss_globals& t) const {
  segment_table* chords[] = {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments};
  for (int s = 0; s < t.bearing_members.count(); ++s) {
    const truss_point support = t.bearing_members.get_member(s).start;
    bool taken = false;
    for (segment_table* chord : chords)
      for (int i = 0; i < chord->count() && !taken; ++i) {
        truss_point a, b, at;
        chord->get_line(i, a, b);
        const double across = line_angle(a, b) + 3.14159265358979323846 / 2;
        if (!intersect_segments(a, b, polar_point(support, across, 1), polar_point(support, across, -1), 1, at))
          continue;
        taken = true;
        if (distance_2d(at, a) > kSupportEndDistance && distance_2d(at, b) > kSupportEndDistance)
          chord->set_cut_positions(i, chord->get_cut_positions(i) + mm(distance_2d(a, at)));
      }
  }
}

// A load placed on the truss acts on the line of the chord it was placed on: of the chords, the
// one whose line passes nearest, the foot of the perpendicular on it and no further from the
// pick than the chord's depth, its material's (the pick is on the chord's drawn face; a top
// chord's line is its underside). The chord is split there, so that the load has a node of its
// own. A record whose four loads are not all numbers, or a load on no chord, is named in
// unplaced_point_loads.
void truss_engineering::split_at_point_loads(truss_globals& t) {
  placed_loads_.clear();
  unplaced_point_loads.clear();
  segment_table* chords[] = {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments};
  for (int k = 0; k < t.point_loads.count(); ++k) {
    const member_table::member load = t.point_loads.get_member(k);
    const std::string place =
        "\"" + load.name1 + "\" at " + format_real(load.start.x, 2, 0) + "," + format_real(load.start.y, 2, 0);
    placed_load p;
    double* values[] = {&p.dead, &p.live, &p.wind, &p.snow};
    bool readable = record_field_count(load.name1) == 4;
    for (int f = 0; f < 4 && readable; ++f) {
      readable = number_refusal(kept_record_of(load.name1, "zt_pload", place).field(f, "load"), *values[f]).empty();
      *values[f] *= 1000;
    }
    if (!readable) {
      unplaced_point_loads.push_back(place + " (its loads are not four numbers)");
      continue;
    }
    segment_table* best = nullptr;
    int best_index = -1;
    double best_distance = 0;
    truss_point best_foot;
    for (int g = 0; g < 3; ++g)
      for (int i = 0; i < chords[g]->count(); ++i) {
        truss_point a, b, foot;
        chords[g]->get_line(i, a, b);
        const double length = distance_2d(a, b);
        if (!(length > 0)) continue;
        perpendicular_foot(load.start, a, b, foot);
        const double d = distance_2d(foot, load.start);
        if (distance_2d(foot, a) > length + 1 || distance_2d(foot, b) > length + 1) continue;
        // The chord's depth: field 1 of its material.
        const double depth = material_number(chords[g]->get_name(i), 1, "depth");
        if (d > std::max(depth, 0.0) + kMergeDistance) continue;
        if (best && d >= best_distance) continue;
        best = chords[g], best_index = i, best_distance = d, best_foot = foot;
      }
    if (!best) {
      unplaced_point_loads.push_back(place + " (on no chord of the truss)");
      continue;
    }
    truss_point a, b;
    best->get_line(best_index, a, b);
    if (distance_2d(best_foot, a) > kSupportEndDistance && distance_2d(best_foot, b) > kSupportEndDistance)
      best->set_cut_positions(best_index, best->get_cut_positions(best_index) + mm(distance_2d(a, best_foot)));
    p.at = distance_2d(best_foot, a) <= kSupportEndDistance   ? a
           : distance_2d(best_foot, b) <= kSupportEndDistance ? b
                                                              : best_foot;
    placed_loads_.push_back(p);
  }
}

// Each truss standing on this one loads it where it stands, on the chord on top there (the bottom
// chord of a girder), split there so that the load has a node of its own. One standing within
// 60 mm beyond a chord's end loads that end; one on no chord is named in unplaced_point_loads.
void truss_engineering::split_at_standing_loads(truss_globals& t) {
  standing_loads.clear();
  standing_at_.clear();
  support_places.clear();
  horizontal_carries_ = girder_carries_ = false;
  widths = {};
  left_ = 0;
  if (!standing_loads_of && !roof_widths_of) return;
  double left = 0, right = 0;
  bool any = false;
  for (segment_table* s : groups_of(t))
    for (int i = 0; i < s->count(); ++i) {
      truss_point a, b;
      s->get_line(i, a, b);
      left = any ? std::min({left, a.x, b.x}) : std::min(a.x, b.x);
      right = any ? std::max({right, a.x, b.x}) : std::max(a.x, b.x);
      any = true;
    }
  if (!any) return;
  for (int s = 0; s < t.bearing_members.count(); ++s)
    support_places.push_back(t.bearing_members.get_member(s).start.x - left);
  // A jack on one support (its heel on the wall) rests its far end on what it runs to, a hip: it
  // is placed on the plan by both.
  if (support_places.size() == 1)
    support_places.push_back(std::fabs(right - left - support_places[0]) > support_places[0] ? right - left : 0);
  std::sort(support_places.begin(), support_places.end());
  left_ = left;
  if (roof_widths_of) widths = roof_widths_of(support_places);
  if (!standing_loads_of) return;
  const std::vector<standing_load> loads = standing_loads_of(support_places);
  const bool girder = t.girder_carried_width > 0;
  constexpr double kReach = 60;
  for (const standing_load& load : loads) {
    const double x = left + load.at;
    segment_table* chords[] = {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments};
    segment_table* best = nullptr;
    int best_index = -1, best_group = -1;
    truss_point best_foot;
    double best_miss = 0;
    for (int g = girder ? 0 : 1; g < (girder ? 1 : 3); ++g)
      for (int i = 0; i < chords[g]->count(); ++i) {
        truss_point a, b;
        chords[g]->get_line(i, a, b);
        const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (!(hi - lo > 1)) continue;
        const double miss = x < lo ? lo - x : x > hi ? x - hi : 0;
        if (miss > kReach) continue;
        const double on = std::clamp(x, lo, hi);
        const truss_point foot{on, a.y + (b.y - a.y) * (on - a.x) / (b.x - a.x)};
        // The chord on top where it stands; the nearer when it stands beyond their ends.
        if (best && (miss > best_miss || (miss == best_miss && foot.y <= best_foot.y))) continue;
        best = chords[g], best_index = i, best_group = g, best_foot = foot, best_miss = miss;
      }
    if (!best) {
      unplaced_point_loads.push_back("the reaction of " + load.from + " (G " + format_real(load.loads[0], 2, 2) +
                                     " kN) at " + format_real(load.at, 2, 0) + " (on no chord of the truss)");
      continue;
    }
    truss_point a, b;
    best->get_line(best_index, a, b);
    if (distance_2d(best_foot, a) > kSupportEndDistance && distance_2d(best_foot, b) > kSupportEndDistance)
      best->set_cut_positions(best_index, best->get_cut_positions(best_index) + mm(distance_2d(a, best_foot)));
    standing_loads.push_back(load);
    standing_at_.push_back(distance_2d(best_foot, a) <= kSupportEndDistance   ? a
                           : distance_2d(best_foot, b) <= kSupportEndDistance ? b
                                                                              : best_foot);
    if (best_group == 2) horizontal_carries_ = true;
    if (best_group == 0) girder_carries_ = true;
  }
}

// Split points 2 mm apart or less are one; a chord panel longer than 399 mm gets a node at its
// middle, so that the chord's own loads bend it between nodes no further apart than that.
void truss_engineering::tidy_splits(truss_globals& t) const {
  const auto groups = groups_of(t);
  for (int g = 0; g < kGroups; ++g) {
    segment_table& s = *groups[static_cast<std::size_t>(g)];
    for (int i = 0; i < s.count(); ++i) {
      std::vector<double> values = splits_of(s, i);
      sort_unique_reals(values, 2);
      if (g <= 2)
        for (std::size_t k = 0, n = values.size(); k + 1 < n; ++k)
          if (values[k + 1] - values[k] > kLongPanel) values.push_back((values[k] + values[k + 1]) / 2);
      sort_real_array(values);
      write_splits(s, i, values);
    }
  }
}

// Each split point becomes a node, or joins the node within 5 mm of it; nodes stay in order of
// x. Which node took each split point is kept, so that every element end names the node it is in.
void truss_engineering::make_nodes(truss_globals& t) {
  t.element_count = 0;
  t.analysis_nodes.clear();
  std::vector<int> ids;  // parallel to the nodes: the order each was made in
  std::vector<std::vector<std::vector<int>>> taken(kGroups);
  const auto groups = groups_of(t);
  for (int g = 0; g < kGroups; ++g) {
    segment_table& s = *groups[static_cast<std::size_t>(g)];
    for (int i = 0; i < s.count(); ++i) {
      const std::vector<double> values = splits_of(s, i);
      const std::string material = s.get_name(i);
      // The joints bear on each member's sheet at the strength the code designs it with (thin G550
      // at 0.75 fu): the node keeps the least.
      const double thickness = section_word(material, 4, "thickness"),
                   strength = calculator_sheet_strength(t.load_name, thickness, section_word(material, 5, "yield"),
                                                        section_word(material, 6, "tensile strength"));
      std::vector<int>& landed = taken[static_cast<std::size_t>(g)].emplace_back();
      std::vector<double> kept;
      for (std::size_t k = 0; k < values.size(); ++k) {
        const truss_point p = along(s, i, values[k]);
        const int kind = k == 0 || k + 1 == values.size() ? 1 : 2;
        if (k > 0) ++t.element_count;
        int n = 0;
        bool absorbed = false;
        const int count = t.analysis_nodes.count();
        for (; n < count && !absorbed; ++n) {
          const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
          absorbed = distance_2d({e.x, e.y}, p) < kMergeDistance;
          if (absorbed) break;
          if (e.x >= p.x + kInsertGap) break;
        }
        if (absorbed && !landed.empty() && landed.back() == ids[static_cast<std::size_t>(n)]) {
          // Two split points of one member in one node are one: an element from a node to itself
          // has no length and would leave the frame without a solution.
          --t.element_count;
          if (kind == 1)
            t.analysis_nodes.set_entry(n, t.analysis_nodes.get_kind(n) - 1, t.analysis_nodes.get_thickness(n),
                                       t.analysis_nodes.get_strength(n));
          continue;
        }
        kept.push_back(values[k]);
        if (absorbed) {
          t.analysis_nodes.set_entry(n, t.analysis_nodes.get_kind(n) + kind,
                                     std::min(t.analysis_nodes.get_thickness(n), thickness),
                                     std::min(t.analysis_nodes.get_strength(n), strength));
          landed.push_back(ids[static_cast<std::size_t>(n)]);
          continue;
        }
        const int id = static_cast<int>(ids.size());
        if (n < count) {
          t.analysis_nodes.insert_entry(n, p.x, p.y, kind, thickness, strength);
          ids.insert(ids.begin() + n, id);
        } else {
          t.analysis_nodes.add_entry(p.x, p.y, kind, thickness, strength);
          ids.push_back(id);
        }
        landed.push_back(id);
      }
      write_splits(s, i, kept);
    }
  }
  // The nodes' final numbers, from 1.
  std::vector<int> number_of(ids.size());
  for (std::size_t n = 0; n < ids.size(); ++n) number_of[static_cast<std::size_t>(ids[n])] = static_cast<int>(n) + 1;
  for (auto& group : taken)
    for (auto& member : group)
      for (int& id : member) id = number_of[static_cast<std::size_t>(id)];
  split_nodes_ = std::move(taken);
  for (int s = 0; s < t.bearing_members.count(); ++s) {
    const member_table::member support = t.bearing_members.get_member(s);
    for (int n = 0; n < t.analysis_nodes.count(); ++n) {
      const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
      if (distance_2d({e.x, e.y}, support.start) >= kMergeDistance) continue;
      t.analysis_nodes.release_code.at(static_cast<std::size_t>(n)) = support.name1;
      break;
    }
  }
}

void truss_engineering::size_tables(truss_globals& t) {
  for (std::vector<std::string>* list :
       {&t.case_names, &t.element_dimensions, &t.element_shapes, &t.element_properties, &pframe.end_codes})
    list->assign(1, "");
  t.node_count = t.analysis_nodes.count();
  t.load_case_count = base_case_count + point_load_case_count;
  t.node_cases = alloc_matrix(t.load_case_count * t.node_count + 1, kTableColumns);
  t.element_cases = alloc_matrix(t.load_case_count * t.element_count + 1, kTableColumns);
  t.element_results = alloc_matrix(t.load_case_count * t.element_count + 1, kTableColumns);
}

// The nearest joint text within 100 mm of a node marks it as a boxed joint when it is one.
void truss_engineering::fill_node_table(truss_globals& t) const {
  for (int n = 0; n < t.node_count; ++n) {
    const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
    std::vector<double>& r = row(t.node_cases, n + 1);
    r.at(kX) = e.x;
    r.at(kY) = e.y;
    r.at(kKind) = e.kind;
    r.at(kThickness) = e.thickness;
    r.at(kStrength) = e.strength;
    r.at(kSupport) = support_code_number(e.release_code);
    double least = distance_2d(t.bottom_left, t.bottom_right);
    int boxed = -1;
    for (int j = 0; j < t.joint_nodes.node_count(); ++j) {
      truss_point p;
      std::string label;
      t.joint_nodes.get_node(j, p, label);
      const double d = distance_2d(p, {e.x, e.y});
      if (starts_with(label, "BOX") && d <= 100 && d < least) boxed = j;
      least = std::min(least, d);
    }
    r.at(kBoxedJoint) = boxed;
  }
}

void truss_engineering::fill_element_table(truss_globals& t) {
  const double batten_spacing = record_field_number(t.batten_record, 7, "batten record", "batten spacing");
  const double spacings[kGroups] = {record_field_number(t.load_record, 7, "load record", "bottom chord restraint"),
                                    batten_spacing, batten_spacing, 10000, 10000};
  const auto groups = groups_of(t);
  int e = 0;
  for (int g = 0; g < kGroups; ++g) {
    const segment_table& s = *groups[static_cast<std::size_t>(g)];
    for (int i = 0; i < s.count(); ++i) {
      const std::vector<std::string> f = fields_of(s.get_name(i) + " 0 0 0 0 0");
      if (f.size() < 18)
        throw record_error("member text of " + std::to_string(f.size()) + " fields, 18 needed: " + s.get_name(i));
      // The shape as the member lies, its section's height in the truss plane: its second moment
      // and its capacities are those about the axis it bends about in that plane.
      // A doubled member (a girder's chords) is of the section its material names in field 10.
      if (f[17] == "D" && (f[10].empty() || f[10].front() == 'X'))
        throw record_error("its doubled members are of " + f[0] +
                           ", whose record names no doubled section (field 10 \"" + f[10] +
                           "\"): name the section of two of them there (LB, the boxed lipped pair)");
      const std::string shape = in_plane_shape(f[17] == "D" ? f[10] : f[4]), dimensions = f[13];
      const std::string key = shape + " " + dimensions;
      if (key != props_key) {
        VdText answer = VD_TEXT_INIT;
        VdProp(shape.c_str(), dimensions.c_str(), &answer);
        props = answer.text ? answer.text : "";
        VdTextFree(&answer);
      }
      const std::vector<std::string> p = fields_of(props);
      if (p.size() < 7)
        throw record_error("section properties of " + std::to_string(p.size()) + " fields, 7 needed for " + key);
      const std::string answer = "the section calculator's properties of " + key;
      const std::size_t inertia_word = static_cast<std::size_t>(in_plane_inertia_word(shape));
      const double area = number_or_refuse(p[1], answer, "the area (word 1)", kNotNegative);
      const double inertia = number_or_refuse(
          p[inertia_word], answer, "the second moment (word " + std::to_string(inertia_word) + ")", kNotNegative);
      truss_point a, b;
      s.get_line(i, a, b);
      const double member_length = distance_2d(a, b);
      const std::vector<double> values = splits_of(s, i);
      const std::vector<int>& nodes = split_nodes_.at(static_cast<std::size_t>(g)).at(static_cast<std::size_t>(i));
      for (std::size_t k = 0; k + 1 < values.size(); ++k) {
        const truss_point p1 = along(s, i, values[k]), p2 = along(s, i, values[k + 1]);
        const int start = nodes[k], end = nodes[k + 1];
        const bool first = k == 0, last = k + 2 == values.size();
        std::vector<double>& r = row(t.element_cases, ++e);
        r.at(kStart) = first ? -start : start;
        r.at(kEnd) = last ? -end : end;
        r.at(kInertia) = inertia;
        r.at(kArea) = area;
        r.at(kSelfWeight) = area * kSelfWeightPerArea;
        const double length = distance_2d(p1, p2);
        r.at(kLength) = length;
        r.at(kRestraintLength) = up_to_200(std::min(member_length, spacings[g]));
        r.at(kDx) = p2.x - p1.x;
        r.at(kDy) = p2.y - p1.y;
        r.at(kMemberLength) = member_length;
        // A node inside one member, or where two member ends meet, that nothing holds leaves the
        // element twice as long to buckle.
        auto loose = [&t](int node) {
          const analysis_node_table::entry n = t.analysis_nodes.get_entry(node - 1);
          return n.kind == 2 && support_code_number(n.release_code) == 111;
        };
        r.at(kEffectiveLength) = up_to_200(length * (loose(start) || loose(end) ? 2 : 1));
        // The panel the element lies in runs on through the nodes nothing holds to the panel
        // points; it is pinned where it reaches an end of its member line.
        std::size_t from = k, to = k + 1;
        while (from > 0 && loose(nodes[from])) --from;
        while (to + 1 < values.size() && loose(nodes[to])) ++to;
        r.at(kMomentCoefficient) = combined_check::moment_coefficient(from == 0, to + 1 == values.size());
        r.at(kGroup) = g;
        // From the left end; a vertical element from its end to its start.
        r.at(kAngle) = p1.x < p2.x ? line_angle(p1, p2) : line_angle(p2, p1);
        r.at(kIndexInGroup) = i;
        t.element_dimensions.push_back(dimensions);
        t.element_shapes.push_back(shape);
        t.element_properties.push_back(props);
        pframe.end_codes.push_back(std::string(1, first ? 'R' : 'F') + (last ? 'R' : 'F'));
      }
      props_key = key;
    }
  }
}

namespace {

// How a load case loads the chords.
enum class case_kind { dead, live, wind_normal, gravity, snow, wind_down, wind_up, point };
struct load_case {
  std::string name;
  case_kind kind;
  double g = 0, q = 0, s = 0;  // w, f and p are kept in q
};

// The seven load values: roof and ceiling live, roof and ceiling dead, uplift and downward wind
// pressure (kPa), snow.
struct load_values {
  double roof_live, ceiling_live, roof_dead, ceiling_dead, uplift, downward, snow;
};

// The spread load (N/mm, global x and y) of a chord element of a group in a case: B the half
// width a girder carries, c the spacing, theta the element's angle.
void chord_load(case_kind kind, const load_case& lc, const load_values& v, bool bottom, double b, double c,
                double theta, double& wx, double& wy) {
  const double bc = b + c, sn = std::sin(theta), cs = std::fabs(std::cos(theta));
  const double width = bottom ? b : c;  // the width the roof's own loads reach this chord over
  wx = 0;
  switch (kind) {
    case case_kind::dead:
      wy = bottom ? -0.001 * (bc * v.ceiling_dead + b * (v.roof_dead + v.snow)) : -0.001 * c * (v.roof_dead + v.snow);
      break;
    case case_kind::live:
      wy = bottom ? -0.001 * (bc * v.ceiling_live + b * v.roof_live) : -0.001 * c * v.roof_live;
      break;
    case case_kind::wind_normal: {
      const double p = width * v.uplift * lc.q;
      wx = 0.001 * p * sn;
      wy = 0.001 * p * cs;
      break;
    }
    case case_kind::gravity:
      wy = bottom ? -0.001 * (bc * (lc.g * v.ceiling_dead + lc.q * v.ceiling_live) +
                              b * (lc.g * v.roof_dead + lc.q * v.roof_live))
                  : -0.001 * c * (lc.q * v.roof_live + lc.g * v.roof_dead);
      break;
    case case_kind::snow:
      wy = bottom ? -0.001 * (bc * (lc.g * v.ceiling_dead + lc.q * v.ceiling_live) +
                              b * (lc.g * v.roof_dead + lc.q * v.roof_live) + b * lc.s * v.snow)
                  : -0.001 * c * (lc.q * v.roof_live + lc.g * v.roof_dead + lc.s * v.snow);
      break;
    case case_kind::wind_down:
    case case_kind::wind_up: {
      const bool down = kind == case_kind::wind_down;
      const double a = width * (down ? v.downward : v.uplift) * lc.q;
      const double d = bottom ? bc * v.ceiling_dead * lc.g + lc.g * b * v.roof_dead : lc.g * c * v.roof_dead;
      wx = (down ? -0.001 : 0.001) * a * sn;
      wy = down ? -0.001 * (d + a * cs) : 0.001 * (a * cs - d);
      break;
    }
    case case_kind::point:
      wy = bottom ? -0.001 * (bc * v.ceiling_dead * lc.g + lc.g * b * v.roof_dead) : -0.001 * lc.g * v.roof_dead * c;
      break;
  }
}

// The factor of the dead load in a case: 1 in the dead case, the combination's in the others that
// hold dead load, none in the live and the wind-alone cases.
double dead_load_factor(const load_case& lc) {
  switch (lc.kind) {
    case case_kind::dead: return 1;
    case case_kind::live:
    case case_kind::wind_normal: return 0;
    default: return lc.g;
  }
}

// The vertical force (N, up positive) in a case of loads of dead, live, uplifting wind,
// downward wind and snow parts, factored as the case factors the roof's loads of those kinds: the
// dead case holds the snow as its chords do, the normal wind and the uplift lift, the downward
// wind presses.
double factored_vertical_load(const load_case& lc, double dead, double live, double up, double down, double snow) {
  switch (lc.kind) {
    case case_kind::dead: return -(dead + snow);
    case case_kind::live: return -live;
    case case_kind::wind_normal: return lc.q * up;
    case case_kind::gravity: return -(lc.g * dead + lc.q * live);
    case case_kind::snow: return -(lc.g * dead + lc.q * live + lc.s * snow);
    case case_kind::wind_down: return -(lc.g * dead + lc.q * down);
    case case_kind::wind_up: return lc.q * up - lc.g * dead;
    case case_kind::point: return -lc.g * dead;
  }
  return 0;
}

// A placed load's one wind part acts both ways, as the case takes it.
double placed_vertical_load(const load_case& lc, double dead, double live, double wind, double snow) {
  return factored_vertical_load(lc, dead, live, wind, wind, snow);
}

// The kept reactions (kN: G, Q, Wu, Wd and S) of a truss standing on this one.
double standing_vertical_load(const load_case& lc, const std::array<double, 5>& r) {
  return factored_vertical_load(lc, 1000 * r[0], 1000 * r[1], 1000 * r[2], 1000 * r[3], 1000 * r[4]);
}

}  // namespace

namespace {

// The load values of the truss's loading set and its cases, in their order (the point load cases
// `point_cases` of them).
struct case_setup {
  load_values v;
  std::vector<load_case> cases;
};
case_setup cases_of(const truss_globals& t, const std::string& record, int point_cases) {
  const std::vector<std::string> f = fields_of(record);
  if (f.size() < 16) throw record_error("load record of " + std::to_string(f.size()) + " fields, 16 needed");
  const double speed = wind_speed_of_class(t.wind_class), q = 0.0006 * speed * speed;
  const bool cyclonic =
      f[15] != "1" && !t.wind_class.empty() && (t.wind_class.front() == 'C' || t.wind_class.back() == 'C');
  const auto number = [&record](std::size_t n, const char* name) {
    return record_field_number(record, n, "load record", name);
  };
  const load_values v{number(2, "roof live load"),
                      number(3, "ceiling live load"),
                      number(4, "roof dead load"),
                      number(6, "ceiling dead load") + number(12, "further ceiling dead load"),
                      (0.9 + (cyclonic ? 0.7 : 0.2)) * q,
                      (0.4 + (cyclonic ? 0.65 : 0.3)) * q,
                      t.snow_load};
  const truss_engineering::combination_set& set = truss_engineering::combinations_for(t.load_name);
  std::vector<load_case> cases = {{t.snow_load > 0 ? "1.0G + 1.0S" : "1.0G", case_kind::dead},
                                  {"1.0Q", case_kind::live},
                                  {"0.6W", case_kind::wind_normal, 0, 0.6},
                                  {set.gravity, case_kind::gravity, set.g_gravity, set.q_gravity}};
  if (t.snow_load > 0) cases.push_back({set.snow, case_kind::snow, set.g_snow, set.q_snow, set.s_snow});
  if (set.has_wind_down(t.load_name)) cases.push_back({set.wind_down, case_kind::wind_down, set.g_down, set.w_down});
  cases.push_back({set.wind_up, case_kind::wind_up, set.g_up, set.w_up});
  for (int i = 0; i < point_cases; ++i) cases.push_back({set.point, case_kind::point, set.g_point});
  return {v, cases};
}

}  // namespace

void truss_engineering::apply_loads(truss_globals& t) {
  const case_setup setup = cases_of(t, pframe.load_record, point_load_case_count);
  const std::vector<load_case>& cases = setup.cases;
  const combination_set& set = combinations_for(t.load_name);
  pframe.dead_factors.clear();
  for (const load_case& c : cases) {
    t.case_names.push_back(c.name);
    pframe.dead_factors.push_back(dead_load_factor(c));
  }

  // Each node inside a chord or web that nothing holds carries a point load of its own case.
  int point = 0;
  for (int n = 0; n < t.node_count; ++n) {
    const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
    if (e.kind != 2 || e.release_code != "RRR") continue;
    row(t.node_cases, (base_case_count + point++) * t.node_count + n + 1).at(kForceY) = -1000 * set.p_point;
  }
  // The loads placed on the truss, at their nodes, in every case as the case takes the loads of
  // their kinds.
  for (const placed_load& p : placed_loads_) {
    int node = 0;
    for (int n = 0; n < t.node_count && node == 0; ++n) {
      const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
      if (distance_2d({e.x, e.y}, p.at) < kMergeDistance) node = n + 1;
    }
    if (node == 0) {
      unplaced_point_loads.push_back("at " + format_real(p.at.x, 2, 0) + "," + format_real(p.at.y, 2, 0) +
                                     " (no node of the truss there)");
      continue;
    }
    for (int k = 0; k < t.load_case_count; ++k)
      row(t.node_cases, k * t.node_count + node).at(kForceY) +=
          placed_vertical_load(cases.at(static_cast<std::size_t>(k)), p.dead, p.live, p.wind, p.snow);
  }
  // The trusses standing on it, at their nodes, in every case.
  for (std::size_t k = 0; k < standing_loads.size(); ++k) {
    int node = 0;
    for (int n = 0; n < t.node_count && node == 0; ++n) {
      const analysis_node_table::entry e = t.analysis_nodes.get_entry(n);
      if (distance_2d({e.x, e.y}, standing_at_[k]) < kMergeDistance) node = n + 1;
    }
    if (node == 0) {
      unplaced_point_loads.push_back("the reaction of " + standing_loads[k].from + " at " +
                                     format_real(standing_loads[k].at, 2, 0) + " (no node of the truss there)");
      continue;
    }
    for (int c = 0; c < t.load_case_count; ++c)
      row(t.node_cases, c * t.node_count + node).at(kForceY) +=
          standing_vertical_load(cases.at(static_cast<std::size_t>(c)), standing_loads[k].loads);
  }
  spread_loads(t, widths, [&t](int k, int e, double wx, double wy) {
    std::vector<double>& r = row(t.element_cases, k * t.element_count + e);
    r.at(kLoadX) = wx;
    r.at(kLoadY) = wy;
  });
}

void truss_engineering::spread_loads(const truss_globals& t, const roof_widths& w,
                                     const std::function<void(int, int, double, double)>& each) const {
  const case_setup setup = cases_of(t, pframe.load_record, point_load_case_count);
  // A girder whose carried trusses' reactions stand on it takes them, not a strip of their roof.
  const double b = girder_carries_ ? 0 : t.girder_carried_width / 2, c = t.spacing;
  // The truss's middle, which parts the roof over a flat chord into its two slopes.
  double right = left_;
  for (int n = 0; n < t.node_count; ++n) right = std::max(right, t.analysis_nodes.get_entry(n).x);
  const double middle = (right - left_) / 2;
  for (int k = 0; k < t.load_case_count; ++k)
    for (int e = 1; e <= t.element_count; ++e) {
      const int group = static_cast<int>(row(t.element_cases, e).at(kGroup));
      if (group > 2) continue;  // webs and rails carry no spread load
      // The roof over a horizontal chord that trusses stand on is theirs; where the plan gives the
      // widths, the part of it no truss crossing it reaches over is the chord's own, the sloping
      // roof above it (its area the plan's over the cosine of the pitch) loading it down as it
      // would a top chord at that pitch.
      const bool widths_given = !w.flat.empty() && w.step > 0;
      if (group == 2 && horizontal_carries_ && !widths_given) continue;
      const load_case& lc = setup.cases.at(static_cast<std::size_t>(k));
      double angle = row(t.element_cases, e).at(kAngle), width = chord_width(t, w, e, group, c);
      if (group == 2 && widths_given) {
        const bool left = element_middle(t, e) < middle;
        const double pitch = (left ? t.left_pitch : t.right_pitch) * std::numbers::pi / 180;
        angle = left ? pitch : -pitch;
        width /= std::cos(pitch);
      }
      double wx = 0, wy = 0;
      chord_load(lc.kind, lc, setup.v, group == 0, b, width, angle, wx, wy);
      // Along a flat chord only the sloping roof's vertical part: no push along its axis.
      if (group == 2 && widths_given) wx = 0;
      each(k, e, wx, wy);
    }
}

std::vector<std::vector<double>> truss_engineering::roof_change(const truss_globals& t, const roof_widths& w,
                                                                const std::vector<int>& ends) const {
  const bool same = w.from == widths.from && w.step == widths.step && w.roof == widths.roof && w.flat == widths.flat &&
                    w.ceiling == widths.ceiling;
  if (same || ends.size() != 2) return {};
  const int n = t.node_count;
  const double xa = row(t.node_cases, ends[0]).at(kX), ya = row(t.node_cases, ends[0]).at(kY);
  const double xb = row(t.node_cases, ends[1]).at(kX);
  if (!(std::fabs(xb - xa) > 1)) return {};
  // Each element's spread load with the line's widths less that with the design's, as a force at
  // its middle (N and N mm about support A, up and anticlockwise positive).
  std::vector<double> fy(static_cast<std::size_t>(t.load_case_count), 0.0), moment = fy;
  const auto add = [&](double sign) {
    return [&, sign](int k, int e, double wx, double wy) {
      const std::vector<double>& base = row(t.element_cases, e);
      const std::vector<double>& a = row(t.node_cases, static_cast<int>(std::fabs(base.at(kStart))));
      const std::vector<double>& b = row(t.node_cases, static_cast<int>(std::fabs(base.at(kEnd))));
      const double length = base.at(kLength), x = (a.at(kX) + b.at(kX)) / 2, y = (a.at(kY) + b.at(kY)) / 2;
      fy[static_cast<std::size_t>(k)] += sign * wy * length;
      moment[static_cast<std::size_t>(k)] += sign * (wy * length * (x - xa) - wx * length * (y - ya));
    };
  };
  spread_loads(t, w, add(1));
  spread_loads(t, widths, add(-1));
  std::vector<std::vector<double>> more(static_cast<std::size_t>(t.load_case_count),
                                        std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
  for (int k = 0; k < t.load_case_count; ++k) {
    const double up_b = -moment[static_cast<std::size_t>(k)] / (xb - xa),
                 up_a = -fy[static_cast<std::size_t>(k)] - up_b;
    more[static_cast<std::size_t>(k)][static_cast<std::size_t>(ends[0])] = 0.001 * up_a;
    more[static_cast<std::size_t>(k)][static_cast<std::size_t>(ends[1])] = 0.001 * up_b;
  }
  return more;
}

// The members weigh as they are made: each element's own weight is its section's steel over its
// centre line between the nodes, which leaves out what the members run past their nodes (a web's
// laps into the chords, a chord's heel and its end cuts). What the cut members of a kind weigh
// beyond that is shared among the kind's elements as their weights are, half at each end node, in
// every case as its dead load is; rails that are not in the model hang their weight on the top
// chord. A kind of which no member is listed keeps its elements' weight. A truss built here
// weighs its members by their records and stock lengths, a drawn one by its outlines read back.
void truss_engineering::add_made_weight(truss_globals& t) {
  const member_table* tables[kGroups] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members,
                                         &t.web_members, &t.rail_members};
  constexpr double kGravity = 9.80665;  // N per kg
  // An element's weight is carried over the nodes it joins, as the frame has them.
  const auto node_span = [&t](int e) {
    const std::vector<double>& r = row(t.element_cases, e);
    const analysis_node_table::entry a = t.analysis_nodes.get_entry(static_cast<int>(std::fabs(r.at(kStart))) - 1);
    const analysis_node_table::entry b = t.analysis_nodes.get_entry(static_cast<int>(std::fabs(r.at(kEnd))) - 1);
    return std::hypot(b.x - a.x, b.y - a.y);
  };
  std::array<double, kGroups> made{}, modelled{};
  for (int g = 0; g < kGroups; ++g) {
    const double drawn = t.drawn_mass[static_cast<std::size_t>(g)];
    if (drawn >= 0) {
      made[static_cast<std::size_t>(g)] = kGravity * drawn;  // a drawn truss's outlines
      continue;
    }
    for (int i = 0; i < tables[g]->count(); ++i)
      made[static_cast<std::size_t>(g)] += kGravity * member_mass(t, *tables[g], i, g + 1);
  }
  for (int e = 1; e <= t.element_count; ++e) {
    const std::vector<double>& r = row(t.element_cases, e);
    modelled[static_cast<std::size_t>(r.at(kGroup))] -= r.at(kSelfWeight) * node_span(e);
  }
  if (!(modelled[4] > 0)) made[1] += made[4], made[4] = 0;
  const int n = t.node_count;
  for (int e = 1; e <= t.element_count; ++e) {
    const std::vector<double>& r = row(t.element_cases, e);
    const std::size_t g = static_cast<std::size_t>(r.at(kGroup));
    // A kind whose records weigh less than its centre lines' steel (a twin piece the system gives no
    // mass of its own, as the shipped boxed chords do) keeps its model's weight: the model is never
    // lightened below the steel it analyses.
    if (!(modelled[g] > 0) || !(made[g] > modelled[g])) continue;
    const double extra = -r.at(kSelfWeight) * node_span(e) * (made[g] / modelled[g] - 1);  // N, down
    for (const double end : {r.at(kStart), r.at(kEnd)}) {
      const int node = static_cast<int>(std::fabs(end));
      for (int c = 0; c < t.load_case_count; ++c)
        row(t.node_cases, c * n + node).at(kForceY) -= pframe.dead_factors.at(static_cast<std::size_t>(c)) * extra / 2;
    }
  }
}

// The width of roof (of ceiling, on a bottom chord; on a flat chord, the roof no truss crossing it
// reaches over) an element of the chords carries: the plan's widths along the truss averaged over
// the element's run, the spacing where the plan gives none. The middle of an element's run.
double truss_engineering::element_middle(const truss_globals& t, int element) const {
  const std::vector<double>& r = row(t.element_cases, element);
  const auto x_of = [&](double id) {
    return t.analysis_nodes.get_entry(static_cast<int>(std::fabs(id)) - 1).x - left_;
  };
  return (x_of(r.at(kStart)) + x_of(r.at(kEnd))) / 2;
}

double truss_engineering::chord_width(const truss_globals& t, const roof_widths& widths, int element, int group,
                                      double spacing) const {
  const std::vector<double>& w = group == 0 ? widths.ceiling : group == 2 ? widths.flat : widths.roof;
  if (w.empty() || !(widths.step > 0)) return spacing;
  const std::vector<double>& r = row(t.element_cases, element);
  const auto x_of = [&](double id) {
    return t.analysis_nodes.get_entry(static_cast<int>(std::fabs(id)) - 1).x - left_;
  };
  const double a = std::min(x_of(r.at(kStart)), x_of(r.at(kEnd))), b = std::max(x_of(r.at(kStart)), x_of(r.at(kEnd)));
  // None past the samples: the roof ends with the plan line; the spacing where the plan tells
  // nothing of the roof there (a sample below 0).
  const auto at = [&](double x) {
    const double k = std::floor((x - widths.from) / widths.step);
    const double width = k < 0 || k >= static_cast<double>(w.size()) ? 0.0 : w[static_cast<std::size_t>(k)];
    return width < 0 ? spacing : width;
  };
  if (!(b - a > 1e-6)) return at(a);
  // Each sample's run inside the element.
  double sum = 0;
  for (double x = a; x < b;) {
    double next = widths.from + (std::floor((x - widths.from) / widths.step) + 1) * widths.step;
    if (next <= x + 1e-6) next += widths.step;  // x on a sample's end, rounded below it
    next = std::min(b, next);
    sum += at((x + next) / 2) * (next - x);
    x = next;
  }
  return sum / (b - a);
}

void truss_engineering::set_status(truss_globals& t, int index) {
  std::string& engineer = t.engineer_records.at(static_cast<std::size_t>(index));
  const std::string code = engineer_code(engineer);
  t.deflection_ratio = t.joint_ratio = 0;
  t.failed_joint_node = 0;
  solved = false;
  non_structural_ = starts_with(code, "N");
  not_designed_ = starts_with(code, "N") || starts_with(code, "S") || starts_with(code, "T");
  if (not_designed_) return;
  if (pframe.analyse(t) != 1) {
    // The members of a loading set whose code the section calculator does not hold are designed
    // to nothing: the truss fails, the set and the code named.
    sds_printf(
        "\nThe loading set %s names the design code \"%s\", which the section calculator does not hold: "
        "the truss is not designed...\n",
        kept_record_of(t.load_record, "load data", "truss " + t.truss_label).field(1, "loading set").c_str(),
        t.load_name.c_str());
    t.status_text = "Failed";
    engineer = engineer_record_of(t.status_text);
    return;
  }
  solved = !pframe.calculation_error;
  t.deflection_ratio = pframe.max_deflection_ratio;
  t.joint_ratio = pframe.joints.failed_ratio;
  t.failed_joint_node = pframe.joints.worst_failed_joint;
  t.status_text = status_of(pframe);
  engineer = engineer_record_of(t.status_text);
}

// A truss that deflects beyond its limit, or has a joint no fasteners hold, fails whatever its
// members' strength ratios are.
std::string truss_engineering::status_of(const truss_pframe& frame) {
  if (frame.calculation_error) return "Calculation Error";
  const double other = std::max(frame.max_deflection_ratio, frame.joints.failed_ratio);
  return status_word(other > 100 ? std::max(frame.max_ratio, other) : frame.max_ratio);
}

void truss_engineering::prepare_analysis(truss_globals& t, int index) {
  design_line = design_lines_of ? 0 : -1;
  if (!design_lines_of) {
    analyse_on_line(t, index);
    return;
  }
  // Each analysis splits the truss's members where it loads them: each line's starts from the
  // truss as it was given.
  const truss_globals given = t;
  analyse_on_line(t, index);
  // A truss its code leaves undesigned (non-structural, a support failure, too short) is the same
  // on every line.
  if (not_designed_ || support_places.empty()) return;
  const std::vector<int> lines = design_lines_of(support_places);
  if (lines.size() < 2) return;
  int worst = 0, last = 0;
  double worst_severity = severity();
  for (const int line : lines) {
    if (line == 0) continue;
    t = given;
    design_line = last = line;
    analyse_on_line(t, index);
    if (severity() > worst_severity) worst_severity = severity(), worst = line;
  }
  if (worst == last) return;
  t = given;
  design_line = worst;
  analyse_on_line(t, index);
}

double truss_engineering::severity() const {
  if (!unplaced_point_loads.empty()) return 3e9;
  if (pframe.calculation_error || (!solved && !non_structural_)) return 2e9;
  if (!solved) return 0;
  const double other = std::max(pframe.max_deflection_ratio, pframe.joints.failed_ratio);
  return other > 100 ? std::max(pframe.max_ratio, other) : pframe.max_ratio;
}

void truss_engineering::analyse_on_line(truss_globals& t, int index) {
  solved = false;
  pframe.load_record = string_list_get(t.load_records, index);
  // A truss analysed on its own, taken off from no plan, has no label to ask the plan about.
  building_label = index >= 0 && index < static_cast<int>(t.takeoff_records.size())
                       ? kept_record_of(string_list_get(t.takeoff_records, index), "takeoff data", "the truss take-off")
                             .field(2, "label")
                       : std::string();
  base_case_count = combinations_for(t.load_name).has_wind_down(t.load_name) ? 6 : 5;
  if (t.snow_load > 0) ++base_case_count;
  split_members(t);
  split_at_supports(t);
  split_at_point_loads(t);
  split_at_standing_loads(t);
  tidy_splits(t);
  make_nodes(t);
  point_load_case_count = 0;
  for (int n = 0; n < t.analysis_nodes.count(); ++n)
    if (t.analysis_nodes.get_kind(n) == 2 && t.analysis_nodes.release_code.at(static_cast<std::size_t>(n)) == "RRR")
      ++point_load_case_count;
  size_tables(t);
  fill_node_table(t);
  fill_element_table(t);
  apply_loads(t);
  add_made_weight(t);
  set_status(t, index);
}

int truss_engineering::analyse_truss(truss_globals& t, int index) {
  prepare_analysis(t, index);
  return 1;
}

// What a truss that needs no design (non-structural) puts where it stands in each case (kN, down
// positive, by node), by statics from the loads its model was given: its members' weight in the
// cases with dead load, its chords' share of the roof and ceiling and what stands on it. A jack
// on one support (its heel on the wall) rests its far end on what it runs to (a hip). None when
// it stands on more than two supports, or on none; `ends` holds the two nodes.
std::vector<std::vector<double>> truss_engineering::statics_carried(const truss_globals& t,
                                                                    std::vector<int>& supports) const {
  const int n = t.node_count;
  supports.clear();
  for (int i = 1; i <= n; ++i)
    if (static_cast<int>(row(t.node_cases, i).at(kSupport)) != 111) supports.push_back(i);
  if (supports.size() == 1) {
    const double x = row(t.node_cases, supports[0]).at(kX);
    int far = 0;
    for (int i = 1; i <= n; ++i)
      if (far == 0 || std::fabs(row(t.node_cases, i).at(kX) - x) > std::fabs(row(t.node_cases, far).at(kX) - x))
        far = i;
    supports.push_back(far);
    if (row(t.node_cases, far).at(kX) < x) std::swap(supports[0], supports[1]);
  }
  if (supports.size() != 2) return {};
  const double xa = row(t.node_cases, supports[0]).at(kX), ya = row(t.node_cases, supports[0]).at(kY);
  const double xb = row(t.node_cases, supports[1]).at(kX);
  if (!(std::fabs(xb - xa) > 1)) return {};
  std::vector<std::vector<double>> carried(static_cast<std::size_t>(base_case_count),
                                           std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
  for (int c = 0; c < base_case_count; ++c) {
    double fy = 0, moment = 0;  // N and N mm about support A, up and anticlockwise positive
    const auto add = [&](double x, double y, double fx, double f) {
      fy += f;
      moment += f * (x - xa) - fx * (y - ya);
    };
    for (int i = 1; i <= n; ++i) {
      const std::vector<double>& r = row(t.node_cases, c * n + i);
      add(row(t.node_cases, i).at(kX), row(t.node_cases, i).at(kY), r.at(kForceX), r.at(kForceY));
    }
    const double dead =
        c < static_cast<int>(pframe.dead_factors.size()) ? pframe.dead_factors[static_cast<std::size_t>(c)] : 0;
    for (int e = 1; e <= t.element_count; ++e) {
      const std::vector<double>&r = row(t.element_cases, c * t.element_count + e), &base = row(t.element_cases, e);
      const std::vector<double>& a = row(t.node_cases, static_cast<int>(std::fabs(base.at(kStart))));
      const std::vector<double>& b = row(t.node_cases, static_cast<int>(std::fabs(base.at(kEnd))));
      const double length = base.at(kLength);
      add((a.at(kX) + b.at(kX)) / 2, (a.at(kY) + b.at(kY)) / 2, r.at(kLoadX) * length,
          (r.at(kLoadY) + dead * base.at(kSelfWeight)) * length);
    }
    const double up_b = -moment / (xb - xa), up_a = -fy - up_b;
    carried[static_cast<std::size_t>(c)][static_cast<std::size_t>(supports[0])] = 0.001 * up_a;
    carried[static_cast<std::size_t>(c)][static_cast<std::size_t>(supports[1])] = 0.001 * up_b;
  }
  return carried;
}

std::vector<truss_support_reaction> truss_engineering::support_reactions(const truss_globals& t,
                                                                         const roof_widths* roof) const {
  std::vector<truss_support_reaction> out;
  const int n = t.node_count;
  if (n < 1 || t.node_cases.size() < static_cast<std::size_t>(base_case_count * n + 1)) return out;
  // A truss that needs no design still stands on its supports with its weight and its roof.
  std::vector<std::vector<double>> statics;
  std::vector<int> ends;
  if (!solved) {
    if (!non_structural_) return out;
    statics = statics_carried(t, ends);
    if (statics.empty()) return out;
  }
  // Another plan line's roof changes what its supports carry by statics alone.
  std::vector<std::vector<double>> more;
  if (roof) {
    std::vector<int> on = ends;
    if (statics.empty())
      for (int i = 1; i <= n; ++i)
        if (static_cast<int>(row(t.node_cases, i).at(kSupport)) != 111) on.push_back(i);
    more = roof_change(t, *roof, on);
  }
  const combination_set& set = combinations_for(t.load_name);
  const bool snow = t.snow_load > 0, down = set.has_wind_down(t.load_name);
  // The cases in apply_loads' order: dead (with the snow when there is any), live, normal wind,
  // gravity, then snow and wind down where they are.
  const int snow_case = snow ? 4 : -1, down_case = down ? 4 + (snow ? 1 : 0) : -1;
  // What the support carries in a case (kN, down positive): the members push it down.
  const auto carried = [&](int c, int node) {
    const double own = statics.empty() ? -0.001 * row(t.node_cases, c * n + node).at(kReactionY)
                                       : statics[static_cast<std::size_t>(c)][static_cast<std::size_t>(node)];
    return more.empty() ? own : own + more[static_cast<std::size_t>(c)][static_cast<std::size_t>(node)];
  };
  double left = row(t.node_cases, 1).at(kX);
  for (int i = 1; i <= n; ++i) left = std::min(left, row(t.node_cases, i).at(kX));
  for (int i = 1; i <= n; ++i) {
    const bool stands = statics.empty() ? static_cast<int>(row(t.node_cases, i).at(kSupport)) != 111
                                        : std::find(ends.begin(), ends.end(), i) != ends.end();
    if (!stands) continue;
    truss_support_reaction r;
    r.at = row(t.node_cases, i).at(kX) - left;
    const double dead = carried(0, i), live = carried(1, i);
    double g = dead, s = 0;
    // The dead case holds the snow too: the snow case (g G + q Q + s S) parts them.
    if (snow && set.s_snow != set.g_snow) {
      s = (carried(snow_case, i) - set.q_snow * live - set.g_snow * dead) / (set.s_snow - set.g_snow);
      g = dead - s;
    }
    r.loads[0] = g;
    r.loads[1] = live;
    r.loads[2] = -carried(2, i) / 0.6;
    if (down && set.w_down > 0) r.loads[3] = (carried(down_case, i) - set.g_down * g) / set.w_down;
    r.loads[4] = s;
    out.push_back(r);
  }
  return out;
}
