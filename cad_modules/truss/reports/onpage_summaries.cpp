// The truss, rafter and hip location summaries of the plan.
#include "truss/reports/onpage_summaries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/member_vocabulary.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/reports/report_helpers.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

using truss_reports::text_of;

// Each member's pitch and label is its own: one without reads as 0 and an empty label.
double pitch_of(const sds_name ent) {
  double pitch = truss_reports::number_of(ent, "zt_pi");
  return pitch;
}

const onpage_table::prompts kTos = {"TOS align", "L C R", "Select Location for Report...Left, Centre, Right < ",
                                    "Select Location for Report...< "};
const onpage_table::prompts kTov = {"TOV align", "L C R", "Select Location for Report...Left, Centre, Right < ",
                                    "Select Location for Report...< "};
const onpage_table::prompts kTon = {"TON Align", "L R C", "\nSelect Location for Report...Left, Centre, Right < ",
                                    "\nSelect Location for Report...< "};

}  // namespace

// ---- the truss summary

zt_truss_onpage::zt_truss_onpage() : onpage_table(layout::three_column, kTos) {}

void zt_truss_onpage::run_tos() {
  zt_truss_onpage command;
  command.run();
  sds_redraw(nullptr, 1);
}

void zt_truss_onpage::run() {
  read_units();
  if (select_trusses("ZT_TY", "Trusses") != RTNORM || pick_report_location() != RTNORM) return;
  count_trusses();
  draw_frame(descriptions.size());
  draw_title("Truss Summary");
  draw_rows();
  group_report();
}

void zt_truss_onpage::count_trusses() {
  std::vector<std::string> pairs;
  fill_member_type_names(pairs);
  sds_name e;
  for (long i = 0; trusses.at(i, e); ++i) {
    sds_point a, b;
    const int found = find_string_in_array(pairs, text_of(e, "zt_ty"));
    if (found == 9999 || static_cast<std::size_t>(found) + 1 >= pairs.size()) continue;
    if (get_member_end_points(e, a, b) != RTNORM) continue;
    const std::string& description = pairs[static_cast<std::size_t>(found) + 1];
    const int at = find_string_in_array(descriptions, description);
    if (at == 9999) {
      descriptions.push_back(description);
      counts.push_back(1);
      lengths.push_back(sds_distance(a, b));
    } else {
      counts[static_cast<std::size_t>(at)] += 1;
      lengths[static_cast<std::size_t>(at)] += sds_distance(a, b);
    }
  }
}

void zt_truss_onpage::draw_rows() {
  for (std::size_t i = 0; i < descriptions.size(); ++i)
    draw_row({descriptions[i], format_real(counts[i], 2, 0), format_real(lengths[i], lunits_, luprec_)});
}

// ---- the rafter summary

zt_tov_summary::zt_tov_summary() : onpage_table(layout::three_column, kTov) {}

void zt_tov_summary::run_tov() {
  zt_tov_summary command;
  command.run();
  sds_redraw(nullptr, 1);
}

void zt_tov_summary::run() {
  read_units();
  if (select_trusses("zt_ver", "Verandah Rafters") != RTNORM || pick_report_location() != RTNORM) return;
  count_rafters();
  finish_rafter_rows();
  draw_frame(rows.size());
  draw_title("Rafter Summary");
  draw_rows();
  group_report();
}

void zt_tov_summary::count_rafters() {
  sds_name e;
  for (long i = 0; trusses.at(i, e); ++i) {
    const double length = get_member_length(e) / std::cos(pitch_of(e) * kDegree) / factor_;
    tally_text(rows, text_of(e, "zt_labeled") + " " + format_real(length, 2, 0), counts);
  }
}

void zt_tov_summary::finish_rafter_rows() {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] += " " + format_real(counts[i], 2, 0);
  counts.clear();
  std::sort(rows.begin(), rows.end());
}

// A row is label, length and count; the label may be empty, so the row is read from its end.
void zt_tov_summary::draw_rows() {
  for (const std::string& r : rows) {
    const std::size_t last = r.rfind(' '), middle = last == std::string::npos || last == 0 ? 0 : r.rfind(' ', last - 1);
    const std::string label = r.substr(0, middle), length = r.substr(middle + 1, last - middle - 1);
    draw_row({label + " Rafter", r.substr(last + 1),
              format_real(number_or_refuse(length, "the rafter summary row of " + label, "its length") * factor_,
                          lunits_, luprec_)});
  }
}

// ---- the hip location summary

zt_hip_notch::zt_hip_notch() : onpage_table(layout::two_column, kTon) {}

void zt_hip_notch::run_ton() {
  zt_hip_notch command;
  command.run();
}

void zt_hip_notch::run() {
  if (select_hip_lines() != RTNORM || hips_.count() == 0) {
    // Nothing to list: said, and the command fails.
    sds_prompt("\nSorry Hip Rafters Not Found...\n");
    fail_command();
    return;
  }
  if (pick_report_location() != RTNORM) return;
  read_units();
  collect_hips();
  drop_repeated_labels();
  draw_frame(rows.size());
  draw_title("Hip Location Summary");
  draw_rows();
  group_report();
}

int zt_hip_notch::select_hip_lines() {
  owned_selection all;
  const int status = all.select("X", "line", "zt_eave,zt_hip,zt_hi,support_line");
  if (status != RTNORM) return status;
  sort_selection_by_position(all.name());
  sds_name e;
  for (long i = 0; all.at(i, e); ++i) {
    if (has_xdata(e, "zt_hip")) hips_.add(e);
    if (has_xdata(e, "zt_hi") || has_xdata(e, "support_line")) crossings_.add(e);
    if (has_xdata(e, "zt_eave")) eaves_.add(e);
  }
  return status;
}

void zt_hip_notch::collect_hips() {
  sds_name hip;
  for (long i = 0; hips_.at(i, hip); ++i) {
    sds_point start, end;
    if (get_member_end_points(hip, start, end) != RTNORM) continue;
    move_start_to_eave_end(start, end);
    pitch = pitch_of(hip);
    hip_crossing_distances(start, end);
    add_hip_row(text_of(hip, "zt_labeled"));
  }
  std::sort(rows.begin(), rows.end());
}

void zt_hip_notch::move_start_to_eave_end(sds_point start, const sds_point end) const {
  const double direction = sds_angle(start, end);
  sds_name eave;
  for (long i = 0; eaves_.at(i, eave); ++i) {
    sds_point p, q;
    if (get_member_end_points(eave, p, q) != RTNORM) continue;
    const bool parallel = angles_parallel_whole(direction, sds_angle(p, q)) == 1;
    if (!parallel) continue;
    if (sds_distance(start, p) < 2 * factor_) {
      for (int k = 0; k < 3; ++k) start[k] = q[k];
      return;
    }
    if (sds_distance(start, q) < 2 * factor_) {
      for (int k = 0; k < 3; ++k) start[k] = p[k];
      return;
    }
  }
}

void zt_hip_notch::hip_crossing_distances(const sds_point start, const sds_point end) {
  distances.clear();
  sds_name line;
  for (long i = 0; crossings_.at(i, line); ++i) {
    sds_point p, q, x;
    if (get_member_end_points(line, p, q) != RTNORM) continue;
    if (sds_inters(start, end, p, q, 1, x) != RTNORM) continue;
    distances.push_back(sds_distance(start, x) / std::cos(pitch * kDegree));
  }
  std::sort(distances.begin(), distances.end());
}

void zt_hip_notch::add_hip_row(const std::string& label) {
  std::string row = label + " ";
  double previous = -100;
  for (double d : distances) {
    if (d > previous + 10 * factor_) row += format_real(d, lunits_, luprec_) + ",";
    previous = d;
  }
  rows.push_back(row);
}

// A row's label is the text before its first blank; hips without a label are each kept.
void zt_hip_notch::drop_repeated_labels() {
  std::vector<std::string> kept;
  std::string before;
  for (const std::string& r : rows) {
    const std::string label = r.substr(0, r.find(' '));
    if (label.empty() || label != before) kept.push_back(r);
    before = label;
  }
  rows = std::move(kept);
}

void zt_hip_notch::draw_rows() {
  for (const std::string& r : rows) {
    const std::size_t blank = r.find(' ');
    draw_row({r.substr(0, blank), blank == std::string::npos ? std::string() : r.substr(blank + 1)});
  }
}
