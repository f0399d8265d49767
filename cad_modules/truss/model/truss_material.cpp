#include "truss_material.h"

#include "common/data_records.h"
#include "common/geometry/vd_section.h"
#include "common/records/kept_records.h"
#include "truss/support/material_records.h"

namespace truss_material {

namespace {

std::string tag(const std::string& record) { return get_record_field(record, 16); }

// The member's record and whether it is a boxing piece; false without a record (or with the one
// empty text a sheet keeps for none). One given twice is refused naming the member.
bool member_record(const sds_name member, std::string& record, bool& boxed) {
  record.clear();
  const std::vector<std::string> texts = get_xdata_texts(member, "zt_mt");
  if (texts.empty() || (texts.size() == 1 && texts.front().empty())) return false;
  record = read_kept_record(member, "zt_mt", describe_entity(member, "the truss member")).text;
  boxed = has_xdata(member, "zt_boxed");
  return true;
}

}  // namespace

bool is_2007(const std::string& record) { return tag(record) == "2007"; }
bool is_2006(const std::string& record) { return tag(record) == "2006"; }

std::string display_name(const std::string& record, name_rule rule) {
  bool second = false;
  switch (rule) {
    case name_rule::layout_2007: second = is_2007(record); break;
    case name_rule::layouts_2006_2007: second = is_2007(record) || is_2006(record); break;
    case name_rule::tag_20: second = tag(record).compare(0, 2, "20") == 0; break;
  }
  return get_record_field(record, second ? 2 : 5);
}

std::string colour_code(const std::string& record) { return get_record_field(record, is_2007(record) ? 5 : 4); }
std::string depth_text(const std::string& record) { return get_record_field(record, 1); }
std::string code(const std::string& record) { return get_record_field(record, 3); }
std::string partner_mark(const std::string& record) { return get_record_field(record, is_2007(record) ? 8 : 24); }
std::string partner_code(const std::string& record) {
  return is_2007(record) ? get_record_field(record, 9) : std::string();
}

bool boxing_allowed(const std::string& record, int partner_field) {
  // Field 27, which the older records leave out, allows boxing whatever the partner says.
  if (record_field_count(record) > 27 &&
      number_or_refuse(get_record_field(record, 27), "the material record " + get_record_field(record, 0),
                       "field 27 (boxing)") > 1)
    return true;
  std::string partner = get_record_field(record, partner_field);
  if (partner_field == 8) partner = partner.substr(0, 2);
  return partner != "XX";
}

void complete_2006_material_record(std::string& record) {
  if (!is_2006(record)) return;
  const std::string description = get_record_field(record, 13);
  vd_section section;
  const std::string first = section.calculate(get_record_field(record, 4) + " " + description, "", "", "");
  const std::string second = section.calculate(get_record_field(record, 10) + " " + description, "", "", "");
  build_section_spec(record, first, second);
}

void read_member_material_fields(const sds_name member, std::string& material, std::string& mass_per_metre) {
  std::string record;
  bool boxed = false;
  if (!member_record(member, record, boxed) || is_2007(record)) return;
  material = get_record_field(record, boxed ? 24 : 5);
  mass_per_metre = get_record_field(record, boxed ? 25 : 12);
}

void read_member_material_fields_2007(const sds_name member, std::string& material, std::string& mass_per_metre) {
  std::string record;
  bool boxed = false;
  if (!member_record(member, record, boxed) || !is_2007(record)) return;
  material = get_record_field(record, boxed ? 8 : 2);
  mass_per_metre = get_record_field(record, boxed ? 11 : 6);
}

}  // namespace truss_material
