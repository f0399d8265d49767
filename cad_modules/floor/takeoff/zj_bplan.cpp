// The bracket plan.
#include "zj_bplan.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "floor/library/option_records.h"
#include "floor/takeoff/report_columns.h"
#include "floor/takeoff/sheet_drawing.h"
#include "floor/takeoff/zf_bkts.h"

namespace {

constexpr const char* kPlanApp = "zf_bplan";

double radians(double degrees) { return degrees_to_radians(degrees); }

void tag_last() {
  sds_name last;
  if (sds_entlast(last) == RTNORM) set_xdata_text(last, kPlanApp, "1");
}

// Picks a drawing border: an INSERT carrying "vd_bsize" at the picked point.
bool pick_border(const char* prompt, sds_point at, bool& returned) {
  sds_name ent;
  const int status = cancel_fails(sds_entsel(prompt, ent, at));
  returned = status != RTNORM && status != RTCAN;
  return status == RTNORM;
}

bool border_at(const sds_point at, sds_point base, double& x_scale) {
  owned_selection border;
  sds_name ent;
  if (border.select(nullptr, "insert", "vd_bsize", at) != RTNORM || !border.at(0, ent)) return false;
  get_entity_point(ent, base, 10);
  x_scale = 1;
  get_entity_real(ent, x_scale, 41);
  return true;
}

}  // namespace

std::string read_bracket_plan_options() {
  std::string options;
  if (!read_setting("Zeltfloor", "bracket options", options)) {
    options = kBracketOptions.default_text;
    write_setting("Zeltfloor", "bracket options", options);
  }
  return options;
}

void zj_bplan::run_jbp() {
  zj_bplan plan;
  plan.run();
  sds_redraw(nullptr, 1);
}

void zj_bplan::run() {
  sds_command(RTSTR, "zoom", RTSTR, "E", 0);
  sds_point picked;
  bool returned = false;
  bool picked_source =
      pick_border("\nReturn for Setup or Select Source Border Containing Floor Layout...", picked, returned);
  if (!picked_source && returned) {
    if (open_options) open_options();
    picked_source = pick_border("\nSelect Source Border Containing Floor Layout...", picked, returned);
  }
  sds_point source, target;
  double source_scale = 1, target_scale = 1;
  if (!picked_source || !border_at(picked, source, source_scale)) return;
  if (!pick_border("\nSelect Target Border to Create Bracket Plan...", picked, returned) ||
      !border_at(picked, target, target_scale))
    return;
  // Both windows take the target border's size.
  sds_point far_corner;
  sds_polar(source, radians(35.1621), 49700 * target_scale, far_corner);
  owned_selection members;
  if (members.select("C", "TRACE", "zf_member", source, far_corner) != RTNORM) return;
  sort_selection_by_position(members.name());
  sds_printf("\nRe-Calculating Brackets...Please Wait....\n");
  std::vector<std::string> lines;
  calculate_brackets(lines, members.name());
  draw_plan(members.name(), source, target, far_corner, bracket_options_of(read_bracket_plan_options()));
  sds_printf("\nBracket Plan Now Complete....\n");
}

void zj_bplan::draw_plan(const sds_name members, const sds_point source, const sds_point target,
                         const sds_point far_corner, const std::array<bool, 4>& shown) {
  get_sysvar_real("DIMTXT", text_height);
  const double dx = target[0] - source[0], dy = target[1] - source[1];
  // The earlier plan in the target window goes; what the user drew there stays.
  const sds_point target_far = {far_corner[0] + dx, far_corner[1] + dy, target[2]};
  owned_selection earlier;
  if (earlier.select("C", "line,text,circle", kPlanApp, target, target_far) == RTNORM) erase_selection(earlier.name());

  const long n = selection_count(members);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(members, i, ent) != RTNORM) continue;
    sds_point a, b;
    get_member_end_points(ent, a, b);
    a[0] += dx, a[1] += dy, b[0] += dx, b[1] += dy;
    sds_command(RTSTR, "line", RT3DPOINT, a, RT3DPOINT, b, RTSTR, "", 0);
    tag_last();
    set_last_entity_properties("zf_bplan", "dot", 4);
    sds_name line;
    if (sds_entlast(line) == RTNORM) change_to_loaded_linetype(line, "dot");
    // The intermediate, support-point and point-load connections along the member.
    const std::pair<const char*, int> kAlong[] = {{"zj_bkt_c", 1}, {"zj_bkt_e", 2}, {"zj_bkt_f", 3}};
    const std::string entity = describe_entity(ent, "the floor member");
    for (const auto& [app, option] : kAlong) {
      if (!shown[static_cast<std::size_t>(option)]) continue;
      const kept_record record = read_kept_record(ent, app, entity, record_need::optional);
      if (!record.present) continue;
      const std::string code = record.field(0, "bracket code");
      double direction = -45;
      // The positions along the member follow the code, up to the first field too short to be one.
      for (int k = 1; k < record.field_count(); ++k) {
        if (record.field(k, "position").size() < 2) break;
        sds_point at;
        sds_polar(a, sds_angle(a, b), record.number(k, "position", kNotNegative), at);
        draw_bracket(at, code, direction);
        direction = -direction;
      }
    }
    if (!shown[0]) continue;
    std::string code;
    if (kept_label(ent, "zj_bkt_a", entity, code)) draw_bracket(a, code, 45);
    if (kept_label(ent, "zj_bkt_b", entity, code)) draw_bracket(b, code, 45);
  }
}

void zj_bplan::draw_bracket(const sds_point at, const std::string& code, double degrees) {
  if (code.empty() || code == "NONE" || code == "DWGG") return;
  const double h = text_height, n = static_cast<double>(code.size());
  double chosen = degrees + 180;
  for (double d : {degrees, degrees + 90, degrees + 270, degrees + 180}) {
    sds_point q, q2, q3, q4, step;
    sds_polar(at, radians(d), n * 135 * 0.5 + 500, step);
    sds_polar(step, radians(d + 90), h / 3, q);
    sds_polar(q, radians(d + 180), n * h * 0.415, q);
    sds_polar(q, radians(d), n * h * 0.8333, q2);
    sds_polar(q2, radians(d + 270), 0.666 * h, q3);
    sds_polar(q, radians(d + 270), 0.666 * h, q4);
    sds_resbuf* box = sds_buildlist(RTPOINT, q, RTPOINT, q2, RTPOINT, q3, RTPOINT, q4, 0);
    owned_selection occupied;
    const int status = occupied.select("CP", "TEXT,CIRCLE", "", box);
    sds_relrb(box);
    if (status != RTNORM || occupied.empty()) {
      chosen = d;
      break;
    }
  }
  sds_command(RTSTR, "circle", RT3DPOINT, at, RTSTR, "100", 0);
  tag_last();
  sds_point text_at;
  sds_polar(at, radians(chosen), 100, text_at);
  const double rotation = readable_angle(radians(chosen));
  draw_text("ml", text_at, h, format_real(rotation, 2, 6), "--" + code);
  tag_last();
}
