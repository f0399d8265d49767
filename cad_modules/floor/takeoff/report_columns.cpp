// The floor reports' columns.
#include "report_columns.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

std::vector<std::string> report_header(const std::string& title, const std::string& job) {
  auto value = [&](int n) { return trimmed(get_record_field(job, n)); };
  return {title,
          "",
          padded("Company Name", 20, value(0)),
          padded("Client Name", 20, value(1)),
          padded("Job Number", 20, value(2)),
          padded("Dwg Number", 20, value(3)),
          padded("Current Date", 20, value(4)),
          "",
          ""};
}

std::string padded(std::string line, int width, const std::string& item) { return pad_right(line, item, width); }

std::string& append_at(std::string& line, const std::string& field, int column) {
  if (line.size() + field.size() <= static_cast<std::size_t>(column))
    append_right_aligned(line, field, column);
  else
    line += " " + field;
  return line;
}

std::string record_word(const std::string& text) { return text.empty() ? "\"\"" : text; }

std::string csv_word(const std::string& field) { return csv_field(field == " " ? std::string() : field); }

void total_and_sort(std::vector<std::string>& lines, const std::vector<double>& totals) {
  append_counts_to_texts(lines, totals);
  std::sort(lines.begin(), lines.end());
}

std::string report_field(const std::string& record, int n) { return get_record_field(record, n); }

double report_number(const std::string& record, int n) {
  return kept_record_of(record, get_record_field(record, 0), "the floor's records").number(n, "number");
}
