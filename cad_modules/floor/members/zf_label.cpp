// The member labels.
#include "zf_label.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"
#include "floor/takeoff/sheet_drawing.h"
#include "floor/takeoff/zj_takeoff.h"

namespace {

std::string handle_of(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return handle;
}

bool same_entity(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

// Adds the entity to a set that may not exist yet.
void add_to(const sds_name ent, sds_name ss) {
  sds_name result = {0, 0};
  if (sds_ssadd(ent, (ss[0] || ss[1]) ? ss : nullptr, result) == RTNORM) ss[0] = result[0], ss[1] = result[1];
}

}  // namespace

zf_label::~zf_label() {
  free_selection(members);
  free_selection(support_lines);
  free_selection(services);
}

void zf_label::run_jla() {
  zf_label labels;
  labels.run();
  sds_redraw(nullptr, 1);
}

int zf_label::select() {
  sds_prompt("\nSelect Floor to Label or Return for Global Selection...\n");
  sds_resbuf* filter =
      sds_buildlist(RTDXF0, "trace,line,text", -3, 1001, "zf_member,zf_label_text,support_line,zf_service", 0);
  int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, members));
  if (status != RTNORM && status != RTCAN) {
    current_number = 1;
    status = sds_ssget("X", nullptr, nullptr, filter, members);
  }
  sds_relrb(filter);
  if (status != RTNORM) {
    members[0] = members[1] = 0;
    return status;
  }
  sort_selection_by_position(members);
  return status;
}

void zf_label::run() {
  if (const int status = select(); status != RTNORM)
    return fail_selection(status, "\nNo floor members were found: nothing was labelled...\n");
  get_drawing_units(unit_factor, lunits, luprec);
  options = read_option_record(kLabelPrefixes);
  get_sysvar_real("DIMTXT", text_height);
  // A whole-drawing selection numbers from 1 without asking.
  if (current_number != 1) {
    current_number = 1;
    int start = 1;
    const int answer =
        cancel_fails(sds_getint("\nEnter Starting Number for Floor Member Labelling...< 1 >...", &start));
    if (answer == RTCAN) return;
    if (answer == RTNORM) current_number = start;
  }
  read_layout_flag();
  split_selection();
  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    sds_name m;
    if (sds_ssname(members, i, m) != RTNORM) continue;
    member_handles.push_back(handle_of(m));
    member_keys.push_back(label_key(m));
  }
  for (const std::string& key : member_keys)
    if (find_string_in_array(distinct_keys, key) == 9999) distinct_keys.push_back(key);
  // Keys are told apart without letter case, so a member whose key differs from a distinct key
  // only in case takes that key's label.
  for (const std::string& key : distinct_keys) {
    for (std::size_t i = 0; i < member_keys.size(); ++i)
      if (same_text(member_keys[i], key)) place_label(member_handles[i], member_keys[i], current_number);
    ++current_number;
  }
  free_selection(members);
  free_selection(support_lines);
  free_selection(services);
}

void zf_label::read_layout_flag() {
  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(members, i, e) != RTNORM) continue;
    const std::string floor_record = xdata_text(e, "zeltfloor");
    if (floor_record.empty()) continue;
    const std::string system =
        kept_record_of(floor_record, "zeltfloor", describe_entity(e, "the floor member")).field(1, "floor system");
    const std::string flag = floor_layout_field(system, 2);
    if (!flag.empty()) layout_flag = flag;
    return;
  }
}

void zf_label::split_selection() {
  sds_name kept = {0, 0};
  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(members, i, e) != RTNORM) continue;
    std::string type;
    get_entity_string(e, type, 0);
    if (has_xdata(e, "support_line"))
      add_to(e, support_lines);
    else if (has_xdata(e, "zf_service"))
      add_to(e, services);
    else if (type == "TEXT")
      sds_entdel(e);  // an old label
    else
      add_to(e, kept);
  }
  free_selection(members);
  members[0] = kept[0];
  members[1] = kept[1];
}

std::string zf_label::distance_text(double distance) const { return format_real(distance, lunits, luprec); }

std::string zf_label::label_key(const sds_name member) {
  const label_prefixes labels = label_prefixes_of(options);
  // Fields 4 to 9 of the options tick what distinguishes two labels; field 12 a label of its own.
  auto on = [&](int field) {
    return field == 12 ? labels.no_common_collection : labels.distinguish[static_cast<std::size_t>(field - 4)];
  };
  std::string key;
  const char* const kinds[] = {"zf_ebearer", "zf_sbearer", "zf_ibearer", "zf_joist"};
  for (std::size_t i = 0; i < 4; ++i)
    if (!xdata_text(member, kinds[i]).empty()) key = labels.prefixes[i];
  std::string member_text = xdata_text(member, "zf_member");
  if (on(4)) {
    std::string material = member_text;
    std::erase_if(material, [](char c) { return c == '(' || c == ')'; });
    key += material;
  }
  if (on(12)) key += handle_of(member);
  if (on(6)) key += distance_text(get_member_length(member));
  if (on(7)) key += joining_member(member, true) + joining_member(member, false);
  if (on(5)) key += xdata_text(member, "zf_rl");
  if (on(8)) key += crossings(member, support_lines, true);
  if (on(9)) key += crossings(member, services, false);
  key += webbed_ends(member, member_text);
  std::string materials = xdata_text(member, "zj_materials");
  std::erase(materials, ' ');
  return key + materials;
}

std::string zf_label::joining_member(const sds_name member, bool at_first_end) {
  sds_point a, b, near, far;
  get_member_end_points(member, a, b);
  if (!at_first_end) std::swap(a, b);
  const double away = sds_angle(b, a);
  sds_polar(a, away, 2 * unit_factor, near);
  sds_polar(a, away, 102 * unit_factor, far);
  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    sds_name other;
    sds_point s, t, at;
    if (sds_ssname(members, i, other) != RTNORM || same_entity(other, member)) continue;
    get_member_end_points(other, s, t);
    if (sds_inters(s, t, near, far, 1, at) == RTNORM) return handle_of(other);
  }
  return {};
}

std::string zf_label::crossings(const sds_name member, const sds_name lines, bool from_first_end) {
  sds_point a, b;
  get_member_end_points(member, a, b);
  std::string out;
  const long n = selection_count(lines);
  for (long i = 0; i < n; ++i) {
    sds_name line;
    sds_point s, t, at;
    if (sds_ssname(lines, i, line) != RTNORM) continue;
    get_member_end_points(line, s, t);
    if (sds_inters(a, b, s, t, 1, at) == RTNORM) out += distance_text(sds_distance(at, from_first_end ? a : b));
  }
  return out;
}

std::string zf_label::webbed_ends(const sds_name member, const std::string& member_text) {
  const std::string rl = xdata_text(member, "zf_rl");
  if (layout_flag != "1" || rl.empty()) return "XX";
  if (kept_record_of(member_text, "zf_member", describe_entity(member, "the floor member"))
          .field(member_field::kind, "kind") != "Webbed Joist")
    return "XX";
  zj_takeoff takeoff;
  takeoff.members[0] = members[0];
  takeoff.members[1] = members[1];
  takeoff.floor_layout_mode = layout_flag;
  takeoff.drawing_unit_factor = unit_factor;
  const std::string ends =
      takeoff.start_end_condition(member, member_text, rl) + takeoff.end_end_condition(member, member_text, rl);
  takeoff.members[0] = takeoff.members[1] = 0;  // the set stays this command's
  return ends;
}

void zf_label::place_label(const std::string& handle, const std::string& key, int number) {
  sds_name member;
  sds_point c1, c2, c3, c4, at;
  if (sds_handent(handle.c_str(), member) != RTNORM || get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  mid_point(c1, c4, at);
  sds_polar(at, sds_angle(c2, c1), text_height, at);
  const std::string label = key.substr(0, 1) + format_integer(number, 2, 0);
  find_free_label_position(at, sds_angle(c1, c4), label, text_height);
  if (!draw_text("m", at, text_height, format_real(readable_angle_between(c2, c4), 2, 4), label)) return;
  set_xdata_text(member, "zf_label", label);
  set_last_entity_properties("zf_label", "Continuous", 91);
  set_xdata_on_last_entity("zf_label_text", "1");
  set_xdata_on_last_entity("m_ent", handle);
  set_xdata_on_last_entity(handle, handle);
}
