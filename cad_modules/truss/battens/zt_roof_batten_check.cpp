#include "truss/battens/zt_roof_batten_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ZeltCodes.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/design_code_names.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"
#include "truss/analysis/plane_frame.h"
#include "truss/battens/batten_records.h"
#include "truss/dialogs/zt_loads.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr const char* kNoBattenSettings = "\nSorry...Batten Spacings Don't Appear to be Set...\"";
constexpr const char* kNoLoadingSettings = "\nSorry...Truss Loadings Appear to be Incorrect...\"";
constexpr const char* kOldBattenData = "Sorry...Batten Data Still In OLD format...";
constexpr const char* kNoSectionValues =
    "Sorry...The Batten Record Lacks Its Section Values (Yield Stress, Ixx and Area)...";

// The section calculator's answer as a text, released here.
std::string calculator_text(const VdText& text) { return text.text ? text.text : ""; }

// The top hat's properties for a brim width; empty when the calculator refuses the section.
std::string top_hat_properties(const std::string& dimensions_before_brim, double brim, const std::string& rest) {
  VdText text = VD_TEXT_INIT;
  const int status = VdProp("TH", (dimensions_before_brim + " " + format_real(brim, 2, 6) + " " + rest).c_str(), &text);
  std::string out = status == VD_OK ? calculator_text(text) : "";
  VdTextFree(&text);
  return out;
}

// The records the check reads, each by the strict reader: a record cut before a field it takes is
// refused naming the record and the field, and every number is read whole by the number rule.
constexpr const char* kCheck = "the roof batten check";
kept_record check_job_record(const std::string& text) {
  return kept_record_of(text, zelttruss::kTrussSetApp, "the job's settings");
}
kept_record check_loading_record(const std::string& text) {
  return kept_record_of(text, "loading set", "the job's loading set");
}
kept_record check_batten_settings(const std::string& text) {
  return kept_record_of(text, "batten settings", "the job's batten settings");
}
kept_record batten_of(const std::string& text) { return kept_record_of(text, "AVAILABLE_BATTEN", "the batten"); }
// A line of the plane frame's answer, or of the section calculator's.
kept_record answer_of(const std::string& text, const char* what) { return kept_record_of(text, what, kCheck); }
// A value of the check's own (a result it showed, a span or spacing it holds).
double check_value(const std::string& text, const char* what) { return number_or_refuse(text, kCheck, what); }
// A count typed into the dialog, kept within its limits as it is typed: a number below the least
// takes the least, above the most the most, and none yet typed the least. A text that is no number
// ("9OO", "1,5", "nan") is refused naming the field and the count typed before it is kept, never
// taken as a count of its own.
std::string typed_count(const std::string& text, const std::string& kept, const char* field, double least,
                        double most) {
  if (trimmed(text).empty()) return range_end_text(least);
  double v = 0;
  const std::string why = number_refusal(trimmed(text), v);
  if (!why.empty()) {
    sds_alert(("Sorry..." + std::string(kCheck) + ": " + field + " \"" + text + "\"" + why + "...").c_str());
    return kept;
  }
  if (!(v >= least)) return range_end_text(least);
  return v > most ? range_end_text(most) : text;
}
std::string fmt(double v, int decimals) { return format_real(v, 2, decimals); }

bool ends_with_endb(const std::string& line) {
  return line.size() >= 4 && line.compare(line.size() - 4, 4, "ENDB") == 0;
}

}  // namespace

zt_roof_batten_check::zt_roof_batten_check() : module_dialog("zt_roof_batten_check") {
  SetCaption("Zelt Series Software");
  SetClientSize(470, 452);
  TControl& bar = add_control(TControlKind::MainMenu, -1);
  TControl& options = add_control(TControlKind::MenuItem, 273, "Options", &bar);
  add_control(TControlKind::MenuItem, kPrintReport, "Print Report", &options);
  add_control(TControlKind::MenuItem, kExportTxt, "Export Txt", &options);
  add_control(TControlKind::GroupBox, kGroup, "Roof Batten Design Check")
      .SetBounds(10, 30, 450, 372);  // below the menu bar
  const struct {
    int id;
    const char* label;
    std::string* value;
    bool read_only;
    int button;
  } rows[] = {{kRoofLoad, "Roof Load", &roof_load, true, kTrussSettings},
              {kDesignCode, "Design Code", &design_code, true, kLoadingSettings},
              {kMaterial, "Batten Material", &material, true, kChooseBatten},
              {kSpan, "Maximum Batten Span", &span, false, 0},
              {kSpacing, "Maximum Batten Spacing", &spacing, false, 0},
              {kOverhang, "Maximum Batten Overhang", &overhang, false, 0},
              {kQuantity, "Quantity of Battens", &quantity, false, 0},
              {kSupports, "Number Support Points", &supports, false, 0},
              {kMidDeflection, "Maximum Mid Span Deflection", &mid_deflection, true, 0},
              {kTipDeflection, "Maximum Deflection at Overhang", &tip_deflection, true, 0},
              {kMoment, "Maximum Moment (Mb)", &moment, true, 0}};
  int top = 54;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(24, top + 3, 200, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(230, top, 150, 21).SetReadOnly(row.read_only);
    if (row.button) add_control(TControlKind::Button, row.button, "S").SetBounds(388, top, 26, 21);
    bind_text(row.id, *row.value);
    top += row.id == kMaterial || row.id == kSupports ? 36 : 26;
  }
  add_control(TControlKind::Label, kStrength, strength_status).SetBounds(24, top + 8, 200, 16);
  add_control(TControlKind::Label, kService, service_status).SetBounds(230, top + 8, 200, 16);
  bind_text(kStrength, strength_status);
  bind_text(kService, service_status);
  add_control(TControlKind::Button, kDoCheck, "Do Check").SetBounds(80, 414, 100, 27).SetDefault();
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(290, 414, 100, 27);

  on_user(kDoCheck, notification::clicked, [this] { on_do_check(); });
  on_user(kChooseBatten, notification::clicked, [this] { on_choose_batten(); });
  on_user(kTrussSettings, notification::clicked, [this] { on_settings(true); });
  on_user(kLoadingSettings, notification::clicked, [this] { on_settings(false); });
  on_user(kPrintReport, notification::clicked, [this] { on_print_report(); });
  on_user(kExportTxt, notification::clicked, [this] { on_export_txt(); });
  on_user(kQuantity, notification::text_changed, [this] {
    const std::string kept = quantity;
    UpdateData(true);
    quantity = typed_count(quantity, kept, "Quantity of Battens", 1, 4);
    show_values();
  });
  on_user(kSupports, notification::text_changed, [this] {
    const std::string kept = supports;
    UpdateData(true);
    supports = typed_count(supports, kept, "Number Support Points", 2, 4);
    show_values();
  });
}

void zt_roof_batten_check::run_tbe() {
  auto dialog = gui::CreateForm<zt_roof_batten_check>();
  if (dialog->read_batten_settings() != 1 || dialog->read_loading_settings() != 1) return;
  dialog->take_records();
  // The batten the settings name is read before the dialog opens: a cut record fails the command.
  if (dialog->read_batten_record() != RTNORM) {
    fail_command();
    return;
  }
  dialog->DoModal();
}

std::string zt_roof_batten_check::loading_set_name() const {
  return text_after_dash(check_job_record(job_settings).field(6, "roof load"));
}

int zt_roof_batten_check::read_batten_settings() {
  job_settings = zelttruss::read_job_truss_settings();
  // A job whose battens were never set checks its system's default battens of the roof load; a
  // record cut before its spacings or with a spacing that is no number is refused, naming it.
  zelttruss::job_battens battens;
  std::string refusal;
  batten_settings.clear();
  if (zelttruss::read_job_battens(check_job_record(job_settings).field(1, "system"), loading_set_name(), battens,
                                  refusal)) {
    batten_settings = battens.record;
    return 1;
  }
  sds_printf("\n%s...\n", refusal.c_str());
  sds_alert(battens.source.empty() ? kNoBattenSettings : ("Sorry..." + refusal + "...").c_str());
  fail_command();  // nothing to check the battens with
  return 0;
}

int zt_roof_batten_check::read_loading_settings() {
  // A damaged set is refused naming it, as the batten settings are: the check reads the loadings
  // again from its own dialog, so it says so here rather than through the command's frame.
  loading_settings.clear();
  try {
    loading_settings = own_loading_set("zt_load_" + loading_set_name());
  } catch (const record_error& e) {
    sds_printf("\n%s...\n", e.what());
    sds_alert(("Sorry..." + std::string(e.what()) + "...").c_str());
    fail_command();
    return 0;
  }
  // A job whose loadings were never set takes its system's loads of the roof load; never the
  // built-in ones, which are no job's.
  if (loading_settings.empty()) {
    const zelttruss::loads_lookup found =
        zelttruss::read_loads_record(check_job_record(job_settings).field(1, "system"), loading_set_name());
    if (!found.source.empty()) loading_settings = found.record;
  }
  if (!loading_settings.empty()) return 1;
  sds_alert(kNoLoadingSettings);
  fail_command();  // nothing to load the battens with
  return 0;
}

// The entries the records give: system, roof load, span, design code, batten and its spacing.
void zt_roof_batten_check::take_records() {
  const kept_record job = check_job_record(job_settings), battens = check_batten_settings(batten_settings);
  system = job.field(1, "system");
  roof_load = job.field(6, "roof load");
  span = job.field(2, "span");
  design_code = check_loading_record(loading_settings).field(0, "design code");
  material = battens.field(1, "batten");
  spacing = battens.field(7, "spacing");
}

void zt_roof_batten_check::set_group_caption() {
  control(kGroup).SetCaption("Bracing Engineering for the " + system + " Truss System");
}

bool zt_roof_batten_check::OnInitDialog() {
  SetCaption(get_dialog_title());
  set_group_caption();
  show_values();
  return true;
}

std::vector<std::string> zt_roof_batten_check::list_available_battens() const {
  std::vector<std::string> lines, names;
  zelttruss::read_system_lines(system, lines);
  for (const std::string& line : lines)
    if (line.size() >= 2 && line.compare(0, 17, "AVAILABLE_BATTEN ") == 0 && ends_with_endb(line))
      names.push_back(batten_of(line).field(1, "batten name"));
  return names;
}

int zt_roof_batten_check::read_batten_record() {
  batten_record.clear();
  if (!system_file_sound()) return -5002;
  // The batten's record whole, as the hold-down design reads it: a cut one is named by its file
  // and line.
  library_record record;
  std::string refusal;
  if (batten_records::find_batten(system, material, record, refusal)) {
    batten_record = record.text;
    return RTNORM;
  }
  sds_printf("\n%s...\n", refusal.c_str());
  sds_alert((std::string(kOldBattenData) + "\n" + refusal + "...").c_str());
  return -5002;
}

// The system file is read by the rule every truss command reads it by: a record given twice or a
// number field that is no number (a batten default's "9OO", a batten's Ixx "222O6") is refused
// naming the file and the line, and the command fails.
bool zt_roof_batten_check::system_file_sound() {
  const std::string refusal = batten_records::system_refusal(system);
  if (refusal.empty()) return true;
  sds_alert((refusal + "...").c_str());
  fail_command();
  return false;
}

void zt_roof_batten_check::on_choose_batten() {
  UpdateData(true);
  std::string choice;
  if (choose_from_list(list_available_battens(), choice, material) == 1 && choice.size() > 1) {
    material = choice;
    mid_deflection = tip_deflection = moment = "0";
    read_batten_record();
    material = batten_of(batten_record).field(1, "batten name");
    spacing = check_batten_settings(batten_settings).field(7, "spacing");
    quantity = "1";
    fail_strength();
    fail_service();
  }
  show_values();
}

// The settings dialogs of the job's truss settings and of its loadings; the records read again.
void zt_roof_batten_check::on_settings(bool truss_settings) {
  if (truss_settings) {
    zt_truss_set::run_tset();
  } else {
    UpdateData(true);
    zt_loads::run_load_settings();
  }
  read_batten_settings();
  read_loading_settings();
  if (truss_settings) set_group_caption();
  mid_deflection = tip_deflection = moment = "0";
  take_records();
  fail_strength();
  fail_service();
  show_values();
}

void zt_roof_batten_check::calculate_loads() {
  const char c1 = roof_load.size() > 0 ? roof_load[0] : ' ', c4 = roof_load.size() > 3 ? roof_load[3] : ' ';
  cpi = c1 == 'C' || c4 == 'C' ? 0.7 : 0.2;
  wind_speed = wind_speed_of_class(roof_load);
  const kept_record loads = check_loading_record(loading_settings);
  const double g = loads.number(4, "top chord dead load", kNotNegative),
               cpe = loads.number(10, "external pressure coefficient"), s = check_value(spacing, "batten spacing");
  dead_load = -0.001 * g * s;
  // The wind pressure 0.6 Vu^2 (cpe + cpi) Pa over the batten spacing: a line load linear in it.
  wind_load = s * (cpe + cpi) * wind_speed * wind_speed * 6e-7;
}

bool zt_roof_batten_check::calculate_section() {
  // A section of an older record ends before its strengths: absent, a value reads 0 and is told
  // below; present and damaged, it is refused.
  const kept_record values = batten_of(batten_record).group(8, "section");
  const double height = values.trailing_number(1, "height", 0), centroid = values.trailing_number(3, "centroid", 0);
  fy = values.trailing_number(5, "yield stress", 0);
  ixx = values.trailing_number(6, "Ixx", 0);
  area = values.trailing_number(7, "area", 0);
  fibre = std::max(centroid, height - centroid);
  if (!(fy > 0) || !(ixx > 0) || !(area > 0) || !(fibre > 0)) {
    sds_alert(kNoSectionValues);
    return false;
  }
  if (!calculate_capacities()) return false;
  const double n = check_value(quantity, "Quantity");
  total_ixx = ixx * n;
  total_area = area * n;
  mass = check_value(fmt(total_area * 7850e-6, 3), "mass");
  mb_sagging *= n;
  mb_hogging *= n;
  mb = std::min(mb_sagging, mb_hogging);
  return true;
}

// The capacities of one batten from the section calculator: the top hat of the record's height,
// top width and thickness (inside radius one thickness) whose brims give it the record's area,
// checked in the loading's design code braced throughout (the sheeting on its crown, the trusses
// under its brims), at the strengths that code designs the steel with.
bool zt_roof_batten_check::calculate_capacities() {
  const kept_record values = batten_of(batten_record).group(8, "section");
  const std::string shape = values.field(0, "shape"), t = values.field(4, "thickness");
  auto refuse = [&](const std::string& why) {
    sds_alert(("Sorry...The Batten " + material + " Cannot Be Checked: " + why + "...").c_str());
    return false;
  };
  if (shape != "TH") return refuse("its section is \"" + shape + "\", and the check knows the top hat (TH)");
  // Checked in a code the section calculator holds, as it names it: it would run another as its
  // default.
  std::string code;
  if (!calculator_design_code(design_code, code))
    return refuse("the loading set " + loading_set_name() + " names the design code \"" + design_code +
                  "\", which the section calculator does not hold");
  const std::string before_brim = values.field(1, "height") + " " + values.field(2, "top width");
  const std::string radius_and_t = t + " " + t;
  // The area grows with the brims as their length times the thickness: two sections give the brim.
  const double top = values.number(2, "top width", kNotNegative);
  const std::string a = top_hat_properties(before_brim, top / 2, radius_and_t),
                    b = top_hat_properties(before_brim, top, radius_and_t);
  if (a.empty() || b.empty()) return refuse("the calculator takes no top hat of its height, top and thickness");
  const double area_a = answer_of(a, "section properties").number(1, "area"),
               area_b = answer_of(b, "section properties").number(1, "area");
  if (!(area_b > area_a)) return refuse("the calculator takes no top hat of its height, top and thickness");
  const double brim_width = top / 2 + (area - area_a) * (top / 2) / (area_b - area_a);
  const std::string props = brim_width > 0 ? top_hat_properties(before_brim, brim_width, radius_and_t) : "";
  const double own_ixx = props.empty() ? 0 : answer_of(props, "section properties").number(5, "Ixx");
  if (props.empty() || !(std::fabs(own_ixx - ixx) <= 0.02 * ixx))
    return refuse("its Ixx " + fmt(ixx, 0) + " and area " + fmt(area, 1) + " are not those of one top hat " +
                  values.field(1, "height") + " x " + values.field(2, "top width") + " x " + t +
                  (props.empty() ? "" : " (its Ixx at that area is " + fmt(own_ixx, 0) + ")"));
  brim = fmt(brim_width, 1);
  VdText steel = VD_TEXT_INIT, properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  const std::string strength = fmt(fy, 2);
  const int steel_status = VdDesignSteel(code.c_str(), (t + " " + strength + " " + strength).c_str(), &steel);
  const std::string design = calculator_text(steel);
  VdTextFree(&steel);
  design_fy = steel_status == VD_OK && !design.empty() ? answer_of(design, "design steel").number(0, "fy") : 0;
  if (steel_status != VD_OK || !(design_fy > 0))
    return refuse("its steel (" + t + " mm, " + strength + " MPa) is refused");
  // The calculator designs the steel at the strengths its code allows (the report prints them):
  // it is handed the steel's own.
  const std::string dimensions =
      before_brim + " " + format_real(brim_width, 2, 6) + " " + radius_and_t + " " + strength + " " + strength;
  const int status = VdCode(code.c_str(), "TH", dimensions.c_str(), "0 0 1", &properties, &capacities);
  const std::string record = calculator_text(capacities);
  VdTextFree(&properties);
  VdTextFree(&capacities);
  // Words 5 and 6 bend the top plate into compression, 7 and 8 the brims; braced throughout the
  // member's capacity is its section's, the lesser taken of each pair.
  mb_sagging = mb_hogging = 0;
  if (status == VD_OK && !record.empty()) {
    const kept_record mb_words = answer_of(record, "capacities");
    mb_sagging = std::min(mb_words.number(5, "Mb"), mb_words.number(6, "Mb"));
    mb_hogging = std::min(mb_words.number(7, "Mb"), mb_words.number(8, "Mb"));
  }
  if (status != VD_OK || !(mb_sagging > 0) || !(mb_hogging > 0))
    return refuse("the section calculator gives its top hat no bending capacity in " + design_code);
  return true;
}

void zt_roof_batten_check::build_beam(const std::string& load_node_text, const std::string& tip_text, double line_load,
                                      std::vector<std::string>& nodes, std::vector<std::string>& members) const {
  const double s = check_value(span, "Span"), o = std::fabs(check_value(overhang, "Overhang"));
  const int n = static_cast<int>(check_value(supports, "Supports"));
  nodes.push_back("0 0 FFR 0 0 0");
  nodes.push_back(fmt(s / 2, 0) + (load_node_text.empty() ? " 0 RRR 0 0 0" : load_node_text));
  for (int e = 1; e < n; ++e) nodes.push_back(fmt(s * e, 0) + " 0 RFR 0 0 0");
  if (o != 0) nodes.push_back(fmt(s * (n - 1) + o, 0) + (tip_text.empty() ? " 0 RRR 0 0 0" : tip_text));
  const std::string load = line_load == 0 ? " 0 0" : " 0 " + fmt(line_load, 3);
  const int count = n + (o != 0 ? 1 : 0);
  for (int a = 1; a <= count; ++a)
    members.push_back(format_integer(a, 2, 0) + " " + format_integer(a + 1, 2, 0) + " 200000 " + fmt(total_area, 6) +
                      " " + fmt(total_ixx, 6) + " " + fmt(mass, 6) + load);
}

void zt_roof_batten_check::solve_batten(std::vector<std::string>& nodes, std::vector<std::string>& members,
                                        int combination) {
  planeframe frame;
  frame.input_nodes = nodes;
  frame.input_members = members;
  const std::vector<std::string> node_input = nodes, member_input = members;
  nodes.clear();
  members.clear();
  frame.SolvePlaneFrame();
  nodes = frame.output_nodes;
  members = frame.output_members;
  add_nodal_results(node_input, nodes, combination);
  add_member_results(member_input, members, combination);
}

std::string zt_roof_batten_check::max_node_deflection(const std::vector<std::string>& nodes) {
  double d = 0;
  for (const std::string& line : nodes) {
    const double y = answer_of(line, "node result").number(1, "deflection");
    if (std::fabs(y) > std::fabs(d)) d = y;
  }
  return fmt(d, 1);
}

std::string zt_roof_batten_check::larger_magnitude(const std::string& a, const std::string& b) {
  const double x = check_value(a, "deflection"), y = check_value(b, "deflection");
  return fmt(std::fabs(x) > std::fabs(y) ? x : y, 1);
}

double zt_roof_batten_check::max_member_moment(const std::vector<std::string>& members) {
  double m = 0;
  for (const std::string& line : members)
    for (int f = 1; f <= 5; ++f) {
      const double value = answer_of(line, "member result").number(f, "moment");
      m = std::max(m, std::fabs(value));
      // The solver signs a hogging moment (brims compressed) positive, a sagging one negative.
      if (value > 0) max_hogging = std::max(max_hogging, value);
      if (value < 0) max_sagging = std::max(max_sagging, -value);
    }
  m = std::max(m, std::fabs(check_value(moment, "moment")));
  moment = fmt(m, 0);
  return m;
}

void zt_roof_batten_check::run_combinations() {
  const double s = check_value(span, "Span"), o = std::fabs(check_value(overhang, "Overhang"));
  auto last_y = [](const std::vector<std::string>& nodes) {
    return nodes.empty() ? 0.0 : answer_of(nodes.back(), "node result").number(1, "deflection");
  };
  auto service_fails = [](double d, double limit) { return std::fabs(d) >= 2 && limit <= std::fabs(d); };
  std::vector<std::string> nodes, members;
  // 1: Q at mid-span of the first span.
  build_beam(" 0 RRR 0 -1.1 0", "", 0, nodes, members);
  solve_batten(nodes, members, 1);
  mid_deflection = max_node_deflection(nodes);
  if (service_fails(check_value(mid_deflection, "deflection"), s / 180)) fail_service();
  nodes.clear(), members.clear();
  // 2: Q at the overhang's tip.
  build_beam("", " 0 RRR 0 -1.1 0", 0, nodes, members);
  solve_batten(nodes, members, 2);
  double d = last_y(nodes);
  tip_deflection = fmt(d, 1);
  if (o != 0 && service_fails(d, o / 180)) fail_service();
  nodes.clear(), members.clear();
  // 3: G.
  build_beam("", "", dead_load, nodes, members);
  solve_batten(nodes, members, 3);
  if (o != 0) {
    d = last_y(nodes);
    tip_deflection = larger_magnitude(tip_deflection, fmt(d, 0));
    if (service_fails(d, o / 300)) fail_service();
  }
  d = nodes.size() > 1 ? answer_of(nodes[1], "node result").number(1, "deflection") : 0;
  if (service_fails(d, s / 300)) fail_service();
  mid_deflection = larger_magnitude(mid_deflection, fmt(d, 0));
  nodes.clear(), members.clear();
  // 4 to 6: the strength combinations against Mb.
  const struct {
    const char *load_node, *tip;
    double line;
  } strength[] = {{" 0 RRR 0 -1.65 0", "", 1.25 * dead_load},
                  {"", " 0 RRR 0 -1.65 0", 1.25 * dead_load},
                  {"", "", 0.8 * dead_load + wind_load}};
  for (int k = 0; k < 3; ++k) {
    build_beam(strength[k].load_node, strength[k].tip, strength[k].line, nodes, members);
    solve_batten(nodes, members, 4 + k);
    max_member_moment(members);
    if (max_sagging > mb_sagging || max_hogging > mb_hogging) fail_strength();
    nodes.clear(), members.clear();
  }
}

// A check starts a new report: its sections and then its twelve result tables.
void zt_roof_batten_check::on_do_check() {
  UpdateData(true);
  if (read_batten_record() == RTNORM && calculate_section()) {
    strength_status = "Strength = Passed";
    service_status = "Service = Passed";
    mid_deflection = tip_deflection = moment = "0";
    max_sagging = max_hogging = 0;
    report.clear();
    calculate_loads();
    run_combinations();
    add_combinations_section();
    add_summary_section();
    add_design_data_section();
    add_units_section();
    add_title_section();
  }
  show_values();
}
