#include "roof/output/takeoff_rows.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "roof/model/roof_settings.h"
#include "roof/output/output_helpers.h"

namespace zeltroof {

namespace {

using output_helpers::field;
using output_helpers::quoted;

// The ordering multiple an item's code begins with ("20 pack"): its first word read whole as a
// whole number of at least 1; a code whose first word is none ("RSC35") orders by ones.
long ordering_multiple(const std::string& code) {
  const std::string word = trimmed(code).empty() ? std::string() : line_keyword(code);
  double value = 0;
  if (read_number_text(word, value) != number_reading::number || value < 1 || value > 1e8 ||
      value != static_cast<double>(static_cast<long>(value)))
    return 1;
  return static_cast<long>(value);
}

// A number of a line of the roof system's file (a parts list's quantity per unit, a sheet's
// fixings), read whole; refused naming the file and the line.
// fixings), read whole; refused naming the file and the line. No line (the product's line is not in
// the file) counts nothing, as before the line is looked for.
double line_number(const std::string& line, int n, const char* name) {
  if (trimmed(line).empty()) return 0;
  return kept_record_of(line, field(line, 0) + " " + field(line, 1), roof_settings_path()).number(n, name);
}

// A number of a take-off row the run built (its quantity, size): the records it came from were
// read whole, so a row whose number is not is refused; a blank size (a component with no length,
// which the run names) counts 0.
double row_number(const std::string& row, int n, const char* name) {
  const kept_record r = kept_record_of(row, "take-off row", "the take-off");
  return trimmed(r.field(n, name)).empty() ? 0 : r.number(n, name);
}

// The truss spacing of the component's basics record (field 4); 0 when it carries none.
double truss_spacing(const takeoff_component& c) {
  return c.basics.empty() ? 0 : kept_record_of(c.basics, "zr_basics", c.entity).number(4, "truss spacing");
}

double distance(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

bool meets(const double* point, const roof_segment& line) {
  return distance(point, line.start) < 10 || distance(point, line.end) < 10;
}

// The key field of the component's settings line chosen by a construction test.
int key_by_construction(bool holds, int when_holds, int otherwise) { return holds ? when_holds : otherwise; }

// Crossings of a batten with the trusses times its quantity; false when the spacing is no
// positive number.
bool batten_crossings(const takeoff_component& c, const std::string& record, double& count) {
  const double spacing = truss_spacing(c);
  if (!(spacing > 0)) return false;
  count = component_number(c, record, 5, "quantity") * (component_number(c, record, 6, "size") / spacing + 1);
  return true;
}

}  // namespace

double component_number(const takeoff_component& c, const std::string& record, int n, const char* name) {
  return kept_record_of(record, field(record, 0), c.entity).number(n, name);
}

double component_size(const takeoff_component& c, const std::string& record) {
  const kept_record r = kept_record_of(record, field(record, 0), c.entity);
  return trimmed(r.field(6, "size")).empty() ? -1 : r.number(6, "size");
}

std::string default_report_settings() { return std::string(31, '1'); }

bool report_on(const std::string& settings, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < settings.size() && settings[position] == '1';
}

std::string colour_columns(const std::string& colour, const std::vector<std::string>& colour_table) {
  if (colour.empty()) return kNoColourColumns;
  std::string code = "??";
  for (std::size_t i = 0; i + 1 < colour_table.size(); i += 2)
    if (colour_table[i] == colour) {
      if (colour_table[i + 1] != "NONE") code = colour_table[i + 1];
      break;
    }
  return colour + "|" + code + "|";
}

std::vector<std::string> collect_setting_lines(const std::string& key) {
  std::vector<std::string> out;
  if (key.empty()) return out;
  const std::string begin = key + " ";
  for (const std::string& line : roof_settings_lines())
    if (line.compare(0, begin.size(), begin) == 0) out.push_back(line);
  return out;
}

std::string find_setting_line(const std::string& code, const std::string& name) {
  const std::string key = code + " \"" + name + "\"";
  for (const std::string& line : roof_settings_lines())
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0) return line.substr(key.size() + 1);
  return "";
}

std::string part_row(const std::string& parts_line, double quantity, const std::string& component_colours) {
  const std::string colours = field(parts_line, 5) == "NC" ? kNoColourColumns : component_colours;
  return "| |" + field(parts_line, 1) + "|" + field(parts_line, 2) + "| |" + field(parts_line, 4) + "|" +
         format_real(quantity, 2, 3) + "|1| |" + field(parts_line, 7) + "|" + colours;
}

void add_parts_list_rows(const takeoff_component& c, const std::string& settings_line, int key_field, int position,
                         double count, std::vector<std::string>& rows, bool per_line_quantity) {
  if (!report_on(c.settings, position)) return;
  const std::string key = field(settings_line, key_field);
  if (key == "NONE") return;
  for (const std::string& line : collect_setting_lines(key))
    rows.push_back(part_row(line, per_line_quantity ? line_number(line, 3, "quantity") * count : count, c.colours));
}

namespace {

// The fixings of sheets, battens and cappings come from the lines their product names: a key the
// file does not hold (its SFS line lost) would leave the screws out of a summary that looks whole.
void require_fixing_lines(const std::string& code, const std::string& name, const std::string& product_line,
                          int key_field) {
  const std::string key = field(product_line, key_field);
  if (product_line.empty() || key.empty() || key == "NONE" || !collect_setting_lines(key).empty()) return;
  throw record_error(roof_settings_path() + ": no " + key + " line for the fixings of " + code + " \"" + name + "\"");
}

}  // namespace

void add_sheet_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const std::string line = find_setting_line(field(record, 7), field(record, 1));
  const double runs = c.runs.empty() ? 0 : kept_record_of(c.runs, "zr_runs", c.entity).number(0, "batten runs");
  const double per_sheet = line.empty() ? 0
                                        : 2 * line_number(line, 5, "fixings at the ends") +
                                              std::max(runs - 2, 0.0) * line_number(line, 6, "fixings between");
  const int key = key_by_construction(field(c.basics, 9) == "Timber", 8, 7);
  if (report_on(c.settings, kReportRoofFixings)) require_fixing_lines(field(record, 7), field(record, 1), line, key);
  add_parts_list_rows(c, line, key, kReportRoofFixings, component_number(c, record, 5, "quantity") * per_sheet, rows);
}

void add_roof_batten_fixing_rows(const takeoff_component& c, const std::string& record,
                                 std::vector<std::string>& rows) {
  double count = 0;
  if (!batten_crossings(c, record, count)) return;
  const std::string line = find_setting_line(field(record, 7), field(record, 1));
  const int key = key_by_construction(field(c.basics, 6) == "Steel", 7, 8);
  if (report_on(c.settings, kReportBattenFixings)) require_fixing_lines(field(record, 7), field(record, 1), line, key);
  add_parts_list_rows(c, line, key, kReportBattenFixings, count, rows);
}

void add_capping_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const std::string line = find_setting_line(field(record, 7), field(record, 1));
  const int key = key_by_construction(field(c.basics, 10) == "Steel", 4, 5);
  if (report_on(c.settings, kReportCappingFixings)) require_fixing_lines(field(record, 7), field(record, 1), line, key);
  add_parts_list_rows(c, line, key, kReportCappingFixings,
                      component_number(c, record, 5, "quantity") * component_number(c, record, 6, "size") * 0.001,
                      rows);
}

void add_ceiling_batten_fixing_rows(const takeoff_component& c, const std::string& record,
                                    std::vector<std::string>& rows) {
  double count = 0;
  if (!batten_crossings(c, record, count)) return;
  const std::string line = find_setting_line(field(record, 7), field(record, 1));
  add_parts_list_rows(c, line, key_by_construction(field(c.basics, 6) == "Steel", 4, 5), kReportCeilingBattenFixings,
                      count, rows);
}

namespace {

std::string settings_line_of(const std::string& record) {
  return find_setting_line(field(record, 7), field(record, 1));
}

void note(const takeoff_component& c, const std::string& record, const std::string& why) {
  if (c.problems) c.problems->push_back(record + ": " + why);
}

// A parts block and its fixings block over the same count, each only when the count is above 0.
void parts_and_fixings(const takeoff_component& c, const std::string& record, int parts_key, int fixings_key,
                       int parts_position, int fixings_position, double count, std::vector<std::string>& rows) {
  if (!(count > 0)) return;
  const std::string line = settings_line_of(record);
  add_parts_list_rows(c, line, parts_key, parts_position, count, rows);
  add_parts_list_rows(c, line, fixings_key, fixings_position, count, rows);
}

}  // namespace

void add_gutter_length_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const std::string line = settings_line_of(record);
  const double lengths = component_number(c, record, 5, "quantity"), along = component_size(c, record) - 1000;
  if (!report_on(c.settings, kReportGutterParts)) return;
  // A length of 1000 or less leaves nothing along the run to fix, and a negative order is no order.
  if (along < 0 || lengths < 0) {
    note(c, record, "a gutter length below 1000 gives no parts along the run");
    return;
  }
  add_parts_list_rows(c, line, field(c.basics, 10) == "Steel" ? 5 : 6, kReportGutterParts, lengths * along * 0.001,
                      rows);
}

void add_gutter_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  parts_and_fixings(c, record, 15, 16, kReportGutterParts, kReportGutterFixings, c.contacts.free_ends, rows);
}

void add_gutter_joint_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const double lengths = component_number(c, record, 5, "quantity");
  if (!(lengths > 1)) return;
  add_parts_list_rows(c, settings_line_of(record), 17, kReportGutterFixings, lengths - 1, rows);
}

void add_downpipe_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const std::string line = settings_line_of(record);
  add_parts_list_rows(c, line, 9, kReportDownpipeParts, 1, rows);
  add_parts_list_rows(c, line, 10, kReportDownpipeFixings, component_number(c, record, 5, "quantity"), rows);
}

void add_fascia_free_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  parts_and_fixings(c, record, 10, 12, kReportFasciaParts, kReportFasciaFixings, c.contacts.free_ends, rows);
}

void add_fascia_joint_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  parts_and_fixings(c, record, 9, 11, kReportFasciaParts, kReportFasciaFixings,
                    component_number(c, record, 5, "quantity") - 1, rows);
}

void add_fascia_valley_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  if (c.contacts.valley > 0)
    parts_and_fixings(c, record, 6, 16, kReportFasciaParts, kReportFasciaFixings, c.contacts.valley * 0.5, rows);
}

void add_fascia_hip_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  if (c.contacts.hip > 0)
    parts_and_fixings(c, record, 5, 15, kReportFasciaParts, kReportFasciaFixings, c.contacts.hip * 0.5, rows);
}

void add_fascia_per_truss_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  const double spacing = truss_spacing(c);
  if (!(spacing > 0)) {
    note(c, record, "no truss spacing to count the fascia's trusses by");
    return;
  }
  const double trusses = component_number(c, record, 5, "quantity") * component_number(c, record, 6, "size") / spacing;
  const std::string line = settings_line_of(record);
  add_parts_list_rows(c, line, 4, kReportFasciaParts, trusses, rows, false);
  add_parts_list_rows(c, line, field(c.basics, 6) == "Steel" ? 13 : 14, kReportFasciaFixings, trusses, rows);
}

void add_fascia_barge_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  if (c.contacts.barge > 0)
    parts_and_fixings(c, record, 7, 17, kReportFasciaParts, kReportFasciaFixings, c.contacts.barge * 0.25, rows);
}

void add_fascia_ridge_end_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  if (c.contacts.ridge > 0)
    parts_and_fixings(c, record, 8, 18, kReportFasciaParts, kReportFasciaFixings, c.contacts.ridge * 0.5, rows);
}

void add_barge_capping_ridge_end_rows(const takeoff_component& c, const std::string& record,
                                      std::vector<std::string>& rows) {
  if (field(record, 7) == "BC" && c.contacts.ridge > 0)
    parts_and_fixings(c, record, 6, 7, kReportCappingParts, kReportCappingFixings, c.contacts.ridge * 0.5, rows);
}

void add_joining_strip_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  takeoff_component plain = c;
  plain.colours = kNoColourColumns;
  const std::string line = settings_line_of(record);
  const double q = component_number(c, record, 5, "quantity");
  if (q > 0)
    add_parts_list_rows(plain, line, 6, kReportJoiningStrips, q * line_number(line, 7, "joining strips"), rows);
}

void add_lining_fixing_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  takeoff_component plain = c;
  plain.colours = kNoColourColumns;
  const std::string line = settings_line_of(record);
  const double q = component_number(c, record, 5, "quantity");
  if (q > 0)
    add_parts_list_rows(plain, line, 8, kReportLiningFixings, q * line_number(line, 9, "lining fixings"), rows);
}

namespace {

// Class 0 names no corner: its fields are no parts-list keys.
void gutter_corner_rows(const takeoff_component& c, const std::string& record, int angle_class, int count,
                        std::vector<std::string>& rows) {
  if (angle_class == 0 || count <= 0) return;
  const int key = angle_class + (field(c.basics, 10) == "Timber" ? 1 : 0);
  add_parts_list_rows(c, settings_line_of(record), key, kReportGutterParts, 0.5 * count, rows);
}

}  // namespace

void add_gutter_valley_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  gutter_corner_rows(c, record, c.contacts.valley_class, c.contacts.valley, rows);
}

void add_gutter_hip_rows(const takeoff_component& c, const std::string& record, std::vector<std::string>& rows) {
  gutter_corner_rows(c, record, c.contacts.hip_class, c.contacts.hip, rows);
}

double count_free_ends(const double* start, const double* end, const std::vector<roof_segment>& others) {
  double count = 2;
  for (const roof_segment& l : others) {
    if (meets(start, l)) count -= 1;
    if (meets(end, l)) count -= 1;
    if (count <= 0) return 0;
  }
  return count;
}

int count_contacts(const double* start, const double* end, const std::vector<roof_segment>& lines) {
  bool at_start = false, at_end = false;
  for (const roof_segment& l : lines) {
    if (meets(start, l)) at_start = true;
    if (meets(end, l)) at_end = true;
    if (at_start && at_end) break;
  }
  return int(at_start) + int(at_end);
}

namespace {

valley_contacts classify_contacts(const double* start, const double* end, const std::vector<roof_segment>& lines,
                                  int at_45, int at_22) {
  valley_contacts out;
  bool at_start = false, at_end = false;
  const double own = std::atan2(end[1] - start[1], end[0] - start[0]);
  for (const roof_segment& l : lines) {
    const bool s = meets(start, l), e = meets(end, l);
    if (s || e) {
      const double other = std::atan2(l.end[1] - l.start[1], l.end[0] - l.start[0]);
      const std::string cosine = format_real(std::fabs(std::cos(own - other)), 2, 2);
      if (cosine == "0.71") out.angle_class = at_45;
      if (cosine == "0.92" || cosine == "0.38") out.angle_class = at_22;
    }
    if (s) at_start = true;
    if (e) at_end = true;
    if (at_start && at_end) break;
  }
  out.count = int(at_start) + int(at_end);
  return out;
}

}  // namespace

valley_contacts classify_valley_contacts(const double* start, const double* end,
                                         const std::vector<roof_segment>& lines) {
  return classify_contacts(start, end, lines, 9, 13);
}

valley_contacts classify_hip_contacts(const double* start, const double* end, const std::vector<roof_segment>& lines) {
  return classify_contacts(start, end, lines, 7, 11);
}

namespace {

// A row's colour and colour code (fields 9 and 10): a row without colour ends before them.
std::string colour_field(const std::string& row, int n) {
  return kept_record_of(row, line_keyword(row), "the take-off's rows").trailing_field(n);
}

// Kind, name, code, further text, unit, size, and the colour with its code: rows of two colours
// are two orders.
std::string merge_key(const std::string& row) {
  std::string key;
  for (int n : {0, 1, 2, 3, 4, 6}) key += (key.empty() ? "" : " ") + quoted(field(row, n));
  for (int n : {9, 10}) key += " " + quoted(colour_field(row, n));
  return key;
}

// A row's note: only a roof sheet run's row carries one (field 11); the other rows end before it.
std::string row_note(const std::string& row) {
  return trimmed(kept_record_of(row, line_keyword(row), "the take-off's rows").trailing_field(11));
}

// A roof sheet run's note (field 11) follows as a ninth field, only where it has one.
std::string merged_row(const std::string& row, const std::string& quantity, const std::string& note) {
  return quoted(field(row, 1)) + " " + quoted(field(row, 6)) + " " + quoted(quantity) + " " + quoted(field(row, 2)) +
         " " + quoted(colour_field(row, 9)) + " " + quoted(colour_field(row, 10)) + " " + quoted(field(row, 4)) + " " +
         quoted(field(row, 3)) + (note.empty() ? "" : " " + quoted(note));
}

}  // namespace

std::vector<std::string> merge_rows(std::vector<std::string> rows) {
  std::vector<std::string> merged;
  std::vector<bool> taken(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (taken[i]) continue;
    const std::string key = merge_key(rows[i]);
    // The runs merged keep their notes: one note for all of them as it is, else each note with
    // the quantity it is told of.
    std::vector<std::pair<std::string, double>> notes = {{row_note(rows[i]), row_number(rows[i], 5, "quantity")}};
    double sum = row_number(rows[i], 5, "quantity");
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (!taken[j] && merge_key(rows[j]) == key) {
        const double quantity = row_number(rows[j], 5, "quantity");
        sum += quantity;
        taken[j] = true;
        const std::string note = row_note(rows[j]);
        auto same = std::find_if(notes.begin(), notes.end(), [&](const auto& n) { return n.first == note; });
        if (same == notes.end())
          notes.push_back({note, quantity});
        else
          same->second += quantity;
      }
    std::string note;
    if (notes.size() == 1) {
      note = notes[0].first;
    } else {
      for (const auto& [text, quantity] : notes)
        if (!text.empty()) note += (note.empty() ? "" : "; ") + format_real(quantity, 2, 0) + " " + text;
    }
    merged.push_back(merged_row(rows[i], format_real(sum, 2, 0), note));
  }
  return merged;
}

void round_quantities(std::vector<std::string>& merged) {
  std::sort(merged.begin(), merged.end());
  for (std::string& row : merged) {
    const double multiple = static_cast<double>(ordering_multiple(field(row, 3)));
    double rounded = 0;
    round_up_to_multiple(row_number(row, 2, "quantity"), multiple, rounded);
    // The quantity is the third quoted field; field texts hold no quotes.
    std::size_t open = std::string::npos, close = std::string::npos;
    for (std::size_t p = 0, quotes = 0; p < row.size() && close == std::string::npos; ++p) {
      if (row[p] != '"') continue;
      ++quotes;
      if (quotes == 5) open = p;
      if (quotes == 6) close = p;
    }
    if (open != std::string::npos && close != std::string::npos)
      row.replace(open + 1, close - open - 1, format_real(rounded, 2, 0));
  }
}

std::vector<std::string> total_by_name(const std::vector<std::string>& merged) {
  std::vector<std::string> totals;
  std::vector<bool> taken(merged.size(), false);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (taken[i]) continue;
    const std::string name = field(merged[i], 0);
    double total = 0;
    for (std::size_t j = i; j < merged.size(); ++j)
      if (!taken[j] && field(merged[j], 0) == name) {
        total += row_number(merged[j], 1, "size") * row_number(merged[j], 2, "quantity");
        taken[j] = true;
      }
    totals.push_back(quoted(name) + " " + quoted(format_real(total, 2, 0)) + " ");
  }
  return totals;
}

std::string shown_name(const std::string& merged_row) {
  // Only a merged roof sheet row carries a note (field 8); the other rows end before it.
  const std::string note = trimmed(kept_record_of(merged_row, "take-off row", "the take-off's rows").trailing_field(8));
  return field(merged_row, 0) + (note.empty() ? "" : " (" + note + ")");
}

std::string sheet_run_note(const std::string& cut_pitch, bool hip, bool valley) {
  std::string note;
  if (!cut_pitch.empty()) {
    note = "cut to " + field(cut_pitch, 0) + " deg";
    if (field(cut_pitch, 1) == "system") note += ", the system's pitch: no plane";
  }
  if (hip || valley)
    note += std::string(note.empty() ? "" : ", ") + "to be cut on site to the " +
            (hip && valley ? "hip and valley"
             : hip         ? "hip"
                           : "valley");
  return note;
}

int name_column_width(const std::vector<std::string>& merged) {
  int width = 28;
  for (const std::string& row : merged) width = std::max(width, static_cast<int>(shown_name(row).size()));
  return width;
}

}  // namespace zeltroof
