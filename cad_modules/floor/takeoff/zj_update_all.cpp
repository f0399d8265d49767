// The single-sheet and all-pages updates of the joist tables.
#include "zj_update_all.h"

#include <string>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/library/record_fields.h"
#include "sheet_drawing.h"
#include "zj_update_materials.h"
#include "zj_update_parts.h"

namespace {

void copy_point(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

}  // namespace

zj_update_all::~zj_update_all() { release(); }

void zj_update_all::release() {
  if (table_entities[0] || table_entities[1]) sds_ssfree(table_entities);
  table_entities[0] = table_entities[1] = 0;
}

int zj_update_all::select_tables() {
  release();
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace,lwpolyline,circle,text", -3, 1001, joist_app::sheet, 0);
  const int status = sds_ssget("c", border_lower_left, border_upper_right, filter, table_entities);
  sds_relrb(filter);
  if (status != RTNORM) table_entities[0] = table_entities[1] = 0;
  return status;
}

void zj_update_all::read_joist_quantity() {
  joist_quantity = 1.0;
  long n = 0;
  if (sds_sslength(table_entities, &n) != RTNORM) return;
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(table_entities, i, e) != RTNORM) continue;
    const std::string record = xdata_text(e, joist_app::beam_data);
    if (record.empty()) continue;
    joist_quantity = kept_record_of(record, joist_app::beam_data, describe_entity(e, "the joist sheet's member"))
                         .number(wbeam_field::quantity, "quantity", kNotNegative);
    return;
  }
}

void zj_update_all::update_sheet() {
  read_joist_quantity();
  zj_update_parts parts;
  zj_update_materials materials;
  copy_point(border_lower_left, parts.border_lower_left);
  copy_point(border_lower_left, materials.border_lower_left);
  copy_point(border_upper_right, parts.border_upper_right);
  copy_point(border_upper_right, materials.border_upper_right);
  parts.table_entities[0] = materials.table_entities[0] = table_entities[0];
  parts.table_entities[1] = materials.table_entities[1] = table_entities[1];
  parts.joist_quantity = materials.joist_quantity = joist_quantity;
  parts.run();
  materials.run();
}

bool zj_update_all::update_sheet_at(const sds_point point) {
  if (find_border_holding(point, border_lower_left, border_upper_right) != 1 &&
      find_border_corners(border_lower_left, border_upper_right) != 1)
    return false;
  const bool updated = select_tables() == RTNORM;
  if (updated) update_sheet();
  release();
  return updated;
}

void zj_update_single::run() {
  if (find_border_corners(border_lower_left, border_upper_right) == 1 && select_tables() == RTNORM) {
    update_sheet();
  } else {
    sds_prompt("\nNo joist sheet with its tables in a border is in view: nothing was updated...\n");
    fail_command();
  }
  release();
}

void zj_update_all::run() {
  int updated = 0;
  for (int n = 1;; ++n) {
    const std::string name = format_integer(n, 2, 0);
    sds_name view;
    if (sds_tblobjname("VIEW", name.c_str(), view) != RTNORM) break;
    if (sds_command(RTSTR, "view", RTSTR, "r", RTSHORT, n, 0) != RTNORM) break;
    if (find_border_corners(border_lower_left, border_upper_right) != 1) break;
    if (select_tables() != RTNORM) break;
    update_sheet();
    ++updated;
  }
  release();
  if (updated == 0) {
    sds_prompt("\nNo joist sheet pages (views 01, 02 ...) with their tables: nothing was updated...\n");
    fail_command();
  }
}

void zj_update_all::run_jua() {
  zj_update_all update;
  update.run();
  sds_redraw(nullptr, 1);
}

void zj_update_single::run_jus() {
  zj_update_single update;
  update.run();
  sds_redraw(nullptr, 1);
}
