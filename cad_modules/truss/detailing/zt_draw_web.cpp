#include "zt_draw_web.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/model/truss_material.h"
#include "truss/plan/plan_helpers.h"

using truss_material::name_rule;

void zt_draw_web::draw_web() {
  width = truss_material::depth_text(material_record);
  colour_code = truss_material::colour_code(material_record);
  sds_point a, b;
  move_along(start_point, end_point, start_point, start_extension, a);
  move_along(end_point, start_point, end_point, end_extension, b);
  sds_name before = {0, 0}, web;
  last_entity(before);
  if (sds_command(RTSTR, "trace", RTSTR, width.c_str(), RTPOINT, a, RTPOINT, b, RTSTR, "", 0) == RTNORM &&
      detailing::made_after(before, web)) {
    set_entity_colour_code(web, colour_code);
    set_xdata_text(web, "Web", "1");
    set_xdata_text(web, "zt_sy", system);
    set_xdata_text(web, "zt_load", detail_code);
    set_xdata_text(web, "zt_mt", material_record);
    set_xdata_text(web, "zt_mc", truss_material::code(material_record));
    set_xdata_text(web, "zt_ma", truss_material::display_name(material_record, name_rule::layout_2007));
  }
  if (minimum_screws < 1) minimum_screws = 1;
  const kept_record detail = detailing::system_record(detail_record);
  const std::string radius = detail.field(12, "hole radius");
  if (radius == "0") return;
  const std::string part = detail.field(13, "fixing part"), capacity = detail.field(68, "fixing capacity");
  const std::string minimum = format_real(minimum_screws, 2, 0);
  for (const double* at : {start_point, end_point})
    detailing::draw_circle(at, radius,
                           {{"zt_sy", system},
                            {"zt_shole", "1"},
                            {"zt_ma", part},
                            {"zt_part", part},
                            {"zt_capacity", capacity + " " + capacity + " " + minimum},
                            {"zt_min", minimum}});
}
