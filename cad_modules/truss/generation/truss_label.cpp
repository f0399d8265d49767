#include "truss_label.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"

std::string truss_label::option(int n) const {
  return kept_record_of(options, "on_page_options", "the labelling options").field(n, "option " + std::to_string(n));
}

void truss_label::read_options() {
  if (options.size() < 10) {
    if (!read_setting("Zelttruss", "on_page_options", options)) options = kDefaultOptions;
  }
  if (options.size() < 5 || options.compare(options.size() - 5, 5, "ENDCL") != 0) options = kDefaultOptions;
  counter = 1;
}

void truss_label::label_members(truss_globals& t) {
  read_options();
  member_table* tables[] = {&t.bottom_chord_members, &t.top_chord_members, &t.horizontal_chord_members, &t.web_members,
                            &t.rail_members};
  const int letters[] = {1, 0, 2, 3, 4};
  for (int k = 0; k < 5; ++k) label_table(*tables[k], option(letters[k]));
  if (option(5) == "1")
    for (member_table* table : tables) share_equal_length_labels(*table);
}

void truss_label::label_table(member_table& members, const std::string& letter) {
  if (option(6) == "0" || option(5) == "1") counter = 1;
  std::vector<std::pair<std::string, int>> entries;
  for (int i = 0; i < members.count(); ++i) entries.emplace_back(sort_key(members.line_length(i), members.min_x(i)), i);
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries) {
    const int m = entry.second;
    const std::string text = members.get_member(m).name1 + " " + format_real_zero_padded(counter, 6, 0) + "-" + letter +
                             std::to_string(counter);
    members.set_name1(m, text);
    ++counter;
    // A doubled member takes two numbers.
    if (kept_record_of(text, "member", "the truss member " + text).field(17, "doubled") == "D") ++counter;
  }
}

std::string truss_label::sort_key(double length, double left_x) const {
  const std::string value = format_real(option(12) == "1" ? length : left_x, 2, 0);
  const std::string padded = "00000000" + value;
  return padded.substr(padded.size() - 8);
}

void truss_label::share_equal_length_labels(member_table& members) const {
  for (int i = 0; i < members.count(); ++i)
    for (int j = i + 1; j < members.count(); ++j)
      if (std::fabs(members.line_length(j) - members.line_length(i)) < 1.0) {
        std::string shared = members.get_member(j).name1;
        const std::string& name = members.get_member(i).name1;
        set_record_field(shared, kept_record_of(name, "member", "the truss member " + name).field(18, "label"), 18);
        members.name2.at(static_cast<std::size_t>(j)) = shared;
      }
}
