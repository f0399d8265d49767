// Reference marks, view offsets and the view identifiers of members.
#include "reference_views.h"

#include <cstring>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "gui/Dialogs.h"

namespace {

constexpr int kNoView = -5002;

bool contains(const reference_table::entry& e, const sds_point p) {
  return p[0] >= e.ll_x && p[0] <= e.ur_x && p[1] >= e.ll_y && p[1] <= e.ur_y;
}

// Selects every entity of the types carrying extended data of the reference applications.
bool select_marks(const char* types, sds_name ss) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, types, -3, 1001, "vd_ref_a,vd_ref_b", 0);
  int status = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  return status == RTNORM;
}

// The record applications of members and the field that holds their view identifier.
struct record_field {
  const char* app;
  int field;
};
constexpr record_field kRecordFields[] = {
    {"panel code", 13}, {"panel opening", 7}, {"panel ceiling", 21}, {"panel beam", 16}};

void write_view_id(const sds_name ent, const std::string& id) {
  for (const record_field& r : kRecordFields) {
    std::string record;
    if (kept_text(ent, r.app, "the member", record)) {
      set_record_field(record, id, r.field);
      set_xdata_text(ent, r.app, record);
      return;
    }
  }
  set_xdata_text(ent, "reference", id);
}

}  // namespace

void reference_table::add_entry(const std::string& kind, const std::string& id, const sds_point position,
                                const sds_point lower_left, const sds_point upper_right) {
  entries_.push_back(
      {kind, id, position[0], position[1], lower_left[0], lower_left[1], upper_right[0], upper_right[1], 0, 0});
}

void reference_table::set_offset(std::size_t index, double x, double y) {
  entries_.at(index).off_x = x;
  entries_.at(index).off_y = y;
}

void reference_table::get_ids(std::size_t index, std::string& kind, std::string& id, sds_point position) const {
  const entry& e = entries_.at(index);
  kind = e.kind;
  id = e.id;
  position[0] = e.ref_x, position[1] = e.ref_y, position[2] = 0;
}

void reference_table::get_entry(std::size_t index, std::string& id, sds_point lower_left, sds_point upper_right,
                                sds_point offset) const {
  const entry& e = entries_.at(index);
  id = e.id;
  lower_left[0] = e.ll_x, lower_left[1] = e.ll_y, lower_left[2] = 0;
  upper_right[0] = e.ur_x, upper_right[1] = e.ur_y, upper_right[2] = 0;
  offset[0] = e.off_x, offset[1] = e.off_y, offset[2] = 0;
}

void reference_point_list::add(const sds_point point, const sds_point mapped) {
  points_.push_back({point[0], point[1], mapped[0], mapped[1]});
}

int reference_point_list::get(std::size_t index, sds_point point, sds_point mapped) const {
  const pair& p = points_.at(index);
  point[0] = p.x, point[1] = p.y, point[2] = 0;
  mapped[0] = p.mx, mapped[1] = p.my, mapped[2] = 0;
  return RTNORM;
}

void fill_view_names(std::vector<std::string>& names) {
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c));
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("A") + c);
}

int zt_ref::find_view_of_point(std::vector<std::string>& names, const sds_point point, sds_point lower_left,
                               sds_point upper_right) {
  for (auto it = names.begin(); it != names.end(); ++it) {
    sds_point ll, ur;
    if (get_view_extents(*it, ll, ur) != RTNORM) continue;
    order_and_scale_pair(ll[0], ur[0], 1);
    order_and_scale_pair(ll[1], ur[1], 1);
    if (point[0] < ll[0] || point[0] > ur[0] || point[1] < ll[1] || point[1] > ur[1]) continue;
    names.erase(it);
    std::memcpy(lower_left, ll, sizeof(sds_point));
    std::memcpy(upper_right, ur, sizeof(sds_point));
    return RTNORM;
  }
  report_reference_error();
  return kNoView;
}

void zt_ref::report_reference_error() {
  gui::MessageBox(std::string("There appears to be an error in the Reference") +
                      "Points...\nThere maybe two or more reference" + " points in one view...\nTo ensure accuracy" +
                      "please fix this error before proceeding...",
                  get_dialog_title(), gui::MB_OK | gui::MB_ICONERROR);
}

void zt_ref::collect_reference_points() {
  std::vector<std::string> names;
  fill_view_names(names);
  sds_name ss;
  if (select_marks("lwpolyline", ss)) {
    long count = 0;
    sds_sslength(ss, &count);
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      sds_point at, ll, ur;
      std::string type, id;
      if (sds_ssname(ss, i, ent) != RTNORM || get_entity_point(ent, at, 10) != RTNORM) continue;
      get_entity_string(ent, type, 0);
      if (type != "LWPOLYLINE" || find_view_of_point(names, at, ll, ur) != RTNORM) continue;
      if (kept_text(ent, "vd_ref_a", "the reference mark", id))
        table_.add_entry("P", id, at, ll, ur);
      else if (kept_text(ent, "vd_ref_b", "the reference mark", id))
        table_.add_entry("S", id, at, ll, ur);
    }
    sds_ssfree(ss);
  }
  compute_view_offsets();
}

void zt_ref::compute_view_offsets() {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const reference_table::entry& p = table_.at(i);
    if (p.kind != "P") continue;
    for (std::size_t j = 0; j < table_.size(); ++j) {
      const reference_table::entry& s = table_.at(j);
      if (s.kind != "P" && s.id == p.id) table_.set_offset(j, p.ref_x - s.ref_x, p.ref_y - s.ref_y);
    }
  }
}

void zt_ref::map_point(std::string& id, const sds_point point, sds_point mapped) const {
  std::memcpy(mapped, point, sizeof(sds_point));
  id = "1";
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const reference_table::entry& e = table_.at(i);
    if (!contains(e, point)) continue;
    id = e.id;
    mapped[0] = point[0] + e.off_x;
    mapped[1] = point[1] + e.off_y;
    return;
  }
}

void zt_ref::assign_reference_views(const sds_name members, reference_point_list& points) {
  points.clear();
  collect_reference_points();
  long count = 0;
  if (sds_sslength(members, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point p = {0, 0, 0}, q;
    std::string id;
    if (sds_ssname(members, i, ent) != RTNORM) continue;
    get_entity_point(ent, p, 10);
    map_point(id, p, q);
    points.add(p, q);
    write_view_id(ent, id);
  }
}

void list_reference_marks(std::vector<std::string>& marks) {
  marks = {"0 0 0", "0 1 1"};
  sds_name ss;
  if (!select_marks("circle,lwpolyline", ss)) return;
  long count = 0;
  sds_sslength(ss, &count);
  if (count % 2 != 0) {
    sds_alert(
        "Odd Number of Reference Points Found...\nThe Reference System is Now Disabled...\nThis May Create "
        "Inaccurate Results...");
    sds_ssfree(ss);
    return;
  }
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point at = {0, 0, 0};
    if (sds_ssname(ss, i, ent) != RTNORM) continue;
    get_entity_point(ent, at, 10);
    std::string xy = format_real(at[0], 2, 0) + " " + format_real(at[1], 2, 0), id;
    if (kept_text(ent, "vd_ref_a", "the reference mark", id)) marks.push_back(id + "A " + xy);
    if (kept_text(ent, "vd_ref_b", "the reference mark", id)) marks.push_back(id + "B " + xy);
  }
  sds_ssfree(ss);
  sort_string_array(marks);
}
