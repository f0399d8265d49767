#include "truss_material.h"

#include "common/data_records.h"
#include "common/geometry/vd_section.h"
#include "common/records/kept_records.h"
#include "truss/support/material_records.h"

namespace truss_material {

namespace {

// Field n of a material record, refused naming the record when it is cut before it; a member the
// sheet keeps no material for has an empty record, which holds no fields.
// The record is named by its key (field 0).
kept_record material_kept(const std::string& record) {
  kept_record r = kept_record_of(record, "material", "the material record");
  r.app = r.field(0, "key");
  return r;
}

std::string material_field(const std::string& record, int n, const std::string& what) {
  if (record.empty()) return {};
  const kept_record r = material_kept(record);
  // A line of another kind (one a search of the system file found) holds no material fields.
  if (r.app.rfind("MATERIAL_", 0) != 0) return r.trailing_field(n);
  return r.field(n, what);
}

// The layout tag ("2006", "2007"), which the oldest records end before.
std::string tag(const std::string& record) {
  return record.empty() ? std::string() : material_kept(record).trailing_field(16);
}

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
  return material_field(record, second ? 2 : 5, "name");
}

std::string colour_code(const std::string& record) { return material_field(record, is_2007(record) ? 5 : 4, "colour"); }
std::string depth_text(const std::string& record) { return material_field(record, 1, "depth"); }
std::string code(const std::string& record) { return material_field(record, 3, "code"); }
std::string partner_mark(const std::string& record) {
  if (is_2007(record)) return material_field(record, 8, "partner mark");
  // Only the oldest layout holds a partner in field 24: the "2006" records end at their tag.
  return record.empty() ? std::string() : material_kept(record).trailing_field(24);
}
std::string partner_code(const std::string& record) {
  return is_2007(record) ? material_field(record, 9, "partner code") : std::string();
}

bool boxing_allowed(const std::string& record, int partner_field) {
  // Field 27, which the older records leave out, allows boxing whatever the partner says.
  if (!record.empty() && material_kept(record).trailing_number(27, "boxing", 0) > 1) return true;
  std::string partner = material_field(record, partner_field, "partner");
  if (partner_field == 8) partner = partner.substr(0, 2);
  return partner != "XX";
}

void complete_2006_material_record(std::string& record) {
  if (!is_2006(record)) return;
  const std::string description = material_field(record, 13, "section dimensions");
  vd_section section;
  const std::string first = section.calculate(material_field(record, 4, "shape") + " " + description, "", "", "");
  const std::string second =
      section.calculate(material_field(record, 10, "second shape") + " " + description, "", "", "");
  build_section_spec(record, first, second);
}

void read_member_material_fields(const sds_name member, std::string& material, std::string& mass_per_metre) {
  std::string record;
  bool boxed = false;
  if (!member_record(member, record, boxed) || is_2007(record)) return;
  if (boxed && is_2006(record)) {
    // A "2006" record ends at its tag, before the boxing piece's fields of the oldest layout.
    material = material_kept(record).trailing_field(24);
    mass_per_metre = material_kept(record).trailing_field(25);
    return;
  }
  material = material_field(record, boxed ? 24 : 5, "material");
  mass_per_metre = material_field(record, boxed ? 25 : 12, "mass per metre");
}

void read_member_material_fields_2007(const sds_name member, std::string& material, std::string& mass_per_metre) {
  std::string record;
  bool boxed = false;
  if (!member_record(member, record, boxed) || !is_2007(record)) return;
  material = material_field(record, boxed ? 8 : 2, "material");
  mass_per_metre = material_field(record, boxed ? 11 : 6, "mass per metre");
}

}  // namespace truss_material
