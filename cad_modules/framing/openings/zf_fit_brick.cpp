// Brick-gauge fitting of openings from a setout point.
#include "zf_fit_brick.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/settings/zf_qset.h"
#include "opening_record.h"
#include "opening_settings.h"

namespace {

constexpr int kBrickPage = 4;

}  // namespace

void zf_fit_brick::fit(rule r) {
  zf_fit_brick command;
  command.fit_openings_to_brick(r == rule::external ? "External Corner" : "Internal Corner", r);
}

zf_fit_brick::zf_fit_brick() = default;

zf_fit_brick::~zf_fit_brick() {
  if (selected_) sds_ssfree(openings_);
}

bool zf_fit_brick::gauge_move(const std::string& brick, rule r, double distance_mm, double clearance_mm,
                              double& move_mm) {
  auto field = [&](int n) { return opening_settings::field(brick, n); };
  const double depth = field(2), joint = field(4), cavity = field(5), bond = field(6);
  const double module = (field(1) + joint) / bond;
  if (!std::isfinite(module) || module <= 0) return false;
  const double x = r == rule::external ? distance_mm + depth + cavity + joint + clearance_mm
                                       : distance_mm + depth + 2 * cavity + 2 * joint + clearance_mm;
  // The whole number of modules, rounded as the sheets write it.
  double n = 0;
  number_refusal(format_real(x / module, 2, 0), n);
  move_mm = n * module - x;
  return true;
}

void zf_fit_brick::fit_openings_to_brick(const std::string& corner_text, rule r) {
  load_brick_settings();
  if (select_openings_to_fit() != RTNORM || ask_setout_point(corner_text) != RTNORM) return;
  long n = 0;
  sds_sslength(openings_, &n);
  for (long i = 0; i < n; ++i) {
    sds_ssname(openings_, i, opening_);
    if (!fit_opening(r)) return;
  }
}

void zf_fit_brick::load_brick_settings() {
  settings_ = opening_settings::load(opening_settings::kBrickApp, opening_settings::kBrickDefault);
  get_drawing_units(factor_, lunits_, luprec_);
}

int zf_fit_brick::select_openings_to_fit() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, opening_record::kApp, 0), sds_relrb);
  sds_prompt("\nReturn for Setup or Select Openings to Fit Brick...\n");
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), openings_));
  if (rc != RTNORM && rc != RTCAN) {
    zf_qset::show_page(kBrickPage);
    load_brick_settings();
    sds_prompt("\nSelect Openings to Fit Brick...\n");
    rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), openings_));
  }
  selected_ = rc == RTNORM;
  return rc;
}

int zf_fit_brick::ask_setout_point(const std::string& corner_text) {
  set_osmode(33);
  const int rc = cancel_fails(
      sds_getpoint(nullptr, ("\nSelect Setout Point for " + corner_text + " Fit To Brick...").c_str(), setout_));
  set_osmode(0);
  return rc;
}

bool zf_fit_brick::fit_opening(rule r) {
  sds_point c1, c2, c3, c4, f1, f2;
  get_entity_corners(opening_, c1, c2, c3, c4);
  perpendicular_foot(setout_, c1, c2, f1);
  perpendicular_foot(setout_, c3, c4, f2);
  const double distance = std::min(sds_distance(setout_, f1), sds_distance(setout_, f2)) / factor_;
  // One opening record, its clearance read whole: "1O" is refused naming the opening.
  const double clearance = read_kept_record(opening_, opening_record::kApp, describe_entity(opening_, "the opening"))
                               .number(opening_record::kClearance, "clearance");
  double move_mm = 0;
  if (!gauge_move(settings_, r, distance, clearance, move_mm)) {
    sds_alert("Sorry...The Brick Settings Give No Brick Module...");
    return false;
  }
  move_opening(sds_angle(setout_, f1), move_mm * factor_);
  return true;
}

void zf_fit_brick::move_opening(double direction, double distance) {
  sds_point corners[4];
  for (int i = 0; i < 4; ++i) {
    get_entity_point(opening_, corners[i], 10 + i);
    sds_polar(corners[i], direction, distance, corners[i]);
    set_entity_point(opening_, corners[i], 10 + i);
  }
  sds_prompt(("\nOpening Moved " + format_real(distance, lunits_, luprec_) + "....\n").c_str());
  std::string record = read_kept_record(opening_, opening_record::kApp, describe_entity(opening_, "the opening")).text;
  set_record_field(record, "1", opening_record::kBrickFit);
  set_xdata_text(opening_, opening_record::kApp, record);
  mark_mid_point(corners[0], corners[3], 3);
}
