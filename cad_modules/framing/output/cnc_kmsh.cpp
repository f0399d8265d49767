// The .cnc machine file: the run over the frames, the member entries by kind and the scans
// that place the operations along each member.
#include "cnc_kmsh.h"
#include "common/text/text_helpers.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

struct kmsh_kind_row {
  cnc_kmsh::member_kind kind;
  const char* code;
  const char* word;
  char tool;  // first character of the profile code
  bool plate_side;
};

const kmsh_kind_row kKmshKinds[] = {
    {cnc_kmsh::member_kind::bottom_plate, "Bp", " BPlate", 'P', true},
    {cnc_kmsh::member_kind::top_plate, "Tp", " TPlate", 'P', true},
    {cnc_kmsh::member_kind::head, "Hd", " Head", 'P', true},
    {cnc_kmsh::member_kind::sill, "Sl", " Sill", 'P', true},
    {cnc_kmsh::member_kind::noggin, "Ng", " Noggin", 'P', true},
    {cnc_kmsh::member_kind::block, "Bk", " Block", 'P', true},
    {cnc_kmsh::member_kind::stud, "St", " Stud", 'S', false},
    {cnc_kmsh::member_kind::web, "Wb", " Web", 'S', false},
    {cnc_kmsh::member_kind::kbrace, "Kb", " Kbrace", 'S', false},
};

}  // namespace

void cnc_kmsh::write_output() {
  sds_prompt(start_prompt());
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  const std::string name = file_name();
  plate_lines = {"Plates for " + name};
  stud_lines = {"Studs for " + name};
  bool has_height = false;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    if (!has_height || select_panel_members() != RTNORM) continue;
    if (find_bottom_plate() != RTNORM || read_panel_heading() != RTNORM) continue;
    member_number = 1;
    // Crossings measured where the frame has its top plates, under the line the studs end at.
    const frame_top_plates laid(*this);
    for (const kmsh_kind_row& row : kKmshKinds) write_members(row.kind);
    refuse_unwritten_sticks();
  }
  std::vector<std::string> lines = plate_lines;
  lines.insert(lines.end(), stud_lines.begin(), stud_lines.end());
  const bool written = write_lines(output_path(name, file_suffix()), lines);
  plate_lines.clear();
  stud_lines.clear();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC...Now Complete...\n" : "\nCNC NOT Complete...\n");
}

std::string cnc_kmsh::codes_taken() const {
  return "this machine's file takes bottom and top plates, heads, sills, noggins and blocks of a production code "
         "beginning \"P\", and studs, webs and K braces of one beginning \"S\"";
}

int cnc_kmsh::read_panel_heading() {
  if (read_frame_records() != RTNORM) return RTCAN;
  const std::string heading = " WALL " + frame_name + heading_suffix();
  plate_lines.push_back(heading);
  stud_lines.push_back(heading);
  return RTNORM;
}

bool cnc_kmsh::takes_stud(const std::string& kind_word) const {
  return (kind_word.size() > 1 && kind_word.substr(1) == "STUD") || starts_with(kind_word, "STUD");
}

void cnc_kmsh::orient_vertical(const sds_name member) const { orient_member_up(member); }

void cnc_kmsh::write_members(member_kind kind) {
  const kmsh_kind_row& row = *std::find_if(std::begin(kKmshKinds), std::end(kKmshKinds),
                                           [&](const kmsh_kind_row& r) { return r.kind == kind; });
  mark_code = row.code;
  std::vector<std::string>& own = row.plate_side ? plate_lines : stud_lines;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material)) continue;
    const std::string word = field_of(material, 0);
    bool takes = false;
    switch (kind) {
      case member_kind::bottom_plate: takes = word == "B_PLATE"; break;
      case member_kind::top_plate: takes = word == "T_PLATE"; break;
      case member_kind::head: takes = word == "HEAD"; break;
      case member_kind::sill: takes = word == "SILL"; break;
      case member_kind::noggin: takes = word == "N_NOGGIN" || word == "S_NOGGIN"; break;
      case member_kind::block: takes = word == "BLOCK"; break;
      case member_kind::stud: takes = takes_stud(word); break;
      case member_kind::web: takes = word == "WEB"; break;
      case member_kind::kbrace: takes = word == "KBRACE"; break;
    }
    if (!takes || field_of(material, 5).substr(0, 1) != std::string(1, row.tool)) continue;
    member_length = get_member_length(member);
    if (!(member_length > 50)) {
      left_out(member);
      continue;
    }

    if (row.plate_side && kind != member_kind::block)
      orient_member_right(member);
    else
      orient_vertical(member);
    own.push_back("  " + frame_name + "-" + format_integer(member_number, 2, 0) + row.word);
    wrote_member(member);
    std::size_t jamb_from = 0;  // where the top plate's jamb holes start in the plate section
    switch (kind) {
      case member_kind::bottom_plate:
        collect_crossing_joints(member, own), collect_stud_positions(member), collect_hhole_positions(member);
        refuse_doorway_notches(member);
        break;
      case member_kind::top_plate:
        collect_crossing_joints(member, own), collect_stud_positions(member);
        jamb_from = plate_lines.size();
        collect_jamb_holes(*this, member);
        add_jamb_services(member, jamb_from, plate_lines.size());
        collect_service_holes(member, own);
        break;
      case member_kind::head:
      case member_kind::sill: collect_crossing_joints(member, own), collect_stud_positions(member); break;
      case member_kind::noggin:
        collect_crossing_joints(member, own), collect_stud_positions(member), collect_service_holes(member, own);
        add_jamb_services(member, plate_lines.size(), plate_lines.size());
        break;
      case member_kind::block: break;
      case member_kind::stud:
      case member_kind::web:
      case member_kind::kbrace:
        collect_crossing_joints(member, own), collect_member_crossings(member), collect_service_holes(member, own);
        if (kind == member_kind::stud) collect_stud_extras(member);
        break;
    }
    own.push_back("   " + pad4(member_length) + " 1");
    if (kind == member_kind::head || kind == member_kind::sill || kind == member_kind::noggin)
      own.push_back("   " + pad4(member_length + 10) + " 1");
    switch (kind) {
      case member_kind::bottom_plate:
      case member_kind::top_plate: mark_plate(*this, member); break;
      case member_kind::head:
      case member_kind::sill: mark_member_start(*this, member); break;
      case member_kind::noggin: mark_noggin(*this, member); break;
      case member_kind::block: break;
      default: mark_vertical(*this, member); break;
    }
    ++member_number;
  }
}

void cnc_kmsh::member_reference_line(const sds_name member, sds_point start, sds_point end) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  std::string record;
  read_material(member, record);
  // A plate's line is the system's inset into it; a system that sets none (0) joins its studs on
  // the plate's centre line, as the other machine files do: its edge would run along the studs'
  // ends and give the bottom plate's joint no place on them.
  const double inset = plate_offset != 0 ? plate_offset : sds_distance(c1, c2) / 2;
  const double offset = starts_with(field_of(record, 5), "P") ? inset : 17.5;
  const double angle = sds_angle(c1, c2);
  sds_polar(c1, angle, offset, start);
  sds_polar(c3, angle, offset, end);
}

void cnc_kmsh::collect_crossing_joints(const sds_name member, std::vector<std::string>& list) {
  sds_point a, b;
  member_reference_line(member, a, b);
  const double length = sds_distance(a, b);
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    const std::string tool = field_of(record, 5);
    if (!starts_with(tool, "S") && !starts_with(tool, "P")) return;
    sds_point s, e, at;
    member_reference_line(other, s, e);
    if (!segments_cross(a, b, s, e, at)) return;
    const double d = sds_distance(a, at);
    if (d > 6 && d < length - 6) list.push_back("   " + pad4(d) + " 2");
  });
}

void cnc_kmsh::collect_stud_positions(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    if (!read_material(other, record) || !starts_with(field_of(record, 5), "S")) continue;
    sds_point s, e, at;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(c1, c3, s, e, at)) continue;
    // The machine cannot place the joint closer than 18 to an end of the plate.
    const double d = std::min(std::max(sds_distance(c1, at), 18.0), length - 18);
    plate_lines.push_back("   " + pad4(d) + " 5");
  }
}

void cnc_kmsh::collect_service_holes(const sds_name member, std::vector<std::string>& list) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    if (same_entity(other, member) || !has_xdata(other, "detail service")) continue;
    sds_point s, e, at;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(c1, c3, s, e, at)) continue;
    const double d = sds_distance(c1, at);
    if (d > 50 && d < length - 50) list.push_back("   " + format_real(d, 2, 0) + " 3");
  }
}

void cnc_kmsh::collect_member_crossings(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  for (const double t : service_heights()) {
    sds_point a = {plate_start[0], plate_start[1] + t, 0}, b = {plate_end[0], plate_end[1] + t, 0}, at;
    if (!segments_cross(c1, c3, a, b, at)) continue;
    const double d = sds_distance(c1, at);
    if (d > 50 && d < length - 50) stud_lines.push_back("   " + format_real(d, 2, 0) + " 3");
  }
}

void cnc_kmsh::add_jamb_services(const sds_name member, std::size_t from, std::size_t to) {
  std::vector<double> services;
  for (std::size_t k = from; k < to; ++k) services.push_back(text_to_real(plate_lines[k].substr(3, 4)));
  add_jamb_services_left_out(*this, member, services, true);
  std::vector<std::string> lines;
  for (double d : services) lines.push_back("   " + pad4(d) + " 3");
  plate_lines.erase(plate_lines.begin() + static_cast<long>(from), plate_lines.begin() + static_cast<long>(to));
  plate_lines.insert(plate_lines.begin() + static_cast<long>(from), lines.begin(), lines.end());
}

void cnc_kmsh::refuse_doorway_notches(const sds_name member) {
  // The file's codes are joints, stud places, service holes and hole marks: a notch for the framer
  // to cut a doorway out has none, so a plate the system notches is refused, not sent without them.
  std::vector<double> notches;
  if (refused()) return;
  doorway_notches(*this, member, notches);
  if (notches.empty()) return;
  const std::string at = one_decimal(notches.front());
  refusal = "Frame " + frame_name + ", member " + frame_name + "-" + format_integer(member_number, 2, 0) +
            " (bottom plate, " + field_of(material, 5) + "): " +
            (notches.size() == 1
                 ? "its doorway notch at " + at + " has"
                 : "its " + std::to_string(notches.size()) + " doorway notches (the first at " + at + ") have") +
            " no operation code in this machine's file; to write the frames without them, put 0 in field 18 of "
            "the system's BUILD_SETTINGS line";
}

void cnc_kmsh::collect_hhole_positions(const sds_name member) {
  if (!hold_downs_wanted(*this)) return;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point p, at;
    if (!has_xdata(other, "detail hhole") || get_entity_point(other, p, 11) != RTNORM) continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(c1, c3, top, foot, at)) continue;
    const double d = sds_distance(c1, at);
    if (d > 25 && d < length - 25) plate_lines.push_back("   " + pad4(d) + " 4");
  }
}
