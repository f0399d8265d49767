// Outriggers at the gable, half-gable and dutch ends of a layout.
#include "zt_outriggers.h"

#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/plan/zt_eaves.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

namespace {

enum row_kind { gable = 0, half_gable = 1, dutch = 2 };

int kind_of(const std::string& type) {
  if (type == "GABLE") return gable;
  if (type == "HALFGABLE" || type == "RHHALFGABLE" || type == "VER") return half_gable;
  if (type == "DUTCH") return dutch;
  return -1;
}

// A number of the job's truss settings, read whole (refused naming the settings record and the
// field).
double field_number(const std::string& record, int n) {
  return zelttruss::job_setting_number(record, zelttruss::kTrussSetApp, n, ("field " + std::to_string(n)).c_str());
}

}  // namespace

void zt_outriggers::place_outriggers(const sds_name trusses, std::string settings, std::string property) {
  settings_ = std::move(settings);
  property_ = std::move(property);
  colour_ = zelttruss::read_layout_colour();
  get_drawing_unit_factor(factor_);
  for (int kind : {gable, half_gable, dutch}) place_rows_of(trusses, kind);
  if (!made_.empty())
    zt_eaves::rebuild_eaves(made_.name());
  else
    sds_redraw(nullptr, 1);
  made_.release();
  settings_.clear();
  property_.clear();
}

void zt_outriggers::place_rows_of(const sds_name trusses, int kind) {
  long count = 0;
  if (sds_sslength(trusses, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name truss;
    sds_point p, q;
    if (sds_ssname(trusses, i, truss) != RTNORM || !line_ends(truss, p, q)) continue;
    // The truss line's records read whole: one given twice or (a number) that is no number is
    // refused naming the line.
    const std::string line = describe_entity(truss, "the truss line");
    const std::string type = read_kept_record(truss, "zt_ty", line, record_need::optional).text;
    if (kind_of(type) != kind) continue;
    const double o = read_kept_number(truss, "zt_or", line, record_need::optional);
    sds_point from_p, from_q, middle;
    mid_point(p, q, middle);
    if (kind == dutch) {
      const double setback = read_kept_number(truss, "zt_ds", line, record_need::optional, kNotNegative);
      move_along(p, p, q, setback * factor_, from_p);
      move_along(q, q, p, setback * factor_, from_q);
    } else {
      move_along(p, q, p, eave_length_at(p), from_p);
      move_along(q, p, q, eave_length_at(q), from_q);
    }
    auto row = [&](const sds_point a, const sds_point b) {
      sds_point c;
      sds_polar(a, o, 200 * factor_, c);
      place_row(a, b, c);
    };
    if (kind == half_gable) {
      row(from_p, from_q);
    } else {
      row(from_p, middle);
      row(from_q, middle);
    }
  }
}

double zt_outriggers::eave_length_at(const sds_point p) const {
  owned_selection eaves;
  sds_point at = {p[0], p[1], 0};
  if (eaves.select(nullptr, "LINE", "zt_eave", at) != RTNORM) return 0;
  sds_name eave;
  sds_point a, b;
  return eaves.at(0, eave) && line_ends(eave, a, b) ? sds_distance(a, b) : 0;
}

void zt_outriggers::place_row(const sds_point a, const sds_point b, const sds_point c) {
  const double length = field_number(settings_, 2) * factor_, direction = sds_angle(a, b);
  const double pitch = degrees_to_radians(field_number(settings_, 7) / 1000);
  const double spacing = field_number(settings_, 12) * factor_ * std::cos(pitch);
  const double run = sds_distance(a, b);
  // A row shorter than its first offset, or settings without a spacing, get none: the first
  // outrigger would lie beyond the row's end, or their number would have no bound.
  if (run < 100 * factor_ || !(spacing > 0)) return;
  const int n = static_cast<int>(std::ceil((run - 100 * factor_) / spacing));
  const double step = n > 0 ? (run - 200 * factor_) / n : 0;
  sds_point from, to;
  move_along(a, a, b, 100 * factor_, from);
  move_along(from, a, c, length + 100 * factor_, to);
  for (int k = 0; k <= n; ++k) {
    make_outrigger(from, to, direction);
    sds_polar(from, direction, step, from);
    sds_polar(to, direction, step, to);
  }
}

void zt_outriggers::make_outrigger(const sds_point from, const sds_point to, double direction) {
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "Truss", 10, from, 11, to, 62, colour_, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  if (made != RTNORM) return;
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity("zt_sy",
                           kept_record_of(settings_, zelttruss::kTrussSetApp, "the job's settings").field(1, "system"));
  set_xdata_on_last_entity("zt_ty", "OUTRIGGER");
  set_xdata_on_last_entity("zt_pi", format_real(field_number(settings_, 7) / 1000, 2, 3));
  set_xdata_on_last_entity("zt_or", format_real(direction, 2, 6));
  set_xdata_on_last_entity(
      "zt_rl", kept_record_of(settings_, zelttruss::kTrussSetApp, "the job's settings").field(15, "roof line"));
  set_xdata_on_last_entity("zt_sp", format_real(field_number(settings_, 2), 2, 0));
  set_xdata_on_last_entity(
      "zt_wl", kept_record_of(settings_, zelttruss::kTrussSetApp, "the job's settings").field(6, "loading set"));
  set_xdata_on_last_entity("zt_prop", property_);
  set_xdata_point_on_last_entity("tstart", from);
  set_xdata_point_on_last_entity("tend", to);
  set_xdata_on_last_entity("zt_outrigger", "1");
  sds_name last;
  if (!last_entity(last)) return;
  set_line_style(last, "Outrigger", "Dashed", colour_);
  made_.add(last);
}
