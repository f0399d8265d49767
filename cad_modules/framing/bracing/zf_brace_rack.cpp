// Racking resistance of braces, written into their "panel bdata" records.
#include "zf_brace_rack.h"

#include <algorithm>
#include <cmath>

#include "ZeltCodes.h"
#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/engineering/brace_hold_downs.h"
#include "framing/engineering/member_records.h"
#include "framing/engineering/wall_uplift.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

// Hold-downs set by hand in a panel whose system gives no HDOWN line count within 150 mm of a
// brace end.
constexpr double kReachWithoutHoldDownLine = 150;

using brace_helpers::field;

constexpr double kStrapHole = 5.5;  // the hole a strap's screw leaves, mm

constexpr const char* kBrace = "panel brace";
constexpr const char* kLoadApp = "panel load";
constexpr const char* kBdata = "panel bdata";

std::string handle_of(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return handle;
}

}  // namespace

bool zf_brace_rack::belongs_to(const std::string& kind, family f) {
  switch (f) {
    case family::strap: return kind == "STRAP";
    case family::rigid: return kind == "SOLID" || kind == "XBRACE";
    case family::sheet: return kind == "ABRACE" || kind == "BBRACE";
  }
  return false;
}

double zf_brace_rack::lining_value(const std::string& brace_record, const std::string& code, const std::string& brace) {
  return brace_hold_down_value(brace_record, code, brace);
}

double zf_brace_rack::hold_down_reach(const std::string& system, const std::string& wind) {
  for (const std::string& line : wall_system_records(system))
    if (line.compare(0, 6, "HDOWN ") == 0 &&
        (brace_helpers::text(line, 1) == "XXXX" || brace_helpers::text(line, 1) == wind))
      return field(line, 8) + 1;
  return kReachWithoutHoldDownLine;
}

double zf_brace_rack::strap_capacity(const std::string& material, const std::string& design_code) {
  if (brace_helpers::text(material, 10) != "LP") return 0;
  const section_dimensions d = section_dimensions::read(brace_helpers::text(material, 11));
  // The strap breaks through its screw hole: the plate that is left.
  const double net = d.depth - kStrapHole;
  if (!(net > 0)) return 0;
  const std::string dims = format_real(net, 2, 3) + " 0 0 0 " + format_real(d.thickness, 2, 4) + " " +
                           format_real(d.steel.fy, 2, 1) + " " + format_real(d.steel.fu, 2, 1);
  VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  const int status = VdCode(design_code.c_str(), "LP", dims.c_str(), "0 0 1", &properties, &capacities);
  const double nt = status == VD_OK && capacities.text ? capacity_result::read(capacities.text).tension : 0;
  VdTextFree(&properties);
  VdTextFree(&capacities);
  return nt;
}

double zf_brace_rack::end_uplift(const std::vector<double>& hold_downs, double a, double b, double frame_start,
                                 double frame_length, double net_load, const std::vector<truss_uplift>& trusses) {
  const std::vector<double> forces = frame_tie_down_forces(hold_downs, frame_start, frame_length, -net_load, trusses);
  double largest = 0;
  for (double end : {a, b}) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < hold_downs.size(); ++i)
      if (std::fabs(hold_downs[i] - end) < std::fabs(hold_downs[k] - end)) k = i;
    if (k < forces.size()) largest = std::max(largest, forces[k]);
  }
  return largest;
}

bool zf_brace_rack::held_down(const std::string& hold_downs, double a, double b, double reach) {
  bool at_a = false, at_b = false;
  for (int i = 0;; ++i) {
    const std::string f = brace_helpers::trailing_text(hold_downs, i);
    if (f.empty()) break;
    const double p = field(hold_downs, i);
    at_a = at_a || std::fabs(p - a) <= reach;
    at_b = at_b || std::fabs(p - b) <= reach;
  }
  return at_a && at_b;
}

double zf_brace_rack::largest_noggin_gap(const std::string& load, double h, const std::string& wall) {
  const kept_record record = kept_record_of(load, panel_records::kLoad, wall);
  const std::string noggins = trimmed(record.field(panel_records::load::kNoggins, "noggin rows"));
  std::vector<double> rows = {0, h};
  if (!noggins.empty() && upper(noggins) != "NONE") {
    const kept_record list = record.group(panel_records::load::kNoggins, "noggin rows");
    for (int i = 0; i < list.field_count(); ++i)
      rows.push_back(list.number(i, "row " + std::to_string(i + 1) + " height", kNotNegative));
  }
  std::sort(rows.begin(), rows.end());
  double gap = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) gap = std::max(gap, rows[i] - rows[i - 1]);
  return gap;
}

zf_brace_rack::limits zf_brace_rack::strap_limits(double joint, double strap, double hold, double h, double l) {
  return {std::min(joint, strap) * std::cos(std::atan(h / l)), hold * l / h};
}

zf_brace_rack::limits zf_brace_rack::rigid_limits(double joint, double gap, double spacing, double hold, double h,
                                                  double l) {
  return {joint * std::cos(std::atan(gap / std::min(spacing, l))), hold * l / h};
}

zf_brace_rack::limits zf_brace_rack::sheet_limits(double sheet_value, double hold, double h, double l) {
  return {sheet_value * 1000 / l, l * hold / h};
}

void zf_brace_rack::run(const sds_name panels, const sds_name braces) {
  panels_ = panels;
  braces_ = braces;
  get_drawing_unit_factor(unit_factor_);
  design_code_ = read_design_code();
  panel_count_ = brace_count_ = 0;
  refused_.clear();
  sds_sslength(panels_, &panel_count_);
  sds_sslength(braces_, &brace_count_);
  for (family f : {family::rigid, family::strap, family::sheet}) family_pass(f);
}

void zf_brace_rack::family_pass(family f) {
  for (long i = 0; i < brace_count_; ++i) {
    sds_name brace;
    if (sds_ssname(braces_, i, brace) != RTNORM) continue;
    // The brace's records read whole: one given twice or empty is refused naming the brace.
    const std::string name = describe_entity(brace, "the brace");
    const kept_record record = read_kept_record(brace, kBrace, name, record_need::optional);
    if (!record.present) continue;
    brace_kind_ = record.field(2, "brace kind");
    if (!belongs_to(brace_kind_, f) || !read_kept_record(brace, kBdata, name, record_need::optional).present) continue;
    rack_brace(brace, record.text, f);
  }
}

void zf_brace_rack::rack_brace(const sds_name brace, const std::string& record, family f) {
  panel_values panel;
  const double l = get_member_length(brace) / unit_factor_;
  // A panel of no height or a brace of no length would give an infinite or undefined limit: the
  // brace keeps its record and the user is told which one it is, and why.
  refusal_.clear();
  if (!find_panel(brace, record, f, panel) || panel.h <= 0 || l <= 0) {
    const std::string why = !refusal_.empty() ? refusal_ : l <= 0 ? "it has no length" : "it lies in no wall panel";
    sds_prompt(("\nBrace " + handle_of(brace) + " is not rated: " + why + "...\n").c_str());
    return;
  }
  // The hold-down value counts where the panel has hold-downs at both ends of the brace. The ends
  // are measured signed along the frame, so that an end past the frame's start is not mirrored
  // onto a hold-down inside it.
  sds_point e1, e2;
  get_trace_end_midpoints(brace, e1, e2);
  const double a = position_along(panel.start, panel.side_end, e1) / unit_factor_,
               b = position_along(panel.start, panel.side_end, e2) / unit_factor_;
  if (refuse_across_joint(brace, panel, std::min(a, b), std::max(a, b))) return;
  const bool held = held_down(panel.hold_downs, a, b, panel.hold_down_reach);
  const std::string name = describe_entity(brace, "the brace");
  const double vn = held ? brace_hold_down_capacity(lining_value(record, panel.code, name), panel.has_hold_down_line,
                                                    panel.tie_down_capacity)
                         : 0;
  // The hold-down is one of the wall's tie-downs too: what it carries of the wall's uplift, and of
  // the trusses pulling on the frame where they stand, is not there to hold the brace.
  const double net = net_hold_down_load(panel.code, panel.load, panel.h, design_code_, panel.wall);
  const double lifted = held ? end_uplift(panel.hold_down_places, a, b, panel.frame_start,
                                          sds_distance(panel.start, panel.side_end) / unit_factor_ - panel.frame_start -
                                              panel.frame_end_clearance,
                                          net, panel.trusses)
                             : std::max(0.0, -net) * l / 2;
  const double hold = std::max(0.0, holding_force(net, vn, l, lifted));
  limits result;
  if (f == family::strap) {
    result = strap_limits(joint_capacity_, strap_capacity_, hold, panel.h, l);
  } else if (f == family::rigid) {
    result = rigid_limits(joint_capacity_, largest_noggin_gap(panel.load, panel.h, panel.wall),
                          kept_record_of(panel.load, kLoadApp, panel.wall).number(6, "stud spacing", kNotNegative),
                          hold, panel.h, l);
  } else {
    result =
        sheet_limits(kept_record_of(record, kBrace, name).number(7, "lining value", kNotNegative), hold, panel.h, l);
  }
  std::string bdata = read_kept_record(brace, kBdata, name).text;
  if (brace_helpers::trailing_text(bdata, 5) != "EOL") {
    sds_alert("Error In Brace Data...");
    return;
  }
  set_record_field(bdata, format_real(result.resistance(), 2, 0), 1);
  set_record_field(bdata, format_real(result.brace, 2, 0), 3);
  set_record_field(bdata, format_real(result.hold_down, 2, 0), 4);
  set_xdata_text(brace, kBdata, bdata);
}

// A brace that runs out of its frame (a strap across the joint where a long wall was broken, or
// past the frame's end at a corner) has an end no hold-down of its frame can hold, and the next
// frame is another piece: its rating is taken away, and the brace is named with the place where it
// leaves its frame.
bool zf_brace_rack::refuse_across_joint(const sds_name brace, const panel_values& panel, double lo, double hi) {
  const double length = sds_distance(panel.start, panel.side_end) / unit_factor_, tolerance = 1;
  const double first = panel.frame_start, last = length - panel.frame_end_clearance;
  const bool before = lo<first - tolerance, after = hi> last + tolerance;
  if (!before && !after) return false;
  const double at = before ? first : last, past = before ? first - lo : hi - last;
  sds_point joint;
  for (int k = 0; k < 3; ++k)
    joint[k] = panel.start[k] + (panel.side_end[k] - panel.start[k]) * (length > 0 ? at / length : 0);
  const std::string label = brace_helpers::text(panel.code, 5) + brace_helpers::text(panel.code, 6);
  const kept_record kept = read_kept_record(brace, kBdata, describe_entity(brace, "the brace"), record_need::optional);
  std::string bdata = kept.text;
  if (kept.present && brace_helpers::trailing_text(bdata, 5) == "EOL") {
    for (int n : {1, 3, 4}) set_record_field(bdata, "0", n);
    set_xdata_text(brace, kBdata, bdata);
  }
  refused_.push_back("Brace " + handle_of(brace) + " is not rated: it runs " + format_real(past, 2, 0) +
                     " mm past the " + (before ? "start" : "end") + " of the frame of panel " + label +
                     ", across the frame joint at " + format_real(joint[0], 2, 0) + "," + format_real(joint[1], 2, 0) +
                     ", where no hold-down of its frame can hold it; place it within one frame");
  sds_prompt(("\n" + refused_.back() + "...\n").c_str());
  return true;
}

bool zf_brace_rack::find_panel(const sds_name brace, const std::string& record, family f, panel_values& panel) {
  sds_point c[4], test[2];
  if (get_entity_corners(brace, c[0], c[1], c[2], c[3]) != RTNORM) return false;
  if (f == family::sheet) {
    std::copy(c[0], c[0] + 3, test[0]);
    std::copy(c[1], c[1] + 3, test[1]);
  } else {
    mid_point(c[0], c[2], test[0]);
    mid_point(c[1], c[3], test[1]);
  }
  for (long i = 0; i < panel_count_; ++i) {
    sds_name ent;
    sds_point q[4];
    if (sds_ssname(panels_, i, ent) != RTNORM || get_entity_corners(ent, q[0], q[1], q[2], q[3]) != RTNORM) continue;
    bool inside = false;
    for (auto& p : test) {
      sds_point a, b, d, e, t;
      std::copy(q[0], q[0] + 3, a);
      std::copy(q[1], q[1] + 3, b);
      std::copy(q[3], q[3] + 3, d);
      std::copy(q[2], q[2] + 3, e);
      std::copy(p, p + 3, t);
      inside = inside || is_point_inside_quad(a, b, d, e, t) == 1;
    }
    if (inside && panel_qualifies(ent, record, f, panel)) return true;
  }
  return false;
}

bool zf_brace_rack::panel_qualifies(const sds_name ent, const std::string& record, family f, panel_values& v) {
  // The wall's records read whole by the one rule (one given twice or empty refused naming it).
  const std::string wall = describe_panel(ent);
  v.wall = wall;
  std::string material, material_b;
  const auto read = [&](const char* app, std::string& text) {
    const kept_record r = read_kept_record(ent, app, wall, record_need::optional);
    text = r.text;
    return r.present;
  };
  if (!read("panel code", v.code) || !read("panel load", v.load) || !read("panel material", material) ||
      !read("panel material b", material_b) || !read("panel trace", v.trace))
    return false;
  panel_load_group(read_panel_load(ent, wall), panel_records::load::kGroupUpliftValues);
  // The tie-downs as the stud update kept them, each place read whole before the text is used.
  v.hold_downs.clear();
  v.hold_down_places = read_panel_hold_downs(ent, wall);
  for (double p : v.hold_down_places) v.hold_downs += " " + format_real(p, 2, 0);
  v.trusses = truss_uplifts(read_panel_uplift_points(ent, wall), design_code_);
  // The frame's ends along the wall, where the end clearances of its build record put them.
  const std::array<double, 2> ends = read_panel_build_ends(ent, wall);
  v.frame_start = ends[0];
  v.frame_end_clearance = ends[1];
  v.hold_down_reach = kReachWithoutHoldDownLine;
  v.has_hold_down_line = false;
  v.tie_down_capacity = 0;
  {
    // The HDOWN line's brace distance and capacity, numbers by the rule (refused naming its file and line).
    std::string path, error;
    wall_system_path(brace_helpers::text(v.trace, 0), path, error);
    const std::vector<std::string> lines = wall_system_records(brace_helpers::text(v.trace, 0));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      if (line.compare(0, 6, "HDOWN ") != 0 ||
          (brace_helpers::text(line, 1) != "XXXX" && brace_helpers::text(line, 1) != brace_helpers::text(v.load, 2)))
        continue;
      const library_record hdown{path, k + 1, line};
      v.hold_down_reach = require_number(hdown, 8, kNotNegative) + 1;
      v.has_hold_down_line = true;
      v.tie_down_capacity = require_number(hdown, 2, kNotNegative);
      break;
    }
  }
  sds_point c2, c4;
  get_entity_corners(ent, v.start, c2, v.side_end, c4);
  v.materials = material + material_b;
  if (f == family::sheet) {
    const kept_record code = kept_record_of(v.code, "panel code", wall);
    v.h = (code.number(1, "start height") + code.number(2, "end height")) / 2;
    return true;
  }
  v.h = panel_mean_height(v.code, wall);
  if (f == family::strap && v.materials.empty()) return false;
  load_materials(brace_helpers::text(v.trace, 0));
  // A rigid brace's wall without its material record names no material: none is found.
  if (!v.materials.empty()) {
    look_up("B_PLATE", brace_helpers::text(v.materials, 0), bottom_plate_);
    look_up("T_PLATE", brace_helpers::text(v.materials, 1), top_plate_);
    look_up("N_NOGGIN", brace_helpers::text(v.materials, 4), noggin_);
    if (f == family::rigid)
      look_up("KBRACE", brace_helpers::text(v.materials, 7), brace_material_);
    else
      look_up("SBRACE", brace_helpers::text(v.materials, 8), brace_material_);
  }
  // A material the wall system lacks is named with its file: the brace cannot be rated without it.
  const auto missing = [&](const char* kind) {
    std::string path, error;
    wall_system_path(brace_helpers::text(v.trace, 0), path, error);
    refusal_ = path + " has no MATERIAL record of the " + std::string(kind) + " kind";
    return false;
  };
  if (f == family::strap && brace_material_.empty()) return missing("SBRACE");
  if (f == family::strap) {
    strap_capacity_ = strap_capacity(brace_material_, design_code_);
    if (strap_capacity_ <= 0) {
      refusal_ = "its strap " + brace_helpers::text(brace_material_, 7) + " (" +
                 brace_helpers::text(brace_material_, 10) + " " + brace_helpers::text(brace_material_, 11) +
                 ") is no flat plate the section calculator rates in " + "tension";
      return false;
    }
  }
  joint_capacity_ = joint_capacity_for(record, brace_kind_);
  if (joint_capacity_ <= 0 && bottom_plate_.empty()) return missing("B_PLATE");
  if (joint_capacity_ <= 0 && top_plate_.empty()) return missing("T_PLATE");
  if (joint_capacity_ <= 0) {
    refusal_ = "its fixing " + brace_helpers::text(record, 8) + " has no rule for " + design_code_;
    return false;
  }
  if (v.h == 0) return false;
  if (f == family::rigid)
    return largest_noggin_gap(v.load, v.h, wall) != 0 &&
           kept_record_of(v.load, kLoadApp, wall).number(6, "stud spacing", kNotNegative) != 0;
  return true;
}

void zf_brace_rack::load_materials(const std::string& system) {
  if (system == loaded_system_ && !material_lines_.empty()) return;
  loaded_system_ = system;
  for (const std::string& line : wall_system_records(system))
    if (line.compare(0, 8, "MATERIAL") == 0) material_lines_.push_back(line.substr(0, 1509));
}

void zf_brace_rack::look_up(const std::string& key, const std::string& name, std::string& text) const {
  for (const std::string& line : material_lines_) {
    if (brace_helpers::text(line, 2) != key || brace_helpers::text(line, 9) != name) continue;
    text = line.substr(line.find(key));
    return;
  }
}

double zf_brace_rack::joint_capacity_for(const std::string& record, const std::string& kind) {
  const std::string code = design_code_, fixing = brace_helpers::text(record, 8);
  double smallest = joint_.compute_capacity(code, fixing, bottom_plate_);
  smallest = std::min(smallest, joint_.compute_capacity(code, fixing, top_plate_));
  smallest = std::min(smallest, joint_.compute_capacity(code, fixing, brace_material_));
  if (kind == "SOLID" && noggin_.size() > 10)
    smallest = std::min(smallest, joint_.compute_capacity(code, fixing, noggin_));
  return smallest;
}
