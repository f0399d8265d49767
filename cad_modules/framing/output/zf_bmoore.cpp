// The Brackmoore machine file: the run over the frames, the frame values, the member and
// operation lines, the kind steps and their positions, and the numbered marks.
#include "zf_bmoore.h"
#include "common/text/text_helpers.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

std::string zf_bmoore::name_field(const std::string& drawing_name) {
  return (drawing_name + std::string(15, ' ')).substr(0, 15);
}

std::string zf_bmoore::codes_taken() const {
  return "this machine's file takes bottom and top plates, noggins, heads and sills of a production code beginning "
         "\"P\", and every member of one beginning \"S\" as a stud";
}

void zf_bmoore::write_output() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  for_each_frame(
      "trace,line,text", "detail *", "zf_cnc_mark,vd_cp", [this] { return read_frame_values(); },
      [this] {
        member_number = 1;
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        write_bottom_plates();
        write_top_plates();
        write_noggins();
        write_heads();
        write_sills();
        write_studs();
        refuse_unwritten_sticks();
      });
  std::vector<std::string> file = {count_field(record_count, "member lines")};
  file.insert(file.end(), lines.begin(), lines.end());
  const bool written = write_lines(output_path(drawing_name, "-W.mas"), file);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
  release_members();
  sds_redraw(nullptr, 1);
}

bool zf_bmoore::read_frame_values() {
  wind_letter = "L";
  if (!read_all_frame_texts(tdata)) return false;
  frame_name = field_of(cdata, 5) + field_of(cdata, 6);
  if (field_of(cdata, 0) == "Webbed Beam") frame_name = field_of(cdata, 14) + field_of(cdata, 7);
  if (trailing_field_of(cdata, 24) == "Ceiling Panel") frame_name = field_of(cdata, 7) + field_of(cdata, 13);
  const std::string wind = field_of(ldata, 2);
  if (wind == "N4" || wind == "C1" || wind == "C2" || wind == "C3" || wind == "C4") wind_letter = "H";
  if (starts_with(field_of(ldata, 1), "N")) wind_letter = "L";
  // Every frame takes its own kind: an unknown class letter must not carry the previous frame's
  // and pick another frame's hole flag.
  frame_type = wall_kind_of(cdata, ldata);
  return true;
}

void zf_bmoore::write_member_record(const sds_name member, std::size_t operations) {
  lines.push_back("0001 " + pad_field(format_real(get_member_length(member), 2, 1), 7) + " " +
                  pad_field(std::to_string(operations), 5) + " " + material + " " + name_field(drawing_name) +
                  frame_name + "-" + mark_code + format_integer(member_number, 2, 0));
  ++record_count;
}

void zf_bmoore::write_operation_records(std::vector<double>& positions, const char* code) {
  for (double p : positions) lines.push_back(std::string(code) + " " + pad_field(format_real(p, 2, 1), 7));
  positions.clear();
}

void zf_bmoore::write_bottom_plates() { write_kind(kind::bottom_plate); }
void zf_bmoore::write_top_plates() { write_kind(kind::top_plate); }
void zf_bmoore::write_noggins() { write_kind(kind::noggin); }
void zf_bmoore::write_heads() { write_kind(kind::head); }
void zf_bmoore::write_sills() { write_kind(kind::sill); }
void zf_bmoore::write_studs() { write_kind(kind::stud); }

void zf_bmoore::write_kind(kind k) {
  static const char* const kCodes[] = {"B", "T", "N", "H", "S", "S"};
  mark_code = kCodes[static_cast<int>(k)];
  if (k == kind::stud) member_number = 1;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, record_text)) continue;
    const std::string word = field_of(record_text, 0);
    bool takes = true;
    switch (k) {
      case kind::bottom_plate: takes = word == "B_PLATE"; break;
      case kind::top_plate: takes = word == "T_PLATE"; break;
      case kind::noggin: takes = word == "N_NOGGIN" || word == "S_NOGGIN"; break;
      case kind::head: takes = word == "HEAD"; break;
      case kind::sill: takes = word == "SILL"; break;
      case kind::stud: break;
    }
    material = field_of(record_text, 5);
    if (!takes || !starts_with(material, k == kind::stud ? "S" : "P")) continue;
    member_length = get_member_length(member);
    if (!(member_length > 25)) {
      left_out(member);
      continue;
    }

    if (k == kind::stud)
      orient_member_up(member);
    else
      orient_member_right(member);
    struct coded {
      const char* code;
      std::vector<double> at;
    };
    std::vector<coded> lists;
    if (k == kind::stud) {
      coded plates{"0001", {}}, services{"0003", {}};
      plate_crossings(member, 34, plates.at);
      brace_plate_crossings(member, plates.at);
      if (word == "T_PLATE") top_plate_fixings(member_length, plates.at);
      service_height_crossings(*this, member, services.at);
      service_line_crossings(*this, member, services.at);
      lists = {plates, services};
    } else {
      coded inner{"0001", {}}, braces{"0002", {}}, edges{"0005", {}};
      inner_stud_positions(member, inner.at);
      if (k != kind::head && k != kind::sill) brace_positions(member, braces.at);
      edge_stud_crossings(*this, member, 20, edges.at);
      if (k == kind::bottom_plate) doorway_notches(*this, member, edges.at);
      lists = {inner};
      if (k != kind::head && k != kind::sill) lists.push_back(braces);
      lists.push_back(edges);
      if (k == kind::top_plate || k == kind::noggin) {
        coded jambs{"0003", {}};
        jamb_positions(member, jambs.at);
        add_jamb_services_left_out(*this, member, jambs.at, true);
        lists.push_back(jambs);
      }
      if (k == kind::bottom_plate) {
        coded holds{"0006", {}};
        if (hold_downs_wanted(*this)) marker_crossings(*this, member, "detail hhole", 25, holds.at);
        lists.push_back(holds);
      }
      if (k == kind::top_plate) {
        coded holes{"0006", {}};
        marker_crossings(*this, member, "detail thole", 25, holes.at);
        lists.push_back(holes);
      }
    }
    std::size_t total = 0;
    for (coded& c : lists) sort_drop_within_3(c.at), total += c.at.size();
    write_member_record(member, total);
    for (coded& c : lists) write_operation_records(c.at, c.code);
    wrote_member(member);

    if (k == kind::stud)
      mark_number_above(*this, member, word);
    else if (k == kind::head || k == kind::sill)
      mark_number_beside(*this, member);
    else
      mark_number_left(*this, member);
    ++member_number;
  }
}

void zf_bmoore::inner_stud_positions(const sds_name member, std::vector<double>& out) const {
  sds_point a, b;
  if (!inset_side(member, 34, a, b)) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point p, q, at;
    if (starts_with(field_of(record, 5), "S") && get_member_end_points(other, p, q) == RTNORM &&
        segments_cross(a, b, p, q, at))
      out.push_back(sds_distance(a, at));
  });
}

void zf_bmoore::brace_positions(const sds_name member, std::vector<double>& out) const {
  sds_point a, b;
  if (!inset_side(member, 17, a, b)) return;
  const double line_length = sds_distance(a, b);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    const std::string profile = field_of(record, 5);
    if (!starts_with(profile, "S") && !starts_with(profile, "C")) return;
    if (wind_letter != "H" && !starts_with(record, "WEB") && !starts_with(record, "KBRACE")) return;
    sds_point p, q, at;
    if (get_member_end_points(other, p, q) != RTNORM || !segments_cross(a, b, p, q, at)) return;
    const double along = sds_distance(a, at), on_brace = sds_distance(p, at), brace = sds_distance(p, q);
    if (along > 3 && along < line_length - 3 && on_brace > 3 && on_brace < brace - 3) out.push_back(along);
  });
}

void zf_bmoore::jamb_positions(const sds_name member, std::vector<double>& out) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c2, c4);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    if (field_of(record, 0) != "JSTUD") return;
    sds_point o1, o2, o3, o4, at, moved;
    if (get_entity_corners(other, o1, o2, o3, o4) != RTNORM || !segments_cross(o1, o3, c2, c4, at)) return;
    const double d = sds_distance(c2, at);
    if (!(d > 225 && d < length - 225)) return;
    sds_polar(at, sds_angle(o1, o2), 200, moved);
    out.push_back(sds_distance(c2, moved));
  });
}

void zf_bmoore::plate_crossings(const sds_name member, double d, std::vector<double>& out) const {
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point a, b, at;
    if (starts_with(field_of(record, 5), "P") && inset_side(other, d, a, b) && segments_cross(m1, m2, a, b, at))
      out.push_back(sds_distance(m1, at));
  });
}

void zf_bmoore::brace_plate_crossings(const sds_name member, std::vector<double>& out) const {
  if (wind_letter != "H" && !starts_with(record_text, "KBRACE")) return;
  sds_point m1, m2;
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM) return;
  const double stud_length = sds_distance(m1, m2);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point a, b, at;
    if (!starts_with(field_of(record, 5), "P") || !inset_side(other, 17, a, b) || !segments_cross(m1, m2, a, b, at))
      return;
    const double p = sds_distance(m1, at), q = sds_distance(a, at), r = sds_distance(a, b);
    if (p > 3 && p < stud_length - 3 && q > 3 && q < r - 3) out.push_back(p);
  });
}
