// The joist cutting list table and the member marks.
#include "zj_update_materials.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"
#include "sheet_drawing.h"

namespace {

constexpr double kSteelKgPerMm3 = 7.85 * 0.000001;  // 7850 kg per cubic metre

long selection_length(const sds_name ss) {
  long n = 0;
  if (sds_sslength(ss, &n) != RTNORM) return 0;
  return n;
}

}  // namespace

zj_update_materials::zj_update_materials() { get_sysvar_real("DIMTXT", table_text_height); }

void zj_update_materials::run() {
  mark_options_ = read_option_record(kCuttingListOptions);
  joist_weight = 0;
  have_web_mark_level_ = false;
  erase_previous();
  collect(kind::bottom_chord);
  collect(kind::top_chord);
  collect(kind::web);
  format_rows();
  draw_frame();
  draw_rows();
  rows_.clear();
  marks_.clear();
  row_quantities_.clear();
  mark_number_ = 0;
}

namespace {

// A row of the cutting list as this table made it.
kept_record cutting_list_row(const std::string& row) {
  return kept_record_of(row, "cutting list row", "the joist sheet's cutting list");
}

}  // namespace

void zj_update_materials::erase_previous() {
  const long n = selection_length(table_entities);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(table_entities, i, e) == RTNORM && !xdata_text(e, joist_app::member_list).empty()) sds_entdel(e);
  }
}

void zj_update_materials::collect(kind k) {
  const cutting_list_options options = cutting_list_options_of(mark_options_);
  if (options.continuous) mark_number_ = 0;
  static const char* const kWords[] = {"BCHORD \"", "TCHORD \"", "WCHORD \""};
  const std::string prefix = k == kind::bottom_chord ? options.bottom
                             : k == kind::top_chord  ? options.top
                                                     : options.web;
  const long n = selection_length(table_entities);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(table_entities, i, e) != RTNORM) continue;
    std::string record;
    if (k == kind::bottom_chord) record = xdata_text(e, joist_app::bottom_chord);
    if (k == kind::top_chord) record = xdata_text(e, joist_app::top_chord);
    if (k == kind::web) {
      record = xdata_text(e, joist_app::web);
      if (record.empty()) record = xdata_text(e, joist_app::end_web);
    }
    if (record.empty()) continue;
    const double length = get_member_length(e);
    sds_point first, second, middle, mark_at;
    get_trace_centre_line(e, first, second, middle);
    if (k == kind::bottom_chord) {
      web_mark_level_ = first[1];
      have_web_mark_level_ = true;
    }
    mark_at[0] = middle[0];
    mark_at[2] = 0;
    if (k == kind::bottom_chord) mark_at[1] = middle[1] - table_text_height;
    if (k == kind::top_chord) mark_at[1] = middle[1] + table_text_height;
    // A sheet without a bottom chord marks its webs under their own lower ends.
    if (k == kind::web)
      mark_at[1] = (have_web_mark_level_ ? web_mark_level_ : std::min(first[1], second[1])) - 2 * table_text_height;
    const kept_record section = floor_record(record, describe_entity(e, "the joist member"));
    const std::string row =
        kWords[static_cast<int>(k)] + section.field(section_field::name, "name") + "\" " + format_real(length, 2, 0);
    // The section's area is read whole: a damaged one is refused naming the member, never weighed as 0.
    joist_weight += section.number(section_field::area, "area", kNotNegative) * kSteelKgPerMm3 * length;
    const std::string mark = add_row(row, prefix);
    const std::string rotation = k == kind::top_chord ? format_real(readable_angle_between(first, second), 2, 4) : "0";
    if (draw_text("m", mark_at, 0.75 * table_text_height, rotation, mark))
      set_xdata_on_last_entity(joist_app::member_list, mark);
    set_xdata_text(e, joist_app::cnc_marker, mark);
  }
}

std::string zj_update_materials::add_row(const std::string& row, const std::string& prefix) {
  const int at = find_string_in_array(rows_, row);
  if (at != 9999) {
    row_quantities_[static_cast<std::size_t>(at)] += joist_quantity;
    return marks_[static_cast<std::size_t>(at)];
  }
  ++mark_number_;
  rows_.push_back(row);
  marks_.push_back(prefix + format_integer(mark_number_, 2, 0));
  row_quantities_.push_back(joist_quantity);
  return marks_.back();
}

void zj_update_materials::format_rows() {
  drawn_rows.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const kept_record row = cutting_list_row(rows_[i]);
    drawn_rows.push_back(marks_[i] + " \"" + row.field(1, "section") + "\" " + format_real(row_quantities_[i], 2, 0) +
                         " " + row.field(2, "length"));
  }
}

void zj_update_materials::draw_frame() {
  const double r = 1.75 * table_text_height, h = static_cast<double>(drawn_rows.size()) * r;
  const double right = border_upper_right[0], left = right - 3000, top = border_upper_right[1], header = top - r,
               bottom = header - h;
  if (draw_polyline({{right, top},
                     {left, top},
                     {left, bottom},
                     {right, bottom},
                     {right, top},
                     {right, header},
                     {left, header},
                     {left + 300, header},
                     {left + 300, bottom},
                     {left + 2000, bottom},
                     {left + 2000, header},
                     {left + 2300, header},
                     {left + 2300, bottom},
                     {left + 2300, header},
                     {right, header}},
                    false))
    set_xdata_on_last_entity(joist_app::member_list, "1");
  const sds_point title = {(left + right) / 2, (top + header) / 2, 0};
  if (draw_text("m", title, table_text_height, "0", "%%uJoist Cutting List"))
    set_xdata_on_last_entity(joist_app::member_list, "1");
}

void zj_update_materials::draw_rows() {
  const double r = 1.75 * table_text_height, left = border_upper_right[0] - 3000;
  double y = border_upper_right[1] - r - r / 2;
  const double columns[] = {25, 325, 2275, 2975};
  auto cell = [&](int column, const char* justification, const std::string& text) {
    const sds_point at = {left + columns[column], y, 0};
    if (draw_text(justification, at, table_text_height, "0", text))
      set_xdata_on_last_entity(joist_app::member_list, "1");
  };
  for (const std::string& text : drawn_rows) {
    const kept_record row = cutting_list_row(text);
    cell(0, "ml", row.field(0, "mark"));
    cell(1, "ml", row.field(1, "section"));
    cell(2, "mr", row.field(2, "quantity"));
    cell(3, "mr", row.field(3, "length"));
    y -= r;
  }
  cell(0, "ml", "Joist Weight = " + format_real(joist_weight, 2, 1) + "kg");
}
