// The webbed joist build.
#include "zj_build.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/library/webbed_records.h"
#include "floor/takeoff/sheet_drawing.h"
#include "floor/takeoff/zj_update_materials.h"
#include "floor/takeoff/zj_update_parts.h"

namespace {

constexpr double kUp = std::numbers::pi / 2, kDown = 3 * std::numbers::pi / 2, kLeft = std::numbers::pi;

// The sheet of a title block insert of scale 1 ("bor7"): where the tables and notes go when the
// drawing has no border near the view, centred on the joist.
constexpr double kSheetWidth = 13300, kSheetHeight = 9447;

void copy(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

void moved(const sds_point from, double angle, double distance, sds_point out) {
  sds_polar(from, angle, distance, out);
}

kept_record joist_record(const std::string& record) {
  const std::string keyword = record_keyword(record);
  return kept_record_of(record, keyword.empty() ? "webbed beam" : keyword, "the webbed joist");
}

// A number of the joist's records (the webbed beam record, its type, sections and fixing) by the one
// rule: a field that is no number, or a record cut before it, throws record_error naming the record
// (by its keyword) and the field, never read as its leading digits or 0.
double field_real(const std::string& record, int field, const char* name = "number") {
  return joist_record(record).number(field, name);
}

// A text field of the same records, refused when the record is cut before it.
std::string field_text(const std::string& record, int field, const char* name) {
  return joist_record(record).field(field, name);
}

// The support positions of the webbed beam record (its quoted list), each read whole.
std::vector<double> support_positions(const std::string& list) {
  std::vector<double> out;
  if (trimmed(list).empty()) return out;
  kept_record r = kept_record_of(list, "webbed beam", "the webbed joist");
  r.part = "the supports of the webbed beam record";
  for (int i = 0; i < r.field_count(); ++i) out.push_back(r.number(i, "support position"));
  return out;
}

// The record line of the system's file that names the section, compared whole.
std::string section_line(const std::vector<std::string>& lines, const std::string& name) {
  return find_library_record(lines, kPropertiesRecords, {name});
}

// A real written as the host writes a typed angle or length.
std::string number_text(double value) { return format_real(value, 2, 6); }

bool make_entity(sds_resbuf* list) {
  const bool made = sds_entmake(list) == RTNORM;
  sds_relrb(list);
  return made;
}

}  // namespace

zj_build::~zj_build() { free_sets(); }

void zj_build::free_sets() {
  for (sds_namep ss : {members_, parts_})
    if (ss[0] || ss[1]) sds_ssfree(ss), ss[0] = ss[1] = 0;
}

bool zj_build::build(const std::string& webbed_beam) {
  if (!prepare(webbed_beam)) return false;
  draw();
  return true;
}

double zj_build::type_real(int field) const { return field_real(beam_type, field); }

bool zj_build::prepare(const std::string& webbed_beam) {
  refusal.clear();
  record = webbed_beam;
  border_found = find_border_corners(border_lower_left, border_upper_right) == 1;
  try {
    const kept_record named = kept_record_of(record, "webbed beam", "the webbed joist");
    mark = named.field(wbeam_field::mark, "mark");
    const kept_record beam = kept_record_of(record, "webbed beam", "the webbed joist " + mark);
    system = beam.field(wbeam_field::system, "system");
    beam_name = beam.field(wbeam_field::beam_type, "beam type");
    left_join = trimmed(beam.field(wbeam_field::left_join, "left join"));
    right_join = trimmed(beam.field(wbeam_field::right_join, "right join"));
    supports_text = beam.field(wbeam_field::supports, "supports");
    left_end = beam.field(wbeam_field::left_end_type, "left end type");
    right_end = beam.field(wbeam_field::right_end_type, "right end type");
    left_extension = beam.number(wbeam_field::left_extension, "left extension");
    right_extension = beam.number(wbeam_field::right_extension, "right extension");
    length = beam.number(wbeam_field::length, "length");
    quantity = beam.number(wbeam_field::quantity, "quantity");
    rake = beam.number(wbeam_field::rake, "rake");
    support_positions(supports_text);
  } catch (const record_error& e) {
    refusal = e.what();
    return false;
  }
  get_sysvar_real("DIMTXT", dimtxt);
  get_sysvar_real("DIMEXO", dimexo);
  if (!(quantity > 0)) {
    refusal = "its quantity required is not above 0";
    return false;
  }
  const floor_file_lines file = read_system_file(system);
  if (!file.opened) {
    refusal = "the floor system file \"" + system + ".da7\" cannot be read";
    return false;
  }
  if (!file.refusal.empty()) {
    refusal = file.refusal;
    return false;
  }
  const std::string type = find_webbed_beam_type(file.lines, beam_name);
  if (type.empty()) {
    refusal = "the beam type \"" + beam_name + "\" is not in the floor system \"" + system + "\"";
    return false;
  }
  std::string missing;
  std::string* sections[] = {&bottom_section, &top_section, &web_section, &end_web_section};
  const int fields[] = {wbeam_type_field::bottom_chord, wbeam_type_field::top_chord, wbeam_type_field::web,
                        wbeam_type_field::end_web};
  std::string names[4];
  try {
    for (int i = 0; i < 4; ++i) names[i] = field_text(type, fields[i], "section");
  } catch (const record_error& e) {
    refusal = e.what();
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const std::string& name = names[i];
    *sections[i] = section_line(file.lines, name);
    if (sections[i]->empty() && missing.find("\"" + name + "\"") == std::string::npos)
      missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
  }
  if (!missing.empty()) {
    refusal = "the floor system \"" + system + "\" has no sectional properties for " + missing;
    return false;
  }
  // Every number the sheet is drawn from is read whole before anything is drawn.
  try {
    for (const int f : {wbeam_type_field::bottom_set_out, wbeam_type_field::chord_extension, wbeam_type_field::depth,
                        wbeam_type_field::inclined_web_extension, wbeam_type_field::max_panel,
                        wbeam_type_field::min_fasteners, wbeam_type_field::top_set_out,
                        wbeam_type_field::vertical_web_extension, wbeam_type_field::web_spacing_factor})
      field_real(type, f);
    for (const std::string* section : sections) field_real(*section, section_field::width, "width");
  } catch (const record_error& e) {
    refusal = e.what();
    return false;
  }
  // A type without depth or panel length would give no joist or endless webs.
  if (!(field_real(type, wbeam_type_field::depth) > 0) || !(field_real(type, wbeam_type_field::max_panel) > 0)) {
    refusal = "the beam type \"" + beam_name + "\" has no depth or maximum panel length above 0";
    return false;
  }
  beam_type = type;
  depth = type_real(wbeam_type_field::depth);
  fixing.clear();
  std::string fixing_name;
  try {
    fixing_name = field_text(beam_type, wbeam_type_field::fixing, "fixing");
    for (const std::string& line : file.lines)
      if (line.compare(0, 6, "FIXING") == 0 && field_text(line, fixing_field::code, "code") == fixing_name) {
        fixing = line;
        break;
      }
  } catch (const record_error& e) {
    refusal = e.what();
    return false;
  }
  if (!fixing.empty()) {
    try {
      field_real(fixing, fixing_field::quantity, "quantity");
    } catch (const record_error& e) {
      refusal = e.what();
      return false;
    }
  }
  return true;
}

void zj_build::draw() {
  free_sets();
  bottom_panels.clear();
  top_panels.clear();
  set_out();
  read_supports();
  draw_joins();
  draw_status_block();
  draw_dimensions();
  draw_bottom_chord();
  draw_top_chord();
  lay_end_webs();
  lay_support_webs();
  lay_webs_pattern();
  mark_panel_points(bottom_panels, true);
  mark_panel_points(top_panels, false);
  draw_supports();
  draw_tables();
  draw_outline();
  draw_fastener_note();
  draw_warning_marker();
}

void zj_build::set_out() {
  sds_point c = {0, 0, 0};
  get_sysvar_point("VIEWCTR", c);
  c[2] = 0;
  moved(c, kDown, depth / 2, c);
  moved(c, kLeft, length / 2, bl);
  moved(c, 0, length / 2, br);
  moved(bl, kUp, depth, tl);
  const double r = degrees_to_radians(rake);
  moved(br, kUp, depth + std::tan(r) * length, tr);
  moved(bl, kUp, type_real(wbeam_type_field::bottom_set_out), bsl);
  moved(br, kUp, type_real(wbeam_type_field::bottom_set_out), bsr);
  moved(tl, kDown + r, type_real(wbeam_type_field::top_set_out), tsl);
  moved(tr, kDown + r, type_real(wbeam_type_field::top_set_out), tsr);
  if (!border_found) {
    const sds_point lower = {c[0] - kSheetWidth / 2, c[1] - kSheetHeight / 2, 0},
                    upper = {c[0] + kSheetWidth / 2, c[1] + kSheetHeight / 2, 0};
    copy(lower, border_lower_left);
    copy(upper, border_upper_right);
  }
}

void zj_build::read_supports() {
  supports = support_positions(supports_text);
  std::sort(supports.begin(), supports.end());
}

void zj_build::draw_joins() {
  sds_point at;
  if (!left_join.empty()) {
    moved(bl, kDown, dimtxt, at);
    moved(at, kLeft, 4 * dimtxt, at);
    draw_text_lines("r", at, dimtxt, "0", {"Joins", left_join});
  }
  if (!right_join.empty()) {
    moved(br, kDown, dimtxt, at);
    moved(at, 0, 4 * dimtxt, at);
    draw_text_lines("", at, dimtxt, "0", {"Joins", right_join});
  }
}

void zj_build::draw_status_block() {
  sds_point at;
  mid_point(bl, br, at);
  moved(at, kDown, 15 * dimtxt, at);
  const std::vector<sheet_entity> lines =
      draw_text_lines("m", at, 1.5 * dimtxt, "0",
                      {"Mark as " + mark, "Beam Type " + beam_name,
                       "Quantity Required = " + format_real(quantity, 2, 0), "Engineering Status = None"});
  if (lines.size() > 2) set_xdata_text(lines[2].name, joist_app::beam_data, record);
  if (lines.size() > 3) set_xdata_text(lines[3].name, joist_app::status, "None");
}

void zj_build::draw_dimensions() {
  const double t = dimtxt, o = 2.5 * dimtxt + dimexo;
  auto dimension = [&](const char* kind, const sds_point a, const sds_point b, double towards) {
    sds_point line_at;
    moved(a, towards, o, line_at);
    sds_name before = {0, 0}, after = {0, 0};
    sds_entlast(before);
    sds_command(RTSTR, "dim1", RTSTR, kind, RTPOINT, a, RTPOINT, b, RTPOINT, line_at, RTSTR, "", 0);
    sds_entlast(after);
    if (before[0] != after[0] || before[1] != after[1]) set_last_entity_properties("dim", "continuous", 256);
  };
  sds_point a, b;
  moved(br, 0, 8 * t, a);
  moved(tr, 0, 8 * t, b);
  dimension("vertical", a, b, 0);
  moved(bl, kLeft, 8 * t, a);
  moved(tl, kLeft, 8 * t, b);
  dimension("vertical", a, b, kLeft);
  const double top = std::max(tl[1], tr[1]) + 11 * t;
  const sds_point c = {tl[0], top, 0}, d = {tr[0], top, 0};
  dimension("horizontal", c, d, kUp);
}

namespace {

// The chord extensions of the end types: the standard (notched) one, the typed one or none.
enum class chord_end { none, standard, typed };

chord_end bottom_chord_end(const std::string& type) {
  if (type == "1" || type == "3") return chord_end::standard;
  if (type == "2" || type == "4") return chord_end::typed;
  return chord_end::none;
}

chord_end top_chord_end(const std::string& type) {
  if (type == "1" || type == "2") return chord_end::standard;
  if (type == "3" || type == "4") return chord_end::typed;
  return chord_end::none;
}

}  // namespace

void zj_build::draw_bottom_chord() {
  const double h = field_real(bottom_section, section_field::width),
               standard = type_real(wbeam_type_field::chord_extension);
  auto extension = [&](chord_end e, double typed) {
    return e == chord_end::standard ? standard : e == chord_end::typed ? typed : 0.0;
  };
  sds_point a, b, c, d;
  moved(bl, sds_angle(br, bl), extension(bottom_chord_end(left_end), left_extension), a);
  moved(br, sds_angle(bl, br), extension(bottom_chord_end(right_end), right_extension), b);
  moved(a, kUp, h, c);
  moved(b, kUp, h, d);
  if (!make_entity(sds_buildlist(RTDXF0, "TRACE", 8, "zf_chord", 10, a, 11, c, 12, b, 13, d, 0))) return;
  sds_name chord;
  sds_entlast(chord);
  set_xdata_text(chord, joist_app::bottom_chord, bottom_section);
  set_xdata_text(chord, joist_app::beam_data, record);
  set_xdata_text(chord, joist_app::load, "Australian 2 0.15 0.11 0");
  set_entity_colour_code(chord, field_text(bottom_section, section_field::colour, "colour"));
  add_last_entity_to_selection(members_);
  const std::string notch = field_text(beam_type, wbeam_type_field::chord_extension, "chord extension");
  if (bottom_chord_end(left_end) == chord_end::standard) {
    set_xdata_text(chord, joist_app::left_notch, notch);
    draw_notch_mark(c, kLeft, "MR");
  }
  if (bottom_chord_end(right_end) == chord_end::standard) {
    set_xdata_text(chord, joist_app::right_notch, notch);
    draw_notch_mark(d, 0, "ML");
  }
}

void zj_build::draw_top_chord() {
  const double h = field_real(top_section, section_field::width),
               standard = type_real(wbeam_type_field::chord_extension);
  const double r = degrees_to_radians(rake);
  auto extension = [&](chord_end e, double typed) {
    return e == chord_end::standard ? standard : e == chord_end::typed ? typed : 0.0;
  };
  sds_point a, b, c, d;
  moved(tl, sds_angle(tr, tl), extension(top_chord_end(left_end), left_extension), a);
  moved(tr, sds_angle(tl, tr), extension(top_chord_end(right_end), right_extension), b);
  moved(a, kDown + r, h, c);
  moved(b, kDown + r, h, d);
  if (!make_entity(sds_buildlist(RTDXF0, "TRACE", 8, "zf_chord", 10, a, 11, c, 12, b, 13, d, 0))) return;
  sds_name chord;
  sds_entlast(chord);
  set_xdata_text(chord, joist_app::top_chord, top_section);
  set_entity_colour_code(chord, field_text(top_section, section_field::colour, "colour"));
  set_xdata_text(chord, joist_app::beam_data, record);
  add_last_entity_to_selection(members_);
  const std::string notch = field_text(beam_type, wbeam_type_field::chord_extension, "chord extension");
  if (top_chord_end(left_end) == chord_end::standard) {
    set_xdata_text(chord, joist_app::left_notch, notch);
    draw_notch_mark(c, kLeft, "MR");
  }
  if (top_chord_end(right_end) == chord_end::standard) {
    set_xdata_text(chord, joist_app::right_notch, notch);
    draw_notch_mark(d, 0, "ML");
  }
}

void zj_build::draw_notch_mark(const sds_point corner, double direction, const char* justification) {
  sds_point at;
  moved(corner, direction, 0.5 * dimtxt, at);
  draw_text(justification, at, 0.75 * dimtxt, "0", "n");
}

void zj_build::draw_web(const sds_point p, const sds_point q, const std::string& section) {
  sds_point p_up, q_up, b, t;
  moved(p, kUp, 10, p_up);
  moved(q, kUp, 10, q_up);
  if (sds_inters(p, p_up, bsl, bsr, 0, b) != RTNORM || sds_inters(q, q_up, tsl, tsr, 0, t) != RTNORM) return;
  bottom_panels.push_back(b[0]);
  top_panels.push_back(t[0]);
  const double along = sds_angle(b, t);
  const double extension = angles_equal(along, kUp, 1) ? type_real(wbeam_type_field::vertical_web_extension)
                                                       : type_real(wbeam_type_field::inclined_web_extension);
  const double h = field_real(section, section_field::width);
  sds_point b_end, t_end, c10, c11, c12, c13;
  moved(b, sds_angle(t, b), extension, b_end);
  moved(t, along, extension, t_end);
  moved(b_end, along + kUp, h / 2, c10);
  moved(t_end, along + kUp, h / 2, c12);
  moved(c10, along + kDown, h, c11);
  moved(c12, along + kDown, h, c13);
  if (make_entity(sds_buildlist(RTDXF0, "TRACE", 8, "zf_chord", 10, c10, 11, c11, 12, c12, 13, c13, 0))) {
    sds_name web;
    sds_entlast(web);
    set_xdata_text(web, joist_app::web, section);
    set_xdata_text(web, joist_app::beam_data, record);
    set_entity_colour_code(web, field_text(section, section_field::colour, "colour"));
    add_last_entity_to_selection(members_);
  }
  draw_fixing(b);
  draw_fixing(t);
}

void zj_build::draw_fixing(const sds_point at) {
  if (!make_entity(sds_buildlist(RTDXF0, "CIRCLE", 8, "zf_part", 10, at, 40, 3.0, 0))) return;
  sds_name circle;
  sds_entlast(circle);
  std::string part = fixing;
  // No FIXING record of the type's fixing: no fasteners to count.
  const double per_fixing = fixing.empty() ? 0 : field_real(fixing, fixing_field::quantity, "quantity");
  set_record_field(part, format_real(type_real(wbeam_type_field::min_fasteners) * per_fixing, 2, 0),
                   fixing_field::quantity);
  set_xdata_text(circle, joist_app::part, part);
  add_last_entity_to_selection(parts_);
  set_xdata_text(circle, joist_app::beam_data, record);
}

void zj_build::lay_end_webs() {
  const double e = field_real(end_web_section, section_field::width);
  sds_point p, q;
  moved(bl, 0, e / 2, p);
  moved(p, kUp, 10, q);
  draw_web(p, q, end_web_section);
  moved(br, kLeft, e / 2, p);
  moved(p, kUp, 10, q);
  draw_web(p, q, end_web_section);
}

void zj_build::lay_support_webs() {
  // No web over a support within 100 of the left end or 50 of the right end; of supports less
  // than 100 apart only the first gets one.
  double last = 50;
  for (double b : supports) {
    if (!(b - 50 > last && b < length - 50)) continue;
    sds_point p, q;
    moved(bl, 0, b, p);
    moved(p, kUp, 10, q);
    draw_web(p, q, end_web_section);
    last = b + 50;
  }
  const double w = type_real(wbeam_type_field::web_spacing_factor) * field_real(web_section, section_field::width);
  supports.push_back(w / 2);
  supports.push_back(length - w / 2);
  std::sort(supports.begin(), supports.end());
}

void zj_build::lay_webs_pattern() {
  const std::string pattern = field_text(beam_type, wbeam_type_field::web_pattern, "web pattern");
  if (pattern != "1" && pattern != "2" && pattern != "3" && pattern != "4") return;
  const double w = type_real(wbeam_type_field::web_spacing_factor) * field_real(web_section, section_field::width);
  const double panel = type_real(wbeam_type_field::max_panel);
  const bool even = pattern == "2" || pattern == "3", from_top = pattern == "3" || pattern == "4";
  for (std::size_t i = 0; i + 1 < supports.size(); ++i) {
    const double span = supports[i + 1] - supports[i];
    const double n = even ? (span > panel ? 2 * std::ceil(span / (2 * panel)) : std::ceil(span / (2 * panel)))
                          : std::ceil(span / panel);
    if (!(n >= 1)) continue;
    const double run = (span - (n + 1) * w) / n;
    if (w >= run) continue;
    double x = supports[i] + w;
    bool rising = !from_top;
    for (int k = 0; k < static_cast<int>(n); ++k) {
      sds_point c, c2;
      moved(from_top ? tsl : bsl, 0, x, c);
      moved(c, 0, run, c2);
      if (rising)
        draw_web(c, c2, web_section);
      else
        draw_web(c2, c, web_section);
      rising = !rising;
      x += w + run;
    }
  }
}

void zj_build::mark_panel_points(std::vector<double> panels, bool bottom) {
  std::sort(panels.begin(), panels.end());
  const double height = bottom ? bl[1] - 200 - dimtxt : tl[1] + 200;
  bool have_previous = false;
  double previous = 0;
  for (double x : panels) {
    const bool staggered = have_previous && x - previous < dimtxt;
    const std::string dashes = staggered ? "-----" : "-";
    have_previous = !staggered;
    if (!staggered) previous = x;
    const std::string distance = format_real(x - bl[0], 2, 0);
    const sds_point at = {x, height, 0};
    if (draw_text(bottom ? "mr" : "ml", at, dimtxt, "90", bottom ? distance + dashes : dashes + distance))
      set_xdata_on_last_entity(joist_app::hole_mark, "1");
  }
}

void zj_build::draw_supports() {
  const std::vector<double> positions = support_positions(supports_text);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    sds_point e, g, h;
    moved(bl, 0, positions[i], e);
    moved(e, kDown, 50, g);
    moved(e, kLeft, 50, h);
    sds_name before = {0, 0}, after = {0, 0};
    sds_entlast(before);
    if (i == 0)
      sds_command(RTSTR, "polyline", RTPOINT, e, RTSTR, "w", RTSTR, "0", RTSTR, "50", RTPOINT, g, RTSTR, "W", RTSTR,
                  "50", RTSTR, "0", RTPOINT, e, RTSTR, "w", RTSTR, "0", RTSTR, "50", RTPOINT, h, RTSTR, "", 0);
    else
      sds_command(RTSTR, "polyline", RTPOINT, e, RTSTR, "w", RTSTR, "0", RTSTR, "50", RTPOINT, g, RTSTR, "", 0);
    sds_entlast(after);
    if (before[0] != after[0] || before[1] != after[1])
      set_xdata_on_last_entity(joist_app::support, i == 0 ? "FFR" : "RFR");
  }
}

void zj_build::draw_tables() {
  zj_update_parts parts;
  copy(border_lower_left, parts.border_lower_left);
  copy(border_upper_right, parts.border_upper_right);
  parts.table_entities[0] = parts_[0];
  parts.table_entities[1] = parts_[1];
  parts.joist_quantity = quantity;
  parts.table_text_height = dimtxt;
  parts.run();
  zj_update_materials materials;
  copy(border_lower_left, materials.border_lower_left);
  copy(border_upper_right, materials.border_upper_right);
  materials.table_entities[0] = members_[0];
  materials.table_entities[1] = members_[1];
  materials.joist_quantity = quantity;
  materials.run();
  free_sets();
}

void zj_build::draw_outline() {
  sds_point p0 = {border_upper_right[0], border_lower_left[1], 0}, q, r, s, at;
  moved(p0, kUp, 548, p0);
  moved(p0, kLeft, 300, p0);
  moved(p0, kLeft, length / 3, q);
  moved(q, kUp, sds_distance(bl, tl), r);
  moved(p0, kUp, sds_distance(br, tr), s);
  draw_polyline({{p0[0], p0[1]}, {q[0], q[1]}, {r[0], r[1]}, {s[0], s[1]}}, true);
  auto size = [&](const sds_point a, const sds_point b, double away, const std::string& rotation, double value) {
    mid_point(a, b, at);
    moved(at, away, dimtxt, at);
    draw_text("m", at, dimtxt, rotation, format_real(value, 2, 0));
  };
  size(p0, q, kDown, "0", sds_distance(bl, br));
  size(q, r, kLeft, "90", sds_distance(bl, tl));
  size(r, s, kUp, number_text(rake), sds_distance(tl, tr));
  size(p0, s, 0, "90", sds_distance(br, tr));
}

void zj_build::draw_fastener_note() {
  const sds_point at = {border_lower_left[0] + 2300 + dimtxt, border_upper_right[1] - dimtxt, 0};
  draw_text("ml", at, dimtxt, "0",
            "Minimum of " + field_text(beam_type, wbeam_type_field::min_fasteners, "least fasteners") +
                " fasteners per joint unless marked otherwise");
}

void zj_build::draw_warning_marker() {
  const std::string status = field_text(record, wbeam_field::status, "status");
  if (status.size() < 5 || status.compare(0, 3, "RED") != 0) return;
  sds_point at;
  mid_point(bl, br, at);
  if (draw_text("m", at, 5 * dimtxt, "30", status.substr(3)))
    set_last_entity_properties("Warning_Marker", "continuous", 1);
}
