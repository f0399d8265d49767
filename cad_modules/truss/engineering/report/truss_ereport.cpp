// The engineering report tables and the materials usage report.
#include "truss_ereport.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/engineering/report/print_options.h"
#include "truss/engineering/report/report_cells.h"
#include "truss/engineering/shown_number.h"
#include "truss/engineering/truss_columns.h"
#include "truss/engineering/truss_engdata.h"
#include "truss/model/truss_geometry.h"
#include "truss/model/truss_text_output.h"

using namespace truss_columns;

namespace {

int mode_of(const truss_globals& t) { return t.lunits == 2 ? 2 : 4; }
std::string unit(const truss_globals& t, const char* metric, const char* imperial) {
  return t.lunits == 2 ? metric : imperial;
}

}  // namespace

// ---- Pages ----

bool truss_ereport::start_page(truss_globals& t) {
  if (!surface_->start_page()) return false;
  dc_ = std::make_unique<gui::TDeviceContext>(surface_->canvas(), std::max(1, surface_->pixels_per_inch()), true);
  sheet.set_up_page(t, *dc_);
  const gui::TRect clip = dc_->GetClipBox();
  area = {std::min(clip.Left, clip.Right), std::max(clip.Top, clip.Bottom), std::max(clip.Left, clip.Right),
          std::min(clip.Top, clip.Bottom)};
  dc_->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 1);
  dc_->SelectNullBrush();
  return true;
}

void truss_ereport::end_page() {
  surface_->end_page();
  dc_.reset();
  ++page_no;
}

int truss_ereport::text_height(int size) {
  dc_->SelectPointFont("Arial", size * 10);
  dc_->SetTextColor(gui::clBlack);
  dc_->SetBkMode(gui::TBkMode::Transparent);
  return std::abs(dc_->GetTextExtent("12g").cy);
}

void truss_ereport::text(const std::string& s, double x, double y, const char* code) {
  draw_text_at(*dc_, s, x, y, code);
}

void truss_ereport::rectangle(double x1, double y1, double x2, double y2) {
  dc_->Rectangle(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

void truss_ereport::draw_title_box(const std::string& title) {
  const int h = text_height(13);
  x_left = area.left + h / 2;
  x_right = area.right - h / 2;
  rectangle(x_left, area.top - h / 2, x_right, area.top - 2 * h);
  text(title, area.left + h, area.top - 0.75 * h, "TL");
  y_cursor = area.top - 3 * h;
}

void truss_ereport::draw_footer() {
  const int h10 = text_height(10);
  rectangle(x_left, area.bottom + h10 / 2, x_right, area.bottom + 2 * h10);
  text("To err is human and to blame it on a computer is even more so.", (x_left + x_right) / 2,
       area.bottom + 1.75 * h10, "TC");
  text_height(8);
  text("Page " + format_integer(page_no, 2, 0), x_right - 0.5 * h10, area.bottom + 1.75 * h10, "TR");
  const int h13 = text_height(13);
  y_limit = area.bottom + 2 * h10 + h13;
  line_height = h13;
}

void truss_ereport::draw_header(const truss_globals& t, int index) {
  text_height(13);
  const int h = text_height(8);
  const double y0 = y_cursor;
  rectangle(x_left, y0, x_right, y0 - 10 * h);
  const int w = (area.right - 2 * h - area.left) / 4;
  const double c0 = x_left + 0.5 * h, c1 = c0 + w, c2 = c0 + 2 * w, c3 = c0 + 3 * w;
  auto job = [&](int n) { return truss_views::shown_word(t.job_details, n); };
  const struct {
    double down;
    double x;
    std::string s;
  } cells[] = {{1.5, c0, "Company:"},
               {1.5, c1, job(0)},
               {3.5, c0, "Project:"},
               {3.5, c1, job(1)},
               {4.5, c1, job(5)},
               {5.5, c1, job(6)},
               {7.5, c0, "Job Ref:"},
               {7.5, c1, job(2)},
               {7.5, c2, "Design Code"},
               {7.5, c3, truss_views::shown_word(list_entry(t.load_records, index), 0)},
               {8.5, c0, "Designer:"},
               {8.5, c1, job(7)},
               {8.5, c2, "Report Date:"},
               {8.5, c3, job(4)},
               {9.5, c0, "Drawing No:"},
               {9.5, c1, job(3)},
               {9.5, c2, "Engineering Status:"},
               {9.5, c3, t.status_text}};
  for (const auto& c : cells) text(c.s, c.x, y0 - c.down * h, "BL");
  y_cursor = y0 - 11 * h;
}

void truss_ereport::draw_subtitle_box(const std::string& subtitle) {
  const int h = text_height(13);
  rectangle(x_left, y_cursor, x_right, y_cursor - 1.5 * h);
  text(subtitle, area.left + h, y_cursor - 0.25 * h, "TL");
  y_cursor -= 2.5 * h;
}

void truss_ereport::page_break_if_full(truss_globals& t, double& ox, double& oy, const std::string& subtitle, int row,
                                       int rows) {
  if (oy - line_height >= y_limit) return;
  end_page();
  if (!start_page(t)) return;
  y_cursor = area.top - line_height;
  draw_footer();
  draw_subtitle_box(subtitle + " cont.");
  const int h = text_height(8);
  line_height = h;
  const double bottom = std::max(y_cursor - (rows - row + 1) * static_cast<double>(h), y_limit);
  rectangle(x_left, y_cursor, x_right, bottom);
  ox = x_left + 0.5 * h;
  oy = y_cursor - 0.5 * h;
}

void truss_ereport::print_table(truss_globals& t, const std::string& subtitle, const table& shown) {
  const int h = text_height(8);
  line_height = h;
  const int rows = static_cast<int>(shown.rows.size());
  const double bottom = std::max(y_cursor - (rows + 3) * static_cast<double>(h), y_limit);
  rectangle(x_left, y_cursor, x_right, bottom);
  const double u = std::fabs(x_right - x_left - h) / shown.units;
  double ox = x_left + 0.5 * h, oy = y_cursor - 0.5 * h;
  auto column = [&](std::size_t i, const std::string& s, double y) {
    if (i == 0)
      text(s, ox, y, "TL");
    else if (shown.materials && (i == 1 || i == 2))
      text(s, ox + (i == 1 ? 1 : 4) * u, y, "TL");
    else
      text(s, ox + (2.0 * static_cast<double>(i) + 1) * u, y, "TR");
  };
  for (std::size_t i = 0; i < shown.headings.size(); ++i) column(i, shown.headings[i], oy);
  oy -= 2 * h;
  for (int r = 1; r <= rows; ++r) {
    column(0, format_integer(r, 2, 0), oy);
    const std::vector<std::string>& values = shown.rows[static_cast<std::size_t>(r - 1)];
    for (std::size_t i = 0; i < values.size(); ++i) column(i + 1, values[i], oy);
    oy -= line_height;
    // A table that ends at the foot of a page leaves no page of its heading alone.
    if (r < rows) page_break_if_full(t, ox, oy, subtitle, r, rows);
  }
}

// ---- Printing ----

void truss_ereport::collect_load_cases(const truss_globals& t, const std::string& options) {
  load_cases.clear();
  if (print_flag(options, 17))
    for (int c = 0; c < t.load_case_count; ++c) load_cases.push_back(c);
  else
    load_cases.push_back(load_case);
}

std::vector<std::string> truss_ereport::model_text(const truss_globals& t) {
  using maker = table (truss_ereport::*)(const truss_globals&) const;
  const struct {
    const char* title;
    maker make;
  } tables[] = {{"Node Inputs", &truss_ereport::node_inputs},
                {"Member Inputs", &truss_ereport::member_inputs},
                {"Material Inputs", &truss_ereport::material_inputs},
                {"Node Results", &truss_ereport::node_results},
                {"Member Results", &truss_ereport::member_results}};
  std::vector<std::string> out = {"Truss Engineering Report for Truss " + t.truss_label,
                                  "Engineering Status: " + t.status_text, ""};
  const int kept = load_case;
  for (load_case = 0; load_case < t.load_case_count; ++load_case)
    for (const auto& k : tables) {
      const table shown = (this->*k.make)(t);
      out.push_back(std::string(k.title) + " for Load Case " + format_integer(load_case + 1, 2, 0) + " (" +
                    list_entry(t.case_names, load_case + 1) + ")");
      std::string headings;
      for (const std::string& h : shown.headings) headings += (headings.empty() ? "" : "  ") + h;
      out.push_back(headings);
      for (std::size_t r = 0; r < shown.rows.size(); ++r) {
        std::string line = format_integer(static_cast<int>(r) + 1, 2, 0);
        for (const std::string& cell : shown.rows[r]) line += "  " + cell;
        out.push_back(line);
      }
      out.push_back("");
    }
  load_case = kept;
  return out;
}

void truss_ereport::print_tables(truss_globals& t, print_surface& surface, const std::vector<int>& trusses,
                                 const std::string& options, int current_load_case) {
  surface_ = &surface;
  const int shown = current_load_case - 1;
  page_no = 1;
  using maker = table (truss_ereport::*)(const truss_globals&) const;
  const struct {
    int flag;
    const char* subtitle;
    maker make;
  } pages[] = {{10, "Node Inputs for Load Case ", &truss_ereport::node_inputs},
               {11, "Member Inputs for Load Case ", &truss_ereport::member_inputs},
               {12, "Material Inputs for Load Case ", &truss_ereport::material_inputs},
               {13, "Node Results for Load Case ", &truss_ereport::node_results},
               {14, "Member Results for Load Case ", &truss_ereport::member_results},
               {15, "Member Capacities for Load Case ", &truss_ereport::member_capacities},
               {16, "Member Complience for Load Case ", &truss_ereport::member_compliance}};
  // No table asked for: no truss is built for nothing.
  bool any = false;
  for (const auto& p : pages) any = any || print_flag(options, p.flag);
  if (!any) {
    surface_ = nullptr;
    return;
  }
  for (int i : trusses) {
    builder.build_truss(t, i);
    // Each truss's own load cases: trusses differ in their point load cases.
    load_case = shown;
    collect_load_cases(t, options);
    for (int c : load_cases) {
      load_case = c;
      for (const auto& p : pages) {
        if (!print_flag(options, p.flag)) continue;
        const std::string subtitle =
            p.subtitle + format_integer(load_case + 1, 2, 0) + " (" + list_entry(t.case_names, load_case + 1) + ")";
        if (!start_page(t)) continue;
        draw_title_box("Truss Engineering Report for Truss " + t.truss_label);
        draw_footer();
        draw_header(t, i);
        draw_subtitle_box(subtitle);
        print_table(t, subtitle, (this->*p.make)(t));
        end_page();
      }
    }
  }
  surface_ = nullptr;
}

void truss_ereport::print_materials_report(truss_globals& t, print_surface& surface, const std::vector<int>& trusses) {
  surface_ = &surface;
  page_no = 1;
  for (int i : trusses) {
    builder.build_truss(t, i);
    if (!start_page(t)) continue;
    draw_title_box("Materials Usage Report for Truss " + t.truss_label);
    draw_footer();
    draw_header(t, i);
    cutting.build_cutting_list(t);
    print_materials_usage(t);
    end_page();
  }
  surface_ = nullptr;
}

void truss_ereport::print_materials_usage(truss_globals& t) {
  const int h = text_height(8);
  line_height = h;
  const int c = static_cast<int>(t.member_rows.size()), p = static_cast<int>(t.part_rows.size());
  rectangle(x_left, y_cursor, x_right, std::max(y_cursor - (c + 6) * static_cast<double>(h) - p * h, y_limit));
  const double u = std::fabs(x_right - x_left - h) / 8;
  double ox = x_left + 0.5 * h, oy = y_cursor - 0.5 * h;
  auto headings = [&] {
    text("ID", ox, oy, "TL");
    text("Usage", ox + u, oy, "TL");
    text("Material", ox + 3 * u, oy, "TL");
    text("Quantity", ox + 6 * u, oy, "TR");
    text("Length", ox + 7 * u, oy, "TR");
    text("Total", ox + 8 * u, oy, "TR");
  };
  headings();
  oy -= 2 * h;
  for (int k = 0; k < c; ++k) {
    const std::string& line = t.member_rows[static_cast<std::size_t>(k)];
    auto f = [&](int n) { return truss_views::shown_word(line, n); };
    text(text_past_dash(f(0)), ox, oy, "TL");
    text(f(1), ox + u, oy, "TL");
    text(f(2), ox + 3 * u, oy, "TL");
    text(f(4), ox + 6 * u, oy, "TR");
    text(format_length_text(f(3), t.lunits, t.luprec), ox + 7 * u, oy, "TR");
    double length = 0, count = 0;
    const bool numbers = number_refusal(f(3), length).empty() && number_refusal(f(4), count).empty();
    text(numbers ? metric_to_unit_text(length * count, t.lunits, t.luprec) : f(3) + " x " + f(4) + "?", ox + 8 * u, oy,
         "TR");
    oy -= line_height;
    page_break_if_full(t, ox, oy, "Materials Usage Report", k, c + 5);
  }
  oy -= h;
  // The weight the cutting list summed for the truss.
  text("Total Weight", ox + 7 * u, oy, "TR");
  text(mass_to_text(mode_of(t), t.truss_weight) + unit(t, "kg", "lbs"), ox + 8 * u, oy, "TR");
  oy -= 2 * h;
  // A part row holds the total over the truss quantity: one truss's count beside it.
  const double trusses = std::trunc(t.quantity);
  for (const std::string& line : t.part_rows) {
    const std::string total_text = truss_views::shown_word(line, 1);
    text(truss_views::shown_word(line, 0), ox + 3 * u, oy, "TL");
    text(truss_views::shown_number(total_text,
                                   [&](double total) { return format_real(trusses > 0 ? total / trusses : 0, 2, 0); }),
         ox + 7 * u, oy, "TR");
    text(truss_views::shown_number(total_text, [](double total) { return format_real(total, 2, 0); }), ox + 8 * u, oy,
         "TR");
    oy -= h;
  }
}

// ---- The tables ----

truss_ereport::table truss_ereport::node_inputs(const truss_globals& t) const {
  const std::string l = unit(t, " (mm)", " (in)"), f = unit(t, " (kN)", " (kip)");
  table out{{"ID", "X Coordinate" + l, "Y Coordinate" + l, "Fixity", "X Force" + f, "Y Force" + f, "Member Qty"}, {}};
  const int m = mode_of(t);
  for (int n = 1; n <= t.node_count; ++n) {
    const auto &base = table_row(t.node_cases, n), &r = table_row(t.node_cases, load_case * t.node_count + n);
    out.rows.push_back({length_to_text(m, base[kX], 0), length_to_text(m, base[kY], 0),
                        support_type_name(base[kSupport]), force_to_text(m, r[kForceX]), force_to_text(m, r[kForceY]),
                        format_real(base[kMembers], 2, 0)});
  }
  return out;
}

truss_ereport::table truss_ereport::member_inputs(const truss_globals& t) const {
  // The spread loads are loads along the member, per length.
  const std::string l = unit(t, " (mm)", " (in)"), p = unit(t, " (kN/m)", " (lb/ft)");
  table out{{"ID", "Node Start", "Node End", "Design lx" + l, "Design ly" + l, "X Force" + p, "Y Force" + p}, {}};
  const int m = mode_of(t);
  for (int i = 1; i <= t.element_count; ++i) {
    const auto &base = table_row(t.element_cases, i), &r = table_row(t.element_cases, load_case * t.element_count + i);
    out.rows.push_back({format_real(base[kStart], 2, 0), format_real(base[kEnd], 2, 0), length_to_text(m, base[kLx], 0),
                        length_to_text(m, base[kLy], 0), line_load_to_text(m, r[kLoadX]),
                        line_load_to_text(m, r[kLoadY])});
  }
  return out;
}

// The material name is the record's own (as the main dialog's table shows it), the shape and the
// section dimensions those the analysis used for the member.
truss_ereport::table truss_ereport::material_inputs(const truss_globals& t) const {
  const std::string l = unit(t, " (mm)", " (in)"), s = unit(t, " (MPa)", " (ksi)");
  table out{{"ID", "Name", "Shape", "Height" + l, "Width" + l, "Lip" + l, "Radius" + l, "Gauge" + l, "Yield" + s,
             "Tensile" + s},
            {},
            19,
            true};
  const int m = mode_of(t);
  for (int i = 1; i <= t.element_count; ++i) {
    std::string name;
    try {
      name = truss_engdata::member_material(t, i);
    } catch (const std::exception&) {
      name.clear();  // no material list holds the member: an empty cell
    }
    const std::string d = list_entry(t.element_dimensions, i);
    const auto length = [&](int n, int places) {
      return truss_views::shown_number(truss_views::shown_word(d, n),
                                       [&](double v) { return length_to_text(m, v, places); });
    };
    const auto stress = [&](int n) {
      return truss_views::shown_number(truss_views::shown_word(d, n), [&](double v) { return stress_to_text(m, v); });
    };
    out.rows.push_back({name, list_entry(t.element_shapes, i), length(0, 1), length(1, 1), length(2, 1), length(3, 1),
                        length(4, 2), stress(5), stress(6)});
  }
  return out;
}

truss_ereport::table truss_ereport::node_results(const truss_globals& t) const {
  const std::string f = unit(t, " (kN)", " (kip)");
  table out{{"ID", "Displacment" + unit(t, " (mm)", " (in)"), "Rotation (deg)", "Force Dn" + f, "Force Up" + f,
             "Joint Load" + f, "Capacity" + f},
            {}};
  const int m = mode_of(t);
  for (int n = 1; n <= t.node_count; ++n) {
    const auto &base = table_row(t.node_cases, n), &r = table_row(t.node_cases, load_case * t.node_count + n);
    out.rows.push_back({length_to_text(m, std::hypot(r[kDisplacementX], r[kDisplacementY]), 1),
                        format_real(r[kRotation], 2, 3), force_to_text(m, r[kDownward]), force_to_text(m, r[kUpward]),
                        force_to_text(m, r[kJointLoad]), force_to_text(m, base[kJointCapacity])});
  }
  return out;
}

truss_ereport::table truss_ereport::member_results(const truss_globals& t) const {
  const std::string f = unit(t, " (kN)", " (kip)"), b = unit(t, " (N-m)", " (lb-ft)");
  table out{{"ID", "Axial Force" + f, "Bending A" + b, "Bending B" + b, "Bending C" + b, "Shear A" + f, "Shear B" + f},
            {}};
  const int m = mode_of(t);
  for (int i = 1; i <= t.element_count; ++i) {
    const auto& r = table_row(t.element_cases, load_case * t.element_count + i);
    out.rows.push_back({force_to_text(m, r[kAxial]), moment_to_text(m, r[kMomentStart]),
                        moment_to_text(m, r[kMomentMiddle]), moment_to_text(m, r[kMomentEnd]),
                        force_to_text(m, r[kShearStart]), force_to_text(m, r[kShearEnd])});
  }
  return out;
}

truss_ereport::table truss_ereport::member_capacities(const truss_globals& t) const {
  const std::string f = unit(t, " (kN)", " (kip)"), b = unit(t, " (N-m)", " (lb-ft)");
  table out{
      {"ID", "Vv" + f, "Nt" + f, "Ns" + f, "Nc" + f, "Msd" + b, "Mbd" + b, "Msu" + b, "Mbu" + b, "Rbe" + f, "Rbi" + f},
      {},
      21};
  const int m = mode_of(t);
  for (int i = 1; i <= t.element_count; ++i) {
    const auto& c = table_row(t.element_results, i);
    std::vector<std::string> row;
    for (int k = 1; k <= 10; ++k)
      row.push_back(k >= 5 && k <= 8 ? moment_to_text(m, c[static_cast<std::size_t>(k)])
                                     : force_to_text(m, c[static_cast<std::size_t>(k)]));
    out.rows.push_back(row);
  }
  return out;
}

truss_ereport::table truss_ereport::member_compliance(const truss_globals& t) const {
  table out{{"ID", "Vv", "Nt", "Ns", "Nc", "Ms", "Mb", "Mb.Vv", "Ms.Nt", "Mb.Nt", "Mb.Ns", "Mb.Nc", "Defl"}, {}, 25};
  for (int i = 1; i <= t.element_count; ++i) {
    const auto& c = table_row(t.element_results, load_case * t.element_count + i);
    std::vector<std::string> row;
    for (int k = kShear; k <= kDeflection; ++k) row.push_back(format_real(c[static_cast<std::size_t>(k)], 2, 1) + "%");
    out.rows.push_back(row);
  }
  return out;
}
