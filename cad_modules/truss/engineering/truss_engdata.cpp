#include "truss_engdata.h"

#include <cmath>
#include <functional>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/engineering/shown_number.h"

namespace {

bool metric(const truss_globals& t) { return t.lunits == 2; }
int mode(const truss_globals& t) { return metric(t) ? 2 : 4; }
std::string unit(const truss_globals& t, const char* si, const char* imperial) { return metric(t) ? si : imperial; }

const std::vector<double>& node(const truss_globals& t, int n, int c) {
  return t.node_cases.at(static_cast<std::size_t>(c * t.node_count + n));
}
const std::vector<double>& member(const truss_globals& t, int i, int c) {
  return t.element_cases.at(static_cast<std::size_t>(c * t.element_count + i));
}
const std::vector<double>& capacity(const truss_globals& t, int i, int c) {
  return t.element_results.at(static_cast<std::size_t>(c * t.element_count + i));
}

}  // namespace

int truss_engdata::rows_that_fit(const gui::TControl& list) { return std::max(0, (list.Height() - 20) / 17); }

void truss_engdata::show_table(const truss_globals& t, int f, const std::string& caption, gui::TControl& list,
                               int index) {
  if (engineer_code(string_list_get(t.engineer_records, f)).rfind('N', 0) == 0) return;
  // The caption names its case ("Load Case 3 ..."); one that names none shows the first.
  double named = 0;
  load_case =
      number_refusal(truss_views::shown_word(caption, 2), named).empty() ? std::max(0, static_cast<int>(named) - 1) : 0;
  if (load_case >= t.load_case_count) load_case = std::max(0, t.load_case_count - 1);
  table shown;
  switch (index) {
    case 8: shown = node_inputs(t); break;
    case 9: shown = member_inputs(t); break;
    case 10: shown = material_inputs(t); break;
    case 11: shown = node_results(t); break;
    case 12: shown = member_results(t); break;
    case 13: shown = capacities(t); break;
    case 14: shown = compliance(t); break;
    default: return;
  }
  clear_list(list);
  if (static_cast<int>(shown.rows.size()) < rows_that_fit(list)) shown.scroll_bar = 0;
  list.AddColumn("ID");
  for (const std::string& heading : shown.headings) list.AddColumn(heading, 50, gui::TAlignment::taRightJustify);
  set_column_widths(list, shown);
  for (std::size_t r = 0; r < shown.rows.size(); ++r)
    list.AddListItem(format_integer(static_cast<int>(r) + 1, 2, 0), shown.rows[r]);
}

// Every column goes, whether or not the list held rows: a table after an empty one has only its own.
void truss_engdata::clear_list(gui::TControl& list) const {
  list.SetVisible(true);
  for (int c = static_cast<int>(list.ListColumns().size()) - 1; c >= 0; --c) list.DeleteColumn(c);
  list.ClearItems();
}

void truss_engdata::set_column_widths(gui::TControl& list, const table& shown) const {
  const int n = static_cast<int>(shown.headings.size()), width = list.Width() - shown.scroll_bar;
  const int u = shown.materials ? width / 19 : width / (2 * n + 1);
  list.SetColumnWidth(0, u);
  for (int c = 1; c < n; ++c) list.SetColumnWidth(c, 2 * u);
  list.SetColumnWidth(n, list.Width() - u * (2 * n - 1) - shown.scroll_bar);
  if (shown.materials) {
    list.SetColumnWidth(1, 3 * u);
    list.SetColumnWidth(2, u);
  }
}

truss_engdata::table truss_engdata::node_inputs(const truss_globals& t) const {
  const std::string l = unit(t, "(mm)", "(in)"), f = unit(t, "(kN)", "(kip)");
  table out{{"X Coordinate " + l, "Y Coordinate " + l, "Fixity", "Force X " + f, "Force Y " + f, "Member Qty"}, {}};
  for (int n = 1; n <= t.node_count; ++n) {
    const std::vector<double>& base = node(t, n, 0);
    const std::vector<double>& r = node(t, n, load_case);
    out.rows.push_back({length_to_text(mode(t), base[1], 1), length_to_text(mode(t), base[2], 1),
                        support_type_name(base[21]), force_to_text(mode(t), r[3]), force_to_text(mode(t), r[4]),
                        format_real(base[12], 2, 0)});
  }
  return out;
}

truss_engdata::table truss_engdata::member_inputs(const truss_globals& t) const {
  // The spread loads are loads along the member, per length.
  const std::string l = unit(t, "(mm)", "(in)"), p = unit(t, "(kN/m)", "(lb/ft)");
  table out{{"Node Start", "Node End", "Design Lx " + l, "Design Ly " + l, "X Force " + p, "Y Force " + p}, {}};
  for (int i = 1; i <= t.element_count; ++i) {
    const std::vector<double>& base = member(t, i, 0);
    const std::vector<double>& r = member(t, i, load_case);
    out.rows.push_back({format_real(base[1], 2, 0), format_real(base[2], 2, 0), length_to_text(mode(t), base[23], 0),
                        length_to_text(mode(t), base[7], 0), line_load_to_text(mode(t), r[10]),
                        line_load_to_text(mode(t), r[11])});
  }
  return out;
}

std::string truss_engdata::member_material(const truss_globals& t, int i) {
  const segment_table* groups[] = {&t.bottom_chord_segments, &t.top_chord_segments, &t.horizontal_chord_segments,
                                   &t.web_segments, &t.rail_segments};
  const std::vector<double>& base = member(t, i, 0);
  const segment_table& g = *groups[std::clamp(static_cast<int>(base[24]), 0, 4)];
  const std::string& record = g.get_name(static_cast<int>(base[27]));
  const kept_record member =
      kept_record_of(record, "member", "truss " + t.truss_label + ", member " + std::to_string(i));
  std::string name = member.field(0, "material");
  if (name.rfind("MATERIAL_", 0) == 0) name = name.substr(9);
  return member.field(17, "doubled") == "D" ? name + " + " + name : name;
}

truss_engdata::table truss_engdata::material_inputs(const truss_globals& t) const {
  const std::string l = unit(t, "(mm)", "(in)"), s = unit(t, "(MPa)", "(ksi)");
  table out{{"Material", "Shape", "Height" + l, "Width" + l, "Lip" + l, "Radius" + l, "Thickness" + l, "Yield " + s,
             "Tensile " + s},
            {}};
  out.materials = true;
  for (int i = 1; i <= t.element_count; ++i) {
    const std::string& d = string_list_get(t.element_dimensions, i);
    // A dimension that is no number is shown as it stands with a question mark, never as a number.
    const auto shown = [&d](int n, const std::function<std::string(double)>& format) {
      // A section's dimensions stop after the words its shape has (no lip for a plain channel).
      const std::string text = truss_views::shown_word(d, n);
      double value = 0;
      if (text.empty()) return format(0);
      return number_refusal(text, value).empty() ? format(value) : text + "?";
    };
    const auto length = [&](int n, int places) {
      return shown(n, [&](double v) { return length_to_text(mode(t), v, places); });
    };
    const auto stress = [&](int n) { return shown(n, [&](double v) { return stress_to_text(mode(t), v); }); };
    out.rows.push_back({member_material(t, i), string_list_get(t.element_shapes, i), length(0, 1), length(1, 1),
                        length(2, 1), length(3, 1), length(4, 2), stress(5), stress(6)});
  }
  return out;
}

truss_engdata::table truss_engdata::node_results(const truss_globals& t) const {
  const std::string f = unit(t, "(kN)", "(kip)");
  table out{{"Displacement " + unit(t, "(mm)", "(in)"), "Rotation (deg)", "Force Dn " + f, "Force Up " + f,
             "Joint Load " + f, "Joint Capacity " + f},
            {}};
  for (int n = 1; n <= t.node_count; ++n) {
    const std::vector<double>& r = node(t, n, load_case);
    out.rows.push_back({length_to_text(mode(t), std::hypot(r[6], r[7]), 3), format_real(r[8], 2, 3),
                        force_to_text(mode(t), r[15]), force_to_text(mode(t), r[16]), force_to_text(mode(t), r[11]),
                        force_to_text(mode(t), node(t, n, 0)[20])});
  }
  return out;
}

truss_engdata::table truss_engdata::member_results(const truss_globals& t) const {
  const std::string f = unit(t, "(kN)", "(kip)"), m = unit(t, "(N-m)", "(lb-ft)");
  table out{{"Axial Force " + f, "Bending A " + m, "Bending B " + m, "Bending C " + m, "Shear A " + f, "Shear B " + f},
            {}};
  out.scroll_bar = 16;
  for (int i = 1; i <= t.element_count; ++i) {
    const std::vector<double>& r = member(t, i, load_case);
    out.rows.push_back({force_to_text(mode(t), r[12]), moment_to_text(mode(t), r[13]), moment_to_text(mode(t), r[15]),
                        moment_to_text(mode(t), r[14]), force_to_text(mode(t), r[16]), force_to_text(mode(t), r[17])});
  }
  return out;
}

truss_engdata::table truss_engdata::capacities(const truss_globals& t) const {
  const std::string f = unit(t, "(kN)", "(kip)"), m = unit(t, "(N-m)", "(lb-ft)");
  table out{{"Vv " + f, "Nt " + f, "Ns " + f, "Nc " + f, "Msd " + m, "Mbd " + m, "Msu " + m, "Mbu " + m, "Rbe " + f,
             "Rbi " + f},
            {}};
  for (int i = 1; i <= t.element_count; ++i) {
    const std::vector<double>& c = capacity(t, i, 0);
    std::vector<std::string> row;
    for (int k = 1; k <= 10; ++k)
      row.push_back(k >= 5 && k <= 8 ? moment_to_text(mode(t), c[static_cast<std::size_t>(k)])
                                     : force_to_text(mode(t), c[static_cast<std::size_t>(k)]));
    out.rows.push_back(row);
  }
  return out;
}

truss_engdata::table truss_engdata::compliance(const truss_globals& t) const {
  table out{{"Shear Vv", "Axial Nt", "Axial Ns", "Axial Nc", "Bending Ms", "Bending Mb", "Mb.Vv", "Ms.Nt", "Mb.Nt",
             "Mb.Ns", "Mb.Nc", "Deflection"},
            {}};
  for (int i = 1; i <= t.element_count; ++i) {
    const std::vector<double>& c = capacity(t, i, load_case);
    std::vector<std::string> row;
    for (int k = 14; k <= 25; ++k) row.push_back(format_real(c[static_cast<std::size_t>(k)], 2, 1));
    out.rows.push_back(row);
  }
  return out;
}
