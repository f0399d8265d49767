// Noggin rows by equal division or by multiples of the spacing, snapped to the system's table.
#include "zf_update_noggin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "regeneration_records.h"

namespace pr = panel_records;

namespace {

constexpr int kSpacingField = 4;
constexpr int kMethodField = 5;
constexpr int kSnapTableField = 8;
constexpr int kToleranceField = 9;
constexpr int kOffsetField = 10;

// Values of a text's fields 0, 1, 2, ... (every `step`-th from `first`) up to the first that
// is not greater than 0 or the text's end; a field that is no number is refused, `where` naming it.
std::vector<double> positive_fields(const std::string& text, int first, int step, const std::string& where) {
  std::vector<double> values;
  const kept_record r = held_record(text, "NOGGIN_SETTING", where);
  for (int n = first; n < r.field_count(); n += step) {
    double value = 0;
    const std::string field = r.field(n, "value " + std::to_string(n));
    const std::string why = number_refusal(field, value);
    if (!why.empty()) throw record_error(where + ": its value " + std::to_string(n) + " (\"" + field + "\")" + why);
    if (!(value > 0)) break;
    values.push_back(value);
  }
  return values;
}

}  // namespace

void zf_update_noggin::reset() {
  result_.clear();
  spacing_ = 1400;
  offset_ = 0;
  method_ = "1";
  setting_.clear();
}

void zf_update_noggin::read_noggin_setting() {
  if (system_.empty()) return;  // not a wall panel: nothing to read
  std::string line;
  {
    std::string path, error;
    wall_system_path(system_, path, error);
    const std::vector<std::string> lines = wall_system_records(system_);
    for (std::size_t k = 0; k < lines.size() && line.empty(); ++k)
      if (lines[k].compare(0, 14, "NOGGIN_SETTING") == 0) {
        line = lines[k];
        setting_record_ = {path, k + 1, line};
      }
  }
  if (line.empty()) return;
  // A spacing of a thousandth of a millimetre would set out rows without end: refused, naming the
  // file, the line and the field (the command fails).
  if (const std::string refusal = wall_record_refusal(system_, "NOGGIN_SETTING"); !refusal.empty())
    throw record_error(refusal);
  // A spacing of 0 or less would give rows without end: such a line counts as missing.
  double spacing = require_number(setting_record_, kSpacingField);
  if (!(spacing > 0)) return;
  setting_ = line;
  spacing_ = spacing;
  method_ = held_record(line, "NOGGIN_SETTING", setting_record_.path + ", line " + std::to_string(setting_record_.line))
                .field(kMethodField, "method");
  // A line that stops before its offset has none; one it holds is a number.
  offset_ = record_field_count(line) > kOffsetField ? require_number(setting_record_, kOffsetField) : 0;
}

void zf_update_noggin::add_row(double height) { result_ += " " + format_real(height, 2, 0); }

void zf_update_noggin::rows_by_division() {
  if (method_ != "1") return;
  double n = std::ceil(height_ / spacing_);
  for (double b = 1; b < n; ++b) add_row(b * height_ / n - offset_);
}

void zf_update_noggin::rows_by_spacing() {
  if (method_ != "0") return;
  double n = std::ceil((height_ - 50) / spacing_);
  for (double b = 1; b < n; ++b) add_row(b * spacing_ - offset_);
}

void zf_update_noggin::finish_rows() {
  if (spacing_ > height_)
    result_ = "None";
  else
    snap_rows();
}

void zf_update_noggin::snap_rows() {
  const kept_record setting =
      held_record(setting_, "NOGGIN_SETTING", setting_record_.path + ", line " + std::to_string(setting_record_.line));
  // A line that stops before its snap table (as before its offset) snaps no rows.
  std::string table = setting.trailing_field(kSnapTableField);
  std::string tolerance_text = setting.trailing_field(kToleranceField);
  if (table.size() <= 3 || tolerance_text.size() <= 2) return;
  const std::string where = setting_record_.path + ", line " + std::to_string(setting_record_.line) +
                            ": the snap table (field " + std::to_string(kSnapTableField) +
                            ") of the NOGGIN_SETTING record";
  std::vector<double> heights = positive_fields(table, 0, 2, where);
  std::vector<double> replacements = positive_fields(table, 1, 2, where);
  double tolerance = require_number(setting_record_, kToleranceField);
  std::string snapped;
  for (double row : positive_fields(result_, 0, 1, "the noggin rows")) {
    double out = row;
    // A table height without its replacement moves nothing.
    std::size_t usable = std::min(heights.size(), replacements.size());
    for (std::size_t i = 0; i < usable; ++i)
      if (row - tolerance < heights[i] && heights[i] < row + tolerance) {
        out = replacements[i];
        break;
      }
    snapped += format_real(out, 2, 0) + " ";
  }
  result_ = snapped;
}

std::string zf_update_noggin::compute() {
  read_noggin_setting();
  rows_by_division();
  rows_by_spacing();
  finish_rows();
  return result_;
}

std::string zf_update_noggin::compute_noggins(const std::string& system, const std::string& height,
                                              const std::string& /*kind*/) {
  reset();
  system_ = system;
  // The wall's height as the caller has it, a number by the rule.
  if (const std::string why = number_refusal(trimmed(height), height_); !why.empty())
    throw record_error("the wall height \"" + height + "\"" + why);
  return compute();
}

void zf_update_noggin::update_picked(const sds_name panels) {
  long count = 0;
  if (sds_sslength(panels, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name panel;
    if (sds_ssname(panels, i, panel) != RTNORM) continue;
    // The wall's records read whole by the one rule: one given twice, missing or cut short is
    // refused naming the wall, and its heights are numbers.
    const std::string wall = describe_panel(panel);
    const kept_record trace = read_kept_record(panel, pr::kTrace, wall),
                      code = read_kept_record(panel, pr::kCode, wall);
    std::string load = read_kept_record(panel, pr::kLoad, wall).text;
    // Each panel starts from the defaults, so a system without a NOGGIN_SETTING line never
    // inherits the panel before it.
    reset();
    system_ = trace.field(pr::trace::kSystem, "system");
    height_ =
        std::max(code.number(pr::code::kStartHeight, "start height"), code.number(pr::code::kEndHeight, "end height"));
    set_record_field(load, compute(), pr::load::kNoggins);
    if (panel_record_is_valid(pr::kLoad, load))
      set_xdata_text(panel, pr::kLoad, load);
    else
      sds_alert("Error in Panel Loading Data...");
  }
}
