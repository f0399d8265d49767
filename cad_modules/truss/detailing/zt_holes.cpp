#include "zt_holes.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/truss_analysis_run.h"
#include "truss/plan/plan_helpers.h"

namespace {

std::string count_text(double count) { return format_real(count, 2, 0); }

// A hole circle with its records in order.
void hole(const sds_point at, const std::string& radius, const char* kind, const std::string& part,
          const std::string& capacity, const std::string& minimum) {
  detailing::draw_circle(
      at, radius, {{kind, "1"}, {"zt_ma", part}, {"zt_part", part}, {"zt_capacity", capacity}, {"zt_min", minimum}});
}

}  // namespace

void zt_main_hole::run_tmh() {
  zt_main_hole command;
  command.drill();
  sds_redraw(nullptr, 1);
}

bool zt_main_hole::pick_chord(const char* prompt, sds_name chord) {
  int saved = 0;
  get_sysvar_integer("osmode", saved);
  set_osmode(512);
  sds_point at;
  const int status = cancel_fails(sds_getpoint(nullptr, prompt, at));
  bool found = false;
  if (status == RTNORM) {
    owned_selection near;
    found = select_touching(near, at, "Trace", "bottom_chord,top_chord,hor_chord") == RTNORM && near.at(0, chord);
    if (found) sds_redraw(chord, 3);
  }
  set_osmode(saved);
  return found;
}

void zt_main_hole::drill() {
  minimum_screws = std::trunc(detailing::minimum_screws(minimum_screws));
  if (!pick_chord("\nSelect First Chord for Main Connection...", chord_1)) return;
  system = read_kept_record(chord_1, "zt_sy", describe_entity(chord_1, "the truss member"), record_need::optional).text;
  detail_code =
      read_kept_record(chord_1, "zt_load", describe_entity(chord_1, "the truss member"), record_need::optional).text;
  if (!pick_chord("\nSelect Next Chord for Main Connection...", chord_2)) return;
  sds_point a[4], b[4];
  if (!detailing::corners(chord_1, a[0], a[1], a[2], a[3]) || !detailing::corners(chord_2, b[0], b[1], b[2], b[3]))
    return;
  detail_record = detailing::detail_record(system, detail_code);
  if (detail_record.empty()) return;
  const kept_record detail = detailing::system_record(detail_record);
  if (detail.field(22, "hole kind") == "13") {
    // Gauge lines 30 in from each long edge: from near corner 1 to near corner 3, and from near
    // corner 2 to near corner 4.
    auto gauges = [](sds_point(&c)[4], sds_point(&g)[4]) {
      move_along(c[0], c[0], c[1], 30, g[0]);
      move_along(c[1], c[1], c[0], 30, g[1]);
      move_along(c[2], c[2], c[3], 30, g[2]);
      move_along(c[3], c[3], c[2], 30, g[3]);
    };
    sds_point g1[4], g2[4];
    gauges(a, g1);
    gauges(b, g2);
    const std::string part = detail.field(13, "fixing part");
    const std::string minimum = count_text(minimum_screws);
    for (int i : {0, 1})
      for (int j : {0, 1}) {
        sds_point x;
        if (sds_inters(g1[i], g1[i + 2], g2[j], g2[j + 2], 1, x) != RTNORM) continue;
        if (sds_distance(x, g1[i]) > 12 && sds_distance(x, g1[i + 2]) > 12)
          hole(x, "9", "zt_bhole", part, "24.2 2.52 " + minimum, minimum);
      }
  }
  sds_prompt("\n");
  detailing::run_truss_analysis();
}

void zt_web_hole::run_twh() {
  zt_web_hole command;
  if (!command.select_webs()) return;
  sds_name first;
  command.webs.at(0, first);
  command.system =
      read_kept_record(first, "zt_sy", describe_entity(first, "the truss member"), record_need::optional).text;
  command.detail_code =
      read_kept_record(first, "zt_load", describe_entity(first, "the truss member"), record_need::optional).text;
  command.detail_record = detailing::detail_record(command.system, command.detail_code);
  if (command.detail_record.empty()) return;
  command.check_detail_record();
  command.minimum_screws = std::trunc(detailing::minimum_screws(command.minimum_screws));
  for (long i = 0; i < command.webs.count(); ++i) {
    sds_name web;
    if (command.webs.at(i, web)) command.reset(web, true);
  }
  sds_prompt("\n");
  sds_prompt("\nAnalysis in Progress...Please Wait...\n");
  detailing::run_truss_analysis();
  command.webs.release();
  sds_redraw(nullptr, 1);
}

bool zt_web_hole::select_webs() {
  sds_prompt("\nSelect Webs to Reset Holes or Return for Global Selection...\n");
  const int status = cancel_fails(webs.select(nullptr, "Trace", "web"));
  if (status == RTNORM) return !webs.empty();
  if (status == RTCAN) return false;
  sds_point a, b;
  if (find_border_corners(a, b) != 1) return false;
  return webs.select("W", "Trace", "web", a, b) == RTNORM && !webs.empty();
}

void zt_web_hole::reset_web_holes(const sds_name selected, const std::string& system_name, const std::string& code) {
  system = system_name;
  detail_code = code;
  detail_record = detailing::detail_record(system, detail_code);
  if (detail_record.empty()) return;
  check_detail_record();
  minimum_screws = std::trunc(detailing::minimum_screws(minimum_screws));
  long count = 0;
  sds_sslength(selected, &count);
  for (long i = 0; i < count; ++i) {
    sds_name web;
    if (sds_ssname(selected, i, web) == RTNORM) reset(web, false);
  }
}

void zt_web_hole::check_detail_record() const {
  const kept_record detail = kept_record_of(detail_record, "SYS_DETAIL_" + detail_code, "the system's detail record");
  for (int n : {4, 5, 6}) detail.number(n, "hole offset");
  for (int n : {8, 9, 10}) detail.number(n, "end distance");
  detail.number(17, "hole side distance");
  for (const auto& [n, name] : {std::pair{12, "hole radius"}, {13, "fixing part"}, {22, "hole kind"}})
    detail.field(n, name);
  if (detail.field(12, "hole radius") != "0") detail.field(68, "fixing capacity");
}

void zt_web_hole::reset(const sds_name web, bool width) {
  if (get_trace_end_midpoints(web, end_1, end_2) != RTNORM) return;
  if (width) restore_width(web);
  erase_holes(web);
  place_holes(web);
}

void zt_web_hole::restore_width(const sds_name web) {
  web_width = 0;
  // The member's width from its records, read whole (refused naming the member when it is no number).
  const std::string member = describe_entity(web, "the truss member");
  for (const char* app : {"zf_web", "zf_tchord", "zf_hchord", "zf_bchord"}) {
    const kept_record record = read_kept_record(web, app, member, record_need::optional);
    if (record.present) {
      web_width = record.number(4, "width");
      break;
    }
  }
  const kept_record material = read_kept_record(web, "zt_mt", member, record_need::optional);
  if (material.present) web_width = material.number(1, "depth");
  sds_point c1, c2, c3, c4;
  if (!(web_width > 0) || !detailing::corners(web, c1, c2, c3, c4)) return;
  sds_point foot, n1, n2, n3, n4;
  perpendicular_foot(c1, c2, c4, foot);
  const double across = sds_angle(c1, foot);
  sds_polar(end_1, across + std::numbers::pi, web_width / 2, n1);
  sds_polar(end_1, across, web_width / 2, n2);
  sds_polar(end_2, across + std::numbers::pi, web_width / 2, n3);
  sds_polar(end_2, across, web_width / 2, n4);
  detailing::set_corners(web, n1, n2, n3, n4);
}

void zt_web_hole::erase_holes(const sds_name web) {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(web, c1, c2, c3, c4)) return;
  owned_selection holes;
  detailing::select_polygon(holes, "WP", {c1, c3, c4, c2}, "circle", "zt_shole");
  erase_selection(holes.name());
}

void zt_web_hole::place_holes(const sds_name web) {
  owned_selection crossed;
  resbuf_owner fence(sds_buildlist(RTPOINT, end_1, RTPOINT, end_2, 0), sds_relrb);
  if (crossed.select("F", "trace", "top_chord,bottom_chord,hor_chord,rail", fence.get()) != RTNORM) return;
  bool bottom = false, horizontal = false, top = false;
  for (long i = 0; i < crossed.count(); ++i) {
    sds_name chord;
    if (!crossed.at(i, chord) || has_xdata(chord, "zt_boxed")) continue;
    if (has_xdata(chord, "bottom_chord")) {
      if (bottom) continue;
      bottom = true;
      place_hole(web, chord, 4, 8);
    } else if (has_xdata(chord, "hor_chord")) {
      if (horizontal) continue;
      horizontal = true;
      place_hole(web, chord, 6, 10);
    } else if (has_xdata(chord, "top_chord")) {
      if (horizontal || top) continue;
      top = true;
      place_hole(web, chord, 5, 9);
    }
  }
}

void zt_web_hole::place_hole(const sds_name web, const sds_name chord, int offset_field, int end_field) {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(chord, c1, c2, c3, c4)) return;
  // The system's detail record's places, read whole: one that is no number is refused naming the
  // record and the field, never a hole at its leading digits.
  const kept_record detail = kept_record_of(detail_record, "SYS_DETAIL_" + detail_code, "the system's detail record");
  const double offset = detail.number(offset_field, "hole offset");
  sds_point l1, l2, h1, h2;
  move_along(c1, c1, c2, offset, l1);
  move_along(c3, c3, c4, offset, l2);
  const double side = detail.number(17, "hole side distance");
  const double right = sds_angle(end_1, end_2) + 3 * std::numbers::pi / 2;
  sds_polar(end_1, right, side, h1);
  sds_polar(end_2, right, side, h2);
  if (sds_inters(l1, l2, h1, h2, 0, hole_point) != RTNORM) return;
  const std::string radius = detail.field(12, "hole radius");
  if (radius != "0") {
    const std::string capacity = detail.field(68, "fixing capacity");
    const std::string minimum = count_text(minimum_screws);
    hole(hole_point, radius, "zt_shole", detail.field(13, "fixing part"), capacity + " " + capacity + " " + minimum,
         minimum);
  }
  if (detail.field(22, "hole kind") == "15") return;
  // Each chord trims with its own end distance.
  end_distance = detail.number(end_field, "end distance");
  sds_point w1, w2, w3, w4;
  if (!detailing::corners(web, w1, w2, w3, w4)) return;
  const double to_1 = sds_distance(hole_point, end_1), to_2 = sds_distance(hole_point, end_2);
  if (to_1 == to_2) return;
  sds_point p1, p2;
  perpendicular_foot(hole_point, w1, w3, p1);
  perpendicular_foot(hole_point, w2, w4, p2);
  if (to_2 > to_1) {
    move_along(p1, w3, w1, end_distance, w1);
    move_along(p2, w4, w2, end_distance, w2);
  } else {
    move_along(p1, w1, w3, end_distance, w3);
    move_along(p2, w2, w4, end_distance, w4);
  }
  detailing::set_corners(web, w1, w2, w3, w4);
}
