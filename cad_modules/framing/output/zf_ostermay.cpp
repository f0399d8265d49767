// The Ostermay machine file: the run over the frames, the member kinds with their operation
// codes and marks, and the rules that find where along a member the roll-former acts.
#include "zf_ostermay.h"
#include "common/text/text_helpers.h"

#include <cctype>
#include <cmath>
#include <iterator>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

// The distance from a member's ends that its end holes, hole marks and brace holes keep.
constexpr double end_distance = 25;

struct plate_corners : member_corners {
  // The line along the member at d from side c1-c3.
  void offset_line(double d, sds_point p, sds_point q) const {
    sds_polar(c1, sds_angle(c1, c2), d, p);
    sds_polar(c3, sds_angle(c3, c4), d, q);
  }
};

std::string material_of(const sds_name ent) {
  std::string record;
  read_material(ent, record);
  return record;
}

// The machine's stud sections: "S..." and the C sections by their size ("C7510", "C7508"). A code
// that merely begins with the letter (the default CSV file's "CNCP" and "CNCS") is no section of
// this machine.
bool stud_profile(const std::string& record) {
  const std::string p = field_of(record, 5);
  return starts_with(p, "S") || (starts_with(p, "C") && p.size() > 1 && std::isdigit(static_cast<unsigned char>(p[1])));
}

bool plate_profile(const std::string& record) { return starts_with(field_of(record, 5), "P"); }

// A crossing counts only away from both lines' ends: more than 6 from each.
bool clear_of_ends(const sds_point a, double la, const sds_point b, double lb, const sds_point x, double& t) {
  t = sds_distance(a, x);
  const double u = sds_distance(b, x);
  return t > 6 && t < la - 6 && u > 6 && u < lb - 6;
}

enum mark_kind { at_start, block, at_centre, at_side };

struct plate_kind {
  const char* words[2];
  const char* code;
  bool oriented;
  mark_kind mark;
};

// In the order they are written; every plate-profile member of these kinds shares one numbering.
const plate_kind plate_kinds[] = {
    {{"B_PLATE", nullptr}, "B", true, at_start},     {{"T_PLATE", nullptr}, "T", true, at_start},
    {{"N_NOGGIN", "S_NOGGIN"}, "N", true, at_start}, {{"BLOCK", nullptr}, "N", false, block},
    {{"HEAD", nullptr}, "H", true, at_side},         {{"SILL", nullptr}, "Si", true, at_side},
    {{"KBRACE", nullptr}, "K", false, at_centre},
};

bool plate_kind_takes(const plate_kind& k, const std::string& word) {
  return word == k.words[0] || (k.words[1] && word == k.words[1]);
}

// Side c1-c3 below: the long sides swap when c2 lies lower than c1.
void put_first_side_below(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || !(c2[1] < c1[1])) return;
  set_entity_point(member, c2, 10);
  set_entity_point(member, c1, 11);
  set_entity_point(member, c4, 12);
  set_entity_point(member, c3, 13);
}

}  // namespace

zf_ostermay::zf_ostermay() = default;

std::string zf_ostermay::codes_taken() const {
  return "this machine's file takes bottom and top plates, noggins, blocks, heads, sills and K braces of a production "
         "code beginning \"P\", and as studs the members of a code beginning \"S\" or of a C section by its size "
         "(\"C7510\")";
}

std::string zf_ostermay::label_name(const std::string& name) { return (name + std::string(15, ' ')).substr(0, 15); }

std::string zf_ostermay::converted_profile(const std::string& code) {
  static const char* const table[][2] = {{"P7510", "P10"}, {"P7508", "P08"}, {"C7510", "S10"},
                                         {"C7508", "S08"}, {"S7510", "S10"}, {"S7508", "S08"}};
  for (const auto& row : table)
    if (code == row[0]) return row[1];
  return code;
}

std::vector<double> zf_ostermay::top_plate_holes(double length) {
  std::vector<double> out = {end_distance, length - end_distance};
  const double span = length - 2 * end_distance;
  const int n = static_cast<int>(std::ceil(span / 600));
  for (int k = 1; k < n; ++k) out.push_back(end_distance + k * span / n);
  return out;
}

void zf_ostermay::write_output() {
  sds_prompt("\nCNC in Progress V11.534...Please Wait...\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  file_name = drawing_name;
  drawing_name = label_name(file_name);
  bool has_height = false;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    if (!has_height) continue;
    erase_old_circles();
    if (select_view_members("trace,line,text", "detail material,detail hhole,detail service,detail tdata") != RTNORM)
      continue;
    if (find_bottom_plate() != RTNORM) continue;
    // Without its records the frame would be written under the previous frame's name.
    if (!read_ostermay_frame_records()) {
      sds_prompt(("\nView " + std::to_string(n) + " holds no frame records; its frame is not written...\n").c_str());
      continue;
    }
    member_number = 1;
    // Crossings measured where the frame has its top plates, under the line the studs end at.
    const frame_top_plates laid(*this);
    orient_kbraces();
    for (int k = 0; k < static_cast<int>(std::size(plate_kinds)); ++k) write_plate_kind(k);
    write_studs();
    refuse_unwritten_sticks();
  }
  std::vector<std::string> file = {pad4(member_line_count)};
  file.insert(file.end(), lines.begin(), lines.end());
  const bool written = write_lines(output_path(file_name, ".mas"), file);
  release_members();
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
  sds_redraw(nullptr, 1);
}

bool zf_ostermay::read_ostermay_frame_records() {
  // The shared step starts every frame's type afresh, so a letter other than C, S or T cannot
  // carry the previous frame's type (or push it past the hole flags).
  if (read_frame_records() != RTNORM) return false;
  const std::string load = field_of(ldata, 2);
  wind_letter = load == "N4" || load == "C2" || load == "C3" || load == "C4" ? "H" : "L";
  if (field_of(ldata, 1) == "N") wind_letter = "L";
  return true;
}

void zf_ostermay::erase_old_circles() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "CIRCLE", -3, 1001, "zf_cnc_mark", 0), sds_relrb);
  sds_name old;
  if (sds_ssget("C", view_lower_left, view_upper_right, filter.get(), old) != RTNORM) return;
  erase_selection(old);
  sds_ssfree(old);
}

void zf_ostermay::orient_kbraces() {
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    const std::string record = material_of(m);
    if (field_of(record, 0) != "KBRACE" || !plate_profile(record) || !(get_member_length(m) > 50)) continue;
    sds_point s, e;
    if (get_member_end_points(m, s, e) != RTNORM) continue;
    orient_member_top_side(m);
    sds_name t;
    for (long j = 0; member_at(j, t); ++j) {
      plate_corners q;
      sds_point x;
      if (field_of(material_of(t), 0) != "T_PLATE" || !q.read(t)) continue;
      if (segments_cross(s, e, q.c2, q.c4, x)) {
        put_first_side_below(m);
        break;
      }
    }
  }
}

void zf_ostermay::write_plate_kind(int index) {
  const plate_kind& k = plate_kinds[index];
  mark_code = k.code;
  const bool kbrace = mark_code == "K", noggin_like = index >= 2;
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    if (!read_material(m, material) || material.empty() || !plate_kind_takes(k, field_of(material, 0))) continue;
    profile = field_of(material, 5);
    if (!starts_with(profile, "P")) continue;
    if (!(get_member_length(m) > 50)) {
      left_out(m);
      continue;
    }
    if (k.oriented) orient_member(m, member_axis::x);
    std::vector<op_list> lists;
    if (mark_code == "N" && !k.oriented) {
      // Blocks carry no operations.
    } else if (kbrace) {
      op_list a{"0001", {}}, b{"0002", {}}, c{"0003", {}}, d{"0005", {}};
      crossings_on_line(m, 33, false, a.values);
      line_line_crossings(m, 33, 33, a.values);
      crossings_on_line(m, 15, true, b.values);
      line_line_crossings(m, 15, 33, b.values);
      service_height_crossings(*this, m, c.values);
      service_mark_positions(m, c.values);
      kbrace_positions(m, true, d.values);
      kbrace_positions(m, false, d.values);
      lists = {a, b, c, d};
    } else {
      op_list a{"0001", {}}, b{"0002", {}}, e{"0005", {}};
      crossings_on_line(m, 33, false, a.values);
      if (!noggin_like) {
        line_line_crossings(m, 33, 33, a.values);
        line_line_crossings(m, 33, 15, a.values);
      }
      crossings_on_line(m, 15, true, b.values);
      edge_crossings(m, e.values);
      if (mark_code == "B") doorway_notches(*this, m, e.values);
      lists = {a, b, e};
      if (mark_code == "B") {
        lists.push_back({"0006", {}});
        hhole_positions(m, lists.back().values);
      } else if (mark_code == "T") {
        lists.push_back({"0003", {}});
        jamb_offset_positions(m, lists.back().values);
        add_jamb_services_left_out(*this, m, lists.back().values, true);
      } else if (mark_code == "N") {
        lists.push_back({"0003", {}});
        add_jamb_services_left_out(*this, m, lists.back().values, true);
      }
    }
    write_member(m, lists);
    draw_kind_mark(k.mark, m);
    ++member_number;
  }
}

void zf_ostermay::write_studs() {
  mark_code = "S";
  member_number = 1;
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    if (!read_material(m, material) || material.empty()) continue;
    profile = field_of(material, 5);
    if (!stud_profile(material)) continue;
    if (!(get_member_length(m) > 50)) {
      left_out(m);
      continue;
    }
    orient_member(m, member_axis::y);
    op_list a{"0001", {}}, c{"0003", {}};
    centre_line_crossings(m, 33, false, a.values);
    centre_line_crossings(m, 15, true, a.values);
    const std::string word = field_of(material, 0);
    if (word == "T_PLATE") {
      profile = "S11";
      for (double v : top_plate_holes(get_member_length(m))) a.values.push_back(v);
    }
    service_height_crossings(*this, m, c.values);
    service_mark_positions(m, c.values);
    std::vector<op_list> lists = {a, c};
    write_member(m, lists);
    sds_point s, e, at;
    if (word != "T_PLATE" && get_member_end_points(m, s, e) == RTNORM) {
      const double length = sds_distance(s, e);
      const double f = length < 2000 || word == "WEB" || word == "KBRACE" ? 0.5 : 0.2;
      sds_polar(s, sds_angle(s, e), f * length, at);
      draw_mark("M", at, word == "WEB" ? 0 : 90, mark_code + format_integer(member_number, 2, 0), 0.75);
    }
    ++member_number;
  }
}

void zf_ostermay::write_member(const sds_name m, std::vector<op_list>& lists) {
  int count = 0;
  for (op_list& l : lists) {
    sort_drop_within_3(l.values);
    count += static_cast<int>(l.values.size());
  }
  profile = converted_profile(profile);
  lines.push_back("0001 " + pad_field(format_real(get_member_length(m), 2, 1), 7) + " " +
                  pad_field(format_real(count, 2, 0), 5) + " " + profile + " " + drawing_name + frame_name + "-" +
                  mark_code + format_integer(member_number, 2, 0));
  ++member_line_count;
  wrote_member(m);
  for (const op_list& l : lists)
    for (double v : l.values) lines.push_back(std::string(l.code) + " " + pad_field(format_real(v, 2, 1), 7));
}

void zf_ostermay::circle_at(const sds_point x) {
  // Tagged like the marks, so the next run's selection step erases them with the marks.
  if (sds_command(RTSTR, "circle", RTPOINT, x, RTSTR, "10", 0) == RTNORM)
    set_xdata_on_last_entity("zf_cnc_mark", format_integer(member_number, 2, 0));
}

void zf_ostermay::draw_kind_mark(int mark, const sds_name m) {
  plate_corners q;
  sds_point s, e, at, p;
  if (!q.read(m) || get_member_end_points(m, s, e) != RTNORM) return;
  const double h = text_height;
  const std::string label = mark_code + format_integer(member_number, 2, 0);
  switch (mark) {
    case at_start:
      sds_polar(s, sds_angle(e, s), 0.5 * h, at);
      draw_mark("mr", at, 0, label, 0.75);
      break;
    case block:
      mid_point(q.c1, q.c3, p);
      sds_polar(p, sds_angle(q.c2, q.c1), h, at);
      draw_mark("m", at, 90, label, 0.75);
      break;
    case at_centre:
      mid_point(s, e, at);
      draw_mark("m", at, 0, label, 0.75);
      break;
    case at_side:
      sds_polar(q.c1, sds_angle(q.c2, q.c1), h, p);
      sds_polar(p, sds_angle(q.c1, q.c3), 0.5 * h + 33, at);
      draw_mark("ml", at, 0, label, 0.75);
      break;
  }
}

void zf_ostermay::crossings_on_line(const sds_name m, double d, bool filtered, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  sds_point p, r;
  q.offset_line(d, p, r);
  const double la = sds_distance(p, r);
  const bool own_brace = starts_with(material, "KBRACE");
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    const std::string other = material_of(o);
    sds_point b, e, x;
    double t = 0;
    if (same_entity(o, m) || !stud_profile(other) || get_member_end_points(o, b, e) != RTNORM) continue;
    if (filtered && !(wind_letter == "H" || starts_with(other, "WEB") || own_brace || starts_with(other, "KBRACE")))
      continue;
    if (!segments_cross(p, r, b, e, x) || !clear_of_ends(p, la, b, sds_distance(b, e), x, t)) continue;
    out.push_back(t);
    circle_at(x);
  }
}

void zf_ostermay::centre_line_crossings(const sds_name m, double d, bool filtered, std::vector<double>& out) {
  sds_point s, e;
  if (get_trace_end_midpoints(m, s, e) != RTNORM) return;
  const double la = sds_distance(s, e);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    const std::string other = material_of(o);
    plate_corners q;
    sds_point p, r, x;
    double t = 0;
    if (same_entity(o, m) || !plate_profile(other) || !q.read(o)) continue;
    if (filtered && !(wind_letter == "H" || starts_with(other, "KBRACE"))) continue;
    q.offset_line(d, p, r);
    if (!segments_cross(s, e, p, r, x) || !clear_of_ends(s, la, p, sds_distance(p, r), x, t)) continue;
    out.push_back(t);
    circle_at(x);
  }
}

void zf_ostermay::edge_crossings(const sds_name m, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point b, e, x;
    if (same_entity(o, m) || !stud_profile(material_of(o)) || get_member_end_points(o, b, e) != RTNORM) continue;
    if (segments_cross(q.c1, q.c3, b, e, x)) out.push_back(sds_distance(q.c1, x));
  }
}

void zf_ostermay::line_line_crossings(const sds_name m, double d1, double d2, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  sds_point p, r;
  q.offset_line(d1, p, r);
  const double la = sds_distance(p, r);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    plate_corners oq;
    sds_point b, e, x;
    double t = 0;
    if (same_entity(o, m) || !plate_profile(material_of(o)) || !oq.read(o)) continue;
    oq.offset_line(d2, b, e);
    if (!segments_cross(p, r, b, e, x) || !clear_of_ends(p, la, b, sds_distance(b, e), x, t)) continue;
    out.push_back(t);
    circle_at(x);
  }
}

void zf_ostermay::jamb_offset_positions(const sds_name m, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  const double side = sds_distance(q.c2, q.c4);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    plate_corners j;
    sds_point x, moved;
    if (same_entity(o, m) || field_of(material_of(o), 0) != "JSTUD" || !j.read(o)) continue;
    if (!segments_cross(q.c2, q.c4, j.c1, j.c3, x)) continue;
    const double t = sds_distance(q.c2, x);
    if (!(t > 175 && t < side - 175)) continue;
    sds_polar(x, sds_angle(j.c1, j.c2), 150, moved);
    out.push_back(sds_distance(q.c2, moved));
  }
}

void zf_ostermay::service_mark_positions(const sds_name m, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point a, b, x;
    if (same_entity(o, m) || !has_xdata(o, "detail service") || get_member_end_points(o, a, b) != RTNORM) continue;
    if (segments_cross(q.c1, q.c3, a, b, x)) out.push_back(sds_distance(q.c1, x));
  }
}

void zf_ostermay::hhole_positions(const sds_name m, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m) || !hold_downs_wanted(*this)) return;
  const double side = sds_distance(q.c1, q.c3);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    sds_point p, up, down, x;
    if (!has_xdata(o, "detail hhole") || get_entity_point(o, p, 11) != RTNORM) continue;
    up[0] = down[0] = p[0], up[1] = p[1] + 5, down[1] = p[1] - 5, up[2] = down[2] = 0;
    if (!segments_cross(up, down, q.c1, q.c3, x)) continue;
    const double t = sds_distance(q.c1, x);
    if (t > end_distance && t < side - end_distance) out.push_back(t);
  }
}

void zf_ostermay::kbrace_positions(const sds_name m, bool start_half, std::vector<double>& out) {
  plate_corners q;
  if (!q.read(m)) return;
  sds_point mid, behind;
  mid_point(q.c1, q.c3, mid);
  sds_polar(q.c1, sds_angle(mid, q.c1), 1000, behind);
  const double lb = sds_distance(q.c2, q.c4);
  out.push_back(start_half ? end_distance : lb - end_distance);
  sds_name o;
  for (long i = 0; member_at(i, o); ++i) {
    plate_corners s;
    sds_point x, x1, x2;
    if (same_entity(o, m) || !stud_profile(material_of(o)) || !s.read(o)) continue;
    const sds_point* a = start_half ? &q.c1 : &mid;
    const sds_point* b = start_half ? &mid : &q.c3;
    if (!segments_cross(*a, *b, s.c1, s.c3, x) && !segments_cross(*a, *b, s.c2, s.c4, x)) continue;
    if (!lines_cross(q.c1, mid, s.c1, s.c3, x1) || !lines_cross(q.c1, mid, s.c2, s.c4, x2)) continue;
    const double v = std::max(sds_distance(behind, x1), sds_distance(behind, x2)) - 1025;
    if (start_half ? v > end_distance : v < lb - 50) out.push_back(v);
  }
}
