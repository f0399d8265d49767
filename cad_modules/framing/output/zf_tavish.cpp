// The Tavish file: the run over the frames, the member blocks by kind and the writer's own scans.
#include "zf_tavish.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

struct tavish_kind_row {
  cnc_kmsh::member_kind kind;
  const char* code;
  const char* word;
  char profile;  // first character of field 5
  bool plate_side;
};

const tavish_kind_row kTavishKinds[] = {
    {cnc_kmsh::member_kind::bottom_plate, "Bp", " BPlate", 'P', true},
    {cnc_kmsh::member_kind::top_plate, "Tp", " TPlate", 'P', true},
    {cnc_kmsh::member_kind::head, "Hd", " Head", 'P', true},
    {cnc_kmsh::member_kind::sill, "Sl", " Sill", 'P', true},
    {cnc_kmsh::member_kind::noggin, "Ng", " Noggin", 'P', true},
    {cnc_kmsh::member_kind::block, "Bk", " Block", 'P', true},
    {cnc_kmsh::member_kind::stud, "St", " STUD", 'S', false},
    {cnc_kmsh::member_kind::web, "Wb", " STUD", 'S', false},
    {cnc_kmsh::member_kind::kbrace, "Kb", " STUD", 'S', false},
};

bool kind_takes(cnc_kmsh::member_kind kind, const std::string& word) {
  switch (kind) {
    case cnc_kmsh::member_kind::bottom_plate: return word == "B_PLATE";
    case cnc_kmsh::member_kind::top_plate: return word == "T_PLATE";
    case cnc_kmsh::member_kind::head: return word == "HEAD";
    case cnc_kmsh::member_kind::sill: return word == "SILL";
    case cnc_kmsh::member_kind::noggin: return word == "N_NOGGIN" || word == "S_NOGGIN";
    case cnc_kmsh::member_kind::block: return word == "BLOCK";
    case cnc_kmsh::member_kind::stud: return (word.size() > 1 && word.substr(1) == "STUD") || starts_with(word, "STUD");
    case cnc_kmsh::member_kind::web: return word == "WEB";
    case cnc_kmsh::member_kind::kbrace: return word == "KBRACE";
  }
  return false;
}

// A member's first long side moved toward its second: by the bottom plate's inset for a plate
// profile (to its centre line when the inset is 0), by 18 for a stud profile.
bool offset_long_side(const output_writer& w, const sds_name member, sds_point start, sds_point end) {
  sds_point c1, c2, c3, c4;
  std::string record;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || !read_material(member, record)) return false;
  // With no inset set (0), a plate's line is its centre line, as in the .cnc file.
  const double inset = w.plate_offset != 0 ? w.plate_offset : sds_distance(c1, c2) / 2;
  const double offset = starts_with(field_of(record, 5), "P") ? inset : 18;
  const double angle = sds_angle(c1, c2);
  sds_polar(c1, angle, offset, start);
  sds_polar(c3, angle, offset, end);
  return true;
}

}  // namespace

void zf_tavish::write_output() {
  sds_prompt("\nCNC in Progress...Version 11.537...\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  plate_lines = {"Plates for " + drawing_name};
  stud_lines = {"Studs for " + drawing_name};
  for_each_frame(
      "trace,line,text", "detail material,detail hhole,detail service,detail thole,detail jhole,detail label",
      "zf_cnc_mark", [this] { return read_panel_heading() == RTNORM; },
      [this] {
        member_number = 1;
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        write_bottom_plates();
        write_top_plates();
        write_heads();
        write_sills();
        write_noggins();
        write_blocks();
        write_studs();
        write_webs();
        write_kbraces();
        refuse_unwritten_sticks();
      },
      false);
  std::vector<std::string> lines = plate_lines;
  lines.insert(lines.end(), stud_lines.begin(), stud_lines.end());
  const bool written = write_lines(output_path(drawing_name, ".out"), lines);
  plate_lines.clear();
  stud_lines.clear();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC...Now Complete...\n" : "\nCNC NOT Complete...\n");
}

void zf_tavish::write_kind(member_kind kind) {
  const tavish_kind_row& row = *std::find_if(std::begin(kTavishKinds), std::end(kTavishKinds),
                                             [&](const tavish_kind_row& r) { return r.kind == kind; });
  mark_code = row.code;
  std::vector<std::string>& own = row.plate_side ? plate_lines : stud_lines;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material)) continue;
    if (!kind_takes(kind, field_of(material, 0)) || field_of(material, 5).substr(0, 1) != std::string(1, row.profile))
      continue;
    member_length = get_member_length(member);
    if (!(member_length > 50)) {
      left_out(member);
      continue;
    }

    if (row.plate_side && kind != member_kind::block)
      orient_member_right(member);
    else
      orient_member_up(member);
    own.push_back("  " + frame_name + "-" + format_integer(member_number, 2, 0) + row.word);
    wrote_member(member);
    std::size_t jamb_from = 0;  // where the top plate's jamb holes start in the plate section
    switch (kind) {
      case member_kind::bottom_plate:
        crossing_positions(member, own), stud_positions(member), collect_hhole_positions(member);
        refuse_doorway_notches(member);
        break;
      case member_kind::top_plate:
        // The service holes go with the plate's own block, not ahead of the frame's first stud.
        crossing_positions(member, own), stud_positions(member);
        jamb_from = plate_lines.size();
        jamb_positions(member);
        add_jamb_services(member, jamb_from, plate_lines.size());
        collect_service_holes(member, own), collect_hhole_positions(member), thole_positions(member);
        break;
      case member_kind::head:
      case member_kind::sill: crossing_positions(member, own), stud_positions(member); break;
      case member_kind::noggin:
        crossing_positions(member, own), stud_positions(member), collect_hhole_positions(member);
        collect_service_holes(member, own);
        add_jamb_services(member, plate_lines.size(), plate_lines.size());
        break;
      case member_kind::block: break;
      case member_kind::stud:
      case member_kind::web:
      case member_kind::kbrace:
        crossing_positions(member, own), collect_member_crossings(member), collect_service_holes(member, own);
        break;
    }
    if (kind == member_kind::web) own.push_back("   " + pad4(member_length) + " 5");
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

void zf_tavish::crossing_positions(const sds_name member, std::vector<std::string>& list) {
  sds_point a, b;
  if (!offset_long_side(*this, member, a, b)) return;
  const double length = sds_distance(a, b);
  double previous = 0;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    const std::string profile = field_of(record, 5);
    if (!starts_with(profile, "S") && !starts_with(profile, "P")) return;
    sds_point s, e, at;
    if (!offset_long_side(*this, other, s, e) || !segments_cross(a, b, s, e, at)) return;
    const double d = sds_distance(a, at);
    if (!(d > 6 && d < length - 6 && std::fabs(d - previous) > 2)) return;
    list.push_back("   " + pad4(d) + " 2");
    previous = d;
  });
}

void zf_tavish::stud_positions(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  double previous = 0;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    std::string record;
    if (!read_material(other, record) || !starts_with(field_of(record, 5), "S")) continue;
    sds_point s, e, at;
    if (get_member_end_points(other, s, e) != RTNORM || !segments_cross(c1, c3, s, e, at)) continue;
    // The machine cannot place the joint closer than 15 to an end of the member.
    double d = sds_distance(c1, at);
    if (d <= 15) d = 15;
    if (d >= length - 15) d = length - 15;
    if (d == 0 || std::fabs(d - previous) <= 2) continue;
    plate_lines.push_back("   " + pad4(d) + " 5");
    previous = d;
  }
}

void zf_tavish::jamb_positions(const sds_name member) { collect_jamb_holes(*this, member); }

void zf_tavish::thole_positions(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double length = sds_distance(c1, c3);
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    if (!has_xdata(other, "detail thole") && !has_xdata(other, "detail jhole")) continue;
    sds_point p, at;
    if (get_entity_point(other, p, 11) != RTNORM) continue;
    sds_point top = {p[0], p[1] + 5, 0}, foot = {p[0], p[1] - 5, 0};
    if (!segments_cross(c1, c3, top, foot, at)) continue;
    const double d = sds_distance(c1, at);
    if (d > 25 && d < length - 25) plate_lines.push_back("   " + pad4(d) + " 4");
  }
}
