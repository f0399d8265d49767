// Cutting truss lines back.
#include "zt_cut_truss.h"
#include "common/module_frame.h"

#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "truss/plan/zt_eaves.h"
#include "truss/settings/truss_settings.h"

void zt_cut_truss::run_single() {
  sds_redraw(nullptr, 1);
  // Escape before any truss is picked ends the command as cancelled; after, it ends the picking.
  for (bool first = true;; first = false) {
    sds_name truss;
    sds_point pick, p, q;
    const int picked = sds_entsel("\nSelects Truss to Cut...", truss, pick);
    if (first) cancel_fails(picked);
    if (picked != RTNORM) break;
    if (!has_xdata(truss, "zt_pi") || !line_ends(truss, p, q)) continue;
    const bool at_start = sds_distance(pick, q) > sds_distance(pick, p);
    sds_point cut, other;
    for (int i = 0; i < 3; ++i) cut[i] = at_start ? p[i] : q[i], other[i] = at_start ? q[i] : p[i];
    double distance = 600.0;
    read_setting_real(zelttruss::kSettingsSection, "cut distance", distance);
    int lunits = 2, luprec = 0;
    get_sysvar_integer("lunits", lunits);
    get_sysvar_integer("luprec", luprec);
    const std::string prompt = "\nEnter Distance for Cut Off...< " + format_real(distance, lunits, luprec) + " >...";
    sds_real typed = 0;
    set_osmode(33);
    const int status = sds_getdist(cut, prompt.c_str(), &typed);
    set_osmode(0);
    if (status != RTNORM && status != RTNONE) break;
    if (status == RTNORM) distance = typed;
    write_setting_real(zelttruss::kSettingsSection, "cut distance", distance);
    sds_point to;
    move_along(cut, cut, other, distance, to);
    cut_end(truss, at_start ? 10 : 11, to);
  }
  rebuild_cut_eaves();
}

void zt_cut_truss::run_multiple() {
  sds_redraw(nullptr, 1);
  sds_point f1, f2;
  set_osmode(33);
  int status = cancel_fails(sds_getpoint(nullptr, "\nSelect for First Point for Multiple Truss Cut...", f1));
  if (status == RTNORM) status = sds_getpoint(f1, "\nSelect for Second Point for Multiple Truss Cut...", f2);
  set_osmode(0);
  if (status != RTNORM) return;
  owned_selection crossed;
  if (crossed.select("C", "LINE", "zt_pi", f1, f2) != RTNORM) return;
  cut_across(crossed.name(), f1, f2);
  rebuild_cut_eaves();
}

void zt_cut_truss::cut_across(const sds_name trusses, const sds_point f1, const sds_point f2) {
  long count = 0;
  sds_sslength(trusses, &count);
  for (long i = 0; i < count; ++i) {
    sds_name truss;
    sds_point p, q, x;
    if (sds_ssname(trusses, i, truss) != RTNORM || !line_ends(truss, p, q)) continue;
    sds_point a = {f1[0], f1[1], 0}, b = {f2[0], f2[1], 0};
    if (sds_inters(p, q, a, b, 0, x) != RTNORM) continue;
    const bool at_start = sds_distance(q, x) > sds_distance(p, x);
    cut_end(truss, at_start ? 10 : 11, x);
  }
}

void zt_cut_truss::cut_end(const sds_name truss, int end_group, const sds_point to) {
  sds_point old_end;
  if (get_entity_point(truss, old_end, end_group) != RTNORM) return;
  set_entity_point(truss, to, end_group);
  cut_.add(truss);
  mark_point(to, 2);
  owned_selection touching;
  if (select_touching(touching, old_end, "line,lwpolyline", "zt_marker,zt_eave") == RTNORM)
    erase_selection(touching.name());
}

void zt_cut_truss::rebuild_cut_eaves() {
  if (!cut_.empty()) {
    zt_eaves eaves;
    eaves.rebuild_eaves_of_set(cut_.name());
  }
  cut_.release();
}
