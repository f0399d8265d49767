#include "framing/panel_detailing/zf_panel_create.h"
#include "detail_helpers.h"

#include <cmath>
#include <stdexcept>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "framing/engineering/wall_ends.h"
#include "framing/engineering/wall_plan.h"
#include "framing/panel_detailing/frame_refusal.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

const char* const kSlotKinds[12] = {"B_PLATE", "T_PLATE", "HEAD",   "SILL", "N_NOGGIN", "S_NOGGIN",
                                    "STUD",    "KBRACE",  "SBRACE", "WEB",  "BLOCK",    "BATH"};

// The record of an application, false when it is missing or empty.
// Read by the one rule: a record given twice or empty is refused naming the entity.
bool read_record(const sds_name ent, const char* app, std::string& out) {
  const kept_record record = read_kept_record(ent, app, describe_entity(ent, "the frame"), record_need::optional);
  out = record.text;
  return record.present;
}

// The position of the kind text as a whole blank-separated word of the line; npos when it is not one.
std::size_t kind_position(const std::string& line, const std::string& kind) {
  for (std::size_t at = line.find(kind); at != std::string::npos; at = line.find(kind, at + 1)) {
    bool starts = at == 0 || line[at - 1] == ' ';
    std::size_t end = at + kind.size();
    if (starts && (end == line.size() || line[end] == ' ')) return at;
  }
  return std::string::npos;
}

void moved_towards(const sds_point from, const sds_point towards, double distance, sds_point out) {
  sds_polar(from, sds_angle(from, towards), distance, out);
}

}  // namespace

zf_panel_create::zf_panel_create() : materials(kMaterialSlots, "NA") {}

zf_panel_create::~zf_panel_create() = default;

// ---- run and reset ----

int zf_panel_create::run(int list_mode) {
  get_drawing_units(u, units_mode, precision);
  reset();
  if (list_mode != 0) return 0;
  try {
    create_wall_frame();
    create_beam_frame();
    create_ceiling_frame();
  } catch (const frame_refusal& e) {
    not_built = e.what();
  } catch (const std::out_of_range& e) {
    not_built = std::string("a list index out of range (") + e.what() + ")";
  }
  if (!not_built.empty()) {
    const std::string why = request + ": " + not_built;
    reset();
    not_built = why;
    // The reason is a sentence of its own: it ends in a full stop before the verdict.
    const char* stop = why.back() == '.' ? "" : ".";
    if (told_refusals.insert(why).second) sds_printf("\nPanel %s%s Not Built...\n", not_built.c_str(), stop);
    return 0;
  }
  return result_index;
}

void zf_panel_create::reset() {
  studs.clear();
  top_outline.clear();
  members.clear();
  dimension_texts.clear();
  failures.clear();
  notes.clear();
  noggin_lines.clear();
  spans.clear();
  parts.clear();
  // A request is built from its own records only: nothing of the panel built before it stays.
  openings.clear();
  stud_positions.clear();
  x_positions.clear();
  part_record.clear();
  code_record.clear();
  trace_record.clear();
  load_record.clear();
  material_record.clear();
  build_record.clear();
  left_join.clear();
  right_join.clear();
  panel_entity[0] = panel_entity[1] = 0;
  panel_quantity = 0;
  result_index = 0;
  not_built.clear();
  // The opening head entry is working data of the opening last worked on.
  if (materials.size() > kOpeningHead) materials[kOpeningHead] = "NA";
  b0 = b1 = h1 = h2 = length = 0;
  end_cuts[0] = end_cuts[1] = 0;
  frame_outline = four_point_outline{};
  local_outline = four_point_outline{};
}

void zf_panel_create::refuse(const std::string& reason) { throw frame_refusal(reason); }

// ---- searches ----

namespace {

struct search_spec {
  std::vector<const char*> apps;  // the records that must be present; the first names the panel
  int name_fields[2];
};

}  // namespace

// Walks the selection for the first entity that carries every record and whose name is field 0 of
// the request; answers its index and records, or -1.
static long find_named(const zf_panel_create& p, const search_spec& spec, std::vector<std::string>& records) {
  if (p.request.empty()) return -1;  // a request names no panel
  const std::string wanted = p.kept(p.request, "panel request").field(0, "panel name");
  for (long i = 0; i < p.selection_length; ++i) {
    sds_name ent;
    if (sds_ssname(p.selection, i, ent) != RTNORM) continue;
    records.assign(spec.apps.size(), {});
    bool complete = true;
    for (std::size_t k = 0; k < spec.apps.size() && complete; ++k)
      complete = read_record(ent, spec.apps[k], records[k]);
    if (!complete) continue;
    const kept_record named = kept_record_of(records[0], spec.apps[0], describe_entity(ent, "the frame"));
    const std::string name =
        named.field(spec.name_fields[0], "label") + named.field(spec.name_fields[1], "label number");
    if (name == wanted) return i;
  }
  return -1;
}

int zf_panel_create::find_wall() {
  std::vector<std::string> r;
  long i = find_named(
      *this, {{"panel code", "panel load", "panel trace", "panel material", "panel material b", "panel build"}, {5, 6}},
      r);
  if (i < 0) return RTERROR;
  sds_ssname(selection, i, panel_entity);
  frame_name = describe_panel(panel_entity);
  code_record = r[0];
  load_record = r[1];
  trace_record = r[2];
  material_record = r[3] + r[4];
  build_record = r[5];
  panel_quantity = 1;
  result_index = static_cast<int>(i);
  return RTNORM;
}

int zf_panel_create::find_beam() {
  std::vector<std::string> r;
  long i = find_named(*this, {{"panel beam", "panel material", "panel material b"}, {14, 7}}, r);
  if (i < 0) return RTERROR;
  sds_ssname(selection, i, panel_entity);
  frame_name = describe_entity(panel_entity, "the beam");
  code_record = r[0];
  // A beam has no trace or load record: none of a wall built before it may pass for its own.
  trace_record.clear();
  load_record.clear();
  material_record = r[1] + r[2];
  panel_quantity = 1;
  result_index = static_cast<int>(i);
  return RTNORM;
}

int zf_panel_create::find_ceiling() {
  std::vector<std::string> r;
  long i = find_named(*this, {{"panel ceiling", "panel material", "panel material b"}, {7, 13}}, r);
  if (i < 0) return RTERROR;
  sds_ssname(selection, i, panel_entity);
  frame_name = describe_entity(panel_entity, "the ceiling");
  code_record = r[0];
  trace_record = r[0];
  load_record.clear();
  material_record = r[1] + r[2];
  panel_quantity = 1;
  result_index = static_cast<int>(i);
  return RTNORM;
}

// ---- wall system file and material entries ----

int zf_panel_create::read_wall_system(const std::string& name) {
  if (system_read && name == cached_system && system_lines.size() >= 2) return RTNORM;
  system_lines.clear();
  component_lines.clear();
  hold_down_lines.clear();
  // The setting lines belong to the file read: a system without them has none.
  noggin_setting.clear();
  build_setting.clear();
  // Entries resolved from another system's lines must be resolved again from this one's.
  cached_material.clear();
  // The name comes from a record: a name that would leave the library folder reads as no file.
  const wall_system_text text = read_lines(name);
  if (!text.opened) {
    // Members made without the system's records would all be "NA".
    std::string path, error;
    if (!wall_system_path(name, path, error)) path = name;
    fail_command();
    throw frame_refusal("the wall system file \"" + path + "\" is missing or cannot be read");
  }
  for (const std::string& line : wall_system_records(name)) {
    if (starts_with(line, "MATERIAL") || starts_with(line, "PHEAD") || starts_with(line, "LINTEL"))
      system_lines.push_back(line);
    else if (starts_with(line, "NOGGIN_SETTING"))
      noggin_setting = line;
    else if (starts_with(line, "BUILD_SETTING"))
      build_setting = line;
    else if (starts_with(line, "COMPONENT"))
      component_lines.push_back(line);
    else if (starts_with(line, "HDOWN "))
      hold_down_lines.push_back(line);
  }
  // Without its build and noggin settings a frame would be built with no noggin rows and the
  // build's values of its own, which the stud design did not count on.
  for (const auto& [setting, keyword] :
       {std::pair{&build_setting, "BUILD_SETTINGS"}, {&noggin_setting, "NOGGIN_SETTING"}})
    if (setting->empty()) {
      fail_command();
      throw frame_refusal(text.path + ": there is no " + keyword + " record");
    }
  cached_system = name;
  system_read = true;
  return RTNORM;
}

void zf_panel_create::resolve_materials() {
  if (material_record == cached_material && !cached_material.empty()) return;
  for (std::size_t slot = 0; slot < 12; ++slot) resolve_member_material(kSlotKinds[slot], slot);
  cached_material = material_record;
}

void zf_panel_create::resolve_member_material(const std::string& kind, std::size_t field) {
  set_member_material(kind, kept(material_record, "panel material").field(static_cast<int>(field), kind + " material"),
                      field);
}

void zf_panel_create::set_member_material(const std::string& kind, const std::string& name, std::size_t slot) {
  std::string entry = "NA";
  // The entry is the first line of the kind whose material name field is the name itself: a name
  // that is only part of another (C15 inside C15010) selects nothing.
  for (const std::string& line : system_lines) {
    std::size_t at = kind_position(line, kind);
    if (at == std::string::npos) continue;
    std::string candidate = line.substr(at);
    if (kept(candidate, "MATERIAL").field(7, "material name") == name) {
      entry = candidate;
      break;
    }
  }
  materials.at(slot) = entry;
}

std::string zf_panel_create::lookup_component(const std::string& text) {
  std::size_t dash = text.find('-');
  std::string key = dash == std::string::npos || dash == 0 ? text : text.substr(0, dash);
  // An empty cache holds no component yet.
  if (component_cache.empty() || kept(component_cache, "COMPONENT").field(1, "component name") != key) {
    component_cache.clear();
    for (const std::string& line : component_lines)
      if (kept(line, "COMPONENT").field(1, "component name") == key) component_cache = line;
    // A part the system does not list leaves its connections without part records, as the
    // detailing may; the user learns which file lacks which record, once.
    if (component_cache.empty() && key.size() >= 3 && !cached_system.empty() &&
        told_components.insert(cached_system + "\n" + key).second) {
      std::string path, error;
      if (!wall_system_path(cached_system, path, error)) path = cached_system;
      sds_printf("\n%s: there is no COMPONENT record \"%s\"; the fixings that name it get no part record...\n",
                 path.c_str(), key.c_str());
    }
  }
  return component_cache;
}

// ---- outlines ----

void zf_panel_create::wall_outline() {
  // The frame's end clearances the stud update kept ("panel build"), read whole.
  const std::array<double, 2> ends = read_panel_build_ends(panel_entity, describe_panel(panel_entity));
  b0 = ends[0];
  b1 = ends[1];
  h1 = frame_number(code_record, "panel code", 1, "start height");
  h2 = frame_number(code_record, "panel code", 2, "end height");
  length = get_member_length(panel_entity) / u - b0 - b1;
  spans.push_back(0);
  spans.push_back(length);
  sds_point c[4];
  get_entity_corners(panel_entity, c[0], c[1], c[2], c[3]);
  moved_towards(c[0], c[2], u * b0, frame_outline.p[0]);
  moved_towards(c[1], c[3], u * b0, frame_outline.p[1]);
  moved_towards(c[2], c[0], u * b1, frame_outline.p[2]);
  moved_towards(c[3], c[1], u * b1, frame_outline.p[3]);
}

// A frame longer than the wall system's longest panel (field 4 of the wall's trace record; none
// when 0) cannot be made: the wall is to be broken first (c:pab, or a cut).
void zf_panel_create::refuse_over_length() {
  const double longest = frame_number(trace_record, "panel trace", 4, "longest panel");
  if (wall_ends::frame_too_long(length, longest))
    refuse("the frame is " + format_real(length, 2, 0) + " mm long, longer than the " + format_real(longest, 2, 0) +
           " mm its wall system allows: break the wall (pab) first");
}

// A frame whose end meets a wall at an angle is cut along that wall's face (or the corner's
// mitre): its length runs to the far corner, and its shorter face ends the cut's depth in from it,
// where its members end.
void zf_panel_create::find_end_cuts() {
  const wall_plan plan = selection_wall_plan();
  const std::size_t self = plan.index_of(panel_entity);
  if (self >= plan.walls.size()) return;
  const double stud = material_field(kStud, 2) * u, reach = 10 * u;
  for (const bool at_start : {true, false})
    end_cuts[at_start ? 0 : 1] =
        std::min(wall_ends::fit_end(plan.walls, self, at_start, stud, reach).cut() / u, length / 2);
}

void zf_panel_create::beam_outline() {
  const double w = frame_number(code_record, "panel beam", 4, "clearance");
  b0 = b1 = 0.5 * w;
  h1 = h2 = frame_number(code_record, "panel beam", 2, "height");
  length = get_member_length(panel_entity) / u + frame_number(code_record, "panel beam", 12, "start extension") +
           frame_number(code_record, "panel beam", 13, "end extension") - w;
  spans.push_back(0);
  spans.push_back(length);
  entity_corner_points(panel_entity, frame_outline);
  build_record.clear();
}

void zf_panel_create::ceiling_outline() {
  b0 = b1 = 0;
  // A slope of 90 degrees or more leaves the ceiling no size in its plane (its battens, counted off
  // the length, would never end).
  const double across = frame_number(code_record, "panel ceiling", 16, "slope across"),
               along = frame_number(code_record, "panel ceiling", 17, "slope along");
  if (!(std::fabs(across) < 90) || !(std::fabs(along) < 90))
    refuse("the slope angles " + kept(code_record, "panel ceiling").field(16, "slope across") + " and " +
           kept(code_record, "panel ceiling").field(17, "slope along") + " leave the ceiling no size");
  sds_point c[4];
  get_entity_corners(panel_entity, c[0], c[1], c[2], c[3]);
  h1 = h2 = sds_distance(c[0], c[1]) / u / std::cos(across * kPi / 180);
  length = get_member_length(panel_entity) / u / std::cos(along * kPi / 180);
  entity_corner_points(panel_entity, frame_outline);
  build_record.clear();
}

void zf_panel_create::local_outline_from_heights() {
  local_outline = four_point_outline{};
  local_outline.p[1][0] = length;
  local_outline.p[2][1] = h1;
  local_outline.p[3][0] = length;
  local_outline.p[3][1] = h2;
}

void zf_panel_create::collect_openings() {
  openings.clear();
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string record;
    sds_point p, q;
    if (sds_ssname(selection, i, ent) != RTNORM || !read_record(ent, "panel opening", record)) continue;
    if (get_member_end_points(ent, p, q) != RTNORM) continue;
    // Its head and height place the frame's head, sill and cripples: numbers by the rule.
    const kept_record kept = kept_record_of(record, "panel opening", describe_entity(ent, "the opening"));
    kept.number(2, "head height");
    kept.number(3, "height");
    double start = 0, end = 0;
    if (span_on_frame(frame_outline, p, q, u, start, end) == 1) openings.add_labelled(record, start, end);
  }
}

// ---- frame creation ----

bool zf_panel_create::create_wall_frame() {
  if (find_wall() != RTNORM) return false;
  // The wall's spacings the members are set from, read whole before any member is made.
  frame_number(load_record, "panel load", 6, "stud spacing");
  frame_number(load_record, "panel load", 8, "nominal stud spacing");
  read_wall_system(kept(trace_record, "panel trace").field(panel_records::trace::kSystem, "wall system"));
  resolve_materials();
  wall_outline();
  refuse_over_length();
  find_end_cuts();
  local_outline_from_heights();
  collect_openings();
  add_bottom_plate();
  add_top_plates();
  add_studs();
  add_opening_members();
  add_bath_rails();
  add_noggins(kept(load_record, "panel load").field(panel_records::load::kNoggins, "noggins"));
  add_braces();
  add_listed_noggins();
  add_special_noggins();
  clear_hold_downs_of_studs();
  const kept_record build = kept(build_record, "panel build");
  left_join = build.field(6, "left join");
  right_join = build.field(7, "right join");
  return true;
}

bool zf_panel_create::create_beam_frame() {
  if (find_beam() != RTNORM) return false;
  read_wall_system(kept(code_record, "panel beam").field(panel_records::beam::kSystem, "wall system"));
  resolve_materials();
  beam_outline();
  local_outline_from_heights();
  create_beam_members();
  left_join.clear();
  right_join.clear();
  return true;
}

bool zf_panel_create::create_ceiling_frame() {
  if (find_ceiling() != RTNORM) return false;
  read_wall_system(kept(code_record, "panel ceiling").field(0, "wall system"));
  resolve_materials();
  ceiling_outline();
  local_outline_from_heights();
  create_ceiling_members();
  left_join.clear();
  right_join.clear();
  return true;
}
