#include "truss_supports.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "load_segments.h"
#include "roof_load_transfer.h"

namespace {

// Within this of a wall's face a line still runs along the wall (a line drawn on the outline the
// wall was traced on lies on its face).
constexpr double kFaceTolerance = 5.0;
// A support line must run along a wall for more than this to be its support, not merely touch it.
constexpr double kLeastOverlap = 50.0;
// Within this of another truss's line a support stands on that truss (the truss module places a
// support within 50 of the line it stands on).
constexpr double kOnTruss = 60.0;
// How far along a truss's line the truss module's lever rule looks for the trusses either side of
// a support standing between them.
constexpr double kLeverReach = 1500.0;

// The support line runs along the wall: parallel, no farther from its centre line than half the
// widest wall and the tolerance, and overlapping it along its length.
bool runs_along(const load_update_data& data, const load_segment& wall, const load_segment& line) {
  sds_point p1, p2, a, b;
  segment_ends(wall, p1, p2);
  segment_ends(line, a, b);
  const double length = sds_distance(p1, p2);
  if (length <= 0 || !runs_parallel(p1, p2, a, b)) return false;
  const double ux = (p2[0] - p1[0]) / length, uy = (p2[1] - p1[1]) / length;
  auto along = [&](const sds_point q) { return (q[0] - p1[0]) * ux + (q[1] - p1[1]) * uy; };
  auto across = [&](const sds_point q) { return std::fabs((q[1] - p1[1]) * ux - (q[0] - p1[0]) * uy); };
  const double reach = data.max_wall_width * 0.5 + kFaceTolerance;
  if (across(a) > reach || across(b) > reach) return false;
  const double lo = std::max(0.0, std::min(along(a), along(b))), hi = std::min(length, std::max(along(a), along(b)));
  return hi - lo > kLeastOverlap;
}

std::string panel_label(const load_update_data& data, std::size_t wall) {
  const std::string& code = data.panel_codes.at(wall);
  return held_text(code, panel_records::code::kLabel) + held_text(code, panel_records::code::kLabelNumber);
}

std::string point_text(const sds_point p) { return format_real(p[0], 2, 0) + "," + format_real(p[1], 2, 0); }

}  // namespace

void mark_truss_supports(load_update_data& data) {
  data.truss_support.assign(data.walls.size(), true);
  if (data.support_lines.empty()) return;
  for (std::size_t j = 0; j < data.walls.size(); ++j)
    data.truss_support[j] = std::any_of(data.support_lines.begin(), data.support_lines.end(),
                                        [&](const load_segment& s) { return runs_along(data, data.walls[j], s); });
}

void name_support_mismatches(const load_update_data& data) {
  if (data.support_lines.empty()) return;
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    if (wall_kind(data, j) != "L" || bears_trusses(data, j)) continue;
    sds_point p1, p2;
    segment_ends(data.walls[j], p1, p2);
    const auto [base, top] = data.wall_levels[j];
    bool crossed = false;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < data.trusses.size(); ++i) {
      const double level = held_value(data.truss_records[i], 1);
      sds_point s, e;
      segment_ends(data.trusses[i], s, e);
      if (!((base + top) / 2 < level && level < top + 100 && segments_meet(s, e, p1, p2))) continue;
      crossed = true;
      const std::string label = i < data.truss_labels.size() ? data.truss_labels[i] : std::string();
      if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    // The trusses named: a jack's heel resting on a wall no support line was coded on is a
    // cantilever in its design, and the wall under it is designed for none of its load.
    std::string named;
    for (const std::string& label : labels) named += (named.empty() ? " (" : ", ") + label;
    if (!named.empty()) named += ")";
    if (crossed)
      sds_prompt(("\nPanel " + panel_label(data, j) + ": trusses cross this load-bearing wall" + named +
                  ", but no support line of theirs runs along it: they were not designed to bear on it, and it "
                  "carries none of their load...\n")
                     .c_str());
  }
  for (const load_segment& s : data.support_lines) {
    bool walled = false;
    for (std::size_t j = 0; j < data.walls.size() && !walled; ++j)
      walled = wall_kind(data, j) == "L" && runs_along(data, data.walls[j], s);
    if (walled) continue;
    sds_point a, b;
    segment_ends(s, a, b);
    sds_prompt(("\nThe support line from " + point_text(a) + " to " + point_text(b) +
                " runs along no load-bearing wall: the trusses designed to bear on it find no wall there...\n")
                   .c_str());
  }
}

void name_bearing_levels(const load_update_data& data) {
  for (std::size_t j = 0; j < data.walls.size(); ++j) {
    const std::string& code = data.panel_codes.at(j);
    if (!bears_trusses(data, j) || held_value(code, panel_records::code::kRakeAngle) != 0) continue;
    const auto [base, top] = data.wall_levels[j];
    sds_point p1, p2;
    segment_ends(data.walls[j], p1, p2);
    std::vector<double> levels;
    for (std::size_t i = 0; i < data.trusses.size(); ++i) {
      const double level = held_value(data.truss_records[i], 1);
      sds_point s, e;
      segment_ends(data.trusses[i], s, e);
      if (!((base + top) / 2 < level && level < top + 100) || std::fabs(level - top) <= 5 ||
          !segments_meet(s, e, p1, p2))
        continue;
      if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    for (double level : levels)
      sds_prompt(("\nPanel " + panel_label(data, j) + ": trusses on it bear at the level " + format_real(level, 2, 0) +
                  ", its top is at " + format_real(top, 2, 0) +
                  ": the roof was laid at a height the wall does not have...\n")
                     .c_str());
  }
}

namespace {

// The distance from P to the segment A-B.
double distance_to_segment(const sds_point p, const sds_point a, const sds_point b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

bool roof_level_wall(const load_update_data& data, std::size_t j, double level) {
  const auto [base, top] = data.wall_levels[j];
  return bears_trusses(data, j) && (base + top) / 2 < level && level < top + 100;
}

std::string truss_name(const load_update_data& data, std::size_t i) {
  const std::string label = i < data.truss_labels.size() ? data.truss_labels[i] : std::string();
  return label.empty() ? std::string() : label + " ";
}

}  // namespace

void name_unborne_reactions(const load_update_data& data) {
  if (data.truss_analysed.size() != data.trusses.size()) return;
  const double reach = analysed_support_reach(data);
  std::vector<std::string> named;
  auto name_once = [&named](const std::string& text) {
    if (std::find(named.begin(), named.end(), text) != named.end()) return;
    named.push_back(text);
    sds_prompt(text.c_str());
  };
  for (std::size_t i = 0; i < data.trusses.size(); ++i) {
    const std::vector<load_update_data::analysed_reaction>& analysed = data.truss_analysed[i];
    const double level = held_value(data.truss_records[i], 1);
    sds_point s, e;
    segment_ends(data.trusses[i], s, e);
    if (analysed.empty() || carried_along_wall(data, s, e, level)) continue;
    const double length = sds_distance(s, e);
    std::string type = held_text(data.truss_records[i], 0);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool saddle = type.find("SADDLE") != std::string::npos;
    for (const load_update_data::analysed_reaction& a : analysed) {
      const sds_point at = {a.x, a.y, 0};
      // Only the piece the support stands on answers for it.
      const double along = length > 0 ? ((a.x - s[0]) * (e[0] - s[0]) + (a.y - s[1]) * (e[1] - s[1])) / length : 0;
      if (along < -1 || along > length + 1) continue;
      bool borne = false;
      for (std::size_t j = 0; j < data.walls.size() && !borne; ++j) {
        sds_point p1, p2;
        segment_ends(data.walls[j], p1, p2);
        borne = roof_level_wall(data, j, level) && distance_to_segment(at, p1, p2) <= reach;
      }
      for (std::size_t j = 0; j < data.beams.size() && !borne; ++j) {
        sds_point b1, b2;
        segment_ends(data.beams[j], b1, b2);
        borne = data.beam_levels[j] - 100 < level && level < data.beam_levels[j] + 100 &&
                !(b1[0] == s[0] && b1[1] == s[1] && b2[0] == e[0] && b2[1] == e[1]) &&
                distance_to_segment(at, b1, b2) <= reach;
      }
      // A saddle laid over the trusses stands on them.
      for (std::size_t k = 0; k < data.trusses.size() && !borne; ++k) {
        if (k == i || (k < data.truss_labels.size() && i < data.truss_labels.size() &&
                       data.truss_labels[k] == data.truss_labels[i] && !data.truss_labels[i].empty()))
          continue;
        const double other = held_value(data.truss_records[k], 1);
        sds_point t1, t2;
        segment_ends(data.trusses[k], t1, t2);
        if (!(other - 100 < level && level < other + 100) || runs_parallel(s, e, t1, t2)) continue;
        borne = distance_to_segment(at, t1, t2) <= kOnTruss;
        // A saddle's support that falls between the trusses its line crosses (spaced by its own
        // length, not theirs) the truss module carries to the nearest of them either side, within
        // 1500 mm, by the lever rule: their kept reactions take it.
        sds_point x;
        if (!borne && saddle && segments_meet(s, e, t1, t2, x)) {
          const double crossing =
              length > 0 ? ((x[0] - s[0]) * (e[0] - s[0]) + (x[1] - s[1]) * (e[1] - s[1])) / length : 0;
          borne = std::fabs(crossing - along) <= kLeverReach;
        }
      }
      if (!borne)
        name_once("\nTruss " + truss_name(data, i) + "stands on no load-bearing wall or girder at its support at " +
                  point_text(at) + ": its reaction of " + format_real(a.loads[0], 2, 2) + " kN dead and " +
                  format_real(a.loads[1], 2, 2) + " kN live reaches no wall...\n");
    }
    for (std::size_t j = 0; j < data.walls.size(); ++j) {
      sds_point p1, p2, x;
      segment_ends(data.walls[j], p1, p2);
      if (wall_kind(data, j) != "L" || !roof_level_wall(data, j, level) || !segments_meet(s, e, p1, p2, x)) continue;
      const bool supported = std::any_of(
          analysed.begin(), analysed.end(),
          [&](const load_update_data::analysed_reaction& a) { return std::hypot(a.x - x[0], a.y - x[1]) <= reach; });
      if (!supported)
        name_once("\nPanel " + panel_label(data, j) + ": truss " + truss_name(data, i) +
                  "crosses it where its analysis has no support: the wall takes the truss's share of the roof "
                  "there, not a reaction of its model...\n");
    }
  }
}
