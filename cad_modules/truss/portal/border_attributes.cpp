// The detail-sheet borders' title-block attributes.
#include "border_attributes.h"

#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "truss/portal/lch_records.h"

namespace lch {

void read_border_values(tag_values& values) {
  const std::pair<const char*, const char*> apps[] = {{"COMPANY", "vd_company"},   {"NAME", "vd_client"},
                                                      {"DRAWN", "vd_drawn"},       {"ADDRESS", "vd_address"},
                                                      {"ADDRESS1", "vd_address1"}, {"JOB", "vd_job"}};
  auto slot = [&](const std::string& tag) -> std::string& {
    for (auto& [t, v] : values)
      if (t == tag) return v;
    return values.emplace_back(tag, std::string()).second;
  };
  for (const auto& [tag, app] : apps) {
    std::string& value = slot(tag);
    layer_zero_text(app, value);
  }
  slot("DATE") = format_current_date();
  slot("DWG") = border_drawing_name();
}

void fill_border_attributes(const sds_name border, const tag_values& values) {
  sds_name ent = {border[0], border[1]}, next;
  while (sds_entnext(ent, next) == RTNORM) {
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;  // the border's SEQEND, or an entity after a border without attributes
    get_entity_string(ent, tag, 2);
    for (const auto& [t, v] : values)
      if (t == tag) set_entity_text(ent, v);
  }
}

}  // namespace lch
