// The plan commands' selections, line ends and line style.
#include "plan_helpers.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"

namespace {

void copy_point(const sds_point from, sds_point to) { std::memcpy(to, from, sizeof(sds_point)); }

}  // namespace

int select_touching(owned_selection& set, const sds_point at, const std::string& types, const std::string& apps) {
  sds_point a = {at[0], at[1], 0};
  return set.select("C", types, apps, a, a);
}

int select_in_diamond(owned_selection& set, const sds_point centre, double radius, double first_angle,
                      const std::string& types, const std::string& apps) {
  sds_point corners[4];
  for (int k = 0; k < 4; ++k) sds_polar(centre, first_angle + k * std::numbers::pi / 2, radius, corners[k]);
  resbuf_owner polygon(
      sds_buildlist(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3], 0), sds_relrb);
  return set.select("CP", types, apps, polygon.get());
}

int select_by_app_groups(owned_selection& set, const char* mode, const std::string& types,
                         std::initializer_list<const char*> app_groups) {
  resbuf_owner filter(sds_buildlist(RTDXF0, types.c_str(), 0), sds_relrb);
  sds_resbuf* tail = filter.get();
  for (const char* apps : app_groups) {
    tail->rbnext = sds_buildlist(-3, 1001, apps, 0);
    while (tail->rbnext) tail = tail->rbnext;
  }
  return set.select_with(mode, filter.get());
}

int get_snapped_point(const sds_point base, const char* prompt, sds_point out) {
  set_osmode(33);
  const int status = sds_getpoint(base, prompt, out);
  set_osmode(0);
  return status;
}

bool line_ends(const sds_name ent, sds_point start, sds_point end) {
  if (get_entity_point(ent, start, 10) != RTNORM || get_entity_point(ent, end, 11) != RTNORM) return false;
  start[2] = end[2] = 0;
  return true;
}

bool last_entity(sds_name ent) { return sds_entlast(ent) == RTNORM; }

bool ensure_linetype(const std::string& name) {
  auto held = [&] {
    sds_resbuf* record = sds_tblsearch("LTYPE", name.c_str(), 0);
    if (!record) return false;
    sds_relrb(record);
    return true;
  };
  if (name.empty()) return false;
  if (held()) return true;
  sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, name.c_str(), RTSTR, "icad.lin", RTSTR, "", 0);
  return held();
}

void set_line_style(const sds_name ent, const std::string& layer, const std::string& linetype, int colour) {
  std::string held;
  const bool holds_one = get_entity_string(ent, held, 6) == RTNORM;
  if (!ensure_linetype(linetype)) {
    set_entity_properties(ent, layer, held, colour);
    return;
  }
  if (!holds_one) {
    resbuf_owner list(sds_entget(ent), sds_relrb);
    if (list) {
      // After the entity's own groups, before any extended data.
      sds_resbuf* last = list.get();
      while (last->rbnext && last->rbnext->restype != -3) last = last->rbnext;
      sds_resbuf* group = sds_buildlist(6, linetype.c_str(), 0);
      group->rbnext = last->rbnext;
      last->rbnext = group;
      sds_entmod(list.get());
    }
  }
  set_entity_properties(ent, layer, linetype, colour);
}

void move_along(const sds_point from, const sds_point a, const sds_point b, double distance, sds_point out) {
  sds_point start;
  copy_point(from, start);
  sds_polar(start, sds_angle(a, b), distance, out);
}
