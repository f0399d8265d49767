#include "truss/analysis/zt_analysis.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/support/support_routines.h"

using truss_analysis::distance;

namespace {

// Why the snow load after "@" of a loading designation ("W35N-SHEET@0.6") is no load, as a
// refusal says it; empty when there is none or it is one (its value then in `snow`).
std::string snow_refusal(const std::string& designation, double& snow) {
  const std::size_t at = designation.find('@');
  if (at == std::string::npos) return {};
  const std::string text = designation.substr(at + 1);
  const std::string why = number_refusal(text, snow, kNotNegative);
  return why.empty() ? why : "snow load after \"@\" (\"" + text + "\")" + why;
}

// Field n of a record already checked by the kept records' rule.
double real_of(const std::string& record, int n) {
  return kept_record_of(record, "zt_pload", "the point load").number(n, "load");
}

}  // namespace

bool member_group::add(const member& m) {
  if (count() >= kCapacity) return false;
  members.push_back(m);
  return true;
}

void zt_analysis::read_truss_data(const kept_record& kept) {
  kept_record record = kept;
  if (!record.text.empty() && record.text.front() == '(')
    record.text = record.text.size() >= 2 ? record.text.substr(1, record.text.size() - 2) : "";
  // The builder writes every field; one cut before the toe pair has lost what the loads are worked from.
  record.require_fields(27);
  truss_record_head = record.field(0, "system");
  truss_load = record.field(1, "loading designation");
  double snow = 0;
  if (const std::string why = snow_refusal(truss_load, snow); !why.empty())
    record.refuse("has a field 1 (loading designation, \"" + truss_load + "\") whose " + why);
  wind_speed_of_class(truss_load,
                      record.entity + ": the \"" + record.app + "\" record's field 1 (loading designation)");
  truss_type = record.field(4, "truss type");
  truss_id = record.field(7, "label");
  const double spacing = record.number(2, "truss spacing", {1, 1e5});
  truss_spacing = spacing / 1000;
  bc_load_width = (record.number(23, "oncoming span", kNotNegative) - spacing) / 2 / 1000;
  const kept_record toes = record.group(26, "toe pair");
  raw_heel_ = toes.field(0, "left toe height");
  heel_height = toes.number(0, "left toe height", kNotNegative);
  const kept_record pitches = record.group(3, "pitch pair");
  pitch = std::max(pitches.number(0, "left pitch", kNotNegative), pitches.number(1, "right pitch", kNotNegative));
  if (pitch > 0) pitch /= 1000;
}

void zt_analysis::read_truss_data(std::string record) {
  read_truss_data(kept_record_of(record, "zt_data", "the truss label"));
}

void zt_analysis::compute_heel_height(double toe_height, double job_toe_field) {
  if (heel_height < 2) heel_height = 115;
  heel_height = std::min(heel_height, toe_height);
  auto has = [&](const char* word) { return truss_type.find(word) != std::string::npos; };
  if (job_toe_field > 200) heel_height = has("JACK") || has("HIP") || has("VER") ? 75 : 20;
  if (truss_type == "PARRALEL") heel_height = 75;
}

// A field the set stops before is none (older sets end before the later fields).
std::string zt_analysis::loading_field(int n) const {
  if (trimmed(loading_set).empty()) return {};
  return kept_record_of(loading_set, "zt_load", "the truss's loading set").trailing_field(n);
}
// Field n of the loading set (checked whole where it was found): absent, or the end word of a
// set that stops before it, reads as 0.
double zt_analysis::loading_real(int n) const {
  if (trimmed(loading_set).empty()) return 0;
  const kept_record set = kept_record_of(loading_set, "zt_load", "the truss's loading set");
  const int count = set.field_count();
  if (n >= count || (n == count - 1 && loading_field(n) == "EOL")) return 0;
  return set.number(n, "field " + std::to_string(n));
}

double zt_analysis::wind_pressure_of(const std::string& code, double speed) {
  return (starts_with(code, "B") ? 0.000613 : 0.0006) * speed * speed;
}

int zt_analysis::read_wind_and_snow() {
  loading_set = get_truss_loading_set(text_after_dash(truss_load));
  design_code = loading_field(0);
  snow_load = 0;
  const std::string why = snow_refusal(truss_load, snow_load);
  if (!why.empty()) throw record_error("the truss loading designation \"" + truss_load + "\": " + why);
  wind_speed = wind_speed_of_class(truss_load);
  wind_pressure = wind_pressure_of(design_code, wind_speed);
  cpe_uplift = 0.9;
  cpe_down = 0.4;
  cpi_uplift = 0.2;
  cpi_down = 0.3;
  // A cyclonic wind class, unless the loading set says the building is sealed.
  if (loading_field(15) != "1" && is_cyclonic_wind(truss_load)) {
    cpi_uplift = 0.7;
    cpi_down = 0.65;
  }
  return 1;
}

void zt_analysis::compute_line_loads() {
  const double w = truss_spacing;
  load_record = design_code;
  tc_dead_load = -loading_real(4) * w;
  if (truss_type.find("VER") != std::string::npos) tc_dead_load -= loading_real(6) * w;
  tc_live_load = -loading_real(2) * w;
  tc_wind_uplift = cpe_uplift * wind_pressure * w;
  tc_wind_down = -cpe_down * wind_pressure * w;
  tc_snow_load = -snow_load * w;
  bc_dead_load = -(loading_real(6) + loading_real(12)) * w;
  bc_live_load = -loading_real(3) * w;
  bc_snow_load = 0;
  internal_uplift = cpi_uplift * wind_pressure * w;
  internal_down = -cpi_down * wind_pressure * w;
  bc_restraint = loading_real(7) == 0 ? 6000 : loading_real(7);
  hc_restraint = std::min(w * 1000, 1200.0);
  slenderness_factor = std::max(loading_real(11), 0.65);
}

void zt_analysis::apply_bc_load_width() {
  const double b = bc_load_width;
  if (!(b > 0)) return;
  bc_restraint = std::min(truss_spacing * 1000, bc_restraint);
  bc_dead_load = -(loading_real(6) + loading_real(12) + loading_real(4)) * b;
  bc_live_load = -(loading_real(3) + loading_real(2)) * b;
  internal_uplift = (cpi_uplift + cpe_uplift) * wind_pressure * b;
  internal_down = -(cpi_down + cpe_down) * wind_pressure * b;
  bc_snow_load = -snow_load * b;
}

void zt_analysis::build_load_record(const char* prefix, const char* factors) {
  if (!starts_with(design_code, prefix)) return;
  auto r = [](double v, int decimals) { return format_real(v, 2, decimals); };
  std::string s = "\"" + load_record + "\" " + r(wind_speed, 0);
  for (double v : {tc_live_load, bc_live_load, tc_dead_load, -snow_load}) s += " " + r(v, 3);
  s += " 0 " + r(bc_dead_load, 3);
  s += " \"" + r(cpe_uplift, 1) + "," + r(cpe_down, 1) + "\" ";
  s += " \"" + r(cpi_uplift, 1) + "," + r(cpi_down, 1) + "\" ";
  for (double v : {hc_restraint, tc_restraint, bc_restraint}) s += " " + r(v, 0);
  s += " 300 " + loading_field(8);
  s += factors;
  s += r(tc_wind_uplift, 3) + " " + r(internal_uplift, 3) + " " + r(slenderness_factor, 2) + " 1.00  " +
       r(bc_snow_load, 3) + " " + r(truss_spacing, 3);
  load_record = s;
}

// "SA" codes also begin with neither "A" nor "B", so at most one of the three matches.
void zt_analysis::build_load_record_a() { build_load_record("A", " 150 20 0.85 0.90 0.90 0.90 "); }
void zt_analysis::build_load_record_sa() { build_load_record("SA", " 150 20 0.85 0.90 0.90 0.90 "); }
void zt_analysis::build_load_record_b() { build_load_record("B", " 150 20 1 1 1 1 "); }

void zt_analysis::order_end_points(analysis_point& a, analysis_point& b) {
  if (b.x < a.x) std::swap(a, b);
}

int zt_analysis::support_exists_near() const {
  for (const member_group::member& s : supports.members)
    if (distance(s.start, current_point) < 19) return 1;
  return 0;
}

void zt_analysis::compute_group_lengths(member_group& group) {
  for (member_group::member& m : group.members) m.length = distance(m.start, m.end);
}

void zt_analysis::compute_all_member_lengths() {
  for (member_group* g : {&bottom_chords, &top_chords, &horizontal_chords, &webs}) compute_group_lengths(*g);
}

int zt_analysis::find_node(analysis_point& point) const {
  point.z = 0;
  for (int i = 0; i < node_count(); ++i)
    if (distance(nodes[static_cast<std::size_t>(i)].point, point) < 5) return i;
  return 999;
}

bool zt_analysis::add_nodes(const member_group& group, bool ends) {
  const std::vector<analysis_node> before = nodes;
  for (const member_group::member& m : group.members) {
    for (analysis_point p : {m.start, m.end}) {
      if (find_node(p) == 999) {
        if (node_count() >= kMaxNodes) {
          nodes = before;
          sds_printf("\nThe truss has more than %d nodes: it cannot be analysed.\n", kMaxNodes);
          return false;
        }
        analysis_node n;
        n.point = p;
        nodes.push_back(n);
      }
      if (!ends) break;
    }
  }
  return true;
}

bool zt_analysis::add_member_end_nodes(member_group group) { return add_nodes(group, true); }
bool zt_analysis::add_point_load_nodes(member_group group) { return add_nodes(group, false); }

void zt_analysis::attach_point_load_records() {
  for (const member_group::member& m : point_loads.members) {
    analysis_point p = m.start;
    const int n = find_node(p);
    if (n != 999) nodes[static_cast<std::size_t>(n)].text[1] = m.text[3];
  }
}

void zt_analysis::write_node_rows() {
  zt_pframe& f = *pframe;
  for (int i = 1; i <= node_count(); ++i) {
    const analysis_node& n = nodes[static_cast<std::size_t>(i - 1)];
    std::string code = "RRR", handle = "XXXX";
    for (const member_group::member& s : supports.members) {
      if (!(distance(s.start, n.point) < 5)) continue;
      handle = s.text[1];
      if (s.text[2].size() == 3) code = s.text[2];
    }
    std::vector<double>& row = f.node_rows.at(static_cast<std::size_t>(i));
    row.at(1) = n.point.x;
    row.at(2) = n.point.y;
    f.restraint_codes.push_back(code);
    f.support_handles.push_back(handle);
    f.joint_handles.push_back(n.text[0].empty() ? "XXXX" : n.text[0]);
  }
}

void zt_analysis::mark_released_end(int& node, std::string& end_code) {
  node = -node;
  end_code = "R";
}

zt_pframe& zt_analysis::module_pframe() { return ::module_pframe(); }

bool zt_analysis::append_prefix_combinations() {
  static const struct {
    const char* prefix;
    const char* names[5];
    const char* snow;
  } kFamilies[] = {{"SA", {"Ws", "1.2G + 1.6Q", "0.9G + 1.3Wu", "1.2G + 1.3Wd", nullptr}, "1.2G + 0.4Q + 1.6S"},
                   {"A", {"Ws", "1.2G + 1.5Q", "0.9G + Wu", "1.2G + Wd", nullptr}, "1.2G + 0.4Q + 1.5S"},
                   {"B", {"Ws", "1.4G + 1.6Q", "G + 1.4Wu", "1.2G + 1.4Wd", nullptr}, "1.4G + 0.8Q + 1.6S"}};
  bool placed = false;
  for (const auto& f : kFamilies) {
    if (!starts_with(design_code, f.prefix)) continue;
    placed = true;
    combination_names.push_back(snow_load == 0 ? "G" : "G + S");
    for (const char* const* n = f.names; *n; ++n) combination_names.push_back(*n);
    if (snow_load != 0) combination_names.push_back(f.snow);
    service_combinations = 2;
  }
  if (!placed)
    sds_printf("\nNo load combinations for the design code \"%s\": the truss is not analysed.\n", design_code.c_str());
  return placed;
}

bool zt_analysis::set_combinations() {
  const combination_set* set = combination_set_for(design_code);
  if (!set) {
    sds_printf("\nNo load combinations for the design code \"%s\": the truss is not analysed.\n", design_code.c_str());
    return false;
  }
  combination_names.clear();
  combination_names.push_back(snow_load == 0 ? set->first_name : set->first_snow_name);
  for (const load_case_factors& c : set->cases) combination_names.push_back(c.name);
  if (snow_load != 0) combination_names.push_back(set->snow.name);
  for (std::size_t i = 0; i < concentrated_load_nodes.size(); ++i) combination_names.push_back(set->p_name);
  service_combinations = set->service;
  return true;
}

void zt_analysis::build_cases() {
  const combination_set* set = combination_set_for(design_code);
  if (!set) return;
  std::vector<load_case_factors> cases = {{"", 1.0, 0, 0, 0, 1.0, false}};
  cases.insert(cases.end(), set->cases.begin(), set->cases.end());
  if (snow_load != 0) cases.push_back(set->snow);
  double p_factor = set->p_factor;
  if (set == combination_set_for("AS/NZS 4600:2005-I") && !design_code.empty() && design_code.back() == 'I')
    p_factor = 0.6;
  const double p_load = set->p_load > 0 ? set->p_load : bs_concentrated_load(tc_restraint);
  int node_case = 0, member_case = 0;
  for (const load_case_factors& c : cases) add_node_load_case(node_case, c.g, c.q, c.wu, c.wd, c.s);
  for (int node : concentrated_load_nodes)
    add_concentrated_load_case(node_case, node, set->p_member_g, p_factor, p_load);
  for (const load_case_factors& c : cases) add_member_load_case(member_case, c.g, c.q, c.wu, c.wd, c.s, c.internal);
  for (std::size_t i = 0; i < concentrated_load_nodes.size(); ++i)
    add_member_load_case(member_case, set->p_member_g, 0, 0, 0, 0, false);
  // The members' own weight is dead load: each combination's factor of it.
  pframe->dead_factors.clear();
  for (const load_case_factors& c : cases) pframe->dead_factors.push_back(c.g);
  pframe->dead_factors.insert(pframe->dead_factors.end(), concentrated_load_nodes.size(), set->p_member_g);
}

void zt_analysis::locate_concentrated_loads() {
  for (analysis_point& p : concentrated_load_points) concentrated_load_nodes.push_back(find_node(p));
}

void zt_analysis::size_load_tables() {
  zt_pframe& f = *pframe;
  f.node_count = node_count();
  f.member_count = bottom_chords.count() + top_chords.count() + horizontal_chords.count() + webs.count();
  f.combination_count = static_cast<int>(combination_names.size());
  f.service_count = service_combinations;
  f.node_rows = alloc_matrix(f.node_count * f.combination_count + 1, zt_pframe::kColumns);
  for (real_matrix* t : {&f.member_rows, &f.capacity_rows, &f.compliance_rows})
    *t = alloc_matrix(f.member_count * f.combination_count + 1, zt_pframe::kColumns);
  for (std::vector<std::string>* l : {&f.restraint_codes, &f.support_handles, &f.joint_handles, &f.end_codes,
                                      &f.member_handles, &f.member_records, &f.tags})
    l->assign(1, std::string());
  f.design_code = design_code;
}

void zt_analysis::add_node_load_case(int& counter, double g, double q, double wu, double wd, double s) {
  const int n = node_count();
  for (int i = 0; i < n; ++i) {
    const std::string& record = nodes[static_cast<std::size_t>(i)].text[1];
    double v = 0;
    if (record.size() > 3) {
      const double dead = std::fabs(real_of(record, 0)), live = std::fabs(real_of(record, 1));
      const double wind = std::fabs(real_of(record, 2)), snow = std::fabs(real_of(record, 3));
      v = -dead * g - live * q + wind * wu - wind * wd - snow * s;
    }
    pframe->node_rows.at(static_cast<std::size_t>(counter * n + i + 1)).at(4) = v * 1000;
  }
  ++counter;
}

// The concentrated live load at its node beside the dead load of the combination: the loads
// placed on the truss carry their dead part at the combination's factor g, as the chords do.
void zt_analysis::add_concentrated_load_case(int& counter, int node, double g, double factor, double load) {
  const int n = node_count();
  int dead_case = counter;
  add_node_load_case(dead_case, g, 0, 0, 0, 0);
  for (int i = 0; i < n; ++i)
    if (i == node) pframe->node_rows.at(static_cast<std::size_t>(counter * n + i + 1)).at(4) -= factor * load * 1000;
  ++counter;
}

void zt_analysis::member_direction(const member_group& group, int index, double& sine, double& cosine) {
  const member_group::member& m = group.members.at(static_cast<std::size_t>(index));
  const double l = distance(m.start, m.end);
  sine = (m.end.y - m.start.y) / l;
  cosine = std::fabs(m.end.x - m.start.x) / l;
}

void zt_analysis::add_member_load_case(int& counter, double g, double q, double wu, double wd, double s,
                                       bool internal) {
  const int total = bottom_chords.count() + top_chords.count() + horizontal_chords.count() + webs.count();
  const double j = internal ? 1.0 : 0.0;
  int k = 0;
  auto row = [&]() -> std::vector<double>& {
    return pframe->member_rows.at(static_cast<std::size_t>(counter * total + k + 1));
  };
  for (int i = 0; i < bottom_chords.count(); ++i, ++k) {
    double sine = 0, cosine = 0;
    member_direction(bottom_chords, i, sine, cosine);
    row().at(11) = g * bc_dead_load + q * bc_live_load + s * bc_snow_load;
    row().at(10) = -j * sine * (wu * internal_uplift + wd * internal_down);
  }
  const double u = wu * (tc_wind_uplift + j * internal_uplift) + wd * (tc_wind_down + j * internal_down);
  for (const member_group* group : {&top_chords, &horizontal_chords})
    for (int i = 0; i < group->count(); ++i, ++k) {
      double sine = 0, cosine = 0;
      member_direction(*group, i, sine, cosine);
      row().at(11) = g * tc_dead_load + q * tc_live_load + s * tc_snow_load + cosine * u;
      row().at(10) = -sine * u;
    }
  ++counter;
}

zt_analysis::zt_analysis() { get_sysvar_real("dimtxt", text_size); }

namespace {

// "text" middle-justified at the point, upright, with the number, given its layer and colour.
void write_number(const analysis_point& at, double height, int number, const char* layer, int colour) {
  sds_point p = {at.x, at.y, at.z};
  sds_command(RTSTR, "text", RTSTR, "M", RT3DPOINT, p, RTREAL, height, RTSTR, "0", RTSTR,
              format_integer(number, 2, 0).c_str(), 0);
  set_last_entity_properties(layer, "continuous", colour);
}

}  // namespace

void zt_analysis::draw_numbering_diagram() {
  set_sysvar_integer("tilemode", 0);
  sds_point a = {sheet_window[0].x, sheet_window[0].y, 0}, b = {sheet_window[1].x, sheet_window[1].y, 0};
  sds_command(RTSTR, "zoom", RTSTR, "w", RTPOINT, a, RTPOINT, b, 0);
  sds_command(RTSTR, "erase", RTSTR, "w", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  const struct {
    const member_group* group;
    double offset, angle;
  } groups[] = {{&bottom_chords, 100, 270}, {&top_chords, 100, 90}, {&horizontal_chords, 100, 90}, {&webs, 65, 0}};
  int number = 0;
  for (const auto& g : groups)
    for (const member_group::member& m : g.group->members) {
      sds_point start = {m.start.x, m.start.y, m.start.z}, end = {m.end.x, m.end.y, m.end.z}, mid;
      sds_command(RTSTR, "line", RT3DPOINT, start, RT3DPOINT, end, RTSTR, "", 0);
      mid_point(start, end, mid);
      const double angle = degrees_to_radians(g.angle);
      const analysis_point label = {mid[0] + g.offset * std::cos(angle), mid[1] + g.offset * std::sin(angle), mid[2]};
      write_number(label, 50.0, ++number, "Element_text", 2);
    }
  write_node_numbers();
  set_sysvar_integer("tilemode", 1);
}

void zt_analysis::write_node_numbers() {
  for (int i = 0; i < node_count(); ++i)
    write_number(nodes[static_cast<std::size_t>(i)].point, text_size * 0.5, i + 1, "Node_text", 84);
}

void zt_analysis::show_analysis_status() {
  const std::string message = "Analysis Status = " + analysis_status + " " + format_real(utilisation, 2, 0) + "%";
  sds_printf("\n%s\n", message.c_str());
  if (sds_redraw(status_text, 1) != RTNORM) return;
  set_entity_string(status_text, message, 1);
  set_entity_integer(status_text, analysis_status == "Passed" ? 2 : 1, 62);
}

void zt_analysis::report_missing_supports() {
  if (supports.count() >= 2) return;
  if (sds_redraw(status_text, 1) != RTNORM) return;
  std::string message = "Analysis Status = Non Structural";
  int colour = 2;
  if (truss_type.find("JACK") == std::string::npos) {
    message = "Analysis Status = Support Failure";
    colour = 5;
    sds_printf("\n%s\n", message.c_str());
  }
  set_entity_integer(status_text, colour, 62);
  set_entity_string(status_text, message, 1);
}
