// The plan truss lines of both roof layouts: the LINE of each truss with the extended data the other
// truss commands build, check, list and detail it from, the layout marker, the layout's eave lines
// and the clearing of eave lines made elsewhere from a roof end.
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/layout/zt_half_detail.h"
#include "truss/plan/plan_helpers.h"

using namespace zelttruss;

namespace {

using std::numbers::pi;

std::string rtos(double value, int decimals) { return format_real(value, 2, decimals); }

struct line_style {
  const char* layer;
  const char* linetype;
  int colour;  // -1: the layout colour
};

// The layer, linetype and colour a line of the kind ends with.
line_style style_of(int kind) {
  switch (kind) {
    case truss_kind::hip: return {"TRUSS_HIP", "Continuous", -1};
    case truss_kind::jack:
    case truss_kind::second_jack: return {"TRUSS_JACK", "Continuous", -1};
    case truss_kind::saddle:
    case truss_kind::truncated_saddle:
    case truss_kind::vertical_support: return {"TRUSS_SADDLE", "Continuous", -1};
    case truss_kind::trimmer:
    case truss_kind::ceiling: return {"TRUSS_TRIMMER", "Dashdot", -1};
    case truss_kind::girder:
    case truss_kind::truncated_girder:
    case truss_kind::radial_girder: return {"Truss", "continuous", 160};
    case truss_kind::outrigger: return {"Outrigger", "Dashed", -1};
    default: return {"Truss", "Continuous", -1};
  }
}

}  // namespace

bool zt_layout_state::place_truss_line(int kind, std::string type, double pitch, bool half_roof) {
  sds_name before = {0, 0}, made = {0, 0};
  const bool had_last = sds_entlast(before) == RTNORM;
  sds_command(RTSTR, "line", RTPOINT, truss_start, RTPOINT, truss_end, RTSTR, "", 0);
  // Without a new line the values would go onto the entity made before it.
  if (sds_entlast(made) != RTNORM || (had_last && same_entity(made, before))) return false;
  last_truss[0] = made[0];
  last_truss[1] = made[1];
  const line_style style = style_of(kind);
  set_line_style(last_truss, style.layer, style.linetype, style.colour < 0 ? layout_colour : style.colour);

  const double u = units_per_mm;
  write_truss_record(last_truss, upper(type), rtos(kind == truss_kind::hip ? hip_pitch : pitch, 3),
                     rtos(sds_angle(truss_start, truss_end) + 3 * pi / 2, 3), truss_start, truss_end);
  auto put = [this](const char* app, const std::string& text) { set_xdata_text(last_truss, app, text); };
  if (!roof_block_recorded) {
    put("TRUSS_ROOF_BLOCK", rtos(sds_distance(roof_corner_a, roof_corner_b), 0) + " " +
                                rtos(sds_distance(roof_corner_a, roof_corner_d), 0));
    put("TRUSS_ROOF_AREA", rtos(std::abs(roof_corner_b[0] - roof_corner_a[0]), 0) + " " +
                               rtos(std::abs(roof_corner_b[1] - roof_corner_a[1]), 0));
    roof_block_recorded = true;
  }
  // Heights are millimetres in the extended data, as every reader takes them, in both layouts.
  switch (kind) {
    case truss_kind::gable: put("zt_gable", "1"); break;
    case truss_kind::truncated:
      put("zt_trunc", "1");
      put("zt_hi", rtos(truss_height / u, 0));
      break;
    case truss_kind::standard: put(half_roof ? "zt_half" : "zt_std", "1"); break;
    case truss_kind::hip:
      put("zt_hip", "1");
      put("zt_decrease", system_field(16));
      break;
    case truss_kind::jack:
    case truss_kind::second_jack:
      put("zt_jack", "1");
      put("zt_decrease", system_field(kind == truss_kind::jack ? 17 : 18));
      break;
    case truss_kind::saddle: put("zt_saddle", "1"); break;
    case truss_kind::trimmer:
    case truss_kind::ceiling:
      put("zt_trimmer", "1");
      put("Noeave", "1");
      break;
    case truss_kind::truncated_saddle:
      put("zt_saddle", "1");
      set_xdata_real(last_truss, "zt_hi", truss_height / u);
      break;
    case truss_kind::girder:
    case truss_kind::radial_girder: put("zt_girder", "1"); break;
    case truss_kind::truncated_girder:
      put("zt_girder", "1");
      set_xdata_real(last_truss, "zt_hi", truss_height / u);
      break;
    case truss_kind::dutch:
      put("zt_rheight1", rtos(dutch_rise / u, 0));
      put("zt_ds", rtos(dutch_setback / u, 0));
      break;
    case truss_kind::outrigger: put("zt_outrigger", "1"); break;
    case truss_kind::half:
      put("zt_half", "1");
      put("zt_rhsup", "1");
      break;
    case truss_kind::vertical_support: put("ZT_VSUPPORT", "1"); break;
    default: break;
  }
  if (kind == truss_kind::gable || kind == truss_kind::dutch) gable_trusses.add(last_truss);
  placed_trusses.add(last_truss);
  return true;
}

void zt_layout_state::write_truss_record(const sds_name ent, const std::string& type, const std::string& pitch,
                                         const std::string& orientation, const sds_point start, const sds_point end) {
  auto put = [ent](const char* app, const std::string& text) { set_xdata_text(ent, app, text); };
  put("zt_truss", "1");
  put("zt_sy", job_field(1));
  put("zt_ty", type);
  put("zt_pi", pitch);
  put("zt_or", orientation);
  put("zt_rl", rtos(datum_level, 0));
  put("zt_sp", rtos(truss_spacing / units_per_mm, 0));
  put("zt_wl", job_field(6));
  put("zt_prop", system_layout_record);
  put("zt_toe", toe_text);
  set_xdata_point(ent, "tstart", start);
  set_xdata_point(ent, "tend", end);
}

void zt_layout_state::place_marker(const sds_point tip, const std::string& layer, const std::string& side) {
  double theta = sds_angle(truss_start, truss_end) + 3 * pi / 2;
  if (side == "RH") theta += pi;
  const double s = marker_size;
  sds_point m, p, q;
  sds_polar(tip, theta, 0.75 * s, m);
  sds_polar(m, theta + pi / 2, 0.375 * s, p);
  sds_polar(m, theta + 3 * pi / 2, 0.375 * s, q);
  sds_point t = {tip[0], tip[1], tip[2]};
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer.c_str(), 62, 2, 90, 3, 70, 1, 10, t, 10, q, 10, p, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) set_xdata_on_last_entity("zt_marker", "1");
}

void zt_layout_state::make_eave_truss(const sds_point from, const sds_point to) {
  sds_point a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
  resbuf_owner list(sds_buildlist(RTDXF0, "LINE", 8, "Truss", 62, 50, 10, a, 11, b, 0), sds_relrb);
  if (sds_entmake(list.get()) != RTNORM) return;
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity("zt_sy", job_field(1));
  set_xdata_on_last_entity("zt_ty", "eave");
  set_xdata_on_last_entity("zt_eave", "1");
  set_xdata_on_last_entity("zt_heave", "1");
}

// ---- the full roof

bool zt_full_detail::place_layout_truss(int kind, std::string type, double pitch) {
  return place_truss_line(kind, std::move(type), pitch, false);
}

void zt_full_detail::place_truss_marker(const sds_point tip, const std::string& layer, const std::string& side) {
  place_marker(tip, layer, side);
}

void zt_full_detail::mark_truss() {
  place_truss_marker(truss_start, "Truss", "LH");
  place_truss_marker(truss_end, "Truss", "LH");
}

void zt_full_detail::place_eave_truss(const sds_point from, const sds_point to) { make_eave_truss(from, to); }

void zt_full_detail::erase_foreign_end_eaves(int end) {
  const double d = 10 * units_per_mm;
  // The end line p-q, its far side r-s (r opposite p).
  const double* p = end == 1 ? roof_corner_a : roof_corner_c;
  const double* q = end == 1 ? roof_corner_b : roof_corner_d;
  const double* r = end == 1 ? roof_corner_d : roof_corner_b;
  const double* s = end == 1 ? roof_corner_c : roof_corner_a;
  sds_point corners[4], step;
  move_along(p, p, r, d, step);  // towards the other end
  move_along(step, q, p, d, corners[0]);
  move_along(p, r, p, d, step);  // away from it
  move_along(step, q, p, d, corners[1]);
  move_along(q, s, q, d, step);
  move_along(step, p, q, d, corners[2]);
  move_along(q, q, s, d, step);
  move_along(step, p, q, d, corners[3]);
  resbuf_owner polygon(
      sds_buildlist(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3], 0), sds_relrb);
  owned_selection eaves;
  if (eaves.select("CP", "LINE", "zt_eave", polygon.get()) != RTNORM) return;
  for (long i = 0; i < eaves.count(); ++i) {
    sds_name eave;
    if (eaves.at(i, eave) && !has_xdata(eave, "zt_heave")) sds_entdel(eave);
  }
}

// ---- the half roof

bool zt_half_detail::place_half_layout_truss(int kind, std::string type) {
  return place_truss_line(kind, std::move(type), end_pitch, true);
}

void zt_half_detail::place_half_truss_marker(const sds_point tip, const std::string& layer) {
  place_marker(tip, layer, "");
}

void zt_half_detail::place_half_truss_marker_sided(const sds_point tip, const std::string& layer,
                                                   const std::string& side) {
  place_marker(tip, layer, side);
}

void zt_half_detail::place_half_eave_truss(const sds_point from, const sds_point to) { make_eave_truss(from, to); }
