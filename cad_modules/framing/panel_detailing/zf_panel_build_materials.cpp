// The current panel's bill of materials lines and its lines for the usage report, and the totals
// by key that group them (the printed parts list groups its rows the same way).
#include <cmath>

#include "common/data_records.h"
#include "common/records/member_vocabulary.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_build.h"

namespace {

double member_length(const sds_point s, const sds_point e) { return std::hypot(e[0] - s[0], e[1] - s[1]); }

}  // namespace

void line_totals::add(const std::string& key, double amount) {
  const int k = find_string_in_array(keys_, key);
  if (k == 9999) {
    keys_.push_back(key);
    totals_.push_back(amount);
  } else {
    totals_[static_cast<std::size_t>(k)] += amount;
  }
}

std::vector<std::string> line_totals::lines(double factor) const {
  std::vector<std::string> out;
  out.reserve(keys_.size());
  for (std::size_t k = 0; k < keys_.size(); ++k) out.push_back(keys_[k] + " " + format_real(factor * totals_[k], 2, 0));
  return out;
}

std::vector<std::string> zf_panel_build::collect_member_lines() const {
  // Equal members share a line whatever the letter case; the line keeps the first one's. The
  // key ends in a blank, so two blanks stand before the count.
  line_totals members;
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s, e;
    std::string m;
    panel.members.get_member(i, s, e, m);
    members.add(quoted(member_type_description(m)) + " " +
                    quoted(built_record(m, "member material").field(7, "material name")) + " " +
                    format_real(member_length(s, e), 2, 0) + " " + member_mass_text(m) + " ",
                1);
  }
  std::vector<std::string> lines = members.lines(panel.panel_quantity);
  sort_string_array(lines);
  return lines;
}

std::vector<std::string> zf_panel_build::collect_part_lines() const {
  // Every record's quantity is read the same way, so the total does not depend on which one
  // comes first.
  line_totals parts;
  for (std::size_t i = 0; i < panel.parts.count(); ++i) {
    const std::string record = panel.parts.text_at(i);
    const kept_record part = built_record(record, "part");
    parts.add(quoted(part.field(3, "part name")), part.number(5, "quantity"));
  }
  std::vector<std::string> lines = parts.lines(panel.panel_quantity);
  sort_string_array(lines);
  return lines;
}

void zf_panel_build::add_usage_lines(const std::string& name, int q, std::vector<std::string>& members,
                                     std::vector<std::string>& parts) const {
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s, e;
    std::string m;
    panel.members.get_member(i, s, e, m);
    const std::string line =
        pad_with_zeros(name, 7) + " " + format_real(member_length(s, e), 2, 6) + " " + name + " " + m;
    members.insert(members.end(), static_cast<std::size_t>(q), line);
  }
  for (std::size_t i = 0; i < panel.parts.count(); ++i)
    parts.insert(parts.end(), static_cast<std::size_t>(q), panel.parts.text_at(i) + " " + format_integer(q, 2, 0));
}
