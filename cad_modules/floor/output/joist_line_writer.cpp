// The joist-line writer family: the view walk, members, reference-line crossings and chord notches.
#include "joist_line_writer.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/output/member_tools.h"

using namespace floor_output;

namespace {

// One matching prefix is enough; an empty list matches nothing.
bool begins_with_any(const std::string& text, const std::vector<const char*>& prefixes) {
  for (const char* p : prefixes)
    if (starts_with(text, p)) return true;
  return false;
}

}  // namespace

void joist_line_writer::run() {
  sds_prompt(v_.start_prompt);
  read_stem();
  const std::string name = v_.capital_stem ? upper(stem) : stem;
  // Each list starts with its heading alone, so a size of 1 further down means that no joist line
  // was copied into it.
  plate_lines_ = {v_.plate_heading + name};
  stud_lines_ = {v_.stud_heading + name};
  for_each_view("trace", "zf_bdata", [this] {
    // The order matters: begin_joist sets the mark and starts the two per-joist lists, the three
    // member passes append to them, and copy_joist_lines moves them to the file's lists and
    // empties them.
    begin_joist();
    write_members("zf_bchord", v_.chord_types, v_.bottom_label, true);
    write_members("zf_tchord", v_.chord_types, v_.top_label, true);
    write_members("zf_web", {"S"}, v_.web_label, false);
    copy_joist_lines();
  });
  if (refuse_nothing_to_make(plate_lines_.size() <= 1 && stud_lines_.size() <= 1)) {
    members.release();
    return;
  }
  std::vector<std::string> lines = plate_lines_;
  lines.insert(lines.end(), stud_lines_.begin(), stud_lines_.end());
  const bool written = write_lines(output_path(name, v_.suffix), lines);
  members.release();
  finish(written, v_.end_prompt);
  sds_redraw(nullptr, 1);
}

void joist_line_writer::begin_joist() {
  sds_name first;
  kept_record record;
  // The first member of the view speaks for the whole joist. Without its build data the quantity
  // is 0, so a writer that repeats joists copies nothing for this view.
  if (member_at(0, first)) record = kept(first, "zf_bdata");
  joist_mark_ = field(record, 4, "joist mark");
  joist_quantity_ = record.present ? whole_number(record, 20, "quantity") : 0;
  std::string line = " JOIST " + joist_mark_;
  if (v_.quantity_on_line) line += " QTY=" + field(record, 20, "quantity");
  // Both lists open with the same joist line, because the plate and stud sections are written one
  // after the other and each must name its joist.
  joist_plate_lines_ = {line};
  joist_stud_lines_ = {line};
}

std::string joist_line_writer::member_type(const sds_name member) const {
  return field(kept(member, "zf_bchord,zf_tchord,zf_web"), 1, "section");
}

void joist_line_writer::write_members(const char* app, const std::vector<const char*>& types, const char* label,
                                      bool chord) {
  std::vector<std::string>& lines = chord ? joist_plate_lines_ : joist_stud_lines_;
  // Numbering restarts for each call and counts written members only, so a bottom and a top chord
  // of J1 can both be "J1-1", told apart by the label.
  int k = 1;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = kept(member, app);
    const std::string type = field(record, 1, "section");
    const double length = get_member_length(member);
    // A member of exactly 50 is skipped. The negated comparison also skips a length that is not a
    // number.
    if (!record.present || !begins_with_any(type, types) || length == 0 || !(length > 50)) continue;
    member_name = joist_mark_ + "-" + std::to_string(k);
    std::string header = "  " + member_name + label;
    if (v_.type_in_header) header += type;
    lines.push_back(header);
    add_crossings(member);
    if (chord) add_chord_notches(member, lines);
    lines.push_back("   " + pad4(length) + " 1");
    ++k;
  }
}

// Moves corners 1 and 3 by the inset in the direction from corner 1 to corner 2. With an inset of
// 21, corners (0,0), (0,41), (1000,0), (1000,41) give the line (0,21) to (1000,21). When the
// corners can't be read, a and b are left unset.
bool joist_line_writer::reference_line(const sds_name member, sds_point a, sds_point b) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  const double inset = begins_with_any(member_type(member), v_.plate_types) ? v_.plate_inset : v_.other_inset;
  const double across = sds_angle(c1, c2);
  sds_polar(c1, across, inset, a);
  sds_polar(c3, across, inset, b);
  return true;
}

void joist_line_writer::add_crossings(const sds_name member) {
  sds_point l1, l2;
  if (!reference_line(member, l1, l2)) return;
  // The list follows the member's own type, not the pass that called, so these lines join their
  // header only while chord types don't begin with "S".
  std::vector<std::string>& to = starts_with(member_type(member), "S") ? joist_stud_lines_ : joist_plate_lines_;
  const double run = sds_distance(l1, l2);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point n1, n2, x;
    if (same_entity(member, other) || !reference_line(other, n1, n2) ||
        !machine_output::segments_cross(l1, l2, n1, n2, x))
      continue;
    const double at = sds_distance(l1, x);
    // Crossings must lie more than 4 from both ends: on a run of 1000, 4 and 996 are dropped and 5
    // is kept. Lines come in member order, not sorted by distance.
    if (at > 4 && run - 4 > at) to.push_back("   " + pad4(at) + " 2");
  }
}

void joist_line_writer::add_chord_notches(const sds_name chord, std::vector<std::string>& lines) {
  const double length = get_member_length(chord);
  const end_notch_lengths notch = end_notches(chord);
  // Only the presence of an end notch counts here; its recorded length is not used. With a notch
  // distance of 18, a chord of 3000 gets 18 and 2982.
  if (!notch.start.empty()) lines.push_back("   " + format_real_whole(v_.notch) + " 5");
  if (!notch.end.empty()) lines.push_back("   " + format_real_whole(length - v_.notch) + " 5");
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(chord, c1, c2, c3, c4) != RTNORM) return;
  const double edge = sds_distance(c1, c3);
  sds_name web;
  for (long i = 0; member_at(i, web); ++i) {
    sds_point s, e, x;
    if (!has_xdata(web, "zf_web") || get_member_end_points(web, s, e) != RTNORM ||
        !machine_output::segments_cross(s, e, c1, c3, x))
      continue;
    double p = sds_distance(c1, x);
    // Web positions are held at least the notch distance from both ends of the edge: with 18 on an
    // edge of 1000, 5 becomes 18, 990 becomes 982 and 500 stays.
    if (p <= v_.notch) p = v_.notch;
    if (p >= edge - v_.notch) p = edge - v_.notch;
    lines.push_back("   " + pad4(p) + " 5");
  }
}

void joist_line_writer::copy_joist_lines() {
  // Quantity 3 gives three identical blocks in each section, and 0 gives none. With the quantity
  // on the line the joist is written once, whatever the number.
  const int copies = v_.quantity_on_line ? 1 : joist_quantity_;
  for (int c = 0; c < copies; ++c) {
    plate_lines_.insert(plate_lines_.end(), joist_plate_lines_.begin(), joist_plate_lines_.end());
    stud_lines_.insert(stud_lines_.end(), joist_stud_lines_.begin(), joist_stud_lines_.end());
  }
  joist_plate_lines_.clear();
  joist_stud_lines_.clear();
}
