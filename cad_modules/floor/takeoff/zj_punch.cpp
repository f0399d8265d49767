// The purlin punching data.
#include "zj_punch.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace {

struct purlin {
  sds_name ent = {0, 0};
  sds_point start = {0, 0, 0}, end = {0, 0, 0};
  double level = 0;
  std::string record, label;  // as read once, whole
};

}  // namespace

std::string zj_punch::format_hole_positions(std::vector<double> positions) {
  std::sort(positions.begin(), positions.end());
  std::string text;
  double last = 0;
  for (double x : positions) {
    if (!(x - 18 > last)) continue;
    last = x;
    text += format_real(x, 2, 0) + " ";
  }
  return trimmed(text);
}

void zj_punch::collect_punchings(std::vector<std::string>& lines, const sds_name members) {
  std::vector<purlin> purlins;
  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    purlin p;
    if (sds_ssname(members, i, p.ent) != RTNORM) continue;
    // The member's record and level are read whole: given twice or damaged, they are refused
    // naming the member, never punched at a level of 0.
    const std::string entity = describe_entity(p.ent, "the floor member");
    const kept_record record = read_kept_record(p.ent, "zf_member", entity, record_need::optional);
    const std::string shape = record.present ? upper(record.field(2, "kind")) : std::string();
    if (shape != "LIPPED CEE" && shape != "OPEN CEE" && shape != "PURLIN") continue;
    get_member_end_points(p.ent, p.start, p.end);
    p.level = read_kept_number(p.ent, "zf_rl", entity, record_need::optional);
    p.record = record.text;
    p.label = read_kept_record(p.ent, "zf_label", entity, record_need::optional).text;
    purlins.push_back(p);
  }
  std::vector<double> counts;
  lines.clear();
  for (const purlin& i : purlins) {
    const double length = sds_distance(i.start, i.end);
    std::vector<double> positions = {35, length - 35};
    for (const purlin& j : purlins) {
      if (same_entity(i.ent, j.ent) || std::fabs(i.level - j.level) >= 99) continue;
      sds_point a, b, q;
      sds_polar(j.start, sds_angle(j.end, j.start), 100, a);
      sds_polar(j.end, sds_angle(j.start, j.end), 100, b);
      if (sds_inters(i.start, i.end, a, b, 1, q) != RTNORM) continue;
      const double d = sds_distance(i.start, q);
      if (d > 50 && length > d + 50) positions.push_back(d);
    }
    const std::string &record = i.record, &label = i.label;
    const kept_record member = kept_record_of(record, "zf_member", describe_entity(i.ent, "the floor member"));
    const std::string key = (label.empty() ? "\"\"" : label) + " \"" + member.field(1, "name") + "\" \"" +
                            member.field(14, "part number") + "\" " + format_real(get_member_length(i.ent), 2, 0) +
                            " \"" + format_hole_positions(positions) + "\"";
    tally_text(lines, key, counts);
  }
  append_counts_to_texts(lines, counts);
}
