#include "zt_add_web.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/detailing/zt_draw_web.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/model/truss_material.h"
#include "truss/plan/plan_helpers.h"
#include "truss/support/support_routines.h"

namespace {

using truss_detailing::kPi;
using truss_edit::copy_point;

// The crossing of the vertical through p with the line a-b (both unbounded); false when parallel.
bool on_vertical(const sds_point p, const sds_point a, const sds_point b, sds_point out) {
  const sds_point up = {p[0], p[1] + 1, 0};
  return sds_inters(p, up, a, b, 0, out) == RTNORM;
}

// The set-back measured square to an edge, taken along the vertical.
double along_vertical(double setback, const sds_point a, const sds_point b) {
  const double c = std::abs(std::cos(sds_angle(a, b)));
  return c > 1e-9 ? setback / c : setback;
}

}  // namespace

void zt_add_web::run_taw() {
  zt_add_web command;
  command.add_webs();
  sds_redraw(nullptr, 1);
}

void zt_add_web::add_webs() {
  set_osmode(520);
  const int status = cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point for Webs...", start_point));
  read_setting_real("Zelttruss", "zt_web_offset", offset);
  set_osmode(0);
  if (status != RTNORM) return;
  if (mark_near(start_point, mark)) mark_flag = "1";
  minimum_screws = detailing::minimum_screws(1);
  if (mark_flag == "1")
    mark_run();
  else
    offset_run();
}

bool zt_add_web::mark_near(const sds_point at, sds_name found) const {
  owned_selection marks;
  return select_in_diamond(marks, at, 25, 0, "", "web_mark") == RTNORM && marks.at(0, found);
}

bool zt_add_web::find_start_chord() {
  const sds_point above = {start_point[0], start_point[1] + 75, 0}, below = {start_point[0], start_point[1] - 75, 0};
  owned_selection chords;
  sds_name chord;
  if (chords.select("C", "", "*chord", above, below) != RTNORM || !chords.at(0, chord)) return false;
  system = read_kept_record(chord, "zt_sy", describe_entity(chord, "the truss member"), record_need::optional).text;
  load_code =
      read_kept_record(chord, "zt_load", describe_entity(chord, "the truss member"), record_need::optional).text;
  detail_code = load_code;
  for (char& c : detail_code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  sds_point c1, c3;
  if (get_entity_point(chord, c1, 10) != RTNORM || get_entity_point(chord, c3, 12) != RTNORM) return false;
  sds_point on_chord;
  if (on_vertical(start_point, c1, c3, on_chord)) copy_point(on_chord, start_point);
  start_is_bottom_ = has_xdata(chord, "BOTTOM_CHORD");
  guide_base[0] = start_point[0];
  guide_base[1] = start_is_bottom_ ? std::min(c1[1], c3[1]) : std::max(c1[1], c3[1]);
  guide_base[2] = 0;
  sds_polar(guide_base, start_is_bottom_ ? kPi / 2 : 3 * kPi / 2, 6000, guide_end);
  // What the first web takes when the chord at its start is not found again.
  copy_point(c1, edge_start);
  copy_point(c3, edge_end);
  end_values(chord, start_chord_);
  opposite_kinds = start_chord_.opposite;
  return true;
}

bool zt_add_web::read_system_details() {
  std::string key;
  double factor = 0;
  bool found = false;
  for (const std::string& line : detailing::system_lines(system)) {
    if (!found) {
      if (!detailing::begins(line, "SYS_DETAIL_" + detail_code)) continue;
      found = true;
      detail_record = line;
      factor = field_or_unset(line, 15, "the system record " + detailing::keyword(line), "factor");
      key = "MATERIAL_" + detailing::system_record(line).field(7, "web material");
      // The job's material selection, when it has one, may name the web.
      const std::string job = detailing::material_selection();
      const std::string web =
          job.empty() ? "" : kept_record_of(job, "Material Selection", kLayerZeroEntity).field(2, "web material");
      if (!job.empty() && web != "Auto" && web != "NA") key = "MATERIAL_" + web;
    } else if (detailing::begins(line, key)) {
      material_record = line;
      truss_material::complete_2006_material_record(material_record);
      web_width =
          field_or_unset(material_record, 1, "the material record " + detailing::keyword(material_record), "depth") *
          factor;
    }
  }
  if (!found) return false;
  if (material_record.empty()) {
    sds_prompt(("\nNo web drawn: no " + key + " line follows the detail record SYS_DETAIL_" + detail_code +
                " of the system " + system + "...\n")
                   .c_str());
    return false;
  }
  return true;
}

bool zt_add_web::end_values(const sds_name chord, chord_end& values) const {
  auto field = [&](int n) { return field_or_unset(detail_record, n, "the detail record", "a value"); };
  if (has_xdata(chord, "BOTTOM_CHORD"))
    values = {field(4), field(8), kPi / 2, "TOP_CHORD,HOR_CHORD"};
  else if (has_xdata(chord, "TOP_CHORD"))
    values = {field(5), field(9), 3 * kPi / 2, "BOTTOM_CHORD"};
  else if (has_xdata(chord, "HOR_CHORD"))
    values = {field(6), field(9), 3 * kPi / 2, "BOTTOM_CHORD"};
  else
    return false;
  return true;
}

void zt_add_web::offset_run() {
  if (!find_start_chord() || !read_system_details()) return;
  // The start chord's values are read again now that the detail record is known.
  for (int web = 0;; ++web) {
    const std::string prompt =
        "\nEnter Distance to Offset Web or Esc to Cancel...< " + format_real(offset, 2, 0) + " >...";
    double typed = offset;
    const int answer = sds_getreal(prompt.c_str(), &typed);
    if (answer != RTNORM && answer != RTNONE) break;
    if (answer == RTNORM) offset = typed;
    write_setting_real("Zelttruss", "zt_web_offset", offset);
    if (web > 0) {
      const double step = offset >= 0 ? 0 : kPi;
      sds_polar(guide_base, step, web_width, guide_base);
      sds_polar(guide_end, step, web_width, guide_end);
      sds_point on_edge;
      if (sds_inters(guide_base, guide_end, edge_start, edge_end, 0, on_edge) == RTNORM)
        copy_point(on_edge, start_point);
    }
    const double run = offset == 0 ? 0 : offset > 0 ? offset - web_width : offset + web_width;
    sds_polar(guide_base, 0, run, guide_base);
    sds_polar(guide_end, 0, run, guide_end);

    const sds_point above = {start_point[0], start_point[1] + 2, 0}, below = {start_point[0], start_point[1] - 2, 0};
    owned_selection starts;
    sds_name chord;
    if (starts.select("C", "", "*chord", above, below) == RTNORM && starts.at(0, chord)) {
      chord_end values;
      if (end_values(chord, values)) {
        start_chord_ = values;
        opposite_kinds = values.opposite;
        get_entity_point(chord, edge_start, 10);
        get_entity_point(chord, edge_end, 12);
      }
    }
    sds_polar(start_point, start_chord_.direction, along_vertical(start_chord_.setback, edge_start, edge_end),
              web_start);

    owned_selection ends;
    if (ends.select("C", "", opposite_kinds, guide_end, guide_base) == RTNORM && ends.at(0, chord)) {
      chord_end values;
      sds_point c1, c3, p;
      if (end_values(chord, values) && get_entity_point(chord, c1, 10) == RTNORM &&
          get_entity_point(chord, c3, 12) == RTNORM && sds_inters(c1, c3, guide_base, guide_end, 0, p) == RTNORM) {
        end_chord_ = values;
        copy_point(c1, edge_start);
        copy_point(c3, edge_end);
        sds_polar(p, values.direction, along_vertical(values.setback, c1, c3), web_end);
      }
    }
    draw(web_start, web_end, end_chord_.extension, start_chord_.extension);
  }
  mark_analysis_failed();
  zt_onpage_list::run_tus();
}

double zt_add_web::extension_at(const sds_point at) const {
  owned_selection chords;
  sds_name chord;
  if (select_in_diamond(chords, at, 51, 0, "", "*CHORD") != RTNORM || !chords.at(0, chord)) return 0;
  const int field = has_xdata(chord, "TOP_CHORD") ? 9 : has_xdata(chord, "HOR_CHORD") ? 10 : 8;
  return field_or_unset(detail_record, field, "the detail record", "a value");
}

void zt_add_web::mark_run() {
  if (!find_start_chord() || !read_system_details()) {
    set_osmode(0);
    return;
  }
  get_entity_point(mark, web_start, 10);
  set_osmode(8);
  sds_point next;
  sds_name end_mark;
  if (sds_getpoint(web_start, "\nSelect Next Node to Add Webs...", next) != RTNORM || !mark_near(next, end_mark)) {
    set_osmode(0);
    return;
  }
  get_entity_point(end_mark, web_end, 10);
  start_extension = extension_at(web_start);
  end_extension = extension_at(web_end);
  draw(web_start, web_end, start_extension, end_extension);
  sds_entdel(mark);
  sds_entdel(end_mark);
  set_osmode(0);
}

void zt_add_web::draw(const sds_point from, const sds_point to, double from_extension, double to_extension) {
  start_extension = from_extension;
  end_extension = to_extension;
  zt_draw_web web;
  web.system = system;
  web.detail_code = load_code;
  web.detail_record = detail_record;
  web.material_record = material_record;
  copy_point(from, web.start_point);
  copy_point(to, web.end_point);
  web.start_extension = from_extension;
  web.end_extension = to_extension;
  web.minimum_screws = minimum_screws;
  web.draw_web();
}

void mirror_web::run_tmw() {
  sds_prompt("\nSelect Webs to Mirror...\n");
  owned_selection webs, chosen;
  if (cancel_fails(webs.select(nullptr, "TRACE,LWPOLYLINE", "web,truss wchord")) == RTNORM && !webs.empty()) {
    for (long i = 0; i < webs.count(); ++i) {
      sds_name web;
      sds_point c1, c2, c3, c4;
      if (!webs.at(i, web)) continue;
      chosen.add(web);
      if (get_entity_corners(web, c1, c2, c3, c4) != RTNORM) continue;
      owned_selection circles, hatches;
      detailing::select_polygon(circles, "CP", {c1, c3, c4, c2}, "CIRCLE", "");
      const double reach = 2 * sds_distance(c1, c2);
      sds_point a, b;
      mid_point(c1, c3, a);
      mid_point(c2, c4, b);
      move_along(a, c1, c3, reach, a);
      move_along(b, c3, c1, reach, b);
      hatches.select("C", "", "zt_hatch", a, b);
      for (owned_selection* extra : {&circles, &hatches})
        for (long k = 0; k < extra->count(); ++k) {
          sds_name e;
          if (extra->at(k, e)) chosen.add(e);
        }
    }
    set_osmode(2);
    sds_point p1, p2;
    if (sds_getpoint(nullptr, "Select Point to Mirror Webs...", p1) == RTNORM) {
      set_osmode(0);
      sds_polar(p1, kPi / 2, 100, p2);
      sds_command(RTSTR, "mirror", RTPICKS, chosen.name(), RTSTR, "", RTPOINT, p1, RTPOINT, p2, RTSTR, "N", 0);
      mark_engineering_failed();
      zt_onpage_list::run_tus();
    }
  }
  webs.release();
  chosen.release();
  sds_redraw(nullptr, 1);
}
