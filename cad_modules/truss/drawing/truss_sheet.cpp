// The sheets of the truss drawing: their layout, border, view and title block, the truss label,
// the notes, the members and parts lists, and the update and append modes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/drawing/sheet_entities.h"
#include "truss/drawing/truss_cad.h"
#include "truss/support/support_routines.h"

using truss_sheet::attach;
using truss_sheet::kNoColour;
using truss_sheet::make_polyline;
using truss_sheet::make_text;
using truss_sheet::mid;
using truss_sheet::text_style;

namespace {

constexpr double kSheetRatio = 0.707;
// The angle of a sheet's diagonal (0.707 up for 1 across).
constexpr double kDiagonalDegrees = 35.260311;

std::string whole(double value) { return format_real(value, 2, 0); }

// Every text of the drawing carrying the application.
template <typename Visit>
void for_each_with_app(const char* type, const char* app, Visit visit) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, type, -3, 1001, app, 0);
  sds_name ss;
  const int status = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (status != RTNORM) return;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) == RTNORM) visit(ent, count);
  }
  sds_ssfree(ss);
}

}  // namespace

void truss_cad::prepare_drawing(truss_globals& t) {
  if (t.output_mode == 1) {
    set_sysvar_integer("cmdecho", 0);
    set_sysvar_integer("filedia", 0);
    sds_command(RTSTR, "new", RTSTR, (get_block_path() + "icad.dwg").c_str(), 0);
  }
  if (t.output_mode >= 3) return;
  set_sysvar_integer("lunits", t.lunits);
  set_sysvar_integer("luprec", t.luprec);
  set_sysvar_integer("fillmode", 1);
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("filedia", 1);
  sds_name job;
  if (sds_tblobjname("LAYER", "0", job) != RTNORM) return;
  set_xdata_text(job, "zt_2010", "2010");
  set_xdata_text(job, "zelttruss version", read_release_version());
  set_xdata_text(job, "border details", t.job_details);
  if (t.material_selection.size() > 5) set_xdata_text(job, "Material Selection", t.material_selection);
}

void truss_cad::start_next_sheet(truss_globals& t, int index) {
  next_sheet_origin(t);
  ++t.view_number;
  set_truss_extents(t);
  size_sheet(t);
  place_truss(t);
  draw_border(t, index);
  make_sheet_view(t);
  draw_title_block(t);
  placed = true;
}

void truss_cad::next_sheet_origin(truss_globals& t) const {
  const int n = t.view_number;
  if (n == 0) return;
  const double g = 1000 * t.drawing_unit_factor;
  t.sheet_y0 = t.sheet_y1 + g;
  if (n % 10 == 0) t.sheet_x0 = t.sheets_right_edge + g, t.sheet_y0 = 0;
}

void truss_cad::size_sheet(truss_globals& t) {
  const double w = width, h = height, f = t.drawing_unit_factor;
  const double s0 = std::max({w + 750, h / kSheetRatio, 2000.0});
  const double t0 = s0 * 135 / 18000;
  const double a = std::max(w, 2000.0) + 30 * t0, b = std::max(h, 2000.0) + 50 * t0;
  const double s = std::max(a, b / kSheetRatio);
  t.sheet_x1 = t.sheet_x0 + s * f;
  t.sheet_y1 = t.sheet_y0 + kSheetRatio * s * f;
  t.sheets_right_edge = std::max(t.sheets_right_edge, t.sheet_x1);
  text_size = t0 * f;
}

void truss_cad::place_truss(const truss_globals& t) {
  const double f = t.drawing_unit_factor;
  offset[0] = ((t.sheet_x1 - t.sheet_x0) - width * f) / 2 + t.sheet_x0 - left_x * f;
  offset[1] = ((t.sheet_y1 - t.sheet_y0) - height * f) / 2 + t.sheet_y0 - bottom_y * f + 10 * text_size;
  offset[2] = 0;
}

void truss_cad::draw_border(const truss_globals& t, int index) {
  const double x0 = t.sheet_x0, y0 = t.sheet_y0, x1 = t.sheet_x1, y1 = t.sheet_y1, strip = y0 + 3 * text_size;
  const sds_point v[7] = {{x0, y0, 0}, {x1, y0, 0},    {x1, y1, 0},   {x0, y1, 0},
                          {x0, y0, 0}, {x0, strip, 0}, {x1, strip, 0}};
  sds_name border;
  if (!make_polyline({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, "Border", 2, false, border)) return;
  attach(border, {{"view name", whole(t.view_number)},
                  {"border size", whole(x1 - x0)},
                  {"text size", format_real(text_size, 2, 6)},
                  {"takeoff data", t.takeoff_record},
                  {"shape data", t.shape_record},
                  {"geometry data", t.geometry_record},
                  {"load data", t.load_record},
                  {"batten data", t.batten_record}});
  set_xdata_point(border, "truss reference", offset);
  const std::string engineer =
      index >= 0 && index < static_cast<int>(t.engineer_records.size()) ? t.engineer_records[index] : "";
  attach(border, {{"engineer data", engineer}});
}

void truss_cad::make_sheet_view(const truss_globals& t) {
  const std::string name = whole(t.view_number);
  const sds_point centre = {(t.sheet_x0 + t.sheet_x1) / 2, (t.sheet_y0 + t.sheet_y1) / 2, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, 0, 10, centre, 40,
                                   std::abs(t.sheet_y1 - t.sheet_y0) + 5, 41, std::abs(t.sheet_x1 - t.sheet_x0) + 5, 0);
  sds_entmake(list);
  sds_relrb(list);
  sds_name view;
  if (sds_tblobjname("VIEW", name.c_str(), view) == RTNORM)
    set_xdata_text(view, "text size", format_real(text_size, 2, 6));
  if (t.view_number == 1) sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "1", 0);
}

void truss_cad::draw_title_block(const truss_globals& t) {
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  drawing = drawing.size() >= 4 ? drawing.substr(0, drawing.size() - 4) : std::string();
  const std::string company = job_detail(t.job_details, 0), client = job_detail(t.job_details, 1),
                    job = job_detail(t.job_details, 2);
  const double x0 = t.sheet_x0, w = t.sheet_x1 - t.sheet_x0, s = text_size;
  const struct {
    std::string text;
    double x;
    int horizontal;
    const char* app;
    std::string data;
  } texts[] = {
      {company, x0 + s, 0, "bor7_company", company},
      {"View " + whole(t.view_number) + " of " + whole(t.view_total), x0 + w / 4, 0, "bor7_view", whole(t.view_number)},
      {"Dwg " + drawing, x0 + w / 2, 2, "bor7_dwg", drawing},
      {"Client " + client, x0 + w / 2 + 5 * s, 0, "bor7_client", client},
      {"Job " + job, t.sheet_x1 - s, 2, "bor7_job", job}};
  for (const auto& text : texts) {
    const sds_point at = {text.x, t.sheet_y0 + 1.5 * s, 0};
    sds_name made;
    if (make_text(at, text.text, {"border_text", 1.25 * s, 2, text.horizontal, 2}, made))
      attach(made, {{text.app, text.data}});
  }
}

void truss_cad::renumber_views() const {
  for_each_with_app("text", "bor7_view", [](const sds_name ent, long count) {
    const std::string view =
        read_kept_record(ent, "bor7_view", describe_entity(ent, "the view text"), record_need::optional).text;
    set_entity_string(ent, "View " + view + " of " + whole(static_cast<double>(count)), 1);
  });
}

void truss_cad::draw_truss_label(const truss_globals& t) {
  const double x = t.sheet_x0 + (t.sheet_x1 - t.sheet_x0) / 2, s = text_size;
  sds_name made;
  const sds_point mark = {x, t.sheet_y0 + 8.5 * s, 0}, status = {x, t.sheet_y0 + 5 * s, 0};
  make_text(mark, "Mark As " + t.truss_label + " Qty = " + whole(t.quantity), {"Truss_label", 2 * s, 2, 1, 1}, made);
  if (make_text(status, "Engineering Status = " + t.status_text,
                {"Truss_label", 2 * s, failing_status(t.status_text) ? 1 : 2, 1, 1}, made))
    attach(made, {{"engineer data", t.status_text}});
}

void truss_cad::draw_fastener_note(const truss_globals& t) {
  if (t.shape_fields.size() < 17) throw record_error("fastener note: the shape data has too few fields");
  // The shipped shapes hold a letter there ("M"): only a number above 1 asks for the note.
  double least = 0;
  if (!number_refusal(t.shape_fields[16], least).empty() || !(least > 1)) return;
  const double x = t.sheet_x0 + (t.sheet_x1 - t.sheet_x0) / 2, s = text_size;
  const sds_point first = {x, t.sheet_y1 - 2 * s, 0}, second = {x, t.sheet_y1 - 3.5 * s, 0};
  sds_name made;
  const text_style style{"Truss_dimension", s, kNoColour, 1, 1};
  make_text(first, "Minimum Fasteners Per Connection = " + t.shape_fields[16], style, made);
  make_text(second, "Unless Otherwise Marked", style, made);
}

void truss_cad::draw_notch_note(const truss_globals& t) {
  if (t.geometry_fields.size() < 15) throw record_error("notch note: the geometry data has too few fields");
  const std::string& g = t.geometry_fields[14];
  if (g.size() < 2 || g[1] != '1' || (t.truss_type != 1 && t.truss_type != 2)) return;
  std::string text;
  notch_text(t, text);
  const sds_point at = {t.sheet_x0 + (t.sheet_x1 - t.sheet_x0) / 2, t.sheet_y0 + 3 * text_size, 0};
  sds_name made;
  make_text(at, text, {"Truss_dimension", text_size, kNoColour, 1, 1}, made);
}

void truss_cad::notch_text(const truss_globals& t, std::string& out) const {
  const auto positive = [](double v) { return std::max(v, 0.0); };
  const double tc = positive(t.top_chord_depth), bc = positive(t.bottom_chord_depth);
  const double pl = positive(t.left_pitch) * std::numbers::pi / 180,
               pr = positive(t.right_pitch) * std::numbers::pi / 180;
  const double el = positive(t.left_heel_height), er = positive(t.right_heel_height);
  const auto text = [&](double v) { return metric_to_unit_text(v, t.lunits, t.luprec); };
  const double nl = (bc - el + tc / std::cos(pl)) / std::tan(pl), nr = (bc - er + tc / std::cos(pr)) / std::tan(pr);
  out = "Notch Left " + text(nl) + " - ";
  if (t.truss_type == 1)
    out += "Apex Notch " + text(std::tan(pl) * tc) + " - ";
  else
    out += "Apex Left " + text(tc / std::tan(pl)) + " - Apex Right " + text(tc / std::tan(pr)) + " - ";
  out += "Notch Right " + text(nr);
}

// ---- update and append modes

void truss_cad::reuse_sheet_in_view(truss_globals& t, int index) {
  if (details.read_selected_truss() != RTNORM) {
    // Nothing in view to update: without a sheet of its own yet, the truss gets a new one.
    if (!placed) start_next_sheet(t, index);
    return;
  }
  set_truss_extents(t);
  text_size = details.text_size;
  t.sheet_x0 = details.lower_left[0], t.sheet_y0 = details.lower_left[1];
  t.sheet_x1 = details.upper_right[0], t.sheet_y1 = details.upper_right[1];
  place_truss(t);
  placed = true;
  const sds_point low = {t.sheet_x0 + 0.1 * text_size, t.sheet_y0 + 3.1 * text_size, 0};
  sds_point high, corner = {t.sheet_x1, t.sheet_y1, 0};
  truss_sheet::polar_degrees(corner, 225, 2, high);
  sds_name ss;
  if (sds_ssget("c", low, high, nullptr, ss) != RTNORM) return;
  erase_selection(ss);
  sds_ssfree(ss);
}

void truss_cad::find_last_sheet(truss_globals& t) {
  t.sheet_x0 = t.sheet_y0 = t.sheet_x1 = t.sheet_y1 = 0;
  t.view_number = 0;
  for_each_with_app("lwpolyline", "border size", [&](const sds_name ent, long) {
    // The sheet's border size and view number, read whole (a damaged one is refused naming the
    // border, where its leading digits placed the next sheet).
    const std::string border = describe_entity(ent, "the sheet border");
    const double b = read_kept_number(ent, "border size", border, record_need::optional, kNotNegative);
    const double v = read_kept_number(ent, "view name", border, record_need::optional, {0, 1e6});
    sds_point p = {0, 0, 0}, q;
    get_entity_point(ent, p, 10);
    truss_sheet::polar_degrees(p, kDiagonalDegrees, b / std::cos(kDiagonalDegrees * std::numbers::pi / 180), q);
    t.view_number = std::max(t.view_number, static_cast<int>(v));
    t.sheet_x0 = std::max(t.sheet_x0, p[0]), t.sheet_y0 = std::max(t.sheet_y0, p[1]);
    t.sheet_x1 = std::max(t.sheet_x1, q[0]), t.sheet_y1 = std::max(t.sheet_y1, q[1]);
    t.sheets_right_edge = std::max(t.sheets_right_edge, q[0]);
  });
}

// ---- members and parts lists

void truss_cad::add_list_text(const sds_point at, const std::string& text, int horizontal, int vertical) {
  sds_name made;
  if (make_text(at, text, {"Cutting_list", text_size, 61, horizontal, vertical}, made))
    attach(made, {{"cutting list", "1"}});
}

namespace {

std::vector<std::string> list_row_fields(const std::string& row, std::size_t least) {
  std::vector<std::string> f;
  split_quoted_fields(row, f);
  if (f.size() < least) throw record_error("members list: a row with too few fields: " + row);
  return f;
}

void list_frame(double left, double top, double right, double bottom) {
  const sds_point v[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  sds_name made;
  if (make_polyline({v[0], v[1], v[2], v[3], v[0]}, "Cutting_list", 61, false, made))
    attach(made, {{"cutting list", "1"}});
}

}  // namespace

void truss_cad::measure_members_list(const truss_globals& t) {
  list_row_width = length_column_width = 0;
  for (const std::string& row : t.member_rows) {
    const std::vector<std::string> f = list_row_fields(row, 4);
    const std::string length = format_length_text(f[3], t.lunits, t.luprec);
    std::string label = f[0].substr(0, 5);
    label.resize(5, ' ');
    const std::string sample = label + "     " + f[2] + " 999999999 " + length;
    list_row_width = std::max(list_row_width, details.text_width_at(sample, text_size));
    length_column_width = std::max(length_column_width, details.text_width_at(length + "99", text_size));
  }
}

void truss_cad::draw_members_list(const truss_globals& t) {
  measure_members_list(t);
  const double s = text_size, n = static_cast<double>(t.member_rows.size());
  const double left = t.sheet_x1 - list_row_width, right = t.sheet_x1, bottom = t.sheet_y0 + 3 * s,
               top = bottom + 1.5 * s * (n + 2.5);
  list_frame(left, top, right, bottom);
  const sds_point heading = {(left + right) / 2, top - s, 0};
  add_list_text(heading, "%%uMembers List", 4, 0);
  const double row = top - 2.5 * s;
  double a = left + 0.5 * s, b = a + 5 * s, d = right - 0.5 * s, c = d - length_column_width, y = row;
  for (const std::string& line : t.member_rows) {
    const std::vector<std::string> f = list_row_fields(line, 5);
    const sds_point pa = {a, y, 0}, pb = {b, y, 0}, pd = {d, y, 0}, pc = {c, y, 0};
    add_list_text(pa, text_past_dash(f[0]), 0, 2);
    add_list_text(pb, f[2], 0, 2);
    add_list_text(pd, format_length_text(f[3], t.lunits, t.luprec), 2, 2);
    add_list_text(pc, f[4], 2, 2);
    y -= 1.5 * s;
  }
  const sds_point pd = {d, y, 0};
  const std::string weight = t.drawing_unit_factor == 1 ? format_real(t.truss_weight, 2, 2) + "(kg)"
                                                        : format_real(t.truss_weight / 0.4535924, 2, 2) + "(lbs)";
  add_list_text(pd, "Weight  " + weight, 2, 2);
}

void truss_cad::draw_parts_list(const truss_globals& t) {
  const double m = static_cast<double>(t.part_rows.size()), s = text_size;
  if (t.part_rows.empty()) return;
  const double p = 12 * s + std::min(15.0, list_row_width + length_column_width) * s + (t.lunits != 2 ? 4 * s : 0);
  const double h = 1.5 * s * (m + 1.5), left = t.sheet_x1 - p, right = t.sheet_x1, top = t.sheet_y1;
  list_frame(left, top, right, top - h);
  const sds_point heading = {(left + right) / 2, top - s, 0};
  add_list_text(heading, "%%uParts List", 4, 0);
  double y = top - 2.5 * s;
  for (const std::string& row : t.part_rows) {
    const sds_point name = {left + 0.5 * s, y, 0}, total = {right - 0.5 * s, y, 0};
    const kept_record part = kept_record_of(row, "parts list row", "the truss sheet");
    add_list_text(name, part.field(0, "part"), 0, 2);
    add_list_text(total, part.field(1, "count"), 2, 2);
    y -= 1.5 * s;
  }
}
