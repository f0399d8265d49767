// The generic floor machine file: members, their tool positions, gap filling and copies.
#include "zj_zeltseries_cnc.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "member_tools.h"

using namespace floor_output;
using machine_output::edge_coordinate;
using machine_output::lines_cross;
using machine_output::polar_toward;
using machine_output::segments_cross;

namespace {

constexpr double kLipHalf = 22.5, kSwageHalf = 25.0;

// The positions of a crossing lo..hi (widened by 2 at each side) for a tool of half-width h: the
// count ceil((w - 2h) / 2h) + 1 spread evenly. With `growing`, each position lies one step more
// past the one before than that one did (1, 2, 3 ... steps); each is clamped into
// [low, length - high_end] and at most hi - h before it is added and the next one computed.
void spread(double lo, double hi, double h, double low, double high_end, double length, bool growing,
            std::vector<double>& out) {
  lo -= 2.0, hi += 2.0;
  const double w = hi - lo;
  const int n = static_cast<int>(std::ceil((w - 2 * h) / (2 * h))) + 1;
  const double step = w / n;
  double p = lo + h;
  for (int k = 0; k < n; ++k) {
    if (growing) p += k * step;
    p = std::min(p, hi - h);
    p = std::max(p, low);
    p = std::min(p, length - high_end);
    out.push_back(p);
    if (!growing) p += step;
  }
}

}  // namespace

void zj_zeltseries_cnc::run(int mode) {
  mode_ = mode;
  sds_prompt("\nGeneric CNC in Progress V16...\n");
  read_stem();
  const std::string details = build_job_details();
  const std::string client = job_detail(details, 1, "client"), job = job_detail(details, 2, "job");
  refuse_unquoted("The client", client);
  refuse_unquoted("The job", job);
  file_ = {"VERSION 16.0.0", "DETAILS," + client + "," + job};
  for_each_view("trace,line", "zj_cnc_marker,detail *", [this] {
    if (!read_joist(true, mark_, quantity_)) return;
    add_chords("zf_bchord", "Bottom Chord", false);
    add_chords("zf_tchord", "Top Chord", true);
    add_webs(true);
    add_webs(false);
    write_view_lines();
  });
  if (file_.size() <= 2) {
    // Only webbed joists (their chords and webs) go to this machine: a file of its two header
    // lines would tell the machine nothing.
    members.release();
    sds_prompt("\nNo webbed joists to make: no machine file was written...\n");
    fail_command();
    return;
  }
  const bool written = write_lines(output_path(stem, ".csv"), file_);
  members.release();
  sds_redraw(nullptr, 1);
  finish(written);
}

void zj_zeltseries_cnc::load_member_geometry(const sds_name member) {
  get_entity_corners(member, c10_, c11_, c12_, c13_);
  polar_toward(c10_, c11_, 20.0, r1_);
  polar_toward(c12_, c13_, 20.0, r2_);
  get_member_end_points(member, start_, end_);
  length_ = get_member_length(member);
}

void zj_zeltseries_cnc::add_chords(const char* app, const char* type, bool top) {
  for_each_cnc_member(app, top, [&](const sds_name member, const kept_record& record, const std::string& marker) {
    marker_ = marker;
    load_member_geometry(member);
    find_dimples(member);
    find_notches(member);
    find_lip_cuts(member);
    const end_notch_lengths notch = end_notches(member);
    if (!notch.start.empty()) notches_.push_back(kLipHalf);
    if (!notch.end.empty()) notches_.push_back(length_ - kLipHalf);
    add_component_line(member, record.field(1, "section"), type);
  });
}

void zj_zeltseries_cnc::add_webs(bool vertical) {
  // A web's first long side is vertical when its ends lie less than 2 apart in x (turning it
  // into the bottom order does not change that).
  bool opened = false;
  for_each_cnc_member("zf_web", false,
                      [&](const sds_name member, const kept_record& record, const std::string& marker) {
                        marker_ = marker;
                        load_member_geometry(member);
                        if ((std::fabs(c10_[0] - c12_[0]) < 2.0) != vertical) return;
                        if (!vertical && !opened) {
                          add_scrap_line(record.field(1, "section"), false);
                          opened = true;
                        }
                        find_dimples(member);
                        find_swages(member);
                        if (!vertical) mitres_.push_back(-5.0);
                        add_component_line(member, record.field(1, "section"), "Web");
                      });
  if (!opened) return;
  sds_name last;
  const long count = member_count();
  add_scrap_line(count > 0 && member_at(count - 1, last) ? field(kept(last, "zf_web"), 1, "section") : std::string(),
                 true);
}

void zj_zeltseries_cnc::find_dimples(const sds_name member) {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, x;
    if (same_entity(member, other) || get_member_end_points(other, s, e) != RTNORM) continue;
    if (segments_cross(s, e, r1_, r2_, x)) dimples_.push_back(sds_distance(r1_, x));
  }
}

bool zj_zeltseries_cnc::parallel_to(const sds_name other) const {
  sds_point s, e;
  get_member_end_points(other, s, e);
  return angles_parallel(sds_angle(c10_, c12_), sds_angle(s, e), 1);
}

void zj_zeltseries_cnc::find_lip_cuts(const sds_name member) {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, x, o10, o11, o12, o13, a, b;
    if (same_entity(member, other) || get_member_end_points(other, s, e) != RTNORM || parallel_to(other) ||
        !segments_cross(s, e, c11_, c13_, x) || get_entity_corners(other, o10, o11, o12, o13) != RTNORM ||
        !lines_cross(c11_, c13_, o10, o12, a) || !lines_cross(c11_, c13_, o11, o13, b))
      continue;
    double lo = edge_coordinate(c11_, c13_, a), hi = edge_coordinate(c11_, c13_, b);
    order_and_scale_pair(lo, hi, 1);
    spread(lo, hi, kLipHalf, 20.5, 20.5, length_, false, lips_);
  }
}

void zj_zeltseries_cnc::find_notches(const sds_name member) {
  // Measured from the point 1000 behind corner 10 on the first side, the line the crossings lie
  // on: from behind corner 11, across the member, each distance would take in its width.
  sds_point origin;
  sds_polar(c10_, sds_angle(c12_, c10_), 1000, origin);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, x, o10, o11, o12, o13, a, b;
    if (same_entity(member, other) || !has_xdata(other, "*") || get_member_end_points(other, s, e) != RTNORM ||
        parallel_to(other) || !segments_cross(s, e, c10_, c12_, x) ||
        get_entity_corners(other, o10, o11, o12, o13) != RTNORM || !lines_cross(c10_, c12_, o10, o12, a) ||
        !lines_cross(c10_, c12_, o11, o13, b))
      continue;
    double lo = sds_distance(origin, a) - 1000, hi = sds_distance(origin, b) - 1000;
    order_and_scale_pair(lo, hi, 1);
    spread(lo, hi, kLipHalf, 20.5, 20.5, length_, true, notches_);
  }
}

void zj_zeltseries_cnc::find_swages(const sds_name member) {
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, x, o10, o11, o12, o13, p[4];
    if (same_entity(member, other) || get_member_end_points(other, s, e) != RTNORM || parallel_to(other) ||
        !segments_cross(s, e, start_, end_, x) || get_entity_corners(other, o10, o11, o12, o13) != RTNORM ||
        !lines_cross(c10_, c12_, o10, o12, p[0]) || !lines_cross(c10_, c12_, o11, o13, p[1]) ||
        !lines_cross(c11_, c13_, o10, o12, p[2]) || !lines_cross(c11_, c13_, o11, o13, p[3]))
      continue;
    const double d[4] = {edge_coordinate(c10_, c12_, p[0]), edge_coordinate(c10_, c12_, p[1]),
                         edge_coordinate(c11_, c13_, p[2]), edge_coordinate(c11_, c13_, p[3])};
    spread(*std::min_element(d, d + 4), *std::max_element(d, d + 4), kSwageHalf, 20.5, 23.0, length_, true, swages_);
  }
}

void zj_zeltseries_cnc::fill_tool_gaps(std::vector<double>& positions, std::vector<double>& filled) {
  const std::vector<double> entry = positions;
  for (std::size_t i = 1; i < entry.size(); ++i) {
    const double gap = entry[i] - entry[i - 1];
    if (gap > 1.95 * kLipHalf && gap < 2 * kLipHalf + 30) {
      const double middle = (entry[i - 1] + entry[i]) / 2;
      positions.push_back(middle);
      filled.push_back(middle);
    }
  }
  sort_real_array(positions);
}

void zj_zeltseries_cnc::mark_fills(const std::vector<double>& filled, const sds_point p, const sds_point q, double h,
                                   const char* layer, int colour) const {
  for (double at : filled) {
    sds_point from, to;
    polar_toward(p, q, at - h, from);
    polar_toward(p, q, at + h, to);
    sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, layer, 62, colour, 10, from, 11, to, 0);
    sds_entmake(line);
    sds_relrb(line);
  }
}

void zj_zeltseries_cnc::add_component_line(const sds_name member, const std::string& section, const char* type) {
  for (std::vector<double>* list : {&dimples_, &lips_, &swages_, &notches_, &mitres_}) sort_unique_reals(*list, 10.0);
  sds_point a, b, c, d, s, e;
  get_entity_corners(member, a, b, c, d);
  get_trace_end_midpoints(member, s, e);
  const std::string name = mark_ + "-" + marker_;
  refuse_unquoted("The component name", name);
  refuse_unquoted("The section", section);
  std::string line = "COMPONENT," + name + "," + section + "," + type + "," +
                     (is_trace_anticlockwise(member) ? "LEFT" : "RIGHT") + "," +
                     format_integer(mode_ == 1 ? 1 : quantity_, 2, 0) + ",0," + one_decimal(length_);
  for (double v : {s[0], s[1], e[0], e[1], sds_distance(a, b)}) line += "," + one_decimal(v);
  const struct {
    std::vector<double>* list;
    const double *from, *to;
    double h;
    const char* layer;
    int colour;
  } fills[] = {{&lips_, c11_, c13_, kLipHalf, "Temp_Lip", 50},
               {&notches_, c10_, c12_, kLipHalf, "Temp_Notch", 80},
               {&swages_, start_, end_, kSwageHalf, "Temp_Swage", 110}};
  for (const auto& f : fills) {
    std::vector<double> filled;
    fill_tool_gaps(*f.list, filled);
    mark_fills(filled, f.from, f.to, f.h, f.layer, f.colour);
  }
  append_tool_positions(dimples_, "DIMPLE", line);
  append_tool_positions(lips_, "LIP", line);
  append_tool_positions(notches_, "NOTCH", line);
  append_tool_positions(swages_, "SWAGE", line);
  append_tool_positions(mitres_, "MITRE", line);
  // A copy's tag goes before the "-" that follows the mark; without a mark no tag is given.
  view_lines_.push_back({line, mark_.empty() ? std::string::npos : 10 + mark_.size()});
  for (std::vector<double>* list : {&dimples_, &lips_, &swages_, &notches_, &mitres_}) list->clear();
}

void zj_zeltseries_cnc::add_scrap_line(const std::string& name, bool closing) {
  refuse_unquoted("The section", name);
  std::string line = "COMPONENT,Scrap," + name + ",Web,RIGHT,1,0,75,0,0,75,0,1";
  if (closing) line += ",MITRE,-5.0";
  view_lines_.push_back({line, std::string::npos});
}

void zj_zeltseries_cnc::write_view_lines() {
  const int copies = mode_ == 1 ? quantity_ : 1;
  for (int c = 1; c <= copies; ++c)
    for (const view_line& l : view_lines_) {
      std::string text = l.text;
      if (l.tag_at != std::string::npos) text.insert(l.tag_at, "[" + format_integer(c, 2, 0) + "]");
      file_.push_back(text);
    }
  view_lines_.clear();
}
