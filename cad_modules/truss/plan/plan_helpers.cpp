// The plan commands' selections, line ends and line style.
#include "plan_helpers.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "common/drawing/entity_helpers.h"

namespace {

using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;

resbuf_owner filter_of(const std::string& types, std::initializer_list<const char*> app_groups) {
  sds_resbuf* head = nullptr;
  sds_resbuf* tail = nullptr;
  auto append = [&](sds_resbuf* rb) {
    if (!rb) return;
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
    while (tail->rbnext) tail = tail->rbnext;
  };
  if (!types.empty()) append(sds_buildlist(RTDXF0, types.c_str(), 0));
  for (const char* apps : app_groups)
    if (*apps) append(sds_buildlist(-3, 1001, apps, 0));
  return resbuf_owner(head, sds_relrb);
}

void copy_point(const sds_point from, sds_point to) { std::memcpy(to, from, sizeof(sds_point)); }

}  // namespace

void owned_selection::release() {
  if (!empty()) sds_ssfree(ss);
  ss[0] = ss[1] = 0;
}

bool owned_selection::empty() const { return ss[0] == 0 && ss[1] == 0; }

long owned_selection::length() const {
  long n = 0;
  if (empty() || sds_sslength(ss, &n) != RTNORM) return 0;
  return n;
}

bool owned_selection::at(long i, sds_name ent) const { return !empty() && sds_ssname(ss, i, ent) == RTNORM; }

void owned_selection::add(const sds_name ent) {
  sds_name result = {0, 0};
  if (sds_ssadd(ent, empty() ? nullptr : ss, result) == RTNORM) ss[0] = result[0], ss[1] = result[1];
}

int select_by_apps(const char* mode, const void* p1, const void* p2, const std::string& types, const std::string& apps,
                   sds_name ss) {
  return select_by_app_groups(mode, p1, p2, types, {apps.c_str()}, ss);
}

int select_by_app_groups(const char* mode, const void* p1, const void* p2, const std::string& types,
                         std::initializer_list<const char*> app_groups, sds_name ss) {
  resbuf_owner filter = filter_of(types, app_groups);
  const int status = sds_ssget(mode, p1, p2, filter.get(), ss);
  if (status != RTNORM) ss[0] = ss[1] = 0;
  return status;
}

int select_touching(const sds_point at, const std::string& types, const std::string& apps, sds_name ss) {
  sds_point a = {at[0], at[1], 0};
  return select_by_apps("C", a, a, types, apps, ss);
}

int select_in_diamond(const sds_point centre, double radius, double first_angle, const std::string& types,
                      const std::string& apps, sds_name ss) {
  sds_point corners[4];
  for (int k = 0; k < 4; ++k) sds_polar(centre, first_angle + k * std::numbers::pi / 2, radius, corners[k]);
  resbuf_owner polygon(
      sds_buildlist(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3], 0), sds_relrb);
  return select_by_apps("CP", polygon.get(), nullptr, types, apps, ss);
}

bool line_ends(const sds_name ent, sds_point start, sds_point end) {
  if (get_entity_point(ent, start, 10) != RTNORM || get_entity_point(ent, end, 11) != RTNORM) return false;
  start[2] = end[2] = 0;
  return true;
}

bool last_entity(sds_name ent) { return sds_entlast(ent) == RTNORM; }

bool same_entity(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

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
