// Adding floor members: the remembered choices, the sections for a usage and the placing.
#include "add_member.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "floor/library/floor_system_file.h"
#include "floor/members/floor_member.h"
#include "floor/members/member_cut.h"
#include "member_helpers.h"

namespace {

using floor_members::kSnapEndIntersection;
constexpr const char* kDefaultAddIn = "Joist 0 0 1 0 2400";
constexpr const char* kRegistry = "the registry's \"Zeltfloor\" settings";
constexpr const char* kDefaultLastAdd = "\"Select Type Here\" None None 1";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool layer_zero(sds_name out) { return sds_tblobjname("LAYER", "0", out) == RTNORM; }

std::string stored_add_in() {
  std::string text;
  if (read_setting("Zeltfloor", "Zf_add_in", text) != 1) text = kDefaultAddIn;
  return text;
}

using floor_members::copy_point;

// Draws one member with the host's trace and gives it its layer, colour and data.
void draw_member(const sds_point p, const sds_point q, double w, const std::string& layer, const std::string& record,
                 const std::string& settings, const std::string& rl, const add_choices& c) {
  member_usage usage = member_usage::joist;
  for (const usage_row& row : kUsages)
    if (layer == row.layer) usage = row.usage;
  sds_point a, b;
  copy_point(p, a);
  copy_point(q, b);
  if (sds_command(RTSTR, "trace", RTREAL, w, RTPOINT, a, RTPOINT, b, RTSTR, "", 0) != RTNORM) return;
  sds_name made;
  if (sds_entlast(made) != RTNORM) return;
  set_entity_properties(made, layer, "Continuous", member_colour(record, usage));
  set_xdata_text(made, "zeltfloor", settings);
  set_xdata_text(made, layer, "1");
  set_xdata_text(made, "zf_member", record + " " + layer);
  set_xdata_text(made, "zf_rl", rl);
  if (c.cut_in) zf_cut::cut_in(made);
  if (!c.show_as_line) return;
  // One drawing unit wide along its centre line.
  sds_point c10, c11, c12, c13, s, e;
  if (get_entity_corners(made, c10, c11, c12, c13) != RTNORM || get_member_end_points(made, s, e) != RTNORM) return;
  const double d = sds_angle(c10, c11);
  sds_point n10, n11, n12, n13;
  sds_polar(s, d + std::numbers::pi, 0.5, n10);
  sds_polar(s, d, 0.5, n11);
  sds_polar(e, d + std::numbers::pi, 0.5, n12);
  sds_polar(e, d, 0.5, n13);
  set_entity_point(made, n10, 10);
  set_entity_point(made, n11, 11);
  set_entity_point(made, n12, 12);
  set_entity_point(made, n13, 13);
}

}  // namespace

add_choices load_add_choices() {
  add_choices c;
  const std::string add_in = stored_add_in();
  const kept_record in = kept_record_of(add_in, "Zf_add_in", kRegistry);
  c.usage = in.field(0, "usage");
  c.show_as_line = in.number(1, "show as line") != 0;
  c.cut_in = in.number(2, "cut in") != 0;
  c.double_member = in.number(4, "double member") != 0;
  c.rl = in.field(5, "RL");
  std::string last = kDefaultLastAdd;
  sds_name layer;
  if (layer_zero(layer)) {
    std::string stored;
    if (kept_text(layer, "zf_last_add", "the drawing's layer", stored)) last = stored;
  }
  const kept_record r = kept_record_of(last, "zf_last_add", kLayerZeroEntity);
  c.type = r.field(0, "member type");
  c.category = r.field(1, "category");
  c.size = r.field(2, "size");
  return c;
}

std::string add_in_record(const add_choices& c) {
  return quoted(c.usage) + " " + (c.show_as_line ? "1" : "0") + " " + (c.cut_in ? "1" : "0") + " 1 " +
         (c.double_member ? "1" : "0") + " " + reformat_number(c.rl, 2, 0);
}

std::string last_add_record(const add_choices& c) {
  return quoted(c.type) + " " + quoted(c.category) + " " + quoted(c.size) + " 1";
}

std::string save_add_choices(const add_choices& c) {
  const std::string add_in = add_in_record(c);
  write_setting("Zeltfloor", "Zf_add_in", add_in);
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, "zf_last_add", last_add_record(c));
  return kept_record_of(add_in, "Zf_add_in", kRegistry).field(5, "RL");
}

std::string shown_rl(const std::string& add_in, const std::string& settings) {
  const std::string stored = kept_record_of(add_in, "Zf_add_in", kRegistry).field(5, "RL");
  return stored.size() > 2 ? stored : kept_record_of(settings, "zf_main", "the floor settings").field(13, "RL");
}

std::string usage_letter(const std::string& usage, const std::string& fallback) {
  if (usage == "Joist") return "J";
  if (usage == "End Bearer") return "E";
  if (usage == "Side Bearer") return "S";
  if (usage == "Internal Bearer") return "I";
  return fallback;
}

const char* usage_layer(const std::string& letter) {
  if (letter == "I") return "zf_ibearer";
  if (letter == "E") return "zf_ebearer";
  if (letter == "S") return "zf_sbearer";
  return "zf_joist";
}

std::vector<std::string> usable_members(const std::string& settings, const std::string& letter) {
  std::vector<std::string> out;
  for (const std::string& line : read_floor_system_file(settings).lines)
    if (line.compare(0, 6, "MEMBER") == 0 && !letter.empty() &&
        floor_record(line, "the floor system file").field(member_field::usages, "usages").find(letter) !=
            std::string::npos)
      out.push_back(line);
  return out;
}

std::string find_member(const std::vector<std::string>& lines, const std::string& type, const std::string& current) {
  std::string found = current;
  for (const std::string& line : lines)
    if (!trimmed(line).empty() && floor_record(line, "the floor system file").field(member_field::name, "name") == type)
      found = line;
  return found;
}

std::string member_size(const std::string& record) {
  const kept_record r = floor_record(record, "the floor member");
  return r.field(member_field::height, "height") + "h x " + r.field(member_field::actual_width, "actual width") + "w";
}

void place_added_member(const add_choices& c, const std::string& record, const std::string& settings,
                        const std::string& rl) {
  // The member is drawn at its section's drafting width, read whole before any point is asked.
  const double drafting_width = record.size() >= 3
                                    ? floor_record(record, "the floor member")
                                          .number(member_field::drafting_width, "drafting width", kNotNegative)
                                    : 0;
  set_osmode(kSnapEndIntersection);
  sds_point p1, p2;
  bool picked = false;
  if (record.size() >= 3 &&
      cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Adding Member...", p1)) == RTNORM)
    picked = cancel_fails(sds_getpoint(p1, "\nSelect Second Point for Adding Member...", p2)) == RTNORM;
  set_osmode(0);
  if (!picked) return;
  double unit = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit, lunits, luprec);
  const double w = drafting_width * unit;
  const std::string layer = usage_layer(usage_letter(c.usage, "J"));
  sds_point middle, side;
  mid_point(p1, p2, middle);
  int ortho = 0;
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 0);
  if (cancel_fails(sds_getpoint(middle, "\nReturn for Centre Line or Select Side to Offset...", side)) == RTNORM) {
    sds_point foot, a, b;
    copy_point(p1, a);
    copy_point(p2, b);
    perpendicular_foot(side, a, b, foot);
    const double towards = sds_angle(foot, side), by = c.double_member ? w : w / 2;
    sds_polar(a, towards, by, p1);
    sds_polar(b, towards, by, p2);
  }
  set_sysvar_integer("ORTHOMODE", ortho);
  if (!c.double_member) {
    draw_member(p1, p2, w, layer, record, settings, rl, c);
    return;
  }
  // Two members side by side, touching along the line.
  const double a = sds_angle(p1, p2);
  for (double turn : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
    sds_point s, e;
    sds_polar(p1, a + turn, w / 2, s);
    sds_polar(p2, a + turn, w / 2, e);
    draw_member(s, e, w, layer, record, settings, rl, c);
  }
}
