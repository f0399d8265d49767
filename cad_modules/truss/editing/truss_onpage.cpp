#include "truss_onpage.h"

#include "common/module_frame.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/editing/edit_helpers.h"

using namespace truss_edit;

namespace {

// The sheet's quantity of the truss (field 24 of its take-off record), read whole: refused naming
// the sheet when it is no number, never the parts of its leading digits.
int sheet_quantity(const std::string& takeoff) {
  return truncate_to_int(
      kept_record_of(takeoff, "takeoff data", "the truss sheet").number(24, "quantity", kNotNegative));
}

constexpr const char* kListLayer = "Cutting_list";
constexpr int kListColour = 61;

// The option field of a member kind: 0 top chords, 1 bottom chords, 2 horizontal chords, 3 webs,
// 4 other chords.
int kind_index(const std::string& app) {
  if (app == "truss tchord") return 0;
  if (app == "truss bchord") return 1;
  if (app == "truss hchord") return 2;
  if (app == "truss wchord") return 3;
  return 4;
}

std::string key_of(double value) {
  std::string key = "000000" + format_real(value, 2, 0);
  return key.substr(key.size() - 6);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A row of the lists the command builds, by the strict reader.
std::string list_field(const std::string& row, int n, const char* name) {
  return record_field(row, "list row", "the truss sheet's lists", n, name);
}

bool boxed_state(const std::string& record) {
  const std::string state = record_field(record, "member", "the truss member", 17, "state");
  return state == "B" || state == "P";
}

// A member's mass per metre (its record's field 6, or 11 when boxed), read whole: refused naming
// the member, never weighed by its leading digits.
double listed_member_mass(const sds_name ent, const std::string& record) {
  return kept_record_of(record, truss_details::member_layer(ent), describe_entity(ent, "the truss member"))
      .number(boxed_state(record) ? 11 : 6, "mass per metre", kNotNegative);
}

// A fixing's record (none when it carries none), one given twice refused naming it.
kept_record listed_fixing(const sds_name ent) {
  return read_kept_record(ent, "truss fixing", describe_entity(ent, "the truss fixing"), record_need::optional);
}

// A fixing's fastener count, and whether the sheet shows it: not for a BOX fixing or a count of 0,
// nor when field 5 gives the same count. Field 5 is the shape's fixing code ("M", "P") in the
// records the sheets draw, which never equals a count.
double listed_fixing_count(const kept_record& fixing, bool& shown) {
  const double count = fixing.number(9, "count", kNotNegative);
  double same = 0;
  shown = fixing.text.rfind("BOX", 0) != 0 && count != 0 &&
          !(read_number_text(fixing.field(5, "fixing code"), same) == number_reading::number && same == count);
  return count;
}

}  // namespace

void truss_onpage::draw_lists_for_selected() {
  // Both steps say what they did not find; the command fails with them.
  if (details.read_selected_truss() != RTNORM || select_members() != RTNORM) {
    fail_command();
    return;
  }
  read_options();
  draw_lists();
  member_selection.release();
}

void truss_onpage::draw_lists_for_all() {
  owned_selection borders;
  if (borders.select("X", "LWPOLYLINE", "border size") != RTNORM) return;
  read_options();
  for (long i = 0; i < borders.count(); ++i) {
    sds_name border;
    if (!borders.at(i, border) || details.read_truss_records(border) != RTNORM || select_members() != RTNORM) continue;
    draw_lists();
    member_selection.release();
  }
}

int truss_onpage::read_options() {
  if (!options.empty()) return RTNORM;
  std::string stored;
  read_setting("Zelttruss", "on_page_options", stored);
  options = stored.size() >= 5 && stored.compare(stored.size() - 5, 5, "ENDCL") == 0 ? stored : kDefaultOptions;
  return RTNORM;
}

int truss_onpage::select_members() {
  const int status = member_selection.select("C", "lwpolyline,circle", "truss *chord,truss fixing", details.lower_left,
                                             details.upper_right);
  member_count = static_cast<int>(member_selection.count());
  if (status != RTNORM) sds_prompt(kNoTrussDetails);
  return status;
}

void truss_onpage::make_list_text(const sds_point at, const std::string& text, int horizontal, int vertical) {
  sds_name made;
  if (make_text(at, text, details.text_size, 0, horizontal, vertical, kListLayer, kListColour, made))
    set_xdata_text(made, "cutting list", "1");
}

void truss_onpage::make_frame(double left, double top, double right, double bottom) {
  const sds_point corners[5] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}, {left, top, 0}};
  sds_name made;
  if (make_outline(corners, 5, kListLayer, kListColour, made)) set_xdata_text(made, "cutting list", "1");
}

std::string truss_onpage::length_text(const std::string& millimetres) const {
  return metric_to_unit_text(number_or_refuse(millimetres, "the members list", "length"), details.lunits,
                             details.luprec);
}

// Every record the lists read is read before the earlier lists go, so that a damaged one leaves
// the sheet as it was.
void truss_onpage::check_listed_records() {
  sheet_quantity(details.takeoff);
  for (long i = 0; i < member_selection.count(); ++i) {
    sds_name ent;
    if (!member_selection.at(i, ent)) continue;
    if (has_xdata(ent, "truss fixing")) {
      const kept_record fixing = listed_fixing(ent);
      bool shown = false;
      if (fixing.present) listed_fixing_count(fixing, shown);
      continue;
    }
    const std::string record = member_record(ent);
    if (!record.empty()) listed_member_mass(ent, record);
  }
}

void truss_onpage::draw_lists() {
  total_mass = 0;
  sds_regapp("cutting list");
  rows.clear();
  check_listed_records();
  erase_earlier_lists();
  collect_member_rows();
  // A selection of fixings alone has no members to label or list: only its parts are listed.
  const bool members = !rows.empty();
  if (members) {
    label_members();
    group_member_rows();
    draw_members_list();
  }
  collect_part_rows();
  if (!members) {
    table_width = 0;
    for (const std::string& row : rows)
      table_width = std::max(table_width, details.text_width(list_field(row, 0, "part") + " 999999999 "));
  }
  draw_parts_list();
}

void truss_onpage::erase_earlier_lists() {
  owned_selection earlier;
  if (earlier.select("C", "lwpolyline,text", "cutting list,member text,fixing qty", details.lower_left,
                     details.upper_right) != RTNORM)
    return;
  for (long i = 0; i < earlier.count(); ++i) {
    sds_name ent;
    if (earlier.at(i, ent)) sds_entdel(ent);
  }
}

void truss_onpage::collect_member_rows() {
  const double f = details.unit_factor;
  for (long i = 0; i < member_selection.count(); ++i) {
    sds_name ent;
    if (!member_selection.at(i, ent)) continue;
    if (has_xdata(ent, "truss fixing")) continue;
    const std::string app = truss_details::member_layer(ent);
    const std::string record = member_record(ent);
    if (record.empty()) continue;
    const int index = kind_index(app);
    const bool boxed = boxed_state(record);
    const double length = get_member_length(ent) / f;
    total_mass += listed_member_mass(ent, record) * length * 0.001;
    sds_point a, b;
    get_member_end_points(ent, a, b);
    const double sort_value = option(12, "sort by length") == "1" ? length : std::min(a[0], b[0]);
    rows.push_back(
        option(index + 7, "order") + option(index, "prefix") + " " + key_of(sort_value) + " " +
        quoted(record_field(record, app, describe_entity(ent, "the truss member"), boxed ? 8 : 2, "section")) + " " +
        format_real(length, 2, 0) + " " + handle_of(ent) + " " + quoted(app));
  }
  std::sort(rows.begin(), rows.end());
}

void truss_onpage::label_members() {
  const bool continuous = option(6, "continuous numbers") == "1" && option(5, "numbers by kind") != "1";
  int counter = 1;
  std::string previous;
  for (std::string& row : rows) {
    const std::string letter = list_field(row, 0, "sort key").substr(1);
    if (!continuous && letter != previous) counter = 1;
    previous = letter;
    const std::string label = letter + std::to_string(counter);
    sds_name member;
    const std::string handle = list_field(row, 4, "handle"), app = list_field(row, 5, "kind");
    std::string record;
    if (sds_handent(handle.c_str(), member) == RTNORM && !(record = member_record(member)).empty()) {
      set_record_field(record, pad_with_zeros(std::to_string(counter), 5) + "-" + label, 18);
      set_xdata_text(member, app, record);
      draw_member_label(member, record, label, handle);
    }
    row = label + " " + quoted(list_field(row, 2, "section")) + " " + list_field(row, 3, "length");
    ++counter;
  }
}

void truss_onpage::draw_member_label(const sds_name member, const std::string& record, const std::string& label,
                                     const std::string& handle) {
  const double f = details.unit_factor, h = details.text_size;
  if (!(get_member_length(member) > 200 * f)) return;
  sds_point c1, c2, c3, c4, at;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const std::string state = record_field(record, "member", describe_entity(member, "the truss member"), 17, "state");
  const double along = sds_angle(c1, c3);
  middle(c1, c4, at);
  moved(at, along + (state == "B" || state == "P" ? kQuarter : -kQuarter), 1.25 * h, at);
  sds_name made;
  if (make_text(at, label, h, radians(readable_angle(along)), 4, 0, "Truss_text", 3, made))
    set_xdata_text(made, "member text", handle);
}

void truss_onpage::group_member_rows() {
  const int q = sheet_quantity(details.takeoff);
  std::vector<std::string> grouped;
  std::vector<int> quantities;
  for (const std::string& row : rows) {
    auto at = std::find(grouped.begin(), grouped.end(), row);
    if (at == grouped.end()) {
      grouped.push_back(row);
      quantities.push_back(q);
    } else {
      quantities[static_cast<std::size_t>(at - grouped.begin())] += q;
    }
  }
  rows.clear();
  table_width = length_column_width = 0;
  for (std::size_t i = 0; i < grouped.size(); ++i) {
    rows.push_back(grouped[i] + " " + std::to_string(quantities[i]));
    const std::string label = list_field(grouped[i], 0, "label") + "     ",
                      length = length_text(list_field(grouped[i], 2, "length"));
    table_width = std::max(table_width, details.text_width(label.substr(0, 5) + list_field(grouped[i], 1, "section") +
                                                           " 999999999 " + length));
    length_column_width = std::max(length_column_width, details.text_width(length + "99"));
  }
}

void truss_onpage::draw_members_list() {
  const double h = details.text_size, x2 = details.upper_right[0], w = table_width;
  const double n = static_cast<double>(rows.size());
  const double bottom = details.lower_left[1] + 3 * h, top = bottom + 1.5 * h * (n + 2.5);
  make_frame(x2 - w, top, x2, bottom);
  sds_point at = {x2 - w / 2, top - h, 0};
  make_list_text(at, "%%uMembers List", 4, 0);
  double y = top - 2.5 * h;
  for (const std::string& row : rows) {
    const sds_point label = {x2 - w + 0.5 * h, y, 0}, section = {x2 - w + 5.5 * h, y, 0}, length = {x2 - 0.5 * h, y, 0},
                    quantity = {x2 - 0.5 * h - length_column_width, y, 0};
    make_list_text(label, list_field(row, 0, "label"), 0, 2);
    make_list_text(section, list_field(row, 1, "section"), 0, 2);
    make_list_text(length, length_text(list_field(row, 2, "length")), 2, 2);
    make_list_text(quantity, list_field(row, 3, "quantity"), 2, 2);
    y -= 1.5 * h;
  }
  const sds_point weight = {x2 - 0.5 * h, y, 0};
  make_list_text(weight,
                 details.unit_factor == 1.0 ? "Weight  " + format_real(total_mass, 2, 2) + "(kg)"
                                            : "Weight  " + format_real(total_mass / 0.4535924, 2, 2) + "(lbs)",
                 2, 2);
}

void truss_onpage::collect_part_rows() {
  rows.clear();
  const int q = sheet_quantity(details.takeoff);
  std::map<std::string, int> parts;
  for (long i = 0; i < member_selection.count(); ++i) {
    sds_name ent;
    if (!member_selection.at(i, ent) || !has_xdata(ent, "truss fixing")) continue;
    const kept_record fixing = listed_fixing(ent);
    if (!fixing.present) continue;
    bool shown = false;
    const double count = listed_fixing_count(fixing, shown);
    if (shown) draw_fixing_quantity(ent, fixing.text, count);
    const int c = truncate_to_int(count);
    if (c >= 1) parts[fixing.field(10, "first part")] += q;
    if (c >= 2) parts[fixing.field(13, "next part")] += c * q;
  }
  for (const auto& [name, quantity] : parts) rows.push_back(quoted(name) + " " + std::to_string(quantity));
  std::sort(rows.begin(), rows.end());
}

void truss_onpage::draw_fixing_quantity(const sds_name fixing, const std::string& record, double count) {
  const double h = details.text_size;
  sds_point centre, at;
  if (get_entity_point(fixing, centre, 10) != RTNORM) return;
  moved(centre, record.back() == 'B' ? 3 * kQuarter : kQuarter, 1.5 * h * details.unit_factor, at);
  sds_name made;
  if (make_text(at, "F" + format_real(count, 2, 0), 0.8 * h, 0, 4, 0, "Truss_text", 3, made))
    set_xdata_text(made, "fixing qty",
                   record_field(record, "truss fixing", describe_entity(fixing, "the truss fixing"), 9, "quantity"));
}

void truss_onpage::draw_parts_list() {
  const double h = details.text_size, x2 = details.upper_right[0], y2 = details.upper_right[1], w = table_width;
  const double n = static_cast<double>(rows.size());
  make_frame(x2 - w, y2, x2, y2 - 1.5 * h * (n + 1.5));
  const sds_point title = {x2 - w / 2, y2 - h, 0};
  make_list_text(title, "%%uParts List", 4, 0);
  double y = y2 - 2.5 * h;
  for (const std::string& row : rows) {
    const sds_point name = {x2 - w + 0.5 * h, y, 0}, quantity = {x2 - 0.5 * h, y, 0};
    make_list_text(name, list_field(row, 0, "part"), 0, 2);
    make_list_text(quantity, list_field(row, 1, "quantity"), 2, 2);
    y -= 1.5 * h;
  }
}
