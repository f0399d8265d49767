// Eave lines of truss lines out to the roof outline.
#include "zt_eaves.h"
#include "common/module_frame.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/unit_texts.h"
#include "truss/settings/truss_settings.h"

namespace {

constexpr const char* kRoofLineApps = "roof_line,roof_lines";
constexpr const char* kOldWall = "OLD_WALL";

std::string type_of(const sds_name truss) {
  return read_kept_record(truss, "zt_ty", describe_entity(truss, "the truss line"), record_need::optional).text;
}

bool eave_holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whether the entity carries any of the application patterns.
bool carries_any(const sds_name ent, std::initializer_list<const char*> patterns) {
  for (const char* p : patterns)
    if (has_xdata(ent, p)) return true;
  return false;
}

}  // namespace

void zt_eaves::select_outline() {
  roof_lines_.release();
  girders_.release();
  girders_.select("X", "LINE", "zt_girder,zt_nocross");
  roof_lines_.select("X", "LINE", kRoofLineApps);
}

void zt_eaves::run_tce() {
  settings_ = zelttruss::read_job_truss_settings();
  owned_selection picked;
  sds_prompt("\nSelect Trusses to Rebuild Eaves or Return for Global Selection...\n");
  const int status = cancel_fails(picked.select(nullptr, "LINE", "zt_pi,zt_eave"));
  // Return with nothing picked takes every one; Escape nothing.
  if (status == RTCAN) return;
  if (status != RTNORM) picked.select("X", "LINE", "zt_pi,zt_eave");
  // Nothing to do is said and fails the command; the old eaves go only when new ones can be built.
  auto refuse = [](const char* why) {
    sds_printf("\n%s: no eave was rebuilt...\n", why);
    fail_command();
  };
  if (picked.empty()) return refuse("No truss lines (lines carrying a pitch or an eave) were found");
  select_outline();
  if (roof_lines_.empty()) return refuse("No roof lines (the roof outline the eaves run out to) are in the drawing");
  owned_selection trusses, old_eaves;
  for (long i = 0; i < picked.count(); ++i) {
    sds_name line;
    if (!picked.at(i, line)) continue;
    if (has_xdata(line, "zt_eave,zt_dropoff") && !has_xdata(line, "zt_heave"))
      old_eaves.add(line);
    else if (!carries_any(line, {"sadd*,ceil*,trim*,", "zt_vsupport,ver*", "zt_heave,noeave"}))
      trusses.add(line);
  }
  if (trusses.empty())
    return refuse(
        "None of the lines picked is a truss that takes eaves (saddles, ceilings, trimmers, verandah "
        "rafters and trusses marked without eaves take none)");
  for (long i = 0; i < old_eaves.count(); ++i) {
    sds_name line;
    if (old_eaves.at(i, line)) sds_entdel(line);
  }
  build_eaves(trusses.name());
  made_.release();
}

void zt_eaves::rebuild_eaves_of_set(const sds_name trusses) {
  select_outline();
  settings_ = zelttruss::read_job_truss_settings();
  if (!roof_lines_.empty()) build_eaves(trusses);
  roof_lines_.release();
  girders_.release();
  made_.release();
}

void zt_eaves::rebuild_eaves(const sds_name trusses) {
  zt_eaves eaves;
  eaves.rebuild_eaves_of_set(trusses);
  sds_redraw(nullptr, 1);
}

void zt_eaves::build_eaves(const sds_name trusses) {
  get_drawing_unit_factor(factor_);
  long count = 0;
  if (sds_sslength(trusses, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name truss;
    sds_point p, q, x;
    if (sds_ssname(trusses, i, truss) != RTNORM || !line_ends(truss, p, q)) continue;
    const std::string type = type_of(truss);
    if (carries_any(truss, {"*ver*,ceil*", "*sad*,*trim*", "zt_vsupport"}) || !eave_search(p, q, x))
      remove_short_jack(truss);
    else
      make_eave_line(p, x, truss);
    // The truss may be gone: a short jack without an eave is erased.
    sds_resbuf* still = sds_entget(truss);
    if (!still) continue;
    sds_relrb(still);
    if (eave_holds(type, "HALF") ||
        carries_any(truss, {"*half*,*ver*", "CEILING,*sad*", "*zt_vsupport*", "*OUTRIGGER*", "*trim*,*hip*,*jack*"}))
      continue;
    if (eave_search(q, p, x)) make_eave_line(q, x, truss);
  }
}

bool zt_eaves::eave_search(const sds_point a, const sds_point b, sds_point found) const {
  sds_point a0 = {a[0], a[1], 0}, b0 = {b[0], b[1], 0};
  const int search = static_cast<int>(
      zelttruss::job_setting_number(settings_, zelttruss::kTrussSetApp, 5, "eave search", kNotNegative));
  const int shortest = static_cast<int>(
      zelttruss::job_setting_number(settings_, zelttruss::kTrussSetApp, 9, "least eave", kNotNegative));
  sds_point s0, s1;
  move_along(a0, b0, a0, 2 * factor_, s0);
  move_along(a0, b0, a0, search * factor_, s1);
  double nearest = std::numeric_limits<double>::infinity();
  for (long i = 0; i < roof_lines_.count(); ++i) {
    sds_name roof;
    sds_point r0, r1, e0, e1, at;
    if (!roof_lines_.at(i, roof) || !line_ends(roof, r0, r1)) continue;
    std::string layer;
    if (get_entity_string(roof, layer, 8) == RTNORM && layer == kOldWall) continue;
    move_along(r0, r1, r0, 5 * factor_, e0);
    move_along(r1, r0, r1, 5 * factor_, e1);
    if (!machine_output::segments_cross(s0, s1, e0, e1, at)) continue;
    const double d = std::hypot(at[0] - a0[0], at[1] - a0[1]);
    if (d < shortest * factor_) continue;
    if (d < nearest) nearest = d;
  }
  if (!std::isfinite(nearest)) return false;
  move_along(a0, b0, a0, nearest, found);
  return true;
}

bool zt_eaves::near_girder_end(const sds_point p, const sds_name truss) const {
  for (long i = 0; i < girders_.count(); ++i) {
    sds_name girder;
    sds_point g0, g1;
    if (!girders_.at(i, girder) || same_entity(girder, truss) || !line_ends(girder, g0, g1)) continue;
    if (sds_distance(g0, p) < 20 * factor_ || sds_distance(g1, p) < 20 * factor_) return true;
  }
  return false;
}

bool zt_eaves::crosses_made_eave(const sds_point a, const sds_point b) const {
  sds_point a1, b1;
  move_along(a, b, a, 2 * factor_, a1);
  move_along(b, a, b, 2 * factor_, b1);
  for (long i = 0; i < made_.count(); ++i) {
    sds_name eave;
    sds_point e0, e1, at;
    if (made_.at(i, eave) && line_ends(eave, e0, e1) && machine_output::segments_cross(a1, b1, e0, e1, at)) return true;
  }
  return false;
}

void zt_eaves::make_eave_line(const sds_point end, const sds_point eave_end, const sds_name truss) {
  sds_point a = {end[0], end[1], 0}, x = {eave_end[0], eave_end[1], 0};
  if (near_girder_end(a, truss) || near_girder_end(x, truss) || crosses_made_eave(a, x)) return;
  if (has_xdata(truss, "zt_nocross"))
    for (const sds_real* p : {static_cast<const sds_real*>(a), static_cast<const sds_real*>(x)}) {
      owned_selection crossed;
      if (select_in_diamond(crossed, p, 20 * factor_, std::numbers::pi / 4, "LINE", "zt_eave") == RTNORM)
        erase_selection(crossed.name());
    }
  std::string layer = "0";
  get_entity_string(truss, layer, 8);
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, layer.c_str(), 10, x, 11, a, 62, 50, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  if (made != RTNORM) return;
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity("zt_sy",
                           kept_record_of(settings_, zelttruss::kTrussSetApp, "the job's settings").field(1, "system"));
  set_xdata_on_last_entity("zt_eave", "1");
  set_xdata_on_last_entity("zt_ty", "eave");
  sds_name eave;
  if (last_entity(eave)) made_.add(eave);
}

void zt_eaves::remove_short_jack(const sds_name truss) {
  sds_point p, q;
  if (!has_xdata(truss, "zt_jack,zt_outrigger") || !line_ends(truss, p, q)) return;
  if (sds_distance(p, q) < 300 * factor_) sds_entdel(truss);
}
