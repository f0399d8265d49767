// What the floor's fixed-pitch reports (the joist material usage and the floor framing report)
// lay their lines out with: the job header, padded and right-aligned columns, the record field of
// a text that may be empty, and the CSV field of a record field.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// The title, an empty line, the five job lines ("Company Name" ... "Current Date" padded to 20,
// then fields 0 to 4 of the job details) and two empty lines.
std::vector<std::string> report_header(const std::string& title, const std::string& job_details);
// The line cut or filled with blanks to the width, then the item.
std::string padded(std::string line, int width, const std::string& item);
// The field appended so that the line ends at the column; a field wider than the room left is
// never cut (a cut quantity reads as another number): it follows the line after one blank, and
// the columns after it move right.
std::string& append_at(std::string& line, const std::string& field, int column);
// A text as a blank-separated record field: as it stands, or `""` when it is empty (read back as
// one blank), so that the fields after it keep their places.
std::string record_word(const std::string& text);
// A record field for a CSV file: the blank that stands for an empty text is written empty.
std::string csv_word(const std::string& field);
// Each line given its total (append_counts_to_texts), then the lines sorted.
void total_and_sort(std::vector<std::string>& lines, const std::vector<double>& totals);
// Field n of a record, and field n as a number read whole (record_error naming the record when the
// record is cut before it or the field is no number). An empty record is an optional one absent:
// its text fields read empty, its numbers are refused.
std::string report_field(const std::string& record, int n);
double report_number(const std::string& record, int n);
// A label the application keeps on the entity (a marker, a bracket's code), which may be empty:
// false when there is none; given twice it is refused (record_error naming the entity and the
// record), as which one a report showed would be chance.
bool kept_label(const sds_name ent, const std::string& app, const std::string& entity, std::string& label);
