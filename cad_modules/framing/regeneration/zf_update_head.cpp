// The head update's run: openings reset, panels checked and their wall systems and member
// entries held, candidate lists kept up to date, and each opening designed, written or marked.
#include "zf_update_head.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/design_code_names.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "load_combinations.h"
#include "load_update_data.h"
#include "regeneration_records.h"

namespace pr = panel_records;

namespace {

constexpr const char* kOpening = "panel opening";
constexpr const char* kFailed = "Panel Failed";
constexpr int kHeadName = 9, kHeadPieces = 10, kHeadType = 11, kFastener = 13, kEol = 14;
constexpr int kHeadHeight = 2, kLoads = 8;
constexpr int kColourDesigned = 70, kColourFailed = 1, kMarkColour = 2;

std::string handle_name(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return "opening handle " + handle;
}

void add_once(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

double zf_update_head::compute_head_space(double start_height, double rake_degrees, double a, double b,
                                          double head_height) {
  const double rise = std::tan(degrees_to_radians(rake_degrees));
  return std::min(start_height + rise * a, start_height + rise * b) - head_height;
}

void zf_update_head::update_heads(const sds_name selection) {
  selection_[0] = selection[0];
  selection_[1] = selection[1];
  sds_prompt("\nUpdating Window Heads...\n");
  int lunits = 2, luprec = 0;
  get_drawing_units(unit_factor_, lunits, luprec);
  if (sds_sslength(selection_, &count_) != RTNORM) count_ = 0;
  skipped_.clear();
  failed_.clear();
  report_.clear();
  missing_record_.clear();
  loading_sets_.clear();
  reset_openings();
  // Each wall's heads are designed to the code of the set its loads came from. A code the section
  // calculator does not hold designs no head (it ran as AS/NZS 4600:2005): the openings keep none
  // of an earlier design's.
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    const kept_record load = read_kept_record(ent, pr::kLoad, describe_panel(ent), record_need::optional);
    if (!load.present) continue;
    const std::string code = panel_loading_set(load).code;
    std::string calculator_code;
    if (!calculator_design_code(code, calculator_code)) {
      sds_prompt(("\nThe job's loading set names the design code \"" + code +
                  "\", which the section calculator does not hold: no window heads were designed...\n")
                     .c_str());
      fail_command();
      return;
    }
  }
  design_panels();
  if (!missing_record_.empty()) {
    sds_prompt(("\n" + missing_record_ + ": no window heads were designed...\n").c_str());
    fail_command();
  }
  if (!skipped_.empty()) prompt_not_updated("Window Heads", skipped_);
  // An opening without a head that carries it fails the command, the panel and opening named.
  for (const std::string& f : failed_) sds_prompt(("\nHead Failed for Panel " + f + "...\n").c_str());
  if (!failed_.empty()) fail_command();
  if (skipped_.empty() && failed_.empty()) set_job_status_flags("4");
}

// Every opening starts the run without a head. An opening whose record cannot be written keeps
// its record, its colour and its failure mark, and the run is not complete.
void zf_update_head::reset_openings() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    const kept_record kept =
        read_kept_record(ent, kOpening, describe_entity(ent, "the opening"), record_need::optional);
    std::string record = kept.text;
    if (kept.present) {
      for (int f : {kHeadName, kHeadPieces, kHeadType}) set_record_field(record, "X", f);
      // An older opening record ends with its "EOL" where the fastener now stands.
      if (kept.trailing_field(kFastener) != "EOL" && kept.trailing_field(kEol) != "EOL") {
        sds_alert("Error in 'Panel Opening' Data...");
        add_once(skipped_, handle_name(ent));
        continue;
      }
      set_xdata_text(ent, kOpening, record);
    }
    if (has_xdata(ent, kFailed)) {
      set_entity_colour(ent, kColourDesigned);
      clear_xdata(ent, kFailed);
    }
  }
}

void zf_update_head::design_panels() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM || !has_xdata(ent, pr::kLoad)) continue;
    // The wall keeps why its heads failed, for the machine output; a wall designed again loses it.
    const std::size_t before = failed_.size();
    const bool designed = design_panel(ent);
    if (!designed) add_once(skipped_, panel_name(ent));
    std::string reason;
    for (std::size_t k = before; k < failed_.size(); ++k)
      reason += (reason.empty() ? "" : "; ") + ("Head Failed for Panel " + failed_[k]);
    if (!reason.empty())
      set_xdata_text(ent, pr::kHeadFailed, reason);
    else if (designed && has_xdata(ent, pr::kHeadFailed))
      clear_xdata(ent, pr::kHeadFailed);
  }
}

bool zf_update_head::design_panel(const sds_name ent) {
  // The wall's records read whole by the one rule: one given twice, empty or cut short is refused
  // naming the wall; a wall that lacks one is not updated, and named.
  const std::string wall = describe_panel(ent);
  const auto read = [&](const char* app) { return read_kept_record(ent, app, wall, record_need::optional); };
  const kept_record first_record = read(pr::kMaterial), rest_record = read(pr::kMaterialB), code = read(pr::kCode),
                    load_record = read(pr::kLoad), trace_record = read(pr::kTrace);
  if (!first_record.present || !rest_record.present || !code.present || !load_record.present || !trace_record.present)
    return false;
  const std::string &first = first_record.text, &rest = rest_record.text;
  first_record.require_fields(pr::material::kHeadType + 1);
  if (load_record.field(pr::load::kSupportType, "support type") == "N")
    return true;  // no heads in a wall that carries nothing
  trace_record.require_fields(pr::trace::kSystem + 1);
  corners c;
  if (get_entity_corners(ent, c.c1, c.c2, c.c3, c.c4) != RTNORM) return false;
  if (read_wall_system(trace_record.field(pr::trace::kSystem, "system")) != RTNORM) return false;
  const kept_record material = held_record(first + rest, pr::kMaterial, wall);
  load_member_materials(material);
  const roof_loading_set& set = panel_loading_set(load_record);
  loading_set_ = set.record;
  // A list built under another code holds capacities of that code.
  if (set.code != context_.code) candidates_.forget_type();
  context_.code = set.code;
  const std::string type = material.field(pr::material::kHeadType, "head type");
  if (candidates_.bring_up_to_date(type, context_) != RTNORM) {
    const bool lintels = std::any_of(context_.lines.begin(), context_.lines.end(),
                                     [](const std::string& line) { return line.compare(0, 7, "LINTEL ") == 0; });
    if (type == "Lintel Head" && !lintels) name_missing_record("LINTEL record for the lintel heads");
    return false;
  }
  // The openings get heads of their own panel's type only; a list left by an earlier panel of
  // another type would give them heads their panel cannot take.
  if (candidates_.type() != type) return false;
  // The spacing decides which openings take a head at all: a number by the rule, never its leading digits.
  stud_spacing_ = load_record.number(pr::load::kStudSpacing, "stud spacing", kNotNegative);
  panel_label_ = panel_name(ent);
  design_openings(code, c);  // an opening record that cannot be written is named by itself
  return true;
}

const roof_loading_set& zf_update_head::panel_loading_set(const kept_record& load_record) {
  const std::string roof = load_record.field(pr::load::kVerticalLoad, "roof type");
  auto it = loading_sets_.find(roof);
  if (it == loading_sets_.end()) it = loading_sets_.emplace(roof, find_roof_loading_set(roof, false)).first;
  return it->second;
}

int zf_update_head::read_wall_system(const std::string& name) {
  if (!system_read_ || name != system_) {
    system_ = name;
    system_read_ = true;
    context_.lines.clear();
    // Each system has its own settings: a file without the line never borrows the last system's.
    context_.settings.clear();
    for (const std::string& line : wall_system_records(name)) {
      if (line.compare(0, 9, "MATERIAL ") == 0 || line.compare(0, 7, "LINTEL ") == 0 ||
          line.compare(0, 6, "PHEAD ") == 0)
        context_.lines.push_back(line);
      if (line.compare(0, 14, "HEAD_SETTINGS ") == 0) context_.settings = line;
    }
    candidates_.forget_type();
  }
  if (context_.settings.empty() && !context_.lines.empty()) name_missing_record("HEAD_SETTINGS record");
  return context_.lines.size() >= 3 && context_.settings.size() >= 5 ? RTNORM : -5002;
}

void zf_update_head::name_missing_record(const std::string& what) {
  std::string path, error;
  if (missing_record_.empty() && wall_system_path(system_, path, error))
    missing_record_ = path + ": there is no " + what;
}

void zf_update_head::load_member_materials(const kept_record& material) {
  context_.top_plate = find_member_material("T_PLATE", material.field(1, "top plate"), context_.top_plate);
  context_.head_member = find_member_material("HEAD", material.field(2, "head"), context_.head_member);
  context_.stud = find_member_material("STUD", material.field(6, "stud"), context_.stud);
  context_.web = find_member_material("WEB", material.field(9, "web"), context_.web);
}

// The first MATERIAL line of the member kind whose name field is the material's name (any line
// of the kind when the name is empty), cut at its member kind; else the entry stays as it was.
std::string zf_update_head::find_member_material(const std::string& key, const std::string& name,
                                                 const std::string& entry) const {
  for (const std::string& line : context_.lines) {
    const kept_record r = held_record(line, "MATERIAL", "the wall system " + system_);
    if (r.field(0, "keyword") == "MATERIAL" && r.field(2, "member kind") == key &&
        (name.empty() || r.field(9, "material name") == name))
      return text_from_field(line, 2);
  }
  return entry;
}

void zf_update_head::design_openings(const kept_record& code_record, corners& c) {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) == RTNORM &&
        read_kept_record(ent, kOpening, describe_entity(ent, "the opening"), record_need::optional).present)
      design_opening(ent, code_record, c);
  }
}

void zf_update_head::design_opening(const sds_name opening, const kept_record& code_record, corners& c) {
  sds_point a, b, middle;
  get_trace_centre_line(opening, a, b, middle);
  if (!is_point_inside_quad(c.c1, c.c2, c.c4, c.c3, middle)) return;
  const double width = sds_distance(a, b) / unit_factor_;
  if (width == 0 || !(width > 1.15 * stud_spacing_)) return;
  // What the imposed load update kept on the opening, read whole: its load group (field 8: G, Q,
  // Wu, Wd, S, the floor live load and the two combinations) and the trusses on its head.
  const std::string name = describe_entity(opening, "the opening");
  const kept_record opening_record = read_kept_record(opening, kOpening, name);
  const std::string record = opening_record.text;
  const kept_record group_record = opening_record.group(kLoads, "load group");
  static const char* const kGroupValues[] = {"G", "Q", "Wu", "Wd", "S", "floor live load"};
  double group[6];
  for (int n = 0; n < 6; ++n) group[n] = group_record.number(n, kGroupValues[n]);
  // The head bears on the jamb studs beside the opening: it spans from the middle of one to the
  // middle of the other, the opening's width and a stud's; the roof live load is the head's own,
  // of the roof its span carries.
  const double span = width + held_value(context_.stud, 2, held_field::trailing);
  // The trusses on the head where they stand, read whole: measured from the opening's start, half
  // a jamb stud in from the span's end. The roof live load is the head's own, of all the roof it
  // carries (its span's line load and every truss on it), not each truss's by its own area.
  const std::vector<kept_record> standing = read_kept_list(opening, pr::kOpeningPoints, name);
  std::vector<double> truss_live;
  std::vector<std::array<double, 6>> standing_values;
  for (const kept_record& entry : standing) {
    static const char* const kPointValues[] = {"its place", "G", "Q", "Wu", "Wd", "S"};
    if (entry.field_count() < 6 || entry.field_count() > 7)
      entry.refuse("entry \"" + entry.text + "\" holds " + std::to_string(entry.field_count()) +
                   " fields; each holds its place, G, Q, Wu, Wd and S and, under a girder, its label");
    std::array<double, 6> values{};
    for (int n = 0; n < 6; ++n) values[static_cast<std::size_t>(n)] = entry.number(n, kPointValues[n]);
    standing_values.push_back(values);
    truss_live.push_back(values[2]);
  }
  const head_roof_live_loads live = head_roof_live(loading_set_, group[1], span, truss_live);
  opening_loads loads = {group[0], live.line, group[2], group[3], group[4], group[5]};
  std::string girders;
  for (std::size_t i = 0; i < standing.size(); ++i) {
    const std::array<double, 6>& p = standing_values[i];
    loads.points.push_back(
        {p[0] + (span - width) / 2, p[1] * 1000, live.points[i] * 1000, p[3] * 1000, p[4] * 1000, p[5] * 1000});
    const std::string source =
        standing[i].field_count() > 6 ? standing[i].field(6, "the girder's label") : std::string();
    if (!source.empty())
      girders += std::string(girders.empty() ? " (under the girder " : ", ") + source + ", its reaction " +
                 format_real(p[1], 2, 2) + " kN dead and " + format_real(p[2], 2, 2) + " kN live";
  }
  if (!girders.empty()) girders += ")";
  girders_on_head_ = girders;
  actions_ = compute_design_actions(context_.code, loads, span);
  sds_point start;
  mid_point(c.c1, c.c2, start);
  const double space =
      compute_head_space(code_record.number(pr::code::kStartHeight, "start height"),
                         code_record.number(pr::code::kRakeAngle, "rake angle"), sds_distance(a, start) / unit_factor_,
                         sds_distance(b, start) / unit_factor_, opening_record.number(kHeadHeight, "head height"));
  const head_actions& d = actions_;
  const std::string chosen = candidates_.choose_head(space, d);
  const std::string why = chosen.size() > 5 ? "" : candidates_.shortfall(space, d);
  std::string line = panel_label_ + " " + whole_number(width) + " " + whole_number(span) + " " +
                     whole_number(d.moment) + " " + whole_number(d.moment_up) + " " + whole_number(d.shear) + " " +
                     whole_number(d.second_moment) + " ";
  if (chosen.size() > 5) {
    const kept_record h = held_record(chosen, "head candidate", "the head update");
    line += "\"" + h.field(1, "type") + " " + h.field(3, "name") + "\" " + h.field(5, "moment capacity") + " " +
            whole_number(head_candidates::moment_up_capacity(chosen)) + " " + h.field(4, "shear capacity") +
            " \"Pass\" " + h.field(7, "fastener");
  } else
    line += "X 0 0 0 \"Fails " + why + "\" 0";
  report_.push_back(line);
  if (chosen.size() > 5) {
    write_head(opening, record, chosen);
  } else {
    failed_.push_back(panel_label_ + ", opening " + whole_number(width) + " wide" + girders_on_head_ + ": " + why);
    mark_head_failed(opening, record);
  }
}

// The fastener goes into field 13; a record of 14 fields first gains its last one.
bool zf_update_head::store_opening(const sds_name opening, std::string& record) {
  const kept_record opening_record = held_record(record, kOpening, describe_entity(opening, "the opening"));
  if (opening_record.trailing_field(kFastener) == "EOL") record += " EOL";
  set_record_field(record,
                   held_record(context_.settings, "HEAD_SETTINGS", "the wall system " + system_).field(7, "fastener"),
                   kFastener);
  if (held_record(record, kOpening, opening_record.entity).trailing_field(kEol) != "EOL") {
    sds_alert("Error in 'Panel Opening' Data...");
    add_once(skipped_, handle_name(opening));
    return false;
  }
  set_xdata_text(opening, kOpening, record);
  return true;
}

void zf_update_head::write_head(const sds_name opening, std::string record, const std::string& chosen) {
  const kept_record h = held_record(chosen, "head candidate", "the head update");
  set_record_field(record, h.field(3, "name"), kHeadName);
  set_record_field(record, h.field(2, "pieces"), kHeadPieces);
  set_record_field(record, h.field(1, "type"), kHeadType);
  if (!store_opening(opening, record)) return;
  clear_xdata(opening, kFailed);
  set_entity_colour(opening, kColourDesigned);
}

void zf_update_head::mark_head_failed(const sds_name opening, std::string record) {
  for (int f : {kHeadName, kHeadPieces, kHeadType}) set_record_field(record, "X", f);
  if (!store_opening(opening, record)) return;
  set_entity_colour(opening, kColourFailed);
  sds_prompt("\nWARNING...Head Failed... No Solution Found...\n");
  set_xdata_text(opening, kFailed, "Head Failed...");
  mark_entity(opening, kMarkColour);
}
