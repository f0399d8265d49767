// The joist parts summary table.
#include "zj_update_parts.h"

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/library/record_fields.h"
#include "sheet_drawing.h"

zj_update_parts::zj_update_parts() { get_sysvar_real("DIMTXT", table_text_height); }

void zj_update_parts::run() {
  collect_parts();
  append_quantities();
  draw_frame();
  draw_rows();
  parts_.clear();
  part_quantities_.clear();
}

void zj_update_parts::collect_parts() {
  long n = 0;
  if (sds_sslength(table_entities, &n) != RTNORM) n = 0;
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(table_entities, i, e) != RTNORM) continue;
    const std::string record = xdata_text(e, joist_app::part);
    if (!record.empty()) {
      // The part's count is read whole: "2O" is refused naming the part's mark, never counted as 2.
      const double count = kept_record_of(record, joist_app::part, describe_entity(e, "the part mark"))
                               .number(fixing_field::quantity, "quantity", kNotNegative) *
                           joist_quantity;
      const int at = find_string_in_array(parts_, record);
      if (at == 9999) {
        parts_.push_back(record);
        part_quantities_.push_back(count);
      } else {
        part_quantities_[static_cast<std::size_t>(at)] += count;
      }
    }
    if (!xdata_text(e, joist_app::part_list).empty()) sds_entdel(e);
  }
}

void zj_update_parts::append_quantities() {
  drawn_parts.clear();
  for (std::size_t i = 0; i < parts_.size(); ++i)
    drawn_parts.push_back(parts_[i] + " " + format_real(part_quantities_[i], 2, 0));
}

void zj_update_parts::draw_frame() {
  const double r = 1.75 * table_text_height, h = r * static_cast<double>(parts_.size());
  const double left = border_lower_left[0], top = border_upper_right[1], right = left + 2300, header = top - r,
               bottom = header - h;
  if (draw_polyline({{left, top},
                     {right, top},
                     {right, bottom},
                     {left, bottom},
                     {left, top},
                     {left, header},
                     {right, header},
                     {left + 1800, header},
                     {left + 1800, bottom}},
                    false))
    set_xdata_on_last_entity(joist_app::part_list, "1");
  const sds_point title = {(left + right) / 2, (top + header) / 2, 0};
  if (draw_text("m", title, table_text_height, "0", "%%uJoist Parts Summary"))
    set_xdata_on_last_entity(joist_app::part_list, "1");
}

void zj_update_parts::draw_rows() {
  const double r = 1.75 * table_text_height, left = border_lower_left[0];
  double y = border_upper_right[1] - r - r / 2;
  for (std::size_t i = 0; i < drawn_parts.size(); ++i, y -= r) {
    const sds_point name_at = {left + 25, y, 0}, quantity_at = {left + 2300 - 25, y, 0};
    if (draw_text("ml", name_at, table_text_height, "0",
                  kept_record_of(parts_[i], "FIXING", "the joist sheet's parts").field(fixing_field::name, "name")))
      set_xdata_on_last_entity(joist_app::part_list, drawn_parts[i]);
    // The total as counted: a part record shorter than its ten fields still shows its quantity.
    if (draw_text("mr", quantity_at, table_text_height, "0", format_real(part_quantities_[i], 2, 0)))
      set_xdata_on_last_entity(joist_app::part_list, "1");
  }
}
