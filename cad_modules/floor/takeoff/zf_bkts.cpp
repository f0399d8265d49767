// The floor bracket calculation and its summary table.
#include "zf_bkts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/reference_views.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/takeoff/onpage_table.h"
#include "floor/takeoff/report_columns.h"
#include "floor/takeoff/sheet_drawing.h"

namespace {

enum kind_index { end_bearers = 0, side_bearers = 1, internal_bearers = 2, joists = 3 };
const char* const kKindNames[4] = {"zf_ebearer", "zf_sbearer", "zf_ibearer", "zf_joist"};

// The rules of the supports: (switching field, angle class), the second side's first field.
enum support_rule { square, skew, angled, column, steel_beam };

std::string without_parentheses(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }), text.end());
  return text;
}

// A part code switches its rule on when it is longer than two characters and not "NONE".
bool is_part_code(const std::string& code) { return code.size() > 2 && code != "NONE"; }

// The point moved the distance from `from` toward `toward`.
void toward(const sds_point from, const sds_point to, double distance, sds_point out) {
  sds_polar(from, sds_angle(from, to), distance, out);
}

bool segments_meet(const sds_point a, const sds_point b, const sds_point c, const sds_point d, sds_point at) {
  return sds_inters(a, b, c, d, 1, at) == RTNORM;
}

void mark(const sds_name ent, const char* app, const std::string& text) { set_xdata_text(ent, app, text); }

int support_kind_of(const std::string& record) {
  const std::string kind = upper(report_field(record, 2));
  if (kind == "UBEAM" || kind == "UCOLUMN") return 1;
  if (kind == "RHS" || kind == "SHS") return 2;
  if (kind == "COLUMN") return 3;
  return 0;
}

std::string last_exact(const std::vector<std::string>& records, const std::string& name) {
  std::string found;
  for (const std::string& r : records)
    if (report_field(r, 1) == name) found = r;
  return found;
}

}  // namespace

zf_bkts::~zf_bkts() {
  if (owns_members) free_selection(member_selection);
}

void zf_bkts::run_job() {
  {
    zf_bkts bkts;
    bkts.run();
  }
  sds_redraw(nullptr, 1);
}

void zf_bkts::calculate_for_selection(std::vector<std::string>& lines, const sds_name members) {
  zf_bkts bkts;
  bkts.member_selection[0] = members[0];
  bkts.member_selection[1] = members[1];
  // The callers' selections hold members only: pier fixings count when the drawing has piers, as
  // c:job's global selection finds them.
  owned_selection piers;
  bkts.has_piers = piers.select("X", "lwpolyline", "zf_pier") == RTNORM && !piers.empty();
  bkts.calculate();
  lines = bkts.summary_lines;
}

void calculate_brackets(std::vector<std::string>& lines, const sds_name members) {
  zf_bkts::calculate_for_selection(lines, members);
}

void zf_bkts::run() {
  init_bracket_options();
  if (const int status = select_members(); status != RTNORM)
    return fail_selection(status, "\nNo floor members or piers were found: no brackets were worked out...\n");
  owns_members = true;
  calculate();
  // Brackets worked out from part of a file would be a summary short of its fixings.
  if (!system_refusal.empty()) {
    sds_printf("\n%s: no brackets were worked out...\n", system_refusal.c_str());
    fail_command();
    return;
  }
  draw_table();
}

void zf_bkts::calculate() {
  sort_members_by_kind();
  list_reference_marks(reference_pairs);
  read_system_records();
  for (int kind = 0; kind < 4; ++kind) process(kind);
  finish_summary_lines();
}

void zf_bkts::init_bracket_options() {
  std::string options;
  if (!read_setting("Zeltfloor", "bracket options", options))
    write_setting("Zeltfloor", "bracket options", "1111111111111");
}

int zf_bkts::select_members() {
  return select_report_entities("trace,lwpolyline", "zf_member,zf_pier",
                                "\nSelect Floor for Onpage Report or Return for Global Selection...", member_selection);
}

void zf_bkts::sort_members_by_kind() {
  system_name = report_field(get_floor_settings(), 1);
  const long count = selection_count(member_selection);
  for (long i = 0; i < count; ++i) {
    member m;
    if (sds_ssname(member_selection, i, m.ent) != RTNORM) continue;
    if (has_xdata(m.ent, "zf_pier")) has_piers = true;
    const std::string entity = describe_entity(m.ent, "the floor member");
    m.record = without_parentheses(read_kept_record(m.ent, "zf_member", entity, record_need::optional).text);
    const std::string kind = report_field(m.record, 20);
    int k = -1;
    for (int j = 0; j < 4; ++j)
      if (kind == kKindNames[j]) k = j;
    if (k < 0) continue;
    // Members meet at one level when their levels read the same; a level is a number read whole.
    const kept_record level = read_kept_record(m.ent, "zf_rl", entity, record_need::optional);
    if (level.present) level.number(0, "level");
    m.level = level.text;
    get_member_end_points(m.ent, m.first, m.second);
    get_entity_corners(m.ent, m.c1, m.c2, m.c3, m.c4);
    m.support_kind = support_kind_of(m.record);
    kinds[k].push_back(m);
  }
}

void zf_bkts::read_system_records() {
  const floor_file_lines file = read_system_file(system_name);
  system_refusal = file.opened ? file.refusal : std::string();
  for (const std::string& line : file.lines) {
    if (line.compare(0, 6, "EXBCON") == 0) exbcon_records.push_back(line);
    if (line.compare(0, 6, "SIBCON") == 0) sibcon_records.push_back(line);
    if (line.compare(0, 6, "FIXING") == 0) fixing_records.push_back(line);
  }
}

// The name field is matched whole: a name that begins another ("C15" and "C15024") takes only its
// own record.
std::string zf_bkts::find_exbcon_record(const std::string& name) const { return last_exact(exbcon_records, name); }
std::string zf_bkts::find_sibcon_record(const std::string& name) const { return last_exact(sibcon_records, name); }

void zf_bkts::process(int kind) {
  const bool bearer_record = kind == end_bearers || kind == internal_bearers;
  for (member& m : kinds[kind]) {
    const std::string name = report_field(m.record, 1);
    m.connection = bearer_record ? find_exbcon_record(name) : find_sibcon_record(name);
    apply_end_fixings(m);
    if (kind != joists) apply_pier_fixings(m);
    apply_doubled_members(m, kind);
    apply_crossing_fixings(m);
    apply_splice_fixings(m, kind);
    if (kind != side_bearers && kind != joists) continue;
    for (int rule : {square, skew, angled}) {
      apply_support_fixings(m, end_bearers, rule);
      apply_support_fixings(m, internal_bearers, rule);
    }
    for (int bearers : {end_bearers, internal_bearers}) {
      apply_support_fixings(m, bearers, column);
      apply_support_fixings(m, bearers, steel_beam);
    }
  }
}

void zf_bkts::apply_end_fixings(const member& m) {
  const std::string& r = m.connection;
  if (!is_part_code(report_field(r, 2))) return;
  add_fixing(report_field(r, 2), 2 * report_number(r, 3));
  mark(m.ent, "zj_bkt_a", report_field(r, 4));
  mark(m.ent, "zj_bkt_b", report_field(r, 4));
}

void zf_bkts::apply_pier_fixings(const member& m) {
  const std::string& r = m.connection;
  if (!has_piers || !is_part_code(report_field(r, 5))) return;
  // Each pier under the member counts once, however many fences find it.
  std::set<std::pair<long, long>> piers;
  for (std::size_t i = 0; i + 1 < reference_pairs.size(); i += 2) {
    const double dx = report_number(reference_pairs[i + 1], 1) - report_number(reference_pairs[i], 1);
    const double dy = report_number(reference_pairs[i + 1], 2) - report_number(reference_pairs[i], 2);
    const sds_point a = {m.first[0] + dx, m.first[1] + dy, m.first[2]};
    const sds_point b = {m.second[0] + dx, m.second[1] + dy, m.second[2]};
    sds_resbuf* fence = sds_buildlist(RTPOINT, a, RTPOINT, b, 0);
    owned_selection found;
    sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "zf_pier", 0);
    found.select_with("F", filter, fence);
    sds_relrb(filter);
    sds_relrb(fence);
    for (long k = 0; k < found.count(); ++k) {
      sds_name pier;
      if (found.at(k, pier)) piers.insert({pier[0], pier[1]});
    }
  }
  if (!piers.empty()) add_fixing(report_field(r, 5), report_number(r, 6) * static_cast<double>(piers.size()));
}

void zf_bkts::apply_doubled_members(const member& m, int kind) {
  const std::string& r = m.connection;
  if (!is_part_code(report_field(r, 8))) return;
  const double spacing = report_number(r, 9);
  if (!(spacing > 0)) {
    sds_printf("\nThe fixing spacing of %s is not more than 0: its doubled members are not fixed...\n",
               report_field(r, 1).c_str());
    return;
  }
  const double w = report_number(m.record, 16), length = sds_distance(m.first, m.second);
  sds_point middle, a, b;
  mid_point(m.first, m.second, middle);
  // Across the member through its middle, from its point 10 toward its point 11 and back.
  const double across = sds_angle(m.c1, m.c2);
  sds_polar(middle, across, w + 5, a);
  sds_polar(middle, across + M_PI, w + 5, b);
  for (const member& other : kinds[kind]) {
    sds_point at;
    if (same_entity(other.ent, m.ent) || !segments_meet(other.first, other.second, b, a, at)) continue;
    add_fixing(report_field(r, 8), std::ceil(length / spacing / 1000) + 1);
    mark(m.ent, "zj_bkt_d", report_field(r, 10));
  }
}

void zf_bkts::apply_crossing_fixings(const member& m) {
  const std::string& r = m.connection;
  if (!is_part_code(report_field(r, 11))) return;
  sds_point e1, e2;
  toward(m.first, m.second, 150, e1);
  toward(m.second, m.first, 150, e2);
  std::string text = report_field(r, 13);
  bool crossed = false;
  for (const member& bearer : kinds[internal_bearers]) {
    if (same_entity(bearer.ent, m.ent) || !(sds_distance(bearer.c1, bearer.c2) < 5.0)) continue;
    sds_point at;
    if (!segments_meet(e1, e2, bearer.c1, bearer.c3, at)) continue;
    add_fixing(report_field(r, 11), report_number(r, 12));
    text += " " + format_real(sds_distance(e1, at) + 150, 2, 0);
    crossed = true;
  }
  // A crossing is always marked, whatever the length of its code.
  if (crossed || text.size() > 8) mark(m.ent, "zj_bkt_c", text);
}

void zf_bkts::apply_splice_fixings(const member& m, int kind) {
  const std::string& r = m.connection;
  if (!is_part_code(report_field(r, 14))) return;
  for (const member& other : kinds[kind]) {
    if (same_entity(other.ent, m.ent) || other.level != m.level) continue;
    auto near = [&](const sds_point end) {
      return sds_distance(end, other.first) < 2.0 || sds_distance(end, other.second) < 2.0;
    };
    if (near(m.first)) {
      add_fixing(report_field(r, 14), report_number(r, 15));
      mark(m.ent, "zj_bkt_a", report_field(r, 16));
    }
    if (near(m.second)) {
      add_fixing(report_field(r, 14), report_number(r, 15));
      mark(m.ent, "zj_bkt_b", report_field(r, 16));
    }
  }
}

void zf_bkts::apply_support_fixings(const member& m, int bearer_kind, int rule) {
  struct rule_fields {
    int first, second, support_kind;
  };
  static const rule_fields kRules[] = {{17, 26, 0}, {20, 29, 0}, {23, 32, 0}, {35, 38, 3}, {41, 41, 1}};
  const rule_fields& f = kRules[rule];
  const std::string& r = m.connection;
  if (!is_part_code(report_field(r, f.first))) return;
  for (const member& bearer : kinds[bearer_kind]) {
    if (bearer.support_kind != f.support_kind || bearer.level != m.level) continue;
    for (int end = 0; end < 2; ++end) {
      const double* at = end == 0 ? m.first : m.second;
      const double* other = end == 0 ? m.second : m.first;
      sds_point outward, crossing;
      sds_polar(at, sds_angle(other, at), 100, outward);
      if (!segments_meet(at, outward, bearer.first, bearer.second, crossing)) continue;
      if (rule <= angled) {
        const double c = std::fabs(std::cos(sds_angle(m.second, m.first) - sds_angle(bearer.first, bearer.second)));
        const int angle_class = c < 0.1 ? square : (c > 0.65 && c < 0.75 ? skew : angled);
        if (angle_class != rule) continue;
      }
      const bool first_side = rule == steel_beam || sds_distance(at, bearer.c2) > sds_distance(at, bearer.c1);
      const int fields = first_side ? f.first : f.second;
      add_fixing(report_field(r, fields), report_number(r, fields + 1));
      mark(m.ent, end == 0 ? "zj_bkt_a" : "zj_bkt_b", report_field(r, fields + 2));
    }
  }
}

void zf_bkts::collect_fixing_parts(const std::string& part_code, std::vector<std::string>& parts) const {
  parts.clear();
  const std::string key = "FIXING " + part_code + " ";
  for (const std::string& record : fixing_records)
    if (record.compare(0, key.size(), key) == 0) parts.push_back(record);
}

void zf_bkts::add_fixing(const std::string& part_code, double quantity) {
  std::vector<std::string> parts;
  collect_fixing_parts(part_code, parts);
  for (const std::string& part : parts) {
    const std::string line = "\"" + report_field(part, 2) + "\" " + report_field(part, 3) + " 1 " +
                             report_field(part, 5) + " " + report_field(part, 6) + " 1 x ENDPD";
    tally_amount(summary_lines, line, quantity * report_number(part, 4), quantities);
  }
}

void zf_bkts::finish_summary_lines() {
  for (std::size_t i = 0; i < summary_lines.size(); ++i) {
    std::string& line = summary_lines[i];
    const double pack = report_number(line, 4);
    // A part without a pack size is counted whole, not rounded to packs.
    const double total = pack > 0 ? std::ceil(quantities[i] / pack - 1e-9) * pack : std::ceil(quantities[i] - 1e-9);
    widest_description = std::max(widest_description, static_cast<int>(report_field(line, 0).size()));
    line += " " + format_real(total, 2, 0);
  }
  std::sort(summary_lines.begin(), summary_lines.end());
}

void zf_bkts::draw_table() {
  double h = 1;
  get_sysvar_real("DIMTXT", h);
  const double w = std::max(widest_description, 28);
  if (summary_lines.empty()) {
    // An empty table says nothing: say what gave no row.
    sds_prompt(
        "\nNo brackets to list: the floor members picked take none under the bracket options and the floor "
        "system's bracket records...\n");
    fail_command();
    return;
  }
  sds_point at;
  std::string alignment;
  if (ask_table_location("JOB align", at, alignment) != RTNORM) return;
  onpage_table table(h, {{w, false}, {5, true}}, static_cast<int>(summary_lines.size()), at, alignment, true);
  table.draw_frame("Floor Bracket Summary");
  for (std::size_t i = 0; i < summary_lines.size(); ++i) {
    const int row = static_cast<int>(i);
    table.text(0, row, report_field(summary_lines[i], 0), "job_data", summary_lines[i]);
    table.text(1, row, report_field(summary_lines[i], 8));
  }
  table.group();
}
