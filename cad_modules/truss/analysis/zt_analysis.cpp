#include "truss/analysis/zt_analysis.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"

namespace {

double distance(const analysis_point& a, const analysis_point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double real_of(const std::string& record, int n) { return text_to_real(get_record_field(record, n)); }

}  // namespace

bool member_group::add(const member& m) {
  if (count() >= kCapacity) return false;
  members.push_back(m);
  return true;
}

void zt_analysis::read_truss_data(std::string record) {
  if (!record.empty() && record.front() == '(') record = record.size() >= 2 ? record.substr(1, record.size() - 2) : "";
  truss_record_head = get_record_field(record, 0);
  truss_load = get_record_field(record, 1);
  truss_type = get_record_field(record, 4);
  truss_id = get_record_field(record, 7);
  truss_spacing = real_of(record, 2) / 1000;
  bc_load_width = (real_of(record, 23) - real_of(record, 2)) / 2 / 1000;
  raw_heel_ = get_record_field(record, 26);
  heel_height = text_to_real(raw_heel_);
  const std::string pitches = get_record_field(record, 3);
  pitch = std::max(real_of(pitches, 0), real_of(pitches, 1));
  if (pitch > 0) pitch /= 1000;
}

void zt_analysis::compute_heel_height(double toe_height, double job_toe_field) {
  if (heel_height < 2) heel_height = 115;
  heel_height = std::min(heel_height, toe_height);
  auto has = [&](const char* word) { return truss_type.find(word) != std::string::npos; };
  if (job_toe_field > 200) heel_height = has("JACK") || has("HIP") || has("VER") ? 75 : 20;
  if (truss_type == "PARRALEL") heel_height = 75;
}

std::string zt_analysis::loading_field(int n) const { return get_record_field(loading_set, n); }
double zt_analysis::loading_real(int n) const { return text_to_real(loading_field(n)); }

double zt_analysis::wind_pressure_of(const std::string& code, double speed) {
  return (starts_with(code, "B") ? 0.000613 : 0.0006) * speed * speed;
}

int zt_analysis::read_wind_and_snow() {
  loading_set = get_truss_loading_set(text_after_dash(truss_load));
  design_code = loading_field(0);
  snow_load = text_to_real(text_after_at(truss_load));
  wind_speed = wind_speed_of_class(truss_load);
  wind_pressure = wind_pressure_of(design_code, wind_speed);
  cpe_uplift = 0.9;
  cpe_down = 0.4;
  cpi_uplift = 0.2;
  cpi_down = 0.3;
  // A cyclonic wind class, unless the loading set says the building is sealed.
  if (loading_field(15) != "1" && !truss_load.empty() && (truss_load.front() == 'C' || truss_load.back() == 'C')) {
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

void zt_analysis::mark_released_end(int& node, std::string& end_code) {
  node = -node;
  end_code = "R";
}
