// Listing and amending floor members.
#include "member_list.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/members/floor_member.h"
#include "member_helpers.h"

namespace {

double unit_factor(int* lunits_out = nullptr) {
  double unit = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit, lunits, luprec);
  if (lunits_out) *lunits_out = lunits;
  return unit;
}

std::string member_entity(const sds_name e) { return describe_entity(e, "the floor member"); }

// The member's record of the application, read once: given twice it is refused naming the member.
std::string text_of(const sds_name e, const char* app) {
  return read_kept_record(e, app, member_entity(e), record_need::optional).text;
}

std::string without_brackets(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '(' && c != ')') out += c;
  return out;
}

// Field n of the member's record as a number read whole, refused naming the member, the record
// and the field; 0 for a member without the record.
double number(const sds_name e, const std::string& record, const char* app, int n, const char* name) {
  return record.empty() ? 0 : kept_record_of(record, app, member_entity(e)).number(n, name);
}

// Field n of the member's record as it stands, refused when the record is cut before it; empty
// for a member without the record.
std::string text_field(const sds_name e, const std::string& record, const char* app, int n, const char* name) {
  return record.empty() ? std::string() : kept_record_of(record, app, member_entity(e)).field(n, name);
}

// The member's level ("zf_rl", a number read whole), 0 without one.
double level_number(const sds_name e, const std::string& text) {
  return text.empty() ? 0 : kept_record_of(text, "zf_rl", member_entity(e)).number(0, "level");
}

// A size as the listing shows it; a field that is no number shows as it stands.
std::string shown_size(const std::string& text, double unit) {
  double value = 0;
  if (read_number_text(text, value) != number_reading::number) return text;
  return shown_length(value * unit, 0);
}

const char* layer_of(const std::string& letter) {
  if (letter == "E") return "zf_ebearer";
  if (letter == "S") return "zf_sbearer";
  if (letter == "I") return "zf_ibearer";
  return "zf_joist";
}

std::string letter_of(const sds_name e) {
  switch (member_usage_of(e)) {
    case member_usage::end_bearer: return "E";
    case member_usage::side_bearer: return "S";
    case member_usage::internal_bearer: return "I";
    case member_usage::joist: break;
  }
  return "J";
}

// Redraws the member at its width: bearers along the outline from their 10-12 edge, joists and
// internal bearers about their centre line. As a line it is two drawing units wide.
void widen(const sds_name m, const std::string& letter, double width_mm, bool as_line) {
  const double unit = unit_factor();
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(m, c10, c11, c12, c13) != RTNORM) return;
  if (letter == "E" || letter == "S") {
    const double c = as_line ? 2 * unit : width_mm * unit;
    sds_point n11, n13;
    sds_polar(c10, sds_angle(c10, c11), c, n11);
    sds_polar(c12, sds_angle(c12, c13), c, n13);
    set_entity_point(m, n11, 11);
    set_entity_point(m, n13, 13);
    return;
  }
  sds_point a, b;
  if (get_member_end_points(m, a, b) != RTNORM) return;
  const double c = as_line ? unit : width_mm / 2 * unit;
  sds_point n10, n11, n12, n13;
  sds_polar(a, sds_angle(c11, c10), c, n10);
  sds_polar(b, sds_angle(c13, c12), c, n12);
  sds_polar(a, sds_angle(n10, c11), c, n11);
  sds_polar(b, sds_angle(n12, c13), c, n13);
  set_entity_point(m, n10, 10);
  set_entity_point(m, n11, 11);
  set_entity_point(m, n12, 12);
  set_entity_point(m, n13, 13);
}

// The label text drawn for the member: a TEXT carrying an application named after its handle.
void relabel(const sds_name m, const std::string& label) {
  std::string handle;
  if (get_entity_string(m, handle, 5) != RTNORM || handle.empty()) return;
  resbuf_owner filter(sds_buildlist(RTDXF0, "TEXT", -3, 1001, handle.c_str(), 0), sds_relrb);
  sds_name texts;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), texts) != RTNORM) return;
  sds_name first;
  if (sds_ssname(texts, 0, first) == RTNORM) set_entity_string(first, label, 1);
  sds_ssfree(texts);
}

// Field n of the record replaced, every other field kept as it was written: the settings and
// member records quote their names ("Set \"Vandrel\" ...") and their readers expect them so.
// The new value is quoted where the field it replaces was, or where it holds a blank. A record
// that encloses fields in bars or parentheses is rewritten field by field instead.
void set_field_as_written(std::string& record, const std::string& value, int n) {
  if (record.find_first_of("|()") != std::string::npos || value.find('"') != std::string::npos) {
    set_record_field(record, value, n);
    return;
  }
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < record.size();) {
    if (record[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    if (record[i] == '"') {
      end = record.find('"', i + 1);
      end = end == std::string::npos ? record.size() : end + 1;
    } else {
      end = record.find(' ', i);
      if (end == std::string::npos) end = record.size();
    }
    tokens.push_back(record.substr(i, end - i));
    i = end;
  }
  while (static_cast<int>(tokens.size()) <= n) tokens.push_back("\"\"");
  std::string& at = tokens[static_cast<std::size_t>(n)];
  const bool quoted = (!at.empty() && at.front() == '"') || value.empty() || value.find(' ') != std::string::npos;
  at = quoted ? "\"" + value + "\"" : value;
  std::string out;
  for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
  record = out;
}

}  // namespace

std::string shown_length(double drawing_length, int precision) {
  int lunits = 2;
  unit_factor(&lunits);
  int p = precision;
  if (lunits != 2 && precision != 4) p = 6;
  if (lunits == 2 && precision == 4) p = 0;
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(drawing_length, lunits, p, text);
  std::string out = text;
  for (const char* zero : {"0'-0", "0'-", "0 "})
    if (out.compare(0, std::char_traits<char>::length(zero), zero) == 0)
      out.erase(0, std::char_traits<char>::length(zero));
  return out;
}

std::string shown_member_size(const std::string& record) {
  const double unit = unit_factor();
  // No member chosen yet: no sizes to show.
  if (trimmed(record).empty()) return shown_size("", unit) + "h x " + shown_size("", unit) + "w";
  const kept_record r = floor_record(record, "the floor member");
  return shown_size(r.field(member_field::height, "height"), unit) + "h x " +
         shown_size(r.field(member_field::actual_width, "actual width"), unit) + "w";
}

listed_member read_listed_member(const sds_name member) {
  listed_member m;
  m.name[0] = member[0], m.name[1] = member[1];
  m.floor = text_of(member, "zeltfloor");
  m.record = without_brackets(text_of(member, "zf_member"));
  m.label = text_of(member, "zf_label");
  m.rl = text_of(member, "zf_rl");
  m.letter = letter_of(member);
  m.usage = usage_of(member_usage_of(member)).name;
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(member, c10, c11, c12, c13) == RTNORM)
    m.as_line = std::hypot(c11[0] - c10[0], c11[1] - c10[1]) < 2 * unit_factor();
  return m;
}

member_list_values list_values_of(const listed_member& m) {
  const double unit = unit_factor();
  member_list_values v;
  v.system = text_field(m.name, m.floor, "zeltfloor", 1, "floor system");
  v.type = text_field(m.name, m.record, "zf_member", member_field::name, "name");
  v.category = text_field(m.name, m.record, "zf_member", member_field::kind, "kind");
  v.usage = m.usage;
  // The sizes the listing shows are read whole, as are the level and the loads it may write back.
  number(m.name, m.record, "zf_member", member_field::height, "height");
  number(m.name, m.record, "zf_member", member_field::actual_width, "actual width");
  v.size = shown_member_size(m.record);
  v.length = shown_length(get_member_length(m.name), 4);
  member_usage usage = member_usage::joist;
  for (const usage_row& row : kUsages)
    if (m.usage == row.name) usage = row.usage;
  v.clearance =
      shown_length(number(m.name, m.record, "zf_member", usage_of(usage).clearance_field, "clearance") * unit, 4);
  v.rl = shown_length(level_number(m.name, m.rl) * unit, 4);
  v.label = m.label;
  v.dead = load_to_display(number(m.name, m.floor, "zeltfloor", 15, "dead load"));
  v.live = load_to_display(number(m.name, m.floor, "zeltfloor", 16, "live load"));
  v.ceiling = load_to_display(number(m.name, m.floor, "zeltfloor", 17, "ceiling load"));
  v.snow = load_to_display(number(m.name, m.floor, "zeltfloor", 18, "snow load"));
  v.point = point_load_to_display(number(m.name, m.floor, "zeltfloor", 19, "point load"));
  v.as_line = m.as_line;
  return v;
}

bool amend_member(const sds_name member, const listed_member& listed, const member_list_values& v,
                  const std::string& chosen) {
  int lunits = 2;
  const double unit = unit_factor(&lunits);
  bool changed = false;
  const std::string label = text_of(member, "zf_label");
  if (listed.label != v.label && label != v.label) {
    set_xdata_text(member, "zf_label", v.label);
    relabel(member, v.label);
    changed = true;
  }
  std::string floor = text_of(member, "zeltfloor");
  bool floor_changed = false;
  double rl = 0;
  if (sds_distof(v.rl.c_str(), lunits, &rl) == RTNORM) {
    const std::string mm = format_real(rl / unit, 2, 0);
    const double typed = level_number(member, mm);
    if (level_number(member, listed.rl) != typed && level_number(member, text_of(member, "zf_rl")) != typed) {
      set_xdata_text(member, "zf_rl", mm);
      set_field_as_written(floor, mm, 13);
      floor_changed = changed = true;
    }
  }
  auto field = [&](int n, const std::string& value) {
    if (text_field(member, listed.floor, "zeltfloor", n, "floor setting") != value &&
        text_field(member, floor, "zeltfloor", n, "floor setting") != value) {
      set_field_as_written(floor, value, n);
      floor_changed = changed = true;
    }
  };
  field(1, v.system);
  field(15, load_from_display(v.dead));
  field(16, load_from_display(v.live));
  field(17, load_from_display(v.ceiling));
  field(18, load_from_display(v.snow));
  field(19, point_load_from_display(v.point));
  if (floor_changed) set_xdata_text(member, "zeltfloor", floor);

  // A new section: the chosen MEMBER line whole, the member's own usage layer after it, and the
  // member redrawn at the section's width by its own usage.
  const std::string letter = letter_of(member);
  std::string record = without_brackets(text_of(member, "zf_member"));
  bool section = false;
  if (text_field(member, listed.record, "zf_member", member_field::name, "name") != v.type &&
      text_field(member, record, "zf_member", member_field::name, "name") != v.type && !chosen.empty()) {
    record = chosen + " " + layer_of(letter);
    section = changed = true;
  } else if (text_field(member, listed.record, "zf_member", member_field::kind, "kind") != v.category &&
             text_field(member, record, "zf_member", member_field::kind, "kind") != v.category) {
    set_field_as_written(record, v.category, member_field::kind);
    changed = true;
  }
  if (changed) set_xdata_text(member, "zf_member", record);
  if (section || v.as_line != listed.as_line)
    widen(member, letter, number(member, record, "zf_member", member_field::drafting_width, "drafting width"),
          v.as_line);
  return changed;
}
