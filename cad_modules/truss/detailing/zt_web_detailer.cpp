#include "zt_web_detailer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/drawing/sheet_entities.h"
#include "truss/model/truss_material.h"
#include "truss/settings/job_records.h"
#include "truss/support/screw_rules.h"
#include "truss/support/support_routines.h"

namespace {

using truss_detailing::kDegree;
using truss_detailing::polar;
using truss_detailing::strip_parentheses;

double value_of(const std::string& record, int field) {
  return field_or_unset(record, field, "the record " + detailing::keyword(record), "a value");
}

double cos_degrees(double pitch) { return std::cos(pitch * kDegree); }

// Where the vertical through p meets the line through a and b (as lines); false when parallel.
bool vertical_meets(const sds_point p, const sds_point a, const sds_point b, sds_point out) {
  sds_point up;
  polar(p, std::numbers::pi / 2, 10, up);
  return sds_inters(p, up, a, b, 0, out) == RTNORM;
}

// The first part of a bracketed field of a material record.
double material_part(const std::string& material, int field) {
  // Unset, as field_or_unset reads it, where the record ends before the field.
  const std::string group = material.find_first_not_of(" \t") == std::string::npos
                                ? ""
                                : detailing::system_record(material).trailing_field(field);
  return field_or_unset(group, 0, "the material record " + detailing::keyword(material),
                        "the first part of field " + std::to_string(field));
}

std::string capacity_part(double v, int decimals) { return format_real(v, 2, decimals) + " "; }

}  // namespace

double screw_shear_capacity(double t1, double fu1, double t2, double fu2) {
  return calculator_screw_joint_shear("AS/NZS 4600:2005", 4.8, t1, fu1, t2, fu2);
}

void zt_web_detailer::run_ztwebs() { zt_web_detailer().run(); }

void zt_web_detailer::run() {
  read_truss_symbols();
  read_profile_codes();
  detail_webs();
}

void zt_web_detailer::read_truss_symbols() {
  get_lisp_point("x1", x1);
  get_lisp_point("x2", x2);
  get_lisp_point("x3", x3);
  get_lisp_point("x4", x4);
  get_lisp_point("x5", x5);
  get_lisp_point("zt_start", start);
  get_lisp_real("zt_cp", ceiling_pitch);
  get_lisp_real("zt_tp", top_pitch);
  read_lisp_symbol("zt_sy", system);
  read_lisp_symbol("vd_design", design);
  read_lisp_symbol("vd_sys", sys);
  read_lisp_symbol("vd_pro", profile);
  read_lisp_symbol("zt_wl", loading);
  strip_parentheses(design);
  strip_parentheses(profile);
  strip_parentheses(sys);
  // The job's loading set the truss is designed under, read whole: a damaged one is refused naming
  // it and its field, never designs the truss for less.
  loading_set = own_loading_set("zt_load_" + text_after_dash(loading));
}

void zt_web_detailer::read_profile_codes() {
  if (profile.empty()) return;  // no truss to detail: no codes, and no webs
  const kept_record codes = detailing::detail_part(profile, "profile");
  profile_code = codes.field(0, "shape code");
  sub_code = codes.field(1, "web code");
}

void zt_web_detailer::read_materials() {
  const kept_record detail = detailing::detail_part(sys, "system detail");
  const std::string names[3] = {detail.field(5, "bottom chord material"), detail.field(6, "top chord material"),
                                detail.field(7, "web material")};
  std::string* targets[3] = {&bottom_material, &top_material, &web_material};
  int found = 0;
  for (std::string line : detailing::system_lines(system)) {
    if (found == 3) break;
    bool completed = false;
    for (int i = 0; i < 3; ++i) {
      if (!detailing::begins(line, "MATERIAL_" + names[i]) || found == 3) continue;
      if (!completed) truss_material::complete_2006_material_record(line);
      completed = true;
      *targets[i] = line;
      ++found;
    }
  }
}

double zt_web_detailer::design_value(int field) const { return value_of(design, field); }

void zt_web_detailer::raise_ends(sds_point lower, sds_point upper) const {
  polar(lower, std::numbers::pi / 2, design_value(3) / cos_degrees(ceiling_pitch), lower);
  polar(upper, 3 * std::numbers::pi / 2, design_value(4) / cos_degrees(top_pitch), upper);
}

void zt_web_detailer::end_web(const sds_point heel, double toward, const sds_point chord_point) {
  const double w = value_of(web_material, 1);
  sds_point a, lower, upper;
  polar(heel, toward, w / 2, a);
  if (!vertical_meets(a, heel, start, lower) || !vertical_meets(a, chord_point, x5, upper)) return;
  raise_ends(lower, upper);
  draw_web(lower, upper, 7, 8);
}

void zt_web_detailer::detail_webs() {
  if (profile_code != "1" || sub_code != "2") return;
  // The fixings' fields read before the first web is drawn: a record cut before one is refused with
  // the sheet as it was.
  const kept_record detail = detailing::detail_part(sys, "system detail"),
                    designed = detailing::detail_part(design, "design");
  for (const auto& [n, name] : {std::pair{14, "minimum fixings"}, {18, "joint kind"}, {22, "fixing type"}})
    detail.field(n, name);
  designed.field(12, "fixing");
  if (detail.field(18, "joint kind") != "JNT" && design_value(11) > 0) designed.field(67, "fixing capacity");
  read_materials();
  end_web(x1, 0, x3);
  end_web(x2, std::numbers::pi, x4);

  sds_point upper, lower;
  polar(x5, 3 * std::numbers::pi / 2, design_value(4) / cos_degrees(top_pitch), upper);
  if (vertical_meets(upper, x1, start, lower)) {
    polar(lower, std::numbers::pi / 2, design_value(3) / cos_degrees(ceiling_pitch), lower);
    const double e = design_value(40);
    if (e > 0) {
      polar(upper, sds_angle(x5, x3), e / cos_degrees(top_pitch), upper);
      polar(lower, sds_angle(start, x1), e / cos_degrees(ceiling_pitch), lower);
    }
    draw_web(lower, upper, 7, 8);
  }

  const double spacing = value_of(sys, 10), w = value_of(web_material, 1);
  if (spacing <= 0) return;
  struct half {
    const double* heel;
    double direction;
    const double* chord;
  };
  for (const half& h : {half{x1, std::numbers::pi, x3}, half{x2, 0, x4}}) {
    const double n = (std::abs(start[0] - h.heel[0]) - 1.5 * w) / spacing;
    for (int k = 1; k < n; ++k) {
      sds_point a, l, u;
      polar(start, h.direction, k * spacing, a);
      if (!vertical_meets(a, h.heel, start, l) || !vertical_meets(a, h.chord, x5, u)) continue;
      raise_ends(l, u);
      draw_web(l, u, 7, 8);
    }
  }
}

void zt_web_detailer::web_corners(const sds_point lower, const sds_point upper, sds_point c10, sds_point c11,
                                  sds_point c12, sds_point c13) const {
  sds_point l, u;
  polar(lower, sds_angle(upper, lower), design_value(7), l);
  polar(upper, sds_angle(lower, upper), design_value(8), u);
  const double a = sds_angle(lower, upper), h = value_of(web_material, 1) / 2;
  polar(l, a + 3 * std::numbers::pi / 2, h, c10);
  polar(l, a + std::numbers::pi / 2, h, c11);
  polar(u, a + 3 * std::numbers::pi / 2, h, c12);
  polar(u, a + std::numbers::pi / 2, h, c13);
}

void zt_web_detailer::draw_web(const sds_point lower, const sds_point upper, int, int) {
  if (sds_distance(lower, upper) <= design_value(15)) return;
  sds_point c10, c11, c12, c13;
  web_corners(lower, upper, c10, c11, c12, c13);
  sds_resbuf* list = sds_buildlist(RTDXF0, "trace", 8, "Web", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  const int made = sds_entmake(list);
  sds_relrb(list);
  if (made != RTNORM) return;
  sds_name web;
  sds_entlast(web);
  set_entity_colour_code(web, truss_material::colour_code(web_material));
  set_xdata_on_last_entity("Web", "1");
  set_xdata_on_last_entity("zt_sy", system);
  set_xdata_on_last_entity("zt_mt", web_material);
  set_xdata_on_last_entity("zt_mc", truss_material::code(web_material));
  set_xdata_on_last_entity("zt_ma", truss_material::display_name(web_material, truss_material::name_rule::layout_2007));
  add_web_end_fixings(lower, bottom_material, web_material);
  add_web_end_fixings(upper, top_material, web_material);
}

void zt_web_detailer::add_web_end_fixings(const sds_point at, const std::string& chord, const std::string& web) {
  const kept_record detail = detailing::detail_part(sys, "system detail"),
                    designed = detailing::detail_part(design, "design");
  const std::string name = designed.field(12, "fixing"), minimum = detail.field(14, "minimum fixings");
  const std::string count = format_real(value_of(sys, 15), 2, 0) + " ";
  auto fixing = [&](double radius, const std::string& capacity) {
    sds_name made;
    if (!truss_sheet::make_circle(at, radius, "Fixing", made)) return;
    truss_sheet::attach(made, {{"zt_sy", system},
                               {"zt_shole", "1"},
                               {"zt_ma", name},
                               {"zt_part", name},
                               {"zt_min", minimum},
                               {"zt_capacity", capacity}});
  };
  if (detail.field(18, "joint kind") != "JNT" && design_value(11) > 0) {
    const std::string plain = designed.field(67, "fixing capacity");
    fixing(design_value(11), plain + " " + plain + " " + count);
  }
  double kn = 0;
  if (detail.field(22, "fixing type") == "TYPE-1" && screw_capacity(chord, web, kn))
    fixing(2.4, capacity_part(kn, 3) + capacity_part(kn, 3) + count);
}

// Only AS/NZS 4600 has a rule here; under another code no typed fixing is drawn rather than one
// with a capacity of no meaning.
bool zt_web_detailer::screw_capacity(const std::string& chord, const std::string& web, double& kilonewtons) const {
  // A job with no loading set of the truss's loads has no code: no typed fixing.
  const std::string code =
      loading_set.empty() ? ""
                          : kept_record_of(loading_set, "loading set", "the job's loading set").field(0, "design code");
  if (code != "AS/NZS 4600:1996" && code != "Australian") return false;
  kilonewtons = screw_shear_capacity(material_part(chord, 19), material_part(chord, 13), material_part(web, 19),
                                     material_part(web, 13)) *
                0.001;
  return true;
}
