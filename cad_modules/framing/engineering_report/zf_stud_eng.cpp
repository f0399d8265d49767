// The stud design report: choosing the panels, gathering the design data and the seven tables.
#include "zf_stud_eng.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/engineering/brace_hold_downs.h"
#include "framing/engineering/wall_uplift.h"
#include "framing/regeneration/zf_update_head.h"
#include "framing/regeneration/zf_update_mat.h"
#include "framing/regeneration/zf_update_stud.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "gui/Cursors.h"

namespace {

constexpr const char* kTabCaptions[] = {"Design Results",     "Applied Loads",     "Section Data", "Section Properties",
                                        "Section Capacities", "Load Case Results", "Explanations"};

// US units: kN/m to lb/ft, m/s to mi/h, MPa to ksi, N to lbf, N.mm to lbf.in, mm2, mm3, mm4 to
// their inch powers.
constexpr double kLineLoad = 0.01459, kSpeed = 0.447, kStress = 6.895, kForce = 4.448, kMoment = 113.0;
constexpr double kArea = 645.0, kModulus = 16387.0, kInertia = 416231.0;
const double kWarping = std::pow(25.4, 6);

constexpr const char* kSymbols[10][2] = {
    {"G", "Applied Dead Load"},        {"Q1", "Applied Floor or Roof live Load"}, {"Q2", "Applied Roof Live Load"},
    {"Q3", "Applied Floor Live Load"}, {"Q4", "Applied Roof + Floor Live Load"},  {"P1", "Applied Point Load"},
    {"P2", "0.7kN Impact Load"},       {"Wu", "Upwards Wind Pressure"},           {"Wd", "Downward Wind Pressure"},
    {"Wh", "Horizontal Wind Pressure"}};

// Removes every occurrence of a piece from a text.
void remove_all(std::string& text, const std::string& piece) {
  for (std::size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
}

std::string field(const std::vector<std::string>& list, int row, int n) {
  // A row the list does not hold, or holds empty, shows nothing.
  if (row < 0 || row >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(row)].empty()) return {};
  return report_field(list[static_cast<std::size_t>(row)], n);
}

std::string profile_name(const std::string& code) {
  if (code == "LC") return "Lipped Cee";
  if (code == "OC") return "Open Cee";
  if (code == "BX" || code == "LB" || code == "OB") return "RHS/SHS";
  return code;  // an unknown profile shows its own code
}

}  // namespace

zf_stud_eng::zf_stud_eng() : report_list_dialog("zf_stud_eng", 500, 206, 174, 12) {
  for (const char* tab : kTabCaptions) add_tab(tab);
  gui::TControl& print = add_menu("Print");
  add_menu_item(print, kPrintBrief, "Print Stud Report Brief", [this] { print_report(0); });
  add_menu_item(print, kPrintFull, "Print Stud Report Full", [this] { print_report(1); });
  add_menu_item(print, kPrintJamb, "Print Jamb Stud Report", [this] { print_report(2); });
  add_bar_item(kExit, "Exit", [this] { EndDialog(kOk); });
}

void zf_stud_eng::run_stud_report() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, "panel load", 0), sds_relrb);
  const sds_point low = {-1000000, -1000000, 0}, high = {1000000, 1000000, 0};
  sds_name found;
  if (sds_ssget("W", low, high, filter.get(), found) == RTNORM) {
    sds_ssfree(found);
    select_and_show();
  } else {
    sds_prompt("Sorry...No Valid Entities Found...\n");
  }
}

void zf_stud_eng::select_and_show() {
  if (select_panels() == RTNORM) {
    // The panels' materials and studs are updated from their systems before the report: a system
    // that may not be used stops it first, naming file and line, and nothing is changed.
    if (const std::string refusal = wall_systems_refusal(selection_); !refusal.empty()) {
      if (selection_made_) sds_ssfree(selection_);
      selection_made_ = false;
      throw record_error(refusal);
    }
    auto dialog = gui::CreateForm<zf_stud_eng>();
    dialog->set_selection(selection_);
    dialog->DoModal();
  }
  if (selection_made_) sds_ssfree(selection_);
  selection_made_ = false;
}

int zf_stud_eng::select_panels() {
  sds_prompt("\nSelect Panels for Stud Report or Return for Global Selection...\n");
  const std::string apps =
      std::string("panel code,panel beam,zt_ty,zeltfloor,zt_pi,zt_eave,") + "vd_ref_*,panel brace,panel opening";
  resbuf_owner filter(sds_buildlist(RTDXF0, "lwpolyline,trace,line", -3, 1001, apps.c_str(), 0), sds_relrb);
  int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), selection_));
  if (status != RTNORM && status != RTCAN) status = sds_ssget("X", nullptr, nullptr, filter.get(), selection_);
  selection_made_ = status == RTNORM;
  return status;
}

void zf_stud_eng::set_selection(const sds_name selection) {
  selection_[0] = selection[0];
  selection_[1] = selection[1];
}

bool zf_stud_eng::OnInitDialog() {
  gui::TScreenCursorScope wait(gui::crHourGlass);
  zf_dialog::OnInitDialog();
  get_drawing_units(length_factor, drawing_units, drawing_places);
  if (gather_on_open) gather_design_data();
  show_tab();
  return true;
}

void zf_stud_eng::gather_design_data() {
  zf_update_mat materials;
  materials.update_materials(selection_);
  zf_update_stud studs(capacity_sources());
  studs.update_stud_spacings(selection_, 1);
  const zf_update_stud::report_lists& lists = studs.report();
  properties = lists.properties;
  capacities = lists.capacities;
  applied_loads = lists.loads;
  combinations = lists.labels;
  design_results = lists.results;
  section_data = lists.sections;
  stud_checks = lists.checks;
  // The heads the openings get, as the engineering update designs them.
  zf_update_head heads(capacity_sources());
  heads.update_heads(selection_);
  lintels = heads.report();
  gather_tie_downs();
  gather_roof_sources();
}

void zf_stud_eng::gather_roof_sources() {
  roof_sources.clear();
  std::set<std::string> seen;
  long count = 0;
  if (sds_sslength(selection_, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    const kept_record load = read_kept_record(ent, panel_records::kLoad, describe_panel(ent), record_need::optional);
    if (!load.present) continue;
    const std::string roof = load.field(panel_records::load::kVerticalLoad, "roof type");
    if (!seen.insert(roof).second) continue;
    const roof_loading_set set = find_roof_loading_set(roof, false);
    // The loads the report says the walls were designed for, read by the same rule as the design.
    const kept_record loads = kept_record_of(set.record, "zt_load_" + set.name, set.source);
    roof_sources.push_back("Roof " + roof + ": dead " + format_real(loads.number(4, "roof dead load"), 2, 2) +
                           " kPa, live " + format_real(loads.number(2, "roof live load"), 2, 2) + " kPa, from " +
                           set.source);
    if (set.built_in) roof_sources.push_back("This default governs the dead load holding the " + roof + " walls down.");
  }
}

// Each panel's tie-downs as they stand ("panel hdown"), under the net uplift of its loads, against
// the capacity its wall system's HDOWN line gives (at a brace's end the lesser of that and the
// brace's hold-down value: one device, one capacity). The row holds the tie-down that is worked
// hardest, its force and its capacity.
void zf_stud_eng::gather_tie_downs() {
  tie_downs.clear();
  long count = 0;
  if (sds_sslength(selection_, &count) != RTNORM) return;
  std::vector<std::string> braces;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string handle;
    if (sds_ssname(selection_, i, ent) == RTNORM && has_xdata(ent, "panel brace") && get_entity_string(ent, handle, 5))
      braces.push_back(handle);
  }
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    // The wall's records read whole by the one rule (one given twice or empty refused naming it); a
    // wall lacking one is no panel of the report.
    const std::string wall = describe_panel(ent);
    const kept_record code_record = read_kept_record(ent, panel_records::kCode, wall, record_need::optional),
                      load_record = read_kept_record(ent, panel_records::kLoad, wall, record_need::optional),
                      trace_record = read_kept_record(ent, panel_records::kTrace, wall, record_need::optional);
    if (!code_record.present || !load_record.present || !trace_record.present) continue;
    const std::string &code = code_record.text, &load = load_record.text;
    std::string hdown;
    library_record hdown_record;
    const std::string system = trace_record.field(panel_records::trace::kSystem, "system");
    std::string path, error;
    wall_system_path(system, path, error);
    const std::vector<std::string> lines = wall_system_records(system);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      if (line.compare(0, 6, "HDOWN ") == 0 &&
          (report_field(line, 1) == "XXXX" || report_field(line, 1) == report_field(load, 2))) {
        hdown = line;
        hdown_record = {path, k + 1, line};
        break;
      }
    }
    // A panel its system gives tie-downs but that has none is not left out: its row fails. What the
    // engineering kept on the wall is read whole, or the report fails naming it.
    const std::vector<double> positions = read_panel_hold_downs(ent, wall);
    if (positions.empty() && hdown.empty()) continue;
    panel_load_group(read_panel_load(ent, wall), panel_records::load::kGroupUpliftValues);
    const double height = panel_mean_height(code, wall);
    // Under the code of the set the wall's loads came from, as the stud position update placed them.
    const std::string design_code = find_roof_loading_set(report_field(load, 0), false).code;
    const double uplift = -net_hold_down_load(code, load, height, design_code, wall);
    // Along the frame, as the stud update checked them: its ends (the panel build record's end
    // clearances) bound the end tie-downs' reach, not the wall's traced ends.
    const std::array<double, 2> ends_kept = read_panel_build_ends(ent, wall);
    const double b0 = ends_kept[0], b1 = ends_kept[1];
    const std::vector<double> forces =
        frame_tie_down_forces(positions, b0, get_member_length(ent) / length_factor - b0 - b1, uplift,
                              truss_uplifts(read_panel_uplift_points(ent, wall), design_code));
    const std::vector<brace_end> ends = panel_brace_ends(ent, code, braces, length_factor);
    // The HDOWN line's capacity and edge distance, numbers by the rule (refused naming its file and line).
    const double line_capacity = hdown.empty() ? 0 : require_number(hdown_record, 2, kNotNegative),
                 reach = (hdown.empty() ? 0 : require_number(hdown_record, 8, kNotNegative)) + 1;
    double largest = 0, capacity = line_capacity, worst = -1;
    // Each tie-down carries from halfway to its neighbours only where the frame's ends are held
    // within the spacing the tie-downs are set at: an end beyond it fails the panel's row.
    const double spacing = tie_down_spacing(hdown, code, load, uplift, wall);
    const double frame_end = get_member_length(ent) / length_factor - b1;
    bool holds = !positions.empty();
    std::string why = positions.empty() ? "no tie-downs" : "";
    for (double end : {b0, frame_end}) {
      const std::optional<double> nearest = nearest_tie_down(positions, end);
      if (!(spacing > 0) || (nearest && std::fabs(*nearest - end) <= spacing + 0.5)) continue;
      holds = false;
      if (why.empty())
        why = "the frame's " + std::string(end == b0 ? "start" : "end") + " at " + format_real(end, 2, 0) +
              " mm has no tie-down within " + format_real(spacing, 2, 0) + " mm";
    }
    for (std::size_t k = 0; k < forces.size(); ++k) {
      const double at = tie_down_capacity_at(positions[k], line_capacity, ends, reach);
      const double share = forces[k] <= 0 ? 0 : at > 0 ? forces[k] / at : HUGE_VAL;
      if (share > worst) worst = share, largest = forces[k], capacity = at;
      holds = holds && share <= 1;
    }
    tie_downs.push_back(report_field(code, 5) + report_field(code, 6) + " " + format_real(std::max(uplift, 0.0), 2, 2) +
                        " " + std::to_string(positions.size()) + " " + format_real(std::max(largest, 0.0), 2, 0) + " " +
                        format_real(capacity, 2, 0) + " \"" + (holds ? "Pass" : "Fails") + "\"" +
                        (why.empty() ? "" : " \"" + why + "\""));
  }
}

// ---------------------------------------------------------------- cell formats

std::string zf_stud_eng::length(const std::string& text, int places) const {
  if (drawing_units == 2)
    places = places == 4 ? 0 : places;
  else
    places = places == 4 ? 4 : 6;
  return length2(text, places, places);
}

std::string zf_stud_eng::length2(const std::string& text, int metric_places, int imperial_places) const {
  const int places = drawing_units == 2 ? metric_places : imperial_places;
  sds_real distance = 0;
  if (sds_distof(text.c_str(), drawing_units, &distance) != RTNORM) distance = 0;
  char out[128] = {};
  sds_rtos(distance * length_factor, drawing_units, places, out);
  std::string shown = out;
  // No zero feet part: "0'-0 3/8"" is 3/8", "0'-3 1/2"" is 3 1/2".
  if (shown.rfind("0'-0", 0) == 0) remove_all(shown, "0'-0");
  if (shown.rfind("0'-", 0) == 0) remove_all(shown, "0'-");
  if (shown.rfind("0 ", 0) == 0) remove_all(shown, "0 ");
  return shown;
}

std::string zf_stud_eng::value(const std::string& text, int metric_places, int imperial_places, double divisor) const {
  if (drawing_units == 2) return reformat_number(text, 2, metric_places);
  // A result that is no number is shown as it stands, never converted from its leading digits.
  double v = 0;
  if (read_number_text(text, v) != number_reading::number) return text;
  return format_real(v / divisor, 2, imperial_places);
}

// ---------------------------------------------------------------- tables

std::string zf_stud_eng::id(int row) const { return field(design_results, row, 0); }
std::string zf_stud_eng::section(int row) const { return field(design_results, row, 1); }

void zf_stud_eng::fill_tab(int index) {
  if (index < 0 || index > 6) return;
  const int w = start_table();
  switch (index) {
    case 0: return fill_design_results(w);
    case 1: return fill_applied_loads(w);
    case 2: return fill_section_data(w);
    case 3: return fill_section_properties(w);
    case 4: return fill_section_capacities(w);
    case 5: return fill_load_cases(w);
    default: return fill_explanations(w);
  }
}

void zf_stud_eng::fill_design_results(int w) {
  const int u = w / 18;
  add_column("ID", u, false);
  add_column("Section", 3 * u, false);
  add_column("Spacing Type", 2 * u, false);
  for (const char* h : {"Height", "Noggin", "Density", "Spacing", "Min Qty"}) add_column(h, 2 * u, true);
  add_column("Altered", w - 16 * u, true);
  const int n = static_cast<int>(design_results.size());
  add_rows(n);
  for (int r = 0; r < n; ++r) {
    set_cell(r, 0, id(r));
    set_cell(r, 1, section(r));
    set_cell(r, 2, field(design_results, r, 2));
    for (int c = 3; c <= 6; ++c) set_cell(r, c, length(field(design_results, r, c), 0));
    set_cell(r, 7, field(design_results, r, 7));
    set_cell(r, 8, field(design_results, r, 8));
  }
}

void zf_stud_eng::fill_applied_loads(int w) {
  const int u = w / 18, b = u * 17 / 8;
  add_column("ID", u, false);
  for (const char* h :
       {"Dead Load", "Live Load", "Snow Load", "Wind Up", "Wind Down", "Wind Horizontal", "Wind Service"})
    add_column(h, b, true);
  add_column("Wind Design", w - 7 * b - u, true);
  const int n = static_cast<int>(design_results.size());
  add_rows(n);
  for (int r = 0; r < n; ++r) {
    set_cell(r, 0, id(r));
    for (int f = 0; f < 7; ++f) set_cell(r, f + 1, value(field(applied_loads, r, f), 2, 2, kLineLoad));
    set_cell(r, 8, value(field(applied_loads, r, 7), 2, 0, kSpeed));
  }
}

void zf_stud_eng::fill_section_data(int w) {
  const int u = w / 18;
  add_column("ID", u, false);
  add_column("Section", 3 * u, false);
  add_column("Profile", 2 * u, false);
  for (const char* h : {"Height", "Width", "Lip", "Radius", "Thickness"}) add_column(h, 2 * u, true);
  add_column("Grade", w - 16 * u, true);
  const int n = static_cast<int>(design_results.size());
  add_rows(n);
  for (int r = 0; r < n; ++r) {
    set_cell(r, 0, id(r));
    set_cell(r, 1, section(r));
    set_cell(r, 2, profile_name(field(section_data, r, 0)));
    for (int f = 1; f <= 3; ++f) set_cell(r, f + 2, length(field(section_data, r, f), 0));
    set_cell(r, 6, length(field(section_data, r, 4), 1));
    set_cell(r, 7, length(field(section_data, r, 5), 2));
    set_cell(r, 8, value(field(section_data, r, 6), 0, 1, kStress));
  }
}

void zf_stud_eng::fill_section_properties(int w) {
  const int u = w / 18;
  add_column("ID", u, false);
  add_column("Section", 3 * u, false);
  add_column("Area", w - 16 * u, true);
  for (const char* h : {"Ixx", "Iyy", "Zx", "Zy", "J", "Iw"}) add_column(h, 2 * u, true);
  const int n = static_cast<int>(design_results.size());
  add_rows(n);
  for (int r = 0; r < n; ++r) {
    set_cell(r, 0, id(r));
    set_cell(r, 1, section(r));
    set_cell(r, 2, value(field(properties, r, 1), 1, 4, kArea));
    set_cell(r, 3, value(field(properties, r, 6), 0, 4, kInertia));
    set_cell(r, 4, value(field(properties, r, 7), 0, 4, kInertia));
    set_cell(r, 5, value(field(properties, r, 17), 0, 4, kModulus));
    set_cell(r, 6, value(field(properties, r, 19), 0, 4, kModulus));
    set_cell(r, 7, value(field(properties, r, 13), 1, 6, kInertia));
    set_cell(r, 8, value(field(properties, r, 14), 0, 4, kWarping));
  }
}

void zf_stud_eng::fill_section_capacities(int w) {
  const int u = w / 20;
  add_column("ID", u, false);
  add_column("Section", 3 * u, false);
  for (const char* h : {"Vv", "Nt", "Ns", "Nc", "Ms", "Mb", "Ae"}) add_column(h, 2 * u, true);
  add_column("Ze", w - 18 * u, true);
  const int n = static_cast<int>(design_results.size());
  add_rows(n);
  for (int r = 0; r < n; ++r) {
    set_cell(r, 0, id(r));
    set_cell(r, 1, section(r));
    for (int f = 1; f <= 4; ++f) set_cell(r, f + 1, value(field(capacities, r, f), 0, 0, kForce));
    set_cell(r, 6, value(field(capacities, r, 5), 0, 0, kMoment));
    set_cell(r, 7, value(field(capacities, r, 6), 0, 0, kMoment));
    set_cell(r, 8, value(field(capacities, r, 11), 1, 4, kArea));
    set_cell(r, 9, value(field(capacities, r, 12), 0, 4, kModulus));
  }
}

void zf_stud_eng::fill_load_cases(int w) {
  const int n = static_cast<int>(combinations.size());
  if (n == 0) {
    // Without a designed panel there are no load combinations to head the columns with.
    add_column("ID", w, false);
    add_rows(1);
    set_cell(0, 0, kNoPanel);
    return;
  }
  const int u = w / (2 * n);
  add_column("ID", w - 2 * u * (n - 1), false);
  for (int c = 1; c < n; ++c) add_column("Load Case" + format_integer(c, 2, 0), 2 * u, true);
  const int rows = static_cast<int>(design_results.size());
  add_rows(rows);
  for (int r = 0; r < rows; ++r) {
    set_cell(r, 0, id(r));
    for (int c = 1; c <= 8; ++c) set_cell(r, c, length(field(design_results, r, 9 + c), 0));
  }
}

void zf_stud_eng::fill_explanations(int w) {
  const int u = w / 8;
  add_column("Code", w - 7 * u, false);
  add_column("Load Type", 3 * u, false);
  add_column("Case", u, false);
  add_column("Combination", 3 * u, false);
  const int n = static_cast<int>(combinations.size());
  add_rows(std::max(n, 10));
  for (int k = 0; k < n; ++k) {
    set_cell(k, 2, "LC" + format_integer(k, 2, 0));
    set_cell(k, 3, combinations[static_cast<std::size_t>(k)]);
  }
  set_cell(0, 2, "Design Code");
  for (int r = 0; r < 10; ++r) {
    set_cell(r, 0, kSymbols[r][0]);
    set_cell(r, 1, kSymbols[r][1]);
  }
}
