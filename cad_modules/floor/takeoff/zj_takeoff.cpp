// The floor take-off and its exchange files.
#include "zj_takeoff.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "sheet_drawing.h"

namespace {

long set_length(const sds_name ss) {
  long n = 0;
  if ((ss[0] || ss[1]) && sds_sslength(ss, &n) == RTNORM) return n;
  return 0;
}

// An item of a data line that may be empty: written as an empty quoted field, so that it stays
// one field and every later item keeps its place for the reader.
std::string item(const std::string& text) { return text.empty() ? "\"\"" : text; }

// The member record without the parentheses it may be wrapped in.
std::string member_text_of(const sds_name member) {
  std::string text = xdata_text(member, "zf_member");
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return text;
}

std::string member_entity(const sds_name member) {
  return describe_entity(member, "the floor member", xdata_text(member, "zf_label"));
}

// The member's level ("zf_rl"), a number read whole or none: it goes into the exchange files as it
// stands and decides how the member bears, so "245O" is refused naming the member.
std::string level_text(const sds_name member) {
  const std::string rl = xdata_text(member, "zf_rl");
  double value = 0;
  const std::string why = rl.empty() ? std::string() : number_refusal(rl, value);
  if (!why.empty()) throw record_error(member_entity(member) + ": the \"zf_rl\" record (\"" + rl + "\")" + why);
  return rl;
}

double level_of(const sds_name member) {
  double value = 0;
  read_number_text(level_text(member), value);
  return value;
}

// The depth of a member's record (its height field), read whole.
double height_of(const std::string& member_text, const sds_name member) {
  return kept_record_of(member_text, "zf_member", member_entity(member))
      .number(member_field::height, "height", kNotNegative);
}

// The segment that finds what a member meets at an end: from 100 mm beyond the end to 2 mm
// inside it, along the member.
void end_probe(const sds_point end, const sds_point other_end, double factor, sds_point outer, sds_point inner) {
  sds_polar(end, sds_angle(other_end, end), 100 * factor, outer);
  sds_polar(outer, sds_angle(outer, other_end), 102 * factor, inner);
}

bool crosses(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point at) {
  return sds_inters(a1, a2, b1, b2, 1, at) == RTNORM;
}

bool centre_line_crosses(const sds_name member, const sds_point a, const sds_point b) {
  sds_point s, e, at;
  if (get_member_end_points(member, s, e) != RTNORM) return false;
  return crosses(s, e, a, b, at);
}

}  // namespace

zj_takeoff::~zj_takeoff() {
  if (members[0] || members[1]) sds_ssfree(members);
  if (support_lines[0] || support_lines[1]) sds_ssfree(support_lines);
}

void zj_takeoff::run() {
  get_drawing_units(drawing_unit_factor, linear_units, linear_decimals);
  const int selected = select_members();
  bool done = false;
  if (selected == RTNORM) {
    read_floor_layout_mode();
    build_member_lines();
    sort_member_lines();
    done = write_exchange_files();
  } else if (selected != RTCAN) {
    sds_prompt("\nNo floor members to take off: no exchange files were written...\n");
  }
  for (sds_namep ss : {members, support_lines})
    if (ss[0] || ss[1]) sds_ssfree(ss), ss[0] = ss[1] = 0;
  if (!done) {
    fail_command();
    return;
  }
  sds_prompt("\nTakeoff Complete...\n");
}

bool zj_takeoff::write_exchange_files() {
  const std::string names[] = {"zeltfloor_data.txt", "zeltfloor_client.txt", "zeltfloor_points.txt"};
  const std::vector<std::string> files[] = {lines, client_file_lines(), points_file_lines()};
  std::string staged[3];
  auto drop_staged = [&] {
    for (const std::string& path : staged)
      if (!path.empty()) delete_module_file(path);
  };
  for (int i = 0; i < 3; ++i) {
    const std::string path = temp_file_path(names[i]);
    if (!write_report_lines(path + ".new", files[i])) {
      prompt_write_failure(path);
      drop_staged();
      return false;
    }
    staged[i] = path + ".new";
  }
  for (int i = 0; i < 3; ++i) {
    std::error_code ec;
    std::filesystem::rename(module_file_path(staged[i]), module_file_path(temp_file_path(names[i])), ec);
    if (ec) {
      prompt_write_failure(temp_file_path(names[i]));
      drop_staged();
      return false;
    }
    staged[i].clear();
  }
  return true;
}

void zj_takeoff::run_jto() {
  zj_takeoff takeoff;
  takeoff.run();
  sds_redraw(nullptr, 1);
}

int zj_takeoff::select_members() {
  sds_prompt("\nSelect Floor to Takeoff or Return for Global Selection...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace", -3, 1001, "zf_member", 0);
  int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, members));
  if (status != RTNORM && status != RTCAN) status = sds_ssget("X", nullptr, nullptr, filter, members);
  sds_relrb(filter);
  if (status != RTNORM) members[0] = members[1] = 0;
  sds_resbuf* lines_filter = sds_buildlist(RTDXF0, "line", -3, 1001, "support_line", 0);
  if (sds_ssget("x", nullptr, nullptr, lines_filter, support_lines) != RTNORM) support_lines[0] = support_lines[1] = 0;
  sds_relrb(lines_filter);
  return status;
}

void zj_takeoff::read_floor_layout_mode() {
  sds_name first;
  if (sds_ssname(members, 0, first) != RTNORM) return;
  const std::string system = read_kept_record(first, "zeltfloor", member_entity(first)).field(1, "floor system");
  const std::string mode = floor_layout_field(system, 2);
  if (!mode.empty()) floor_layout_mode = mode;
}

void zj_takeoff::build_member_lines() {
  const long n = set_length(members);
  for (long i = 0; i < n; ++i) {
    sds_name m;
    if (sds_ssname(members, i, m) != RTNORM) continue;
    const std::string member = member_text_of(m), label = xdata_text(m, "zf_label"), rl = level_text(m);
    floor_record = xdata_text(m, "zeltfloor");
    const kept_record section = kept_record_of(member, "zf_member", member_entity(m));
    std::string line = "\"" + kept_record_of(floor_record, "zeltfloor", member_entity(m)).field(1, "floor system") +
                       "\" \"" + section.field(member_field::kind, "kind") + "\" \"" +
                       section.field(member_field::name, "name") + "\" " +
                       format_real_whole(get_member_length(m) / drawing_unit_factor);
    line += " " + item(label) + " " + item(start_neighbour_label(m)) + " " + item(end_neighbour_label(m));
    line += " (" + add_internal_bearer_positions(m, support_positions(m)) + ") () 0 ";
    const std::string p1 = start_end_condition(m, member, rl), p2 = end_end_condition(m, member, rl);
    // The end conditions as this takeoff made them: a condition and a width each.
    const kept_record c1 = kept_record_of(p1, "end condition", member_entity(m)),
                      c2 = kept_record_of(p2, "end condition", member_entity(m));
    line += c1.field(0, "condition") + " " + c2.field(0, "condition") + " " + c1.field(1, "width") + " " +
            c2.field(1, "width") + " ";
    const std::string red = xdata_text(m, "r_line");
    line += red.size() > 4 ? "\"RED" + red + "\" " : "x ";
    line += "x x x x 600";
    add_member_line(label, line);
  }
}

void zj_takeoff::add_member_line(const std::string& label, const std::string& line) {
  const int at = find_string_in_array(lines, line);
  if (at != 9999) {
    quantities[static_cast<std::size_t>(at)] += 1;
    return;
  }
  lines.push_back(line);
  labels.push_back(label);
  quantities.push_back(1);
}

void zj_takeoff::sort_member_lines() {
  struct entry {
    std::string key, line;
  };
  std::vector<entry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string counted = lines[i] + " " + format_real_whole(quantities[i]);
    entries.push_back({labels[i] + " " + counted, counted});
  }
  // Byte by byte, upper case before lower case; equal keys keep their order.
  std::stable_sort(entries.begin(), entries.end(), [](const entry& a, const entry& b) { return a.key < b.key; });
  lines.clear();
  for (const entry& e : entries) lines.push_back(e.line);
}

std::vector<std::string> zj_takeoff::client_file_lines() const {
  const std::string job = build_job_details();
  // The job record pads its first fields with a blank; the file holds the values themselves, so
  // that reading them back into the drawing does not grow them.
  std::vector<std::string> out;
  const kept_record details = kept_record_of(job, "job details", "the drawing's job details");
  for (int field = 0; field < 3; ++field) out.push_back(trimmed(details.field(field, "company, client or job")));
  return out;
}

std::vector<std::string> zj_takeoff::points_file_lines() {
  zt_ref ref;
  ref.assign_reference_views(members, reference_points);
  std::vector<std::string> out;
  const long n = set_length(members);
  for (long i = 0; i < n; ++i) {
    sds_name m;
    if (sds_ssname(members, i, m) != RTNORM) continue;
    const std::string label = xdata_text(m, "zf_label"), rl = level_text(m);
    sds_point c[4], point = {0, 0, 0}, mapped = {0, 0, 0};
    for (sds_point& p : c) p[0] = p[1] = p[2] = 0;
    get_entity_corners(m, c[0], c[1], c[2], c[3]);
    if (static_cast<std::size_t>(i) < reference_points.size())
      reference_points.get(static_cast<std::size_t>(i), point, mapped);
    std::string line = item(label) + " ";
    for (sds_point& p : c) {
      const double x = p[0] + mapped[0] - point[0], y = p[1] + mapped[1] - point[1];
      line += format_real_whole(x / drawing_unit_factor) + " " + format_real_whole(y / drawing_unit_factor) + " " +
              item(rl) + " ";
    }
    out.push_back(line);
  }
  return out;
}

std::string zj_takeoff::start_neighbour_label(const sds_name member) const { return neighbour_label(member, true); }
std::string zj_takeoff::end_neighbour_label(const sds_name member) const { return neighbour_label(member, false); }

std::string zj_takeoff::neighbour_label(const sds_name member, bool at_first_end) const {
  sds_point e, f, outer, inner;
  get_member_end_points(member, e, f);
  if (!at_first_end) std::swap(e, f);
  end_probe(e, f, drawing_unit_factor, outer, inner);
  const long n = set_length(members);
  for (long i = 0; i < n; ++i) {
    sds_name other;
    if (sds_ssname(members, i, other) != RTNORM || same_entity(other, member)) continue;
    if (centre_line_crosses(other, outer, inner)) return xdata_text(other, "zf_label");
  }
  return "??";
}

std::string zj_takeoff::support_positions(const sds_name member) const {
  sds_point e, f;
  get_member_end_points(member, e, f);
  const double length = get_member_length(member);
  std::string positions;
  const long n = set_length(support_lines);
  for (long i = 0; i < n; ++i) {
    sds_name line;
    sds_point a, b, at;
    if (sds_ssname(support_lines, i, line) != RTNORM || get_entity_point(line, a, 10) != RTNORM ||
        get_entity_point(line, b, 11) != RTNORM || !crosses(e, f, a, b, at))
      continue;
    positions +=
        format_real_whole(std::clamp(sds_distance(e, at), 0.0, std::max(length, 0.0)) / drawing_unit_factor) + " ";
  }
  return trimmed(positions);
}

std::string zj_takeoff::add_internal_bearer_positions(const sds_name member, std::string positions) const {
  sds_point e, f, e_in, f_in;
  get_member_end_points(member, e, f);
  const double length = get_member_length(member);
  sds_polar(e, sds_angle(e, f), 100 * drawing_unit_factor, e_in);
  sds_polar(f, sds_angle(f, e), 100 * drawing_unit_factor, f_in);
  const long n = set_length(members);
  for (long i = 0; i < n; ++i) {
    sds_name other;
    sds_point s, t, at;
    if (sds_ssname(members, i, other) != RTNORM || same_entity(other, member) || !has_xdata(other, "zf_ibearer") ||
        get_member_end_points(other, s, t) != RTNORM || !crosses(s, t, e_in, f_in, at))
      continue;
    const std::string position =
        format_real_whole(std::clamp(sds_distance(e, at), 0.0, std::max(length, 0.0)) / drawing_unit_factor);
    positions += (positions.empty() ? "" : " ") + position;
  }
  return positions;
}

std::string zj_takeoff::start_end_condition(const sds_name member, const std::string& member_text,
                                            const std::string& rl) const {
  return end_condition(member, member_text, rl, true);
}

std::string zj_takeoff::end_end_condition(const sds_name member, const std::string& member_text,
                                          const std::string& rl) const {
  return end_condition(member, member_text, rl, false);
}

std::string zj_takeoff::end_condition(const sds_name member, std::string member_text, const std::string& rl,
                                      bool at_first_end) const {
  std::string result = "0 0";
  if (floor_layout_mode != "1") return result;
  std::erase_if(member_text, [](char c) { return c == '(' || c == ')'; });
  sds_point e, f, outer, inner;
  get_member_end_points(member, e, f);
  if (!at_first_end) std::swap(e, f);
  end_probe(e, f, drawing_unit_factor, outer, inner);
  // The support: the first other member with a record and a level met at the end.
  auto qualifies = [&](const sds_name other) {
    return !member_text_of(other).empty() && !xdata_text(other, "zf_rl").empty() &&
           centre_line_crosses(other, outer, inner);
  };
  const long n = set_length(members);
  sds_name support = {0, 0};
  bool found = false;
  for (long i = 0; i < n && !found; ++i)
    if (sds_ssname(members, i, support) == RTNORM && !same_entity(support, member) && qualifies(support)) found = true;
  if (!found) return result;
  sds_point c1, c2, c3, c4;
  get_entity_corners(support, c1, c2, c3, c4);
  double width = sds_distance(c3, c4);
  std::string support_record = member_text_of(support);
  double support_level = level_of(support);
  // A member stacked with the support in the same place bears with it as one.
  for (long i = 0; i < n; ++i) {
    sds_name other;
    if (sds_ssname(members, i, other) != RTNORM || same_entity(other, member) || same_entity(other, support) ||
        !qualifies(other))
      continue;
    const double depth = height_of(support_record, support) + height_of(member_text_of(other), other);
    set_record_field(support_record, format_real_whole(depth), member_field::height);
    // The level as the exchange files write it: whole millimetres.
    read_number_text(format_real_whole(std::max(support_level, level_of(other))), support_level);
    break;
  }
  // A bearing shared with a member ending beyond this one's end takes half the width.
  sds_point p, q;
  sds_polar(e, sds_angle(f, e), width / 2, p);
  sds_polar(e, sds_angle(f, e), width * 2, q);
  for (long i = 0; i < n; ++i) {
    sds_name other;
    sds_point o1, o2, o3, o4, at;
    if (sds_ssname(members, i, other) != RTNORM || same_entity(other, member) ||
        get_entity_corners(other, o1, o2, o3, o4) != RTNORM)
      continue;
    if (crosses(p, q, o1, o2, at) || crosses(p, q, o3, o4, at)) {
      width /= 2;
      break;
    }
  }
  double t = 0;
  read_number_text(rl, t);  // read whole where it was taken (level_text)
  const double tb = t - height_of(member_text, member);
  const double o = support_level, ob = o - height_of(support_record, support);
  const std::string w = format_real_whole(width / drawing_unit_factor);
  if (o + 15 >= t && ob - 15 <= tb) result = "1 0";
  if (o + 15 >= t && ob - 30 >= tb) result = "2 " + w;
  if (o + 30 <= t && ob + 15 <= o) result = "3 " + w;
  if (o + 30 <= t && ob - 30 >= tb) result = "4 " + w;
  return result;
}
