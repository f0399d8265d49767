// The earthquake force of the bracing area chain: weights of the walls and floors, the period,
// the base shear of the record's method and its share at and above the view's base level.
#include <algorithm>
#include <cmath>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "zf_brace_area.h"

namespace {

using brace_helpers::field;

int column_of(const std::string& site) {
  if (site == "A") return 0;
  if (site == "B") return 1;
  if (site == "C") return 2;
  if (site == "D") return 3;
  if (site == "E") return 4;
  return -1;
}

}  // namespace

std::string zf_brace_area::read_earthquake_settings() {
  // The drawing's record, one given twice or empty refused, else the registry's, else the default.
  const kept_record kept = read_layer_zero_record(panel_records::kEarthquake);
  if (kept.present) return kept.text;
  std::string text;
  if (read_setting(panel_records::kRegistrySection, panel_records::kEarthquake, text)) return text;
  return panel_records::kDefaultEarthquake;
}

double zf_brace_area::period(const std::string& record, double height_m) {
  const std::string given = brace_helpers::text(record, 6);
  if (given != "0")
    return number_or_refuse(given, "the earthquake settings record \"" + record + "\"", "fundamental period",
                            kNotNegative);
  if (record.compare(0, 2, "AS") == 0) return height_m / 46;
  return 0.055 * std::pow(height_m, 0.75);
}

double zf_brace_area::as_site_factor(const std::string& letter) {
  static const double factors[] = {0.67, 1.0, 1.25, 1.5, 2.0};
  const int c = column_of(letter);
  return c < 0 ? 1.0 : factors[c];
}

void zf_brace_area::en_spectrum_parameters(const std::string& ground, double& s, double& tb, double& tc) {
  static const double table[5][3] = {
      {1.0, 0.1, 0.4}, {1.0, 0.125, 0.5}, {1.25, 0.15, 0.6}, {1.5, 0.175, 0.7}, {2.0, 0.2, 0.8}};
  // Another ground class is read as class A: the settings page offers only A to E.
  const int c = std::max(0, column_of(ground));
  s = table[c][0];
  tb = table[c][1];
  tc = table[c][2];
}

double zf_brace_area::en_spectrum(const std::string& ground, double t, double q) {
  double s, tb, tc;
  en_spectrum_parameters(ground, s, tb, tc);
  const double r = 2.5 / q;
  if (t <= tb) return s * (1 + t / tb * (r - 1));
  if (t <= tc) return s * r;
  if (t <= 3) return s * r * std::pow(tc / t, 0.66);
  return s * r * std::pow(tc / 3, 0.66) * std::pow(3 / t, 1.66);
}

double zf_brace_area::nz_spectral_shape(double t, const std::string& site) {
  static const double limits[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
  static const double rows[13][5] = {
      {1.89, 1.89, 2.36, 3.00, 3.00}, {1.60, 1.60, 2.00, 3.00, 3.00}, {1.40, 1.40, 1.74, 3.00, 3.00},
      {1.24, 1.24, 1.55, 3.00, 3.00}, {1.12, 1.12, 1.41, 2.84, 3.00}, {1.03, 1.03, 1.29, 2.53, 3.00},
      {0.95, 0.95, 1.19, 2.29, 3.00}, {0.70, 0.70, 0.88, 2.09, 2.21}, {0.53, 0.53, 0.66, 1.93, 1.66},
      {0.42, 0.42, 0.53, 0.86, 1.33}, {0.35, 0.35, 0.44, 0.71, 1.11}, {0.26, 0.26, 0.32, 0.52, 0.81},
      {0.16, 0.16, 0.20, 0.32, 0.49}};
  const int c = std::max(0, column_of(site));
  for (int i = 0; i < 12; ++i)
    if (t <= limits[i]) return rows[i][c];
  // Periods from 3.5 s up to 4.4 s take the 3.5 s row: no period may go without demand.
  if (t <= 4.4) return rows[11][c];
  return rows[12][c];
}

void zf_brace_area::ib_site_coefficients(const std::string& site, double ss, double s1, double& fa, double& fv) {
  static const double fa_rows[5][5] = {{0.8, 0.8, 0.8, 0.8, 0.8},
                                       {1.0, 1.0, 1.0, 1.0, 1.1},
                                       {1.2, 1.2, 1.1, 1.0, 1.0},
                                       {1.6, 1.4, 1.2, 1.1, 1.0},
                                       {2.5, 1.7, 1.2, 0.9, 0.9}};
  static const double fv_rows[5][5] = {{0.8, 0.8, 0.8, 0.8, 0.8},
                                       {1.0, 1.0, 1.0, 1.0, 1.0},
                                       {1.7, 1.6, 1.5, 1.4, 1.3},
                                       {2.4, 2.0, 1.8, 1.6, 1.5},
                                       {3.5, 3.2, 2.8, 2.4, 2.4}};
  const int row = std::max(0, column_of(site));
  const int a = ss <= 0.25 ? 0 : ss < 0.5 ? 1 : ss < 0.75 ? 2 : ss < 1.0 ? 3 : 4;
  const int v = s1 < 0.08 ? 0 : s1 < 0.2 ? 1 : s1 < 0.3 ? 2 : s1 < 0.4 ? 3 : 4;
  fa = fa_rows[row][a];
  fv = fv_rows[row][v];
}

void zf_brace_area::distribute(const std::vector<quake_wall>& walls, double z_min, double z_view, double k, double cg,
                               double cq, double cs, double& o1, double& o2) {
  o1 = o2 = 0;
  for (const quake_wall& w : walls) {
    const std::string& g = w.load_group;
    const double wg = (field(g, 3) + field(g, 8)) * w.length_m * cg;
    const double wq = (field(g, 4) + field(g, 10)) * w.length_m * cq;
    const double ws = field(g, 10) * w.length_m * cs;
    const double h = w.base + w.mean_height - z_min;
    const double x = std::pow(0.001 * h, k) * (wq + wg + ws);
    o2 += x;
    if (w.base >= z_view) o1 += x;
  }
}

double zf_brace_area::top_share(const std::vector<quake_wall>& walls) {
  for (const quake_wall& w : walls)
    if (brace_helpers::text(w.load_group, 1) != "0") return 0.08;
  return 0;
}

bool zf_brace_area::as_forces(const std::string& record, double t, double g, double q, double s,
                              const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r) {
  r.period = t;
  r.weight = g + 0.3 * q + 0.3 * s;
  const double kp = brace_helpers::text(record, 2) == "3" ? 1.5 : 1.0;
  const double rf = field(record, 3), a = field(record, 4), sf = as_site_factor(brace_helpers::text(record, 1));
  const double c = 1.25 * a / std::pow(t, 0.66);
  r.base_shear = std::max(kp * c * sf * r.weight / rf, 0.01 * r.weight);
  r.base_shear = std::min(r.base_shear, 2.5 * kp * a * r.weight / rf);
  const double k = std::clamp(0.75 + 0.5 * t, 1.0, 2.0);
  double o1, o2;
  distribute(walls, z_min, z_view, k, 1, 0.3, 0.3, o1, o2);
  if (o2 == 0) return false;
  r.force = r.base_shear * o1 / o2;
  return true;
}

bool zf_brace_area::en_forces(const std::string& record, double t, double g, double q, double s,
                              const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r) {
  r.period = t;
  r.weight = g + 0.3 * q + 0.3 * s;
  r.base_shear = en_spectrum(brace_helpers::text(record, 1), t, field(record, 3)) * field(record, 4) * r.weight;
  double o1, o2;
  distribute(walls, z_min, z_view, 1, 1, 0.3, 0.3, o1, o2);
  if (o2 == 0) return false;
  r.force = r.base_shear * o1 / o2;
  return true;
}

bool zf_brace_area::nz_forces(const std::string& record, double t, double g, double q, double s,
                              const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r) {
  r.period = t;
  r.weight = g + 0.3 * q + 0.3 * s;
  const double mu = field(record, 3), z = field(record, 4);
  const double c = nz_spectral_shape(t, brace_helpers::text(record, 1));
  const double k_mu = t < 0.7 ? (mu - 1) * t / 0.7 + 1 : mu;
  const double cd = std::min(std::max(c / k_mu, 0.03 * mu), mu * (z / 20 + 0.02));
  r.base_shear = cd * r.weight;
  double o1, o2;
  distribute(walls, z_min, z_view, 1, 1, 0.3, 0.3, o1, o2);
  if (o2 == 0) return false;
  r.force = 0.92 * r.base_shear * o1 / o2 + r.base_shear * top_share(walls);
  return true;
}

bool zf_brace_area::ib_forces(const std::string& record, double t, double g, double s,
                              const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r) {
  r.period = t;
  r.weight = g + 0.2 * s;
  const std::string level = brace_helpers::text(record, 2);
  // Another importance level is read as level 1: the settings page offers only 1 to 3.
  const double importance = level == "2" ? 1.25 : level == "3" ? 1.5 : 1.0;
  const double rr = field(record, 3), ss = field(record, 4), s1 = field(record, 5);
  double fa, fv;
  ib_site_coefficients(brace_helpers::text(record, 1), ss, s1, fa, fv);
  const double sds = 0.66 * fa * ss, sd1 = 0.66 * fv * s1;
  // The response coefficient: the spectral value, at most the short-period plateau, never
  // below the minimum; the force is the base shear's share at and above the view's base.
  const double cs = std::max(0.044 * sds * importance, std::min(sd1 * importance / (t * rr), sds * importance / rr));
  r.base_shear = cs * r.weight;
  double o1, o2;
  distribute(walls, z_min, z_view, 1, 1, 0, 0.2, o1, o2);
  if (o2 == 0) return false;
  r.force = r.base_shear * o1 / o2;
  return true;
}

void zf_brace_area::write_result(std::string& record, const quake_result& r) {
  set_record_field(record, format_real(r.period, 2, 3), 7);
  set_record_field(record, format_real(r.weight, 2, 3), 8);
  set_record_field(record, format_real(r.base_shear, 2, 3), 9);
  set_record_field(record, format_real(r.force, 2, 3), 10);
}

// ---- over the drawing

void zf_brace_area::building_heights() {
  z_max = -100000;
  z_min = 100000;
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string code, load;
    if (sds_ssname(selection_, i, ent) != RTNORM || !brace_helpers::read_record(ent, "panel load", "the wall", load) ||
        !brace_helpers::read_record(ent, "panel code", "the wall", code) || !on_reference(code) ||
        brace_helpers::text(load, 1) == "N" || brace_helpers::text(code, 7) != "E")
      continue;
    double mean = 0;
    average_three_fields(code, mean);
    const double base = field(code, 0);
    z_max = std::max(z_max, base + mean + field(brace_helpers::text(load, 4), 1));
    z_min = std::min(z_min, base);
  }
}

void zf_brace_area::weights(std::vector<quake_wall>& walls) {
  weight_g = weight_q = weight_s = 0;
  z_view = 99;
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string code, load;
    if (sds_ssname(selection_, i, ent) != RTNORM || !brace_helpers::read_record(ent, "panel load", "the wall", load) ||
        !brace_helpers::read_record(ent, "panel code", "the wall", code) || !on_reference(code))
      continue;
    quake_wall w;
    w.load_group = brace_helpers::text(load, 4);
    w.length_m = get_member_length(ent) * 0.001 / unit_factor;
    w.base = field(code, 0);
    average_three_fields(code, w.mean_height);
    if (brace_helpers::text(w.load_group, 10) == "0") {
      weight_g += field(w.load_group, 3) * w.length_m;
      weight_q += field(w.load_group, 4) * w.length_m;
      weight_s += field(w.load_group, 7) * w.length_m;
    }
    weight_g += field(w.load_group, 8) * w.length_m;
    if (z_view == 99) z_view = w.base;
    sds_point start, end;
    get_trace_end_midpoints(ent, start, end);
    if (in_window(start)) z_view = std::min(z_view, w.base);
    walls.push_back(w);
  }
}

void zf_brace_area::floor_weights() {
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string floor, member, reference;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    const bool side = has_xdata(ent, "zf_sbearer");
    if (!side && !has_xdata(ent, "zf_joist")) continue;
    if (!brace_helpers::read_record(ent, "zeltfloor", "the floor member", floor) ||
        !brace_helpers::read_record(ent, "zf_member", "the floor member", member) ||
        !brace_helpers::read_record(ent, "reference", "the floor member", reference))
      continue;
    if ((reference != reference_mark && reference != "X") || field(floor, 13) <= z_min) continue;
    const double s = field(floor, 6) * 0.001 / (side ? 2 : 1);
    const double l = get_member_length(ent) * 0.001 / unit_factor;
    weight_g += ((field(floor, 15) + field(floor, 17)) * s + 0.00981 * field(member, 15)) * l;
    weight_q += field(floor, 16) * s * l;
    weight_s += field(floor, 18) * s * l;
  }
}

void zf_brace_area::compute_forces() {
  earthquake_record = read_earthquake_settings();
  building_heights();
  const std::string code = brace_helpers::text(earthquake_record, 0);
  if (code == "None") return;
  std::vector<quake_wall> walls;
  weights(walls);
  floor_weights();
  const double t = period(earthquake_record, (z_max - z_min) * 0.001);
  const std::string method = code.substr(0, 2);
  quake_result r;
  bool done = false, known = true;
  if (method == "AS")
    done = as_forces(earthquake_record, t, weight_g, weight_q, weight_s, walls, z_min, z_view, r);
  else if (method == "EN")
    done = en_forces(earthquake_record, t, weight_g, weight_q, weight_s, walls, z_min, z_view, r);
  else if (method == "NZ")
    done = nz_forces(earthquake_record, t, weight_g, weight_q, weight_s, walls, z_min, z_view, r);
  else if (method == "IB")
    done = ib_forces(earthquake_record, t, weight_g, weight_s, walls, z_min, z_view, r);
  else
    known = false;
  if (done) {
    write_result(earthquake_record, r);
  } else if (known) {
    // No wall of the view's reference system carries weight: the share of the base shear at
    // the view's level is unknown, so no earthquake force is claimed for it.
    sds_prompt(("\nNo wall of view " + view_name + " carries earthquake weight...\n").c_str());
  }
}
