// The current panel's bill of materials lines and its lines for the usage report.
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/helpers/member_vocabulary.h"
#include "framing/panel_detailing/zf_panel_build.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

double member_length(const sds_point s, const sds_point e) { return std::hypot(e[0] - s[0], e[1] - s[1]); }

}  // namespace

std::vector<std::string> zf_panel_build::collect_member_lines() const {
  std::vector<std::string> lines;
  std::vector<int> counts;
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point s, e;
    std::string m;
    panel.members.get_member(i, s, e, m);
    // Equal members share a line whatever the letter case; the line keeps the first one's.
    const std::string line = quoted(member_type_description(m)) + " " + quoted(get_record_field(m, 7)) + " " +
                             format_real(member_length(s, e), 2, 0) + " " + get_record_field(m, 9) + " ";
    const int k = find_string_in_array(lines, line);
    if (k == 9999) {
      lines.push_back(line);
      counts.push_back(1);
    } else {
      ++counts[static_cast<std::size_t>(k)];
    }
  }
  for (std::size_t k = 0; k < lines.size(); ++k)
    lines[k] += " " + format_real(static_cast<double>(panel.panel_quantity) * counts[k], 2, 0);
  sort_string_array(lines);
  return lines;
}

std::vector<std::string> zf_panel_build::collect_part_lines() const {
  std::vector<std::string> keys;
  std::vector<double> amounts;
  for (std::size_t i = 0; i < panel.parts.count(); ++i) {
    const std::string record = panel.parts.text_at(i);
    const std::string key = quoted(get_record_field(record, 3));
    // Every record's quantity is read the same way, so the total does not depend on which one
    // comes first.
    const double amount = text_to_real(get_record_field(record, 5));
    const int k = find_string_in_array(keys, key);
    if (k == 9999) {
      keys.push_back(key);
      amounts.push_back(amount);
    } else {
      amounts[static_cast<std::size_t>(k)] += amount;
    }
  }
  for (std::size_t k = 0; k < keys.size(); ++k) keys[k] += " " + format_real(panel.panel_quantity * amounts[k], 2, 0);
  sort_string_array(keys);
  return keys;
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
