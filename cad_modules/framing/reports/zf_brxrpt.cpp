// The BRX delivery files: what the picked items of a job are, grouped and counted per file.
#include "zf_brxrpt.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "report_helpers.h"

namespace {

using report_helpers::value;
using report_helpers::whole;

// The walls the suite draws carry "panel code" (their side and floor) and their straps "panel
// brace"; walls brought in from the customer's own drawings carry "vd_bearing_type" and "vd_floor".
const char* const kFilter =
    "truss_roof_block,zt_eave,vd_lintel,vd_bearing_type,vd_brace,panel opening,panel beam,zf_member,support_line,zt_ty,"
    "panel post,zt_spec1,panel code,panel brace";

// Text padded with blanks (or cut) to the width, then the value appended.
std::string column(std::string text, int width, const std::string& next) { return pad_right(text, next, width); }

bool crosses(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2) {
  sds_point at;
  return sds_inters(a1, a2, b1, b2, 1, at) == RTNORM;
}

// The point `distance` from `from` towards `to`.
void toward(const sds_point from, const sds_point to, double distance, sds_point out) {
  sds_polar(from, sds_angle(from, to), distance, out);
}

// An entity's group 10 to group 11 line with each end pulled 5 towards the other.
bool shortened_line(const sds_name ent, sds_point a, sds_point b) {
  sds_point p10, p11;
  if (get_entity_point(ent, p10, 10) != RTNORM || get_entity_point(ent, p11, 11) != RTNORM) return false;
  toward(p10, p11, 5, a);
  toward(p11, p10, 5, b);
  return true;
}

// True when p lies inside the trace whose first end is w1-w2 and far end w3-w4 (a parallelogram).
bool inside_trace(const sds_point w1, const sds_point w2, const sds_point w3, const sds_point p) {
  const double ax = w3[0] - w1[0], ay = w3[1] - w1[1], bx = w2[0] - w1[0], by = w2[1] - w1[1];
  const double px = p[0] - w1[0], py = p[1] - w1[1], det = ax * by - ay * bx;
  if (det == 0) return false;
  const double s = (px * by - py * bx) / det, t = (ax * py - ay * px) / det;
  return s > 0 && s < 1 && t > 0 && t < 1;
}

}  // namespace

void zf_brxrpt::add_counted(const std::string& text, std::vector<std::string>& list, std::vector<double>& counts) {
  int i = find_string_in_array(list, text);
  if (i == 9999) {
    list.push_back(text);
    counts.push_back(1);
  } else {
    counts[i] += 1;
  }
}

void zf_brxrpt::run_sprt() {
  zf_brxrpt report;
  report.run();
}

bool zf_brxrpt::run() {
  sds_prompt("\nBRX Special In Progress...Please Wait\n");
  bool picked = pick_entities();
  // A selection the user ended keeps the last delivery files as they were: nothing is written.
  if (cancelled_) {
    failed_ = true;
  } else {
    clear_files();
  }
  if (!picked && !cancelled_) {
    // Nothing the delivery files describe: say what was looked for, as empty files say nothing.
    sds_prompt(
        "\nNo wall panels, beams, posts, lintels, floor members, roof blocks or trusses found: the delivery files "
        "are left empty...\n");
    failed_ = true;
  }
  if (picked && pick_count_ > 0) {
    sort_selection_by_position(picked_);
    collect_walls();
    collect_beams();
    collect_rafters();
    collect_posts();
    std::vector<std::string> items;
    std::vector<double> counts;
    collect_floor_members(items, counts);
    collect_lintels(items, counts);
    for (std::size_t i = 0; i < items.size(); ++i) beam_lines_.push_back(column(whole(counts[i]), 9, items[i]));
    compute_overhang();
    collect_roof_blocks();
    collect_trusses();
    write_client();
    write_walls();
    write_file("delivery_beam.tmp", "QTY      TYPE      LENGTH    LABEL", beam_lines_);
    write_file("delivery_post.tmp", "QTY      TYPE                LENGTH    LABEL", post_lines_);
    write_file("delivery_roof.tmp", "LENGTH   SPAN      O/HANG", roof_lines_);
    std::vector<std::string> trusses;
    for (std::size_t i = 0; i < truss_keys_.size(); ++i) {
      const std::vector<double>& c = truss_counts_[i];
      std::string line = column(whole(c[5]), 9, whole(c[4]));
      line = column(line, 19, whole(c[2] + c[3]));
      line = column(line, 29, whole(c[0]));
      line = column(line, 39, whole(c[1]));
      trusses.push_back(column(line, 49, truss_keys_[i]));
    }
    write_file("delivery_truss.tmp", "QTY      INT-LOAD  EXT-LOAD  LEFT      RIGHT     TYPE", trusses);
  }
  if (!failed_) sds_prompt("\nBRX Special Outputs Complete...\n");
  if (picked) sds_ssfree(picked_);
  if (failed_) fail_command();
  return !failed_;
}

void zf_brxrpt::clear_files() {
  for (const char* name : {"delivery_client.tmp", "delivery_truss.tmp", "delivery_roof.tmp", "delivery_beam.tmp",
                           "delivery_post.tmp", "delivery_wall.tmp"}) {
    std::string path = temp_file_path(name);
    if (!write_report_lines(path, {})) {
      prompt_write_failure(path);
      failed_ = true;
    }
  }
}

bool zf_brxrpt::pick_entities() {
  sds_prompt("\nSelect Items for Report or Return For Global Selection...\n");
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE,LINE", -3, 1001, kFilter, 0), sds_relrb);
  int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), picked_));
  cancelled_ = status == RTCAN;
  if (status != RTNORM && status != RTCAN) status = sds_ssget("X", nullptr, nullptr, filter.get(), picked_);
  pick_count_ = 0;
  if (status != RTNORM) return false;
  sds_sslength(picked_, &pick_count_);
  return true;
}

void zf_brxrpt::write_file(const char* name, const char* header, const std::vector<std::string>& lines) {
  std::vector<std::string> all;
  if (header) all.push_back(header);
  all.insert(all.end(), lines.begin(), lines.end());
  std::string path = temp_file_path(name);
  if (!write_report_lines(path, all)) {
    prompt_write_failure(path);
    failed_ = true;
  }
}

void zf_brxrpt::write_client() {
  std::string job = build_job_details();
  std::vector<std::string> lines;
  for (int n : {0, 1, 5, 6, 2, 3}) lines.push_back(report_helpers::field(job, n));
  write_file("delivery_client.tmp", nullptr, lines);
}

// Walls.

bool zf_brxrpt::wall_kind(const sds_name wall, std::string& side, std::string& floor) {
  std::string bearing = report_helpers::kept_text(wall, "vd_bearing_type", "the wall member");
  if (has_xdata(wall, "vd_floor") && (bearing == "1" || bearing == "2" || bearing == "3")) {
    side = bearing == "2" ? "INT" : "EXT";
    floor = report_helpers::kept_text(wall, "vd_floor", "the wall member");
    return true;
  }
  // A wall traced or imported here: its location and floor type are fields 7 and 8 of its code.
  std::string code = report_helpers::kept_text(wall, "panel code", "the wall member");
  if (code.empty() || has_xdata(wall, "vd_bearing_type")) return false;
  std::string location = upper(report_helpers::field(code, 7));
  floor = upper(report_helpers::field(code, 8));
  if (location == "E" || location == "I") {
    side = location == "E" ? "EXT" : "INT";
    return true;
  }
  std::string label = report_helpers::field(code, 5) + report_helpers::field(code, 6);
  sds_prompt(("\nWall panel " + label + ": its location \"" + location +
              "\" is neither external (E) nor internal (I); it is left out of delivery_wall.tmp...\n")
                 .c_str());
  failed_ = true;
  return false;
}

void zf_brxrpt::collect_walls() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name wall;
    entity(i, wall);
    std::string side, floor;
    if (!wall_kind(wall, side, floor)) continue;
    std::string word = floor == "C" ? "SLAB" : floor == "T" ? "TIMBER" : "STEEL";
    sds_point w1, w2, w3, w4;
    if (get_entity_corners(wall, w1, w2, w3, w4) != RTNORM) continue;
    double braces = 0, openings = 0;
    for (long j = 0; j < pick_count_; ++j) {
      sds_name other;
      entity(j, other);
      sds_point c1, c2, c3, c4;
      if (same_entity(wall, other) || get_entity_corners(other, c1, c2, c3, c4) != RTNORM) continue;
      // A brace marked across the wall crosses its edges; a strap the suite draws lies along the
      // wall, inside its outline.
      sds_point middle = {(c1[0] + c4[0]) / 2, (c1[1] + c4[1]) / 2, 0};
      if (has_xdata(other, "panel brace") &&
          (crosses(c1, c4, w1, w3) || crosses(c1, c4, w2, w4) || inside_trace(w1, w2, w3, middle)))
        ++braces;
      if (has_xdata(other, "panel opening") && (crosses(c1, c2, w1, w3) || crosses(c3, c4, w2, w4))) ++openings;
    }
    std::string key = side + "       " + word;
    int k = find_string_in_array(wall_group_keys_, key);
    if (k == 9999) {
      wall_group_keys_.push_back(key);
      wall_counts_.push_back(1);
      wall_braces_.push_back(braces);
      wall_openings_.push_back(openings);
    } else {
      wall_counts_[k] += 1;
      wall_braces_[k] += braces;
      wall_openings_[k] += openings;
    }
  }
}

void zf_brxrpt::write_walls() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < wall_group_keys_.size(); ++i) {
    std::string line = column(whole(wall_counts_[i]), 9, wall_group_keys_[i]);
    line = column(line, 29, whole(wall_braces_[i]));
    lines.push_back(column(line, 39, whole(wall_openings_[i])));
  }
  write_file("delivery_wall.tmp", "QTY      TYPE      FLOOR     BRACE     OPENING", lines);
}

// Beams, rafters, posts, floor members and lintels.

void zf_brxrpt::collect_beams() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    std::string beam = report_helpers::kept_text(ent, "panel beam", "the wall member");
    if (beam.empty()) continue;
    double length = get_member_length(ent) - value(beam, 4) + value(beam, 12) + value(beam, 13);
    std::string line = column(column("1", 9, report_helpers::field(beam, 0)), 19, whole(length));
    beam_lines_.push_back(column(line, 29, report_helpers::field(beam, 14) + report_helpers::field(beam, 7)));
  }
}

void zf_brxrpt::collect_rafters() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name rafter;
    entity(i, rafter);
    std::string profile_text = report_helpers::kept_text(rafter, "zt_spec1", "the truss member"),
                label = report_helpers::kept_text(rafter, "zt_labeled", "the truss member");
    if (profile_text.empty() || label.empty()) continue;
    double length = get_member_length(rafter);
    sds_point start, end;
    if (get_member_end_points(rafter, start, end) == RTNORM) {
      for (long j = 0; j < pick_count_; ++j) {
        sds_name eave;
        entity(j, eave);
        sds_point e1, e2;
        if (!has_xdata(eave, "zt_eave") || get_member_end_points(eave, e1, e2) != RTNORM) continue;
        if (sds_distance(e1, start) < 5 || sds_distance(e2, start) < 5) {
          length += sds_distance(e1, e2);
          break;
        }
      }
    }
    length /= std::cos(degrees_to_radians(report_helpers::kept_value(rafter, "zt_pi", "the rafter", {0, 89})));
    beam_lines_.push_back(column(column(column("1", 9, profile_text), 19, whole(length)), 29, label));
  }
}

void zf_brxrpt::collect_posts() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    std::string post = report_helpers::kept_text(ent, "panel post", "the wall member");
    if (post.empty() || !(value(post, 9) > 0)) continue;
    std::string line = column(column("1", 9, report_helpers::field(post, 4)), 29, report_helpers::field(post, 8));
    post_lines_.push_back(column(line, 39, report_helpers::field(post, 9)));
  }
}

void zf_brxrpt::collect_floor_members(std::vector<std::string>& items, std::vector<double>& counts) {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    std::string member = report_helpers::kept_text(ent, "zf_member", "the floor member"),
                label = report_helpers::kept_text(ent, "zf_label", "the floor member");
    if (member.empty() || label.empty()) continue;
    std::string item = column(column(report_helpers::field(member, 1), 10, whole(get_member_length(ent))), 20, label);
    add_counted(item, items, counts);
  }
}

void zf_brxrpt::collect_lintels(std::vector<std::string>& items, std::vector<double>& counts) {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    std::string type = report_helpers::kept_text(ent, "vd_lintel", "the wall member"),
                id = report_helpers::kept_text(ent, "vd_lintel_id", "the wall member"),
                qty = report_helpers::kept_text(ent, "vd_lintel_qty", "the wall member");
    if (type.empty() || id.empty() || qty.empty()) continue;
    double length = 0;
    round_up_to_multiple(get_member_length(ent), 300, length);
    std::string item = column(column(type, 10, whole(length)), 20, id);
    const long copies =
        static_cast<long>(number_or_refuse(qty, describe_entity(ent, "the lintel", id), "quantity", {0, 1e6}));
    for (long n = 0; n < copies; ++n) add_counted(item, items, counts);
  }
}

// Roof.

void zf_brxrpt::compute_overhang() {
  overhang_ = 0;
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    if (has_xdata(ent, "zt_eave")) overhang_ = std::max(overhang_, 0.7072 * get_member_length(ent));
  }
}

void zf_brxrpt::collect_roof_blocks() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name ent;
    entity(i, ent);
    std::string block = report_helpers::kept_text(ent, "truss_roof_block", "the member");
    if (block.empty()) continue;
    roof_lines_.push_back(
        column(column(report_helpers::field(block, 1), 9, report_helpers::field(block, 2)), 19, whole(overhang_)));
  }
}

void zf_brxrpt::collect_trusses() {
  for (long i = 0; i < pick_count_; ++i) {
    sds_name truss;
    entity(i, truss);
    if (!has_xdata(truss, "zt_pi")) continue;
    sds_point a, b;
    if (get_entity_point(truss, a, 10) != RTNORM || get_entity_point(truss, b, 11) != RTNORM) continue;
    // A truss line without a type is grouped under "?".
    std::string type = report_helpers::kept_text(truss, "zt_ty", "the truss member");
    if (type.empty()) type = "?";
    // Short pieces of the truss line at each end, and its inside between the end zones.
    sds_point out_a, in_a, far_a, out_b, in_b, far_b, inner_a, inner_b;
    toward(a, b, -25, out_a);
    toward(a, b, 25, in_a);
    toward(a, b, 100, far_a);
    toward(b, a, -25, out_b);
    toward(b, a, 25, in_b);
    toward(b, a, 100, far_b);
    toward(a, b, 101, inner_a);
    toward(b, a, 101, inner_b);
    double girder_a = 0, girder_b = 0, support_a = 0, support_b = 0, internal = 0;
    bool counts_internal = type.find("HIP") == std::string::npos && type.find("JACK") == std::string::npos;
    for (long j = 0; j < pick_count_; ++j) {
      sds_name other;
      entity(j, other);
      sds_point o1, o2;
      if (same_entity(truss, other) || !shortened_line(other, o1, o2)) continue;
      if (has_xdata(other, "zt_girder")) {
        if (crosses(o1, o2, out_a, in_a)) girder_a = 1;
        if (crosses(o1, o2, out_b, in_b)) girder_b = 1;
      }
      if (has_xdata(other, "support_line")) {
        if (crosses(o1, o2, out_a, far_a)) support_a = 1;
        if (crosses(o1, o2, out_b, far_b)) support_b = 1;
        if (counts_internal && crosses(o1, o2, inner_a, inner_b)) internal += 1;
      }
    }
    int k = find_string_in_array(truss_keys_, type);
    if (k == 9999) {
      truss_keys_.push_back(type);
      truss_counts_.push_back({girder_a, girder_b, support_a, support_b, internal, 1});
    } else {
      std::vector<double>& c = truss_counts_[k];
      c[0] += girder_a;
      c[1] += girder_b;
      c[2] += support_a;
      c[3] += support_b;
      c[4] += internal;
      c[5] += 1;
    }
  }
}
