// Printed panel sheets: the sheet frame, title and parts list, and the page loop that prints the
// selected panels of the detailing dialog with their frames.
#include "zf_panel_print.h"
#include "detail_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/printing/print_surfaces.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/member_vocabulary.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "gui/Dialogs.h"
#include "gui/canvas/DeviceContext.h"

namespace {

// A number of a bill of materials line or a sheet's note, as the frame's layout wrote it.
double line_value(const std::string& line, int n) { return listed_number(line, n, "the panel sheet's line"); }
// A field of a line the sheet made itself (a parts list line, a note, the job details).
std::string line_text(const std::string& line, int n, const char* name) {
  return built_record(line, "panel sheet line").field(n, name);
}

constexpr double kPound = 0.4535924;  // kg

zf_panel_print::output& current_output() {
  static zf_panel_print::output o;
  return o;
}

}  // namespace

void zf_panel_print::set_output(output o) { current_output() = std::move(o); }

int zf_panel_print::u(double n) const { return trunc_int(n * unit); }

// ---------------------------------------------------------------- the sheet

void zf_panel_print::print_sheet() {
  size_sheet();
  map_sheet_to_page();
  dc->SetBkMode(gui::TBkMode::Transparent);
  dc->SetTextColor(gui::clBlack);
  dc->SelectNullBrush();
  draw_border();
  draw_title_strip();
  draw_panel_title();
  draw_diagonal();
  draw_description();
  draw_joins();
  draw_parts_list();
}

// A sheet of ISO proportions (height 0.707 of the width) with room for the panel, its dimensions
// and the title strip, in the panel's millimetres.
void zf_panel_print::size_sheet() {
  const double a = units_factor == 1.0 ? 500 : 750;
  const double c = std::max(a + panel_length, panel_height / 0.707);
  const double d = std::max(c, 2000.0);
  const double f = d * 125 / 15000;
  sheet_width = std::max((3 * a + panel_height) / 0.707, 2 * a + panel_length + 40 * f);
  sheet_height = sheet_width * 0.707;
  margin_unit = 20 * f;
}

// The sheet as large as the printable page allows, y upward from the bottom left; W and H then
// describe the whole page.
void zf_panel_print::map_sheet_to_page() {
  const int horz = dc->GetDeviceCaps(gui::TDeviceCap::HorzRes), vert = dc->GetDeviceCaps(gui::TDeviceCap::VertRes);
  const double s = std::max(sheet_width / horz, sheet_height / vert);
  dc->SetMapMode(gui::TMapMode::Isotropic);
  dc->SetWindowExt(trunc_int(sheet_width), -trunc_int(sheet_height));
  dc->SetViewportExt(horz, vert);
  dc->SetViewportOrg(0, vert);
  sheet_width = trunc_int(horz * s);
  sheet_height = trunc_int(vert * s);
  unit = dc->GetDeviceCaps(gui::TDeviceCap::LogPixelsY) / 600.0 * std::max(panel_length / horz, panel_height / vert);
}

void zf_panel_print::draw_border() {
  dc->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, u(12));
  dc->Rectangle(u(15), u(15), trunc_int(sheet_width - 15 * unit), trunc_int(sheet_height - 40 * unit));
  dc->MoveTo(u(15), u(265));
  dc->LineTo(trunc_int(sheet_width - 15 * unit), u(265));
  base_height = (sheet_height - panel_height) * 0.6;
}

// One line vertically centred between y0 and y1, aligned on x as the flags say.
void zf_panel_print::text_in_band(double x, double y0, double y1, const std::string& text, unsigned align) {
  const gui::TSize extent = dc->GetTextExtent(text);
  dc->SetTextAlign(align | gui::TA_TOP);
  dc->TextOut(trunc_int(x), trunc_int((y0 + y1) / 2 + extent.cy / 2.0), text);
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
}

void zf_panel_print::draw_title_strip() {
  dc->SelectPointFont(kFace, 100);
  const double y0 = 15 * unit, y1 = 265 * unit;
  // Without job details (a sheet printed outside a build) the title texts are empty.
  const auto job = [this](int n, const char* name) {
    return job_record.empty() ? std::string() : line_text(job_record, n, name);
  };
  text_in_band(45 * unit, y0, y1, job(0, "company"), gui::TA_LEFT);
  text_in_band(0.25 * sheet_width, y0, y1,
               "Sheet " + format_integer(sheet_number, 2, 0) + " of " + format_integer(sheet_count, 2, 0),
               gui::TA_LEFT);
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  drawing = drawing.size() > 4 ? drawing.substr(0, drawing.size() - 4) : std::string();
  text_in_band(0.45 * sheet_width, y0, y1, "Dwg: " + drawing + "          Client: " + job(1, "client"), gui::TA_LEFT);
  text_in_band(sheet_width - 45 * unit, y0, y1, "Job: " + job(2, "job"), gui::TA_RIGHT);
}

// A text on the band just above the title strip: centred on the band when it fits, else standing
// on its lower edge, so that a tall text never crosses the strip's line or its texts.
void zf_panel_print::text_on_band(double x, const std::string& text, unsigned align) {
  const double y0 = 280 * unit, y1 = 290 * unit;
  const gui::TSize extent = dc->GetTextExtent(text);
  dc->SetTextAlign(align | gui::TA_TOP);
  dc->TextOut(trunc_int(x), trunc_int(std::max((y0 + y1) / 2 + extent.cy / 2.0, y0 + extent.cy)), text);
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
}

void zf_panel_print::draw_panel_title() {
  dc->SelectPointFont(kFace, 250);
  const std::string title =
      sheet_kind == 1 ? "Joist " + panel_name + " [" + format_integer(quantity, 2, 0) + " of]" : "Wall " + panel_name;
  text_on_band(sheet_width / 2, title, gui::TA_CENTER);
}

void zf_panel_print::draw_diagonal() {
  dc->SelectPointFont(kFace, 150);
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc->TextOut(u(45), trunc_int(sheet_height - 81 * unit), "Diagonal = " + diagonal);
}

void zf_panel_print::draw_description() {
  // A sheet of no built frame has no code record, and no title.
  const std::string description =
      description_record.empty() ? std::string() : line_text(description_record, 14, "title");
  if (sheet_kind != 0 || description.size() <= 4) return;
  dc->SelectPointFont(kFace, 200);
  dc->SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
  dc->TextOut(trunc_int(sheet_width / 2), trunc_int(sheet_height - 81 * unit), description);
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
}

void zf_panel_print::draw_joins() {
  dc->SelectPointFont(kFace, 150);
  text_on_band(50 * unit, " <<< Joins " + left_join, gui::TA_LEFT);
  text_on_band(sheet_width - 50 * unit, "Joins " + right_join + " >>> ", gui::TA_RIGHT);
}

void zf_panel_print::draw_parts_list() {
  total_materials();
  total_parts();
  measure_parts_columns();
  draw_parts_table();
}

// Equal members of the panel become one line each, counted for all the sheet's assemblies.
void zf_panel_print::total_materials() {
  line_totals members;
  for (const std::string& line : material_lines)
    members.add("XX \"" + line_text(line, 1, "member") + "\" " + line_text(line, 2, "length") + " " +
                    line_text(line, 3, "mass"),
                line_value(line, 4));
  material_lines = members.lines(std::max(quantity, 1));
  sort_string_array(material_lines);
}

// Parts by name, in the order they first appear, after the members.
void zf_panel_print::total_parts() {
  line_totals parts;
  for (const std::string& line : part_lines)
    parts.add("XX \"" + line_text(line, 0, "part") + "\" 0 0", line_value(line, 1));
  for (const std::string& line : parts.lines(std::max(quantity, 1))) material_lines.push_back(line);
}

void zf_panel_print::measure_parts_columns() {
  std::size_t name = 0, length = 0, count = 0;
  for (const std::string& line : material_lines) {
    name = std::max(name, line_text(line, 1, "name").size());
    length = std::max(length, format_length_text(line_text(line, 2, "length"), lunits, luprec).size());
    count = std::max(count, line_text(line, 4, "count").size());
  }
  const double total = std::max(60.0 * static_cast<double>(name + length + count), 1200.0);
  column_widths = {1.0, 60.0 * static_cast<double>(name), 60.0 * static_cast<double>(length),
                   60.0 * static_cast<double>(count), total};
}

void zf_panel_print::draw_parts_table() {
  const double n = static_cast<double>(material_lines.size());
  const double right = sheet_width - 15 * unit, top = sheet_height - 40 * unit;
  const double left = sheet_width - column_widths[4] * unit;
  const double bottom = sheet_height - ((n + 0.75) * 95 + 175) * unit;
  dc->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, u(12));
  dc->Rectangle(trunc_int(left), trunc_int(top), trunc_int(right), trunc_int(bottom));
  dc->MoveTo(trunc_int(left), trunc_int(top - 140 * unit));
  dc->LineTo(trunc_int(right), trunc_int(top - 140 * unit));
  dc->SelectPointFont(kFace, 70);
  text_in_band((left + right) / 2, top - 140 * unit, top, "Total Parts List", gui::TA_CENTER);

  // Rows: the name on the left, the length on the right with the count before it; a line without
  // a length (a part) shows its count where the length would be.
  const double r = right - 20 * unit, l = left + 20 * unit;
  const double count_x = r - (column_widths[2] + 112) * unit;
  double y = top - 165 * unit, weight = 0;
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  for (const std::string& line : material_lines) {
    const double length = line_value(line, 2), count = line_value(line, 4);
    dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
    dc->TextOut(trunc_int(l), trunc_int(y), line_text(line, 1, "name"));
    dc->SetTextAlign(gui::TA_RIGHT | gui::TA_TOP);
    if (length == 0) {
      dc->TextOut(trunc_int(r), trunc_int(y), line_text(line, 4, "count"));
    } else {
      dc->TextOut(trunc_int(r), trunc_int(y), format_length_text(line_text(line, 2, "length"), lunits, luprec));
      dc->TextOut(trunc_int(count_x), trunc_int(y), line_text(line, 4, "count"));
    }
    weight += count * length * line_value(line, 3) * 0.001;
    y -= 95 * unit;
  }
  // The weight of one assembly; a sheet that names no quantity holds one.
  assembly_weight = weight / std::max(quantity, 1);
  const std::string text = units_factor == 1.0 ? "Assembly Weight " + whole(assembly_weight) + "kg"
                                               : "Assembly Weight " + whole(assembly_weight / kPound) + "lbs";
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc->TextOut(trunc_int(l), trunc_int(y - 70 * unit), text);
}

// ---------------------------------------------------------------- the page loop

int zf_panel_print::print_panels(zf_panel_build& build, const std::function<void(bool on)>& enable_buttons) {
  int chosen = 0;
  for (std::size_t i = 0; i < build.lines.size() && i < build.selected.size(); ++i) chosen += build.selected[i] ? 1 : 0;
  if (chosen < 1) return 0;
  gui::TPrintRequest request;
  request.Landscape = true;
  if (!gui::ExecutePrintDialog(request)) return 0;
  enable_buttons(false);
  // The buttons come back whatever happens to the document.
  struct restore {
    const std::function<void(bool)>& enable;
    ~restore() { enable(true); }
  } guard{enable_buttons};
  const output& o = current_output();
  std::unique_ptr<print_surface> surface = o ? o(kDocument) : make_printer_surface(kDocument);
  if (!surface || surface->pixels_per_inch() <= 0) return 0;
  const int pages = print_pages(build, *surface);
  surface->end_document();
  return pages;
}

int zf_panel_print::print_pages(zf_panel_build& build, print_surface& surface) {
  job_record = build_job_details();
  units_factor = build.unit_factor;
  sheet_count = 0;
  for (std::size_t i = 0; i < build.lines.size() && i < build.selected.size(); ++i)
    sheet_count += build.selected[i] ? 1 : 0;
  int n = 1;
  for (std::size_t i = 0; i < build.lines.size(); ++i) {
    if (i >= build.selected.size() || !build.selected[i]) continue;
    panel_name = built_record(build.lines[i], "panel list line").field(0, "panel name");
    build.load_panel(panel_name);
    quantity = zf_panel_build::line_quantity(build.lines[i]);
    surface.start_page();
    gui::TDeviceContext context(surface.canvas(), surface.pixels_per_inch(), true);
    dc = &context;
    sheet_number = n;
    print_page(build);
    dc = nullptr;
    surface.end_page();
    ++n;
  }
  return n - 1;
}

void zf_panel_print::print_page(zf_panel_build& build) {
  const zf_panel_create& p = build.panel;
  material_lines = build.collect_member_lines();
  part_lines = build.collect_part_lines();
  panel_length = p.length;
  panel_height = std::max(p.h1, p.h2);
  description_record = p.code_record;
  const four_point_outline& o = p.local_outline;
  diagonal =
      metric_to_unit_text(std::hypot(o.p[3][0] - o.p[0][0], o.p[3][1] - o.p[0][1]), build.units_mode, build.precision);
  left_join = p.left_join;
  right_join = p.right_join;
  lunits = build.units_mode;
  luprec = build.precision;
  print_sheet();
  px_ = margin_unit;
  py_ = base_height;
  print_frame(build);
}

// ---------------------------------------------------------------- the frame on the page

void zf_panel_print::print_frame(zf_panel_build& build) {
  const zf_panel_create& p = build.panel;
  const auto at = [this](panel_xy q) { return gui::TPoint{trunc_int(px_ + q.x), trunc_int(py_ + q.y)}; };
  dc->SetTextColor(gui::clBlack);

  // Dimension texts, turned by their rotation counter-clockwise on the page like the sheet's texts.
  const int text_height = u(90);
  for (std::size_t i = 0; i < p.dimension_texts.count(); ++i) {
    sds_point point, angles;
    std::string side, length;
    p.dimension_texts.get_member_texts(i, point, angles, side, length);
    const double rotation = angles[0], direction = angles[1];
    dc->SelectFont(kFace, -text_height, 0, static_cast<int>(std::lround(10 * rotation)));
    const std::string text = dimension_text(side, length, build.units_mode, build.precision);
    const gui::TSize extent = dc->GetTextExtent(text);
    const gui::TPoint q = at(dimension_text_corner(point, rotation, direction, 80 * unit, side, extent.cx, extent.cy));
    dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
    dc->TextOut(q.X, q.Y, text);
  }

  // Notes, centred on their point (raised for "B", lowered for "T").
  dc->SelectPointFont(kFace, 70);
  for (const std::string& note : p.notes) {
    panel_xy q = {line_value(note, 0), line_value(note, 1)};
    const std::string code = line_text(note, 2, "position code");
    if (code == "B") q.y += 90 * unit;
    if (code == "T") q.y -= 90 * unit;
    const gui::TPoint d = at(q);
    text_in_band(d.X, d.Y, d.Y, line_text(note, 4, "text"), gui::TA_CENTER);
  }

  // Failures, centred under their point.
  dc->SelectPointFont(kFace, 150);
  dc->SetTextAlign(gui::TA_CENTER | gui::TA_TOP);
  for (std::size_t i = 0; i < p.failures.count(); ++i) {
    sds_point point, unused;
    std::string a, message;
    p.failures.get_member_texts(i, point, unused, a, message);
    const gui::TPoint d = at({point[0], point[1]});
    dc->TextOut(d.X, d.Y, message);
  }
  dc->SetTextAlign(gui::TA_LEFT | gui::TA_TOP);

  print_members(build);

  // Parts by their shape code: circle, hexagon, diamond or square.
  dc->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, u(4));
  dc->SelectNullBrush();
  for (std::size_t i = 0; i < p.parts.count(); ++i) {
    sds_point point;
    std::string record;
    p.parts.get_point_text(i, point, record);
    const part_glyph g = part_glyph_of(point, record);
    if (g.circle) {
      const gui::TPoint m = at(g.centre);
      dc->Ellipse(m.X - g.radius, m.Y - g.radius, m.X + g.radius, m.Y + g.radius);
    } else if (!g.ring.empty()) {
      std::vector<gui::TPoint> v;
      for (const panel_xy& q : g.ring) v.push_back(at(q));
      dc->Polyline(v);
    }
  }
}

// Members outlined to the side their angle text gives, each stud's section under the base.
void zf_panel_print::print_members(zf_panel_build& build) {
  const zf_panel_create& p = build.panel;
  const auto at = [this](panel_xy q) { return gui::TPoint{trunc_int(px_ + q.x), trunc_int(py_ + q.y)}; };
  dc->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, u(4));
  for (std::size_t i = 0; i < p.members.count(); ++i) {
    sds_point s0, e0;
    std::string m, angle_text;
    p.members.get_member_texts(i, s0, e0, m, angle_text);
    const panel_xy s = {s0[0], s0[1]}, e = {e0[0], e0[1]};
    const auto c = member_outline(s0, e0, m, angle_text);
    const std::vector<gui::TPoint> outline = {at(c[0]), at(c[1]), at(c[2]), at(c[3]), at(c[0])};
    dc->Polyline(outline);

    if (!takes_section_mark(m) || !(s.y < 100 || e.y < 100)) continue;
    const std::string sizes = built_record(m, "member material").field(11, "section sizes");
    const double f0 = line_value(sizes, 0), f1 = line_value(sizes, 1), f2 = line_value(sizes, 2);
    const double along = e.y < s.y ? 0 : 180;
    const panel_xy base = {std::fabs(s.x), -150 * unit};
    // along D by a, then down by b
    const auto v = [&](double a, double b) {
      const panel_xy q = panel_polar(base, along, a);
      return at({q.x, q.y - b});
    };
    std::vector<gui::TPoint> mark;
    if (m[0] == 'I')
      mark = {v(f1 - f2, f0), v(f1, f0), v(f1, 0), v(0, 0), v(0, f0), v(f2, f0)};
    else if (m[0] == 'N')
      mark = {v(f2, 0), v(0, 0), v(0, f0), v(f1, f0), v(f1, 0), v(f1 - f2, 0)};
    else
      mark = {v(f1, f2), v(f1, 0), v(0, 0), v(0, f0), v(f1, f0), v(f1, f0 - f2)};
    dc->Polyline(mark);
  }
}
