// The floor reports' columns.
#include "report_columns.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"

std::vector<std::string> report_header(const std::string& title, const std::string& job) {
  static const char* const kNames[] = {"company", "client", "job", "drawing", "date"};
  // No job details at all (a drawing that has none) heads the report with blanks.
  const bool none = trimmed(job).empty();
  auto value = [&](int n) {
    return none ? std::string()
                : trimmed(kept_record_of(job, "job details", "the drawing's job details").field(n, kNames[n]));
  };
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

namespace {

kept_record report_record(const std::string& record) {
  const std::string keyword = record_keyword(record);
  return kept_record_of(record, keyword.empty() ? "report" : keyword, "the floor's records");
}

}  // namespace

std::string report_field(const std::string& record, int n) {
  // A member or connection without the record (an optional one absent) has no fields to show.
  if (trimmed(record).empty()) return {};
  return report_record(record).field(n, "field");
}

double report_number(const std::string& record, int n) { return report_record(record).number(n, "number"); }

bool kept_label(const sds_name ent, const std::string& app, const std::string& entity, std::string& label) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() > 1) {
    kept_record twice;
    twice.entity = entity;
    twice.app = app;
    twice.refuse("is given twice");
  }
  if (texts.empty()) return false;
  label = texts.front();
  return true;
}
