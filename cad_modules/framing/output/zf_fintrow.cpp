// The Fintrow files: the run over the frames, the S- and C-family member writers with their
// records and component lines, the part files read back from the machine file, and the marks.
#include "zf_fintrow.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

bool in_family(const std::string& code, zf_fintrow::family f) {
  switch (f) {
    case zf_fintrow::family::c: return starts_with(code, "C");
    case zf_fintrow::family::s_vertical: return starts_with(code, "S") && !starts_with(code, "SP");
    case zf_fintrow::family::s_horizontal: return starts_with(code, "P") || starts_with(code, "SP");
  }
  return false;
}

std::function<bool(const std::string&)> equals(const char* word) {
  return [word](const std::string& m) { return field_of(m, 0) == word; };
}

std::function<bool(const std::string&)> contains(const char* word) {
  return [word](const std::string& m) { return m.find(word) != std::string::npos; };
}

using lists_fn = std::function<std::vector<zf_fintrow::op_list>(zf_fintrow&, const sds_name)>;

zf_fintrow::op_list thinned(std::vector<double> values, double tolerance, const char* name, const char* code) {
  sort_drop_close(values, tolerance);
  return {std::move(values), name, code};
}

// DIMPLE, or DDIMPLE for the deep "SP" profiles.
zf_fintrow::op_list s_dimples(zf_fintrow& w, const sds_name m) {
  std::vector<double> v;
  w.collect_s_plate_dimples(m, v);
  const bool deep = starts_with(w.profile_code, "SP");
  return thinned(v, 3, deep ? "DDIMPLE" : "DIMPLE", deep ? "0006" : "0001");
}

zf_fintrow::op_list s_notches(zf_fintrow& w, const sds_name m, double tolerance) {
  std::vector<double> v;
  w.collect_s_notches(m, v);
  if (field_of(w.material, 0) == "B_PLATE") doorway_notches(w, m, v);
  return thinned(v, tolerance, "NOTCH", "0005");
}

zf_fintrow::op_list jamb_services(zf_fintrow& w, const sds_name m, const char* code) {
  std::vector<double> v;
  w.collect_jamb_services(m, v, 200);
  add_jamb_services_left_out(w, m, v, true);
  return thinned(v, 3, "SERVICE", code);
}

lists_fn s_plate_lists(bool top, bool noggin) {
  return [top, noggin](zf_fintrow& w, const sds_name m) {
    std::vector<zf_fintrow::op_list> out;
    if (top || noggin) out.push_back(jamb_services(w, m, "0003"));
    out.push_back(s_dimples(w, m));
    out.push_back(s_notches(w, m, top ? 1 : 3));
    if (top) {
      std::vector<double> truss;  // kept in the order found
      w.collect_truss_positions(m, truss);
      out.push_back({truss, "TRUSS", "0002"});
    }
    return out;
  };
}

lists_fn s_vertical_lists(bool services, bool crossings) {
  return [services, crossings](zf_fintrow& w, const sds_name m) {
    std::vector<double> dimples;
    w.collect_s_stud_dimples(m, dimples);
    std::vector<zf_fintrow::op_list> out = {thinned(dimples, 3, "DIMPLE", "0004")};
    if (services) {
      std::vector<double> v;
      service_height_crossings(w, m, v);
      if (crossings) w.collect_service_crossings(m, v);
      out.push_back(thinned(v, 3, "SERVICE", "0003"));
    }
    return out;
  };
}

zf_fintrow::op_list c_services(zf_fintrow& w, const sds_name m) {
  std::vector<double> v;
  service_height_crossings(w, m, v);
  return thinned(v, 3, "SERVICE", "0024");
}

std::vector<zf_fintrow::op_list> c_vertical_lists(zf_fintrow& w, const sds_name m) {
  std::vector<double> dimples, mitres;
  w.collect_c_stud_operations(m, dimples, mitres);
  zf_fintrow::op_list d = thinned(dimples, 3, "DIMPLE", "0021");
  zf_fintrow::op_list swages{d.values, "SWAGE", "0031"};
  return {d, swages, thinned(mitres, 3, "MITRE", "0030"), c_services(w, m)};
}

lists_fn c_horizontal_lists(bool jambs) {
  return [jambs](zf_fintrow& w, const sds_name m) {
    std::vector<double> ld, notches, lips, services;
    w.collect_c_plate_operations(m, ld, notches, lips);
    if (field_of(w.material, 0) == "B_PLATE") doorway_notches(w, m, notches);
    if (jambs) w.collect_jamb_services(m, services, 200), add_jamb_services_left_out(w, m, services, true);
    return std::vector<zf_fintrow::op_list>{thinned(ld, 3, "LDIMPLE", "0023"), thinned(notches, 3, "NOTCH", "0022"),
                                            thinned(lips, 3, "LIP", "0029"), thinned(services, 3, "SERVICE", "0024")};
  };
}

std::string padded_label(const char* label) { return (std::string(label) + "      ").substr(0, 6); }

}  // namespace

zf_fintrow::zf_fintrow() = default;

void zf_fintrow::write_output() {
  sds_prompt("\nGenerating CNC Please Wait...");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  const std::string details = build_job_details();
  component_lines = {"VERSION 16.0.0", "DETAILS," + field_of(details, 1) + "," + field_of(details, 2)};
  for_each_frame(
      "trace,line,text", "detail material,detail thole,detail jhole,detail service,detail hhole,detail tdata",
      "zf_cnc_mark", [this] { return read_frame_records_all(); },
      [this] {
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        write_s_members();
        write_c_members();
        refuse_unwritten_sticks();
      });
  const bool written = write_files();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC Generation Is Now Complete..." : "\nCNC Generation NOT Complete...");
}

bool zf_fintrow::read_frame_records_all() {
  if (!read_all_frame_texts(tdata)) return false;
  frame_type = wall_kind_of(cdata, ldata);
  frame_name = field_of(cdata, 5) + field_of(cdata, 6);
  std::string first = field_of(cdata, 0);
  for (char& ch : first) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (first == "WEBBED BEAM") frame_name = field_of(cdata, 14) + field_of(cdata, 7);
  if (trailing_field_of(cdata, 24) == "Ceiling Panel") frame_name = field_of(cdata, 7) + field_of(cdata, 13);
  return true;
}

void zf_fintrow::write_s_members() {
  using f = family;
  using mk = mark_kind;
  const kind horizontals[] = {
      {equals("B_PLATE"), f::s_horizontal, "BPlate", "Bottom Plate", false, mk::left_of, s_plate_lists(false, false)},
      {equals("T_PLATE"), f::s_horizontal, "TPlate", "Top Plate", false, mk::left_of, s_plate_lists(true, false)},
      {[](const std::string& m) { return field_of(m, 0).size() >= 2 && field_of(m, 0).substr(2) == "NOGGIN"; },
       f::s_horizontal, "Noggin", "Noggin", false, mk::left_of, s_plate_lists(false, true)},
      {equals("HEAD"), f::s_horizontal, "Head  ", "Head", false, mk::beside, s_plate_lists(false, false)},
      {equals("SILL"), f::s_horizontal, "Sill  ", "Sill", false, mk::beside, s_plate_lists(false, false)},
  };
  const kind verticals[] = {
      {[](const std::string& m) { return field_of(m, 0).find("STUD") != std::string::npos; }, f::s_vertical, "Stud  ",
       "Stud", true, mk::above, s_vertical_lists(true, true)},
      {equals("WEB"), f::s_vertical, "Stud  ", "Web", true, mk::along, s_vertical_lists(false, false)},
      {equals("KBRACE"), f::s_vertical, "KBrace ", "K Brace", true, mk::along, s_vertical_lists(true, false)},
  };
  member_number = 1;
  for (const kind& k : horizontals) write_kind(k);
  member_number = 1;
  for (const kind& k : verticals) write_kind(k);
}

void zf_fintrow::write_c_members() {
  using f = family;
  using mk = mark_kind;
  const kind verticals[] = {
      {contains("STUD"), f::c, "Stud", "Stud", true, mk::above, c_vertical_lists},
      {contains("WEB"), f::c, "Web", "Web", true, mk::above, c_vertical_lists},
      {contains("KBRACE"), f::c, "KBrace", "K Brace", true, mk::above, c_vertical_lists},
  };
  const kind horizontals[] = {
      {equals("B_PLATE"), f::c, "BPlate", "Bottom Plate", false, mk::left_of, c_horizontal_lists(false)},
      {equals("T_PLATE"), f::c, "TPlate", "Top Plate", false, mk::left_of, c_horizontal_lists(true)},
      {equals("HEAD"), f::c, "Head", "Head", false, mk::left_of, c_horizontal_lists(false)},
      {equals("SILL"), f::c, "Sill", "Sill", false, mk::left_of, c_horizontal_lists(false)},
      {equals("N_NOGGIN"), f::c, "Noggin", "Noggin", false, mk::left_of, c_horizontal_lists(true)},
      {equals("S_NOGGIN"), f::c, "Noggin", "Noggin", false, mk::left_of, c_horizontal_lists(false)},
  };
  member_number = 1;
  // A record naming two kinds ("STUD" and "WEB") is written once, by the first pass that takes it.
  std::set<std::pair<long, long>> written;
  for (const kind& k : verticals) write_kind(k, &written);
  for (const kind& k : horizontals) write_kind(k);
}

void zf_fintrow::write_kind(const kind& k, std::set<std::pair<long, long>>* once) {
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    if (!read_material(m, material) || material.empty() || !k.takes(material)) continue;
    if (once && once->count({m[0], m[1]})) continue;
    profile_code = field_of(material, 5);
    if (!in_family(profile_code, k.members_of)) continue;
    if (!(get_member_length(m) > 25)) {
      left_out(m);
      continue;
    }
    if (once) once->insert({m[0], m[1]});
    member_label = k.members_of == family::c ? padded_label(k.label) : k.label;
    long_name = k.long_name;
    mark_code = long_name + " ";
    if (k.up)
      orient_member_up(m);
    else
      orient_member_right(m);
    zf_fintrow& self = *this;
    std::vector<op_list> lists = k.lists(self, m);
    int count = 0;
    for (const op_list& l : lists) count += static_cast<int>(l.values.size());
    refuse_bolt_holes(m);

    sds_point c1, c2, c3, c4;
    get_entity_corners(m, c1, c2, c3, c4);
    const std::string tag = frame_name + "-" + format_integer(member_number, 2, 0);
    std::string line = "COMPONENT," + tag + "," + profile_code + "," + long_name + ",RIGHT,1,0," +
                       one_decimal(sds_distance(c1, c3)) + "," + one_decimal(c1[0]) + "," + one_decimal(c1[1]) + "," +
                       one_decimal(c3[0]) + "," + one_decimal(c3[1]) + "," + one_decimal(sds_distance(c1, c2)) + ",";
    for (const op_list& l : lists)
      for (double v : l.values) line += l.name + "," + one_decimal(v) + ",";
    machine_lines.push_back(member_record(m, count));
    ++member_record_count;
    for (const op_list& l : lists)
      for (double v : l.values) machine_lines.push_back(l.code + " " + pad_field(one_decimal(v), 7));
    draw_fintrow_mark(k.mark, m);
    component_lines.push_back(line);
    wrote_member(m);
    ++member_number;
  }
}

void zf_fintrow::refuse_bolt_holes(const sds_name m) {
  // The file has no operation code for a bolt hole: a member whose hold-down holes the system
  // machines would reach the roll-former without them, so the run is refused instead.
  if (refused() || !hold_downs_wanted(*this)) return;
  std::vector<double> holes;
  marker_crossings(*this, m, "detail hhole", 25, holes);
  if (holes.empty()) return;
  std::sort(holes.begin(), holes.end());
  const std::string at = one_decimal(holes.front());
  refusal = "Frame " + frame_name + ", member " + frame_name + "-" + format_integer(member_number, 2, 0) + " (" +
            long_name + ", " + profile_code + "): " +
            (holes.size() == 1 ? "its bolt hole at " + at + " has"
                               : "its " + std::to_string(holes.size()) + " bolt holes (the first at " + at + ") have") +
            " no operation code in the Fintrow file; to write the frames without them, put 0 at the wall kind's "
            "place in field 22 of the system's BUILD_SETTINGS line";
}

std::string zf_fintrow::member_record(const sds_name m, int operation_count) {
  return "0001 " + pad_field(one_decimal(get_member_length(m)), 7) + " " +
         pad_field(format_real(operation_count, 2, 0), 5) + " " + (profile_code + "    ").substr(0, 4) + " " +
         (drawing_name + "    ").substr(0, 6) + " " + member_label + " " + frame_name + "-" +
         format_integer(member_number, 2, 0);
}

std::vector<std::vector<std::string>> zf_fintrow::cut_into_parts(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> parts(1);
  int counted = 0;
  for (const std::string& line : lines) {
    if (line.size() > 30) ++counted;
    if (counted > 199) {
      parts.emplace_back();
      counted = 0;
    }
    parts.back().push_back(line);
  }
  return parts;
}

int zf_fintrow::count_member_records(const std::vector<std::string>& lines) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.size() > 30; }));
}

bool zf_fintrow::write_files() {
  const std::string base = output_path(drawing_name, "");
  std::vector<std::string> main = {format_integer(member_record_count, 2, 0)};
  main.insert(main.end(), machine_lines.begin(), machine_lines.end());
  bool written = write_lines(base + ".csv", component_lines);
  if (!write_lines(base + "-W.mas", main)) return false;
  // The part files are cut from the machine file as it was written.
  std::vector<std::string> lines;
  if (!read_module_lines(base + "-W.mas", lines)) return false;
  if (!lines.empty()) lines.erase(lines.begin());
  const std::vector<std::vector<std::string>> parts = cut_into_parts(lines);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::vector<std::string> part = {pad_with_zeros(format_integer(count_member_records(parts[k]), 2, 0), 4)};
    part.insert(part.end(), parts[k].begin(), parts[k].end());
    written = write_lines(base + std::to_string(k + 1) + "-W.mas", part) && written;
  }
  return written;
}

void zf_fintrow::make_mark_text(const sds_point at) {
  const std::string number = format_integer(member_number, 2, 0);
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "CNC_Mark", 10, at, 11, at, 40, text_height, 1, number.c_str(),
                                   62, 41, 72, 4, 0);
  const int made = sds_entmake(list);
  sds_relrb(list);
  if (made == RTNORM) set_xdata_on_last_entity("zf_cnc_mark", number);
}

void zf_fintrow::draw_fintrow_mark(mark_kind mark, const sds_name m) {
  sds_point c1, c2, c3, c4, a, b, p;
  if (get_entity_corners(m, c1, c2, c3, c4) != RTNORM || get_trace_end_midpoints(m, a, b) != RTNORM) return;
  const std::string kind_word = field_of(material, 0), number = format_integer(member_number, 2, 0);
  const double h = text_height;
  switch (mark) {
    case mark_kind::above: {
      if (kind_word == "WEB" || kind_word == "KBRACE" || kind_word == "LSTUD" || kind_word == "USTUD") {
        mid_point(c1, c4, p);
      } else {
        p[0] = a[0], p[1] = std::max(a[1], b[1]) + h, p[2] = 0;
      }
      make_mark_text(p);
      break;
    }
    case mark_kind::left_of: {
      p[0] = std::min(a[0], b[0]) - 1.25 * h, p[1] = a[1], p[2] = 0;
      if (kind_word == "HEAD") p[0] += 4 * h, p[1] -= 2 * h;
      if (kind_word == "SILL") p[0] += 4 * h, p[1] += 2 * h;
      make_mark_text(p);
      break;
    }
    case mark_kind::along: {
      sds_point middle;
      mid_point(c1, c3, middle);
      sds_polar(middle, sds_angle(c2, c1), 1.15 * h, p);
      draw_mark("m", p, readable_angle_between(c1, c3), number);
      set_last_entity_properties("CNC_Mark", "Continuous", 41);
      break;
    }
    case mark_kind::beside: {
      sds_polar(c1, sds_angle(c2, c1), h, p);
      p[0] = std::min(p[0], c3[0]) + 50;
      draw_mark("ml", p, 0, number);
      set_last_entity_properties("CNC_Mark", "Continuous", 41);
      break;
    }
  }
}
