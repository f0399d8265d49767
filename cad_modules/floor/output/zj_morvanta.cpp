// The floor XML import file: header, frames per joist copy, sticks and tool actions.
#include "zj_morvanta.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/output/rolled_section.h"
#include "common/output/xml_text.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/output/member_tools.h"

using namespace floor_output;
using machine_output::segments_cross;

namespace {

std::string q(const std::string& text) { return "\"" + text + "\""; }

constexpr const char* kDetailApps =
    "detail service,detail hhole,detail thole,detail noggin,detail swage,detail lip,detail mitre,detail lnotch,"
    "detail rnotch";

bool qualifies(const kept_record& record) {
  const std::string profile = record.field(1, "section");
  for (const char* p : {"C7", "S7", "C8", "S8", "C9", "S9", "C14", "S14"})
    if (starts_with(profile, p)) return true;
  return record.field(23, "part code") == "CNC";
}

void copy_point(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace

void zj_morvanta::run() {
  sds_prompt("\nCNC in Progress...08-03-2007...Please Wait...\n");
  read_stem();
  lines_ = xml_import_header(stem, "Subfloor");
  const std::size_t header = lines_.size();
  for_each_view("trace", "zj_cnc_marker,zf_bdata", [this] {
    if (!find_joist_quantity()) return;
    // Detail marks carry only their own application and may be lines.
    select_in_view(detail_marks_, "line,trace", kDetailApps);
    if (!read_joist_section()) return;
    for (int k = 0; k < quantity_; ++k) {
      load_frame_placement(k);
      write_frame(k);
      find_view_extents();
      write_sticks("zf_bchord", "Plate", true);
      write_sticks("zf_tchord", "Plate", true);
      write_sticks("zf_web", "Stud", false);
      lines_.insert(lines_.end(), sticks_.begin(), sticks_.end());
      lines_.insert(lines_.end(), actions_.begin(), actions_.end());
      lines_.insert(lines_.end(), {"</FRAME>", ""});
      sticks_.clear();
      actions_.clear();
    }
  });
  end_walk();
  if (!refusal_.empty()) {
    // A frame is rolled from one section: a joist of two would reach the machine as another.
    sds_printf("\nSorry...%s: no XML import file was written...\n", refusal_.c_str());
    fail_command();
    members.release();
    detail_marks_.release();
    return;
  }
  if (refuse_nothing_to_make(lines_.size() == header)) {
    members.release();
    detail_marks_.release();
    return;
  }
  lines_.insert(lines_.end(), {"</PLAN>", "</MORVANTA_IMPORT>"});
  const bool written = write_lines(output_path(stem, "-J.xml"), lines_);
  finish(written);
  members.release();
  detail_marks_.release();
  sds_redraw(nullptr, 1);
}

bool zj_morvanta::find_joist_quantity() {
  const kept_record record = find_build_data(false);
  if (!record.present) return false;
  mark_ = record.field(4, "joist mark");
  quantity_ = whole_number(record, 20, "quantity");
  return true;
}

bool zj_morvanta::read_joist_section() {
  rolled_section section("Joist " + mark_);
  sds_name member;
  // Every member is added, a refused frame's too: the refusal then names each section it is of.
  for (long i = 0; member_at(i, member); ++i)
    for (const char* app : {"zf_bchord", "zf_tchord", "zf_web"}) {
      // The sectional properties record: its name, then the web (depth) and flange.
      const kept_record record = kept(member, app);
      const std::string marker = xdata(member, "zj_cnc_marker");
      if (!record.present || marker.empty() || !qualifies(record)) continue;
      section.add(record.number(3, "web depth"), record.number(4, "flange width"), record.field(1, "section"), marker);
      break;
    }
  section_ = section.text();
  if (refusal_.empty()) refusal_ = section.refusal();
  return section.refusal().empty();
}

void zj_morvanta::load_frame_placement(int copy) {
  base_[0] = base_[1] = base_[2] = 0;
  copy_point(base_, direction_);
  sds_point lower_left, upper_right;
  sds_name view;
  if (get_view_record_extents(view_number, lower_left, upper_right, view) != RTNORM) return;
  const std::string app = mark_ + "-" + format_integer(copy + 1, 2, 0);
  const kept_record record = read_kept_record(
      view, app, describe_entity(view, "the joist view", std::to_string(view_number)), record_need::optional);
  if (!record.present) return;
  static const char* const kPlacement[] = {"",          "first x",   "first y",  "first z",  "second x",
                                           "second y",  "second z",  "first dx", "first dy", "first dz",
                                           "second dx", "second dy", "second dz"};
  double f[13];
  for (int i = 1; i <= 12; ++i) f[i] = record.number(i, kPlacement[i]);
  const bool pair_b = f[5] < f[2] || f[4] < f[1];
  const int p = pair_b ? 4 : 1, d = pair_b ? 10 : 7;
  for (int i = 0; i < 3; ++i) base_[i] = f[p + i], direction_[i] = f[d + i];
}

std::string zj_morvanta::point_text(const sds_point p) const {
  return one_decimal(p[0]) + "," + one_decimal(p[2]) + "," + one_decimal(p[1]);
}

void zj_morvanta::write_frame(int copy) {
  sds_point corner = {direction_[0], direction_[1], base_[2]};
  sds_point low_corner = {direction_[0], direction_[1], base_[2] - 350};
  sds_point low_base = {base_[0], base_[1], base_[2] - 350};
  const std::string name = mark_ + "-" + format_integer(copy + 1, 2, 0);
  auto vertex = [this](const sds_point p) { return "   <VERTEX>" + point_text(p) + " </VERTEX>"; };
  lines_.push_back("<FRAME Name=" + q(escape_xml_text(name)) + " Type=" + q("Subfloor") + ">");
  if (!section_.empty()) lines_.push_back("<SECTION> " + section_ + " </SECTION>");
  lines_.insert(lines_.end(), {"", " <ENVELOPE>", vertex(base_), vertex(corner), vertex(low_corner), vertex(low_base),
                               " </ENVELOPE>", ""});
}

void zj_morvanta::find_view_extents() {
  least_x_ = 1e8, greatest_y_ = -1e8;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    sds_point s, e;
    if (!has_xdata(member, "zf_bchord,zf_tchord,zf_web") || get_trace_end_midpoints(member, s, e) != RTNORM) continue;
    least_x_ = std::min({least_x_, s[0], e[0]});
    greatest_y_ = std::max({greatest_y_, s[1], e[1]});
  }
}

void zj_morvanta::place_points(sds_point s, sds_point e) const {
  const double ds = s[0] - least_x_, de = e[0] - least_x_, hs = greatest_y_ - s[1], he = greatest_y_ - e[1];
  const double angle = sds_angle(base_, direction_);
  sds_polar(base_, angle, ds, s);
  sds_polar(base_, angle, de, e);
  s[2] = base_[2] - hs;
  e[2] = base_[2] - he;
}

void zj_morvanta::add_tool_action(const char* tool, sds_point from, sds_point to, bool blank_after) {
  actions_.insert(actions_.end(), {"<TOOL_ACTION Name=" + q(tool) + ">", "   <START>" + point_text(from) + " </START>",
                                   "   <END>" + point_text(to) + " </END>", "</TOOL_ACTION>"});
  if (blank_after) actions_.push_back("");
}

void zj_morvanta::write_sticks(const char* app, const char* type, bool chord) {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = kept(member, app);
    const std::string marker = xdata(member, "zj_cnc_marker");
    if (!record.present || marker.empty() || !qualifies(record)) continue;
    sds_point s, e;
    get_trace_end_midpoints(member, s, e);
    place_points(s, e);
    sticks_.insert(sticks_.end(),
                   {" <STICK Name=" + q(escape_xml_text(marker)) + " Type=" + q(type) + ">",
                    "   <START>" + point_text(s) + " </START>", "   <END>" + point_text(e) + " </END>",
                    std::string("   <FLIPPED> ") + (is_trace_anticlockwise(member) ? "FALSE" : "TRUE") + " </FLIPPED>",
                    " </STICK>", ""});
    if (chord) {
      const end_notch_lengths notch = end_notches(member);
      write_notch_actions(member, notch.start, false);
      write_notch_actions(member, notch.end, true);
    }
    write_mark_actions(member);
  }
}

void zj_morvanta::write_notch_actions(const sds_name chord, const end_notch& notch, bool far_end) {
  if (notch.empty()) return;
  const double d = notch.length;
  sds_point m1, m2, centre, from, to;
  get_trace_end_midpoints(chord, m1, m2);
  const double a = sds_angle(m1, m2);
  if (far_end)
    sds_polar(m2, sds_angle(m2, m1), d * 0.5, centre);
  else
    sds_polar(m1, a, d * 0.5, centre);
  sds_polar(centre, a + M_PI / 2, 50, from);
  sds_polar(centre, a + 3 * M_PI / 2, 50, to);
  place_points(from, to);
  add_tool_action("Notch", from, to, far_end);
  add_tool_action("Lip", from, to, true);
}

void zj_morvanta::write_mark_actions(const sds_name member) {
  static const std::pair<const char*, const char*> kMarks[] = {
      {"detail service", "Service"}, {"detail hhole", "Bolt"},        {"detail thole", "Web"},
      {"detail noggin", "Notch"},    {"detail swage", "Swage"},       {"detail lip", "Lip"},
      {"detail mitre", "Chamfer"},   {"detail lnotch", "LeftFlange"}, {"detail rnotch", "RightFlange"}};
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  for (const auto& [app, tool] : kMarks) {
    sds_name mark;
    for (long i = 0; detail_marks_.at(i, mark); ++i) {
      sds_point s, e, x, y, q1, q2, q3;
      if (!has_xdata(mark, app) || get_member_end_points(mark, s, e) != RTNORM || !segments_cross(s, e, c1, c3, x))
        continue;
      copy_point(x, q1), copy_point(c2, q2), copy_point(c4, q3);
      perpendicular_foot(q1, q2, q3, y);
      // Across the member's full depth, 10 beyond each side.
      sds_point xo, yo;
      sds_polar(x, sds_angle(c2, c1), 10, xo);
      sds_polar(y, sds_angle(c1, c2), 10, yo);
      place_points(xo, yo);
      add_tool_action(tool, xo, yo, false);
    }
  }
}
