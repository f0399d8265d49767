// The machine quantity file and the tool lines of its member records.
#include "machine_quantity_file.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace truss_output {

std::string format_positions(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::string text;
  double previous = 0;
  for (double v : values) {
    if (v - previous > 10) text += format_real(v, 2, 1) + " ";
    previous = v;
  }
  return text;
}

bool fixed_width(const std::string& text, int width, std::string& out) {
  if (static_cast<int>(text.size()) > width) return false;
  out = pad_with_zeros(text, width);
  return true;
}

bool format_tool_lines(const std::string& list, int code, int& count, std::string& out) {
  std::string lines, code_field, position;
  fixed_width(format_integer(code, 2, 0), 4, code_field);
  int added = 0;
  for (int i = 0;; ++i) {
    const std::string field = get_record_field(list, i);
    if (field.empty()) break;
    // A stroke pulled back before the start side is made at the start.
    if (!fixed_width(format_real(std::max(0.0, text_to_real(field)), 2, 1), 7, position)) return false;
    lines += code_field + " " + position + "\n";
    ++added;
  }
  out += lines;
  count += added;
  return true;
}

}  // namespace truss_output

void machine_quantity_writer::add_record(const std::string& text) {
  const std::string key = upper(text);
  for (std::size_t i = 0; i < record_texts.size(); ++i)
    if (upper(record_texts[i]) == key) {
      record_quantities[i] += quantity;
      return;
    }
  record_texts.push_back(text);
  record_quantities.push_back(quantity);
}

void machine_quantity_writer::report_left_out(const std::string& mark, const std::string& what) const {
  sds_prompt(("\nTruss " + label + " member " + mark + ": " + what +
              " does not fit its field; the member is left out..." + "\n")
                 .c_str());
}

bool machine_quantity_writer::write_quantity_file(const std::string& path, const char* done) {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < record_texts.size(); ++i) {
    std::string total;
    if (!truss_output::fixed_width(format_real(static_cast<double>(record_quantities[i]), 2, 0), 4, total)) {
      const std::string first = record_texts[i].substr(0, record_texts[i].find('\n'));
      sds_prompt(("\nThe total of " + std::to_string(record_quantities[i]) + " pieces of \"" + first +
                  "\" does not fit its field; the record is left out...\n")
                     .c_str());
      continue;
    }
    records.push_back(total + " " + record_texts[i]);
  }
  lines.clear();
  lines.push_back(count_field(static_cast<int>(records.size()), "member records"));
  // Each record carries its own line ends.
  for (const std::string& record : records) {
    std::size_t start = 0;
    for (std::size_t end = record.find('\n', start); end != std::string::npos; end = record.find('\n', start)) {
      lines.push_back(record.substr(start, end - start));
      start = end + 1;
    }
  }
  return finish(path, done);
}
