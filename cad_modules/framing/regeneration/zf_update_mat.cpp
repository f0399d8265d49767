#include "zf_update_mat.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_status.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "regeneration_records.h"

namespace {

namespace pr = panel_records;
constexpr const char* kCeiling = "panel ceiling";

// The member kinds in the order of their fields in the material record (field 12 is the head type).
const char* const kKinds[12] = {"B_PLATE", "T_PLATE", "HEAD",   "SILL", "N_NOGGIN", "S_NOGGIN",
                                "STUD",    "KBRACE",  "SBRACE", "WEB",  "BLOCK",    "BATH"};

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void zf_update_mat::update_materials(const sds_name selection) {
  sds_prompt("\nUpdating Panel Materials...\n");
  skipped_.clear();
  update_selection(order_selection(selection));
  if (skipped_.empty()) {
    set_job_status_flags("0");
    return;
  }
  prompt_not_updated("Materials", skipped_);
}

std::vector<zf_update_mat::entity> zf_update_mat::order_selection(const sds_name selection) const {
  // Load-bearing walls first, then the other walls, beams and ceilings, each in handle order.
  std::vector<std::pair<std::string, entity>> keyed;
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return {};
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    std::string key;
    if (has_xdata(ent, pr::kLoad))
      key = held_record(xdata_text(ent, pr::kLoad), pr::kLoad, describe_panel(ent))
                .field(pr::load::kSupportType, "support type");
    else if (has_xdata(ent, pr::kBeam))
      key = "X";
    else if (has_xdata(ent, kCeiling))
      key = "Y";
    else
      continue;
    std::string handle;
    get_entity_string(ent, handle, 5);
    keyed.push_back({key + " " + handle, {ent[0], ent[1]}});
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<entity> ordered;
  for (const auto& k : keyed) ordered.push_back(k.second);
  return ordered;
}

void zf_update_mat::update_selection(const std::vector<entity>& ordered) {
  for (const entity& e : ordered) {
    sds_name ent = {e.first, e.second};
    bool updated = true, webbed = true;
    if (has_xdata(ent, pr::kCode))
      updated = update_wall(ent);
    else if (has_xdata(ent, pr::kBeam))
      updated = update_beam(ent, webbed);
    else if (has_xdata(ent, kCeiling))
      updated = update_ceiling(ent);
    else
      updated = false;  // a wall's load record without its code record
    // Beams other than webbed ones have no material record to keep up.
    if (!updated && webbed) skipped_.push_back(panel_name(ent));
  }
}

bool zf_update_mat::read_current_record(const sds_name panel) {
  if (!has_xdata(panel, pr::kMaterial) || !has_xdata(panel, pr::kMaterialB)) return false;
  current_ = get_panel_material(panel);
  return !current_.empty();
}

bool zf_update_mat::update_wall(const sds_name panel) {
  const std::string trace = xdata_text(panel, pr::kTrace), load = xdata_text(panel, pr::kLoad);
  if (trace.empty() || load.empty() || !read_current_record(panel)) return false;
  const std::string where = describe_panel(panel);
  const kept_record t = held_record(trace, pr::kTrace, where);
  if (read_wall_system(t.field(pr::trace::kSystem, "system")) != RTNORM) return false;
  prepare_wall_selectors(held_record(load, pr::kLoad, where), t, where);
  return write_material_record(panel, true);
}

bool zf_update_mat::update_beam(const sds_name panel, bool& webbed) {
  const std::string text = xdata_text(panel, pr::kBeam);
  const kept_record beam = held_record(text, pr::kBeam, describe_entity(panel, "the beam"));
  webbed = beam.field(pr::beam::kProfile, "profile") == "Webbed";
  if (!webbed || !read_current_record(panel)) return false;
  if (read_wall_system(beam.field(pr::beam::kSystem, "system")) != RTNORM) return false;
  prepare_beam_selectors(beam);
  return write_material_record(panel);
}

bool zf_update_mat::update_ceiling(const sds_name panel) {
  const std::string ceiling = xdata_text(panel, kCeiling);
  if (ceiling.empty() || !read_current_record(panel)) return false;
  const kept_record c = held_record(ceiling, kCeiling, describe_entity(panel, "the ceiling"));
  if (read_wall_system(c.field(0, "system")) != RTNORM) return false;
  prepare_ceiling_selectors(c.field(1, "model"));
  return write_material_record(panel);
}

int zf_update_mat::read_wall_system(const std::string& name) {
  if (!system_read_ || name != system_) {
    // The name is taken first, so that a missing file is not looked for again in this run.
    system_ = name;
    system_read_ = true;
    material_lines_.clear();
    head_code_.clear();
    const wall_system_text text = read_lines(name);
    if (!text.opened) report_unreadable_wall_system(name);
    for (const std::string& line : wall_system_records(name)) {
      if (line.compare(0, 9, "MATERIAL ") == 0) material_lines_.push_back(line);
      if (line.compare(0, 14, "HEAD_SETTINGS ") == 0)
        head_code_ = held_record(line, "HEAD_SETTINGS", "the wall system " + name).field(1, "head code");
    }
  }
  return material_lines_.empty() ? RTERROR : RTNORM;
}

// Each cache key holds the panel's own material record too: consecutive panels share one lookup
// only when they name the same materials themselves.
void zf_update_mat::prepare_wall_selectors(const kept_record& load, const kept_record& trace,
                                           const std::string& where) {
  const std::string head = held_record(current_, pr::kMaterial, where).field(pr::material::kHeadType, "head type");
  const std::string support = load.field(pr::load::kSupportType, "support type");
  const std::string width = trace.field(pr::trace::kDraftingWidth, "drafting width");
  const std::string key = system_ + trace.field(pr::trace::kSystem, "system") + width + head + support + "|" + current_;
  if (key == wall_key_) return;
  wall_key_ = key;
  selector_a_ = !head.empty() && head[0] == 'M' ? head : "X";
  selector_b_ = support;
  selector_c_ = width;
  build_material_record();
}

void zf_update_mat::prepare_beam_selectors(const kept_record& beam) {
  const std::string key = system_ + "|" + current_;
  if (key == beam_key_) return;
  beam_key_ = key;
  const std::string model = beam.field(pr::beam::kModel, "model");
  selector_a_ = !model.empty() && model[0] == 'M' ? model : "X";
  selector_b_ = "N";
  build_material_record();
}

void zf_update_mat::prepare_ceiling_selectors(const std::string& model) {
  const std::string key = system_ + model + "|" + current_;
  if (key == ceiling_key_) return;
  ceiling_key_ = key;
  selector_a_ = !model.empty() && model[0] == 'M' ? model : "X";
  selector_b_ = "N";
  build_material_record();
}

void zf_update_mat::build_material_record() {
  const std::string stud = member_material("STUD", 6);
  std::string junction = member_material("JUNCTION", 14);
  if (junction == "Auto" || junction == "EOL") junction = stud;
  new_record_.clear();
  missing_.clear();
  for (int k = 0; k < 12; ++k) {
    const std::string name = k == 6 ? stud : member_material(kKinds[k], k);
    // A member kind the frame is built of that the system holds no material for would be stored
    // as a material of no name. (A system need not hold the bath's.)
    if (name.empty() && k != 11) missing_.push_back(kKinds[k]);
    new_record_ += "\"" + name + "\" ";
  }
  new_record_ += "\"" + head_type() + "\" 0 \"" + junction + "\" EOL";
}

std::string zf_update_mat::member_material(const std::string& kind, int field) const {
  // The junction's material (field 14) came later: a short record holds its "EOL" there, or ends.
  const kept_record current = held_record(current_, pr::kMaterial, "the material update");
  const std::string v = field == 14 ? current.trailing_field(field) : current.field(field, kind);
  if (v != "Auto" && v.size() >= 3) return v;
  const std::string line = find_material_line(kind);
  if (line == "Auto") return "";  // the system holds no material of the kind
  return held_record(line, "MATERIAL", "the wall system " + system_).field(7, "material name");
}

std::string zf_update_mat::find_material_line(const std::string& kind) const {
  for (const std::string& line : material_lines_) {
    const kept_record r = held_record(line, "MATERIAL", "the wall system " + system_);
    if (r.field(0, "keyword").compare(0, 8, "MATERIAL") != 0 || r.field(2, "member kind") != kind ||
        r.field(10, "model") != selector_a_)
      continue;
    const std::string cls = r.field(1, "class");
    if (cls == selector_b_ || cls == selector_c_ || cls == selector_c_ + "-" + selector_b_ || cls == "XXXX")
      return line.substr(line.find(kind));
  }
  return "Auto";
}

std::string zf_update_mat::head_type() const {
  const std::string h =
      held_record(current_, pr::kMaterial, "the material update").field(pr::material::kHeadType, "head type");
  if (ends_with(h, "Head")) return h;
  // A system without its head settings line names no head code.
  const std::string code =
      head_code_.empty() ? std::string()
                         : held_record(head_code_, "HEAD_SETTINGS", "the wall system " + system_).field(0, "head code");
  if (code == "21") return "Webbed Head";
  if (code == "22") return "Beamed Head";
  return "Lintel Head";
}

bool zf_update_mat::write_material_record(const sds_name panel, bool wall) {
  // The record built here: a short form ends at its "EOL" before the long form's.
  const kept_record built = held_record(new_record_, pr::kMaterial, "the material update");
  const bool ends =
      built.trailing_field(pr::material::kShortEol) == "EOL" || built.trailing_field(pr::material::kLongEol) == "EOL";
  if (!ends || new_record_.find("Auto") != std::string::npos) {
    sds_alert("Error in 'Panel Material'");
    return false;
  }
  // A wall frame is built of every kind; a beam or a ceiling takes only some of them.
  if (wall && !missing_.empty()) {
    std::string kinds;
    for (const std::string& k : missing_) kinds += (kinds.empty() ? "" : ", ") + k;
    std::string path;
    if (!wall_system_path(system_, path)) path = system_;
    sds_printf("\nPanel %s: %s holds no MATERIAL record of the %s kind%s for it: its materials are not updated...\n",
               panel_name(panel).c_str(), path.c_str(), kinds.c_str(), missing_.size() > 1 ? "s" : "");
    return false;
  }
  set_panel_material(panel, new_record_);
  return true;
}
