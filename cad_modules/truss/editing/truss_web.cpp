#include "truss_web.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/model/truss_file.h"
#include "truss/settings/truss_settings.h"

using namespace truss_edit;

void truss_web::run() {
  int ortho = 0;
  get_sysvar_integer("orthomode", ortho);
  set_sysvar_integer("orthomode", 1);
  run_angle = 99;
  get_drawing_units(drawing_factor, lunits, luprec);
  if (details.read_selected_truss() == RTNORM && pick_start() == RTNORM && select_chords() == RTNORM &&
      read_web_material() == RTNORM) {
    prepare();
    draw_webs();
    mark_engineering_failed();
    zt_onpage_list::run_tus();
  }
  chord_set.release();
  set_sysvar_integer("orthomode", ortho);
}

int truss_web::pick_start() {
  set_osmode(512);
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point for Webs...", start_point)) == RTNORM) {
    start_point[2] = 0;
    sds_point square[4];
    const double angles[] = {45, 135, 225, 315};
    for (int k = 0; k < 4; ++k) moved(start_point, radians(angles[k]), 50 * drawing_factor, square[k]);
    sds_resbuf* polygon =
        sds_buildlist(RTPOINT, square[0], RTPOINT, square[1], RTPOINT, square[2], RTPOINT, square[3], 0);
    owned_selection found;
    const int status = found.select("CP", "LWPOLYLINE", "truss bchord,truss tchord,truss hchord", polygon);
    sds_relrb(polygon);
    sds_point c1, c2, c3, c4, foot;
    if (status == RTNORM && found.at(0, start_chord) && get_entity_corners(start_chord, c1, c2, c3, c4) == RTNORM) {
      perpendicular_foot(start_point, c1, c3, foot);
      copy_point(foot, start_point);
      return RTNORM;
    }
  }
  set_osmode(0);
  return RTCAN;
}

int truss_web::select_chords() {
  const int status = chord_set.select("C", "LWPOLYLINE", "truss bchord,truss tchord,truss hchord,truss rchord",
                                      details.lower_left, details.upper_right);
  chord_count = chord_set.count();
  return status;
}

int truss_web::read_web_material() {
  const std::string key =
      "MATERIAL_" + record_field(details.shape, "shape data", details.sheet_name, 6, "web material");
  std::string path, error;
  if (!truss_system_path(record_field(details.takeoff, "takeoff data", details.sheet_name, 1, "system"), path, error))
    return RTCAN;
  // A file cut short or damaged, or a width that is missing or no length, draws no web of it: the
  // user is told the file, the line and the record.
  const record_file_text file = read_library_file(path);
  if (!file.opened || tell_unsound(file)) return RTCAN;
  // A web material given twice (or any record): which copy a web would take is no one's choice.
  if (!zelttruss::system_records_once(file.path, file.lines, error)) throw record_error(error);
  for (const library_record& record : library_records(file, {key})) {
    double width = 0;
    if (!record_number(record, 1, width, error, {1e-6, 1e5})) {
      sds_prompt(("\n" + error + "...\n").c_str());
      return RTCAN;
    }
    member_text = record.text + " S 0";
    web_width = width * drawing_factor;
    return RTNORM;
  }
  return RTCAN;
}

void truss_web::prepare() {
  sds_regapp("truss wchord");
  sds_regapp("truss fixing");
  // Every number the webs are drawn by is read before the first is drawn, so that a damaged one
  // leaves the truss as it was.
  end_shift = geometry_number(details, 15, "web end shift") * web_width * 0.5;
  end_extension = geometry_number(details, 8, "web end extension") * drawing_factor;
  for (int field = 4; field <= 6; ++field)
    chord_offsets[field - 4] = geometry_number(details, field, "hole distance") * drawing_factor;
  rail_inset = geometry_number(details, 7, "hole distance") * drawing_factor;
  longest_web = shape_number(details, 11, "longest web") * drawing_factor;
  box_gap(details);
}

void truss_web::draw_webs() {
  for (;;) {
    if (sds_getpoint(start_point, "\nSelect Location of Next Web Point...", next_point) != RTNORM) break;
    next_point[2] = 0;
    if (run_angle == 99 && next_point[0] != start_point[0]) run_angle = sds_angle(start_point, next_point);
    if (find_web_ends() != RTNORM) break;
    draw_web();
    if (next_point[0] != start_point[0]) start_point[0] = next_point[0];
    start_chord[0] = end_chord[0];
    start_chord[1] = end_chord[1];
  }
}

int truss_web::find_web_ends() {
  const bool same_x = next_point[0] == start_point[0];
  int found = RTCAN;
  sds_name chord;
  if (has_xdata(start_chord, "truss bchord")) {
    if (find_web_end('F', start_point, "bc", kQuarter, 4, same_x, web_start, start_chord) == RTNORM &&
        (find_web_end('S', next_point, "tc", 3 * kQuarter, 5, same_x, web_end, chord) == RTNORM ||
         find_web_end('S', next_point, "hc", 3 * kQuarter, 6, same_x, web_end, chord) == RTNORM))
      found = RTNORM;
  } else if ((find_web_end('F', start_point, "tc", 3 * kQuarter, 5, same_x, web_start, start_chord) == RTNORM ||
              find_web_end('F', start_point, "hc", 3 * kQuarter, 6, same_x, web_start, start_chord) == RTNORM) &&
             find_web_end('S', next_point, "bc", kQuarter, 4, same_x, web_end, chord) == RTNORM) {
    found = RTNORM;
  }
  if (found == RTNORM) end_chord[0] = chord[0], end_chord[1] = chord[1];
  if (same_x) moved(next_point, run_direction(), 2 * end_shift, next_point);
  return found;
}

int truss_web::find_web_end(char mark, const sds_point point, const char* code, double angle, int field, bool same_x,
                            sds_point end, sds_name chord) {
  sds_point q, low, high;
  moved(point, run_direction() + (mark == 'S' && !same_x ? kPi : 0), end_shift, q);
  low[0] = high[0] = q[0];
  low[1] = details.lower_left[1];
  high[1] = details.upper_right[1];
  low[2] = high[2] = 0;
  const double offset = chord_offsets[field - 4];
  for (long i = 0; i < chord_set.count(); ++i) {
    sds_name ent;
    sds_point c1, c2, c3, c4, hit;
    if (!chord_set.at(i, ent) || truss_details::member_layer(ent).find(code) == std::string::npos ||
        get_entity_corners(ent, c1, c2, c3, c4) != RTNORM || sds_inters(low, high, c1, c3, 1, hit) != RTNORM)
      continue;
    const double cosine = std::abs(std::cos(sds_angle(c1, c3)));
    if (cosine < 1e-9) continue;
    hit[2] = 0;
    moved(hit, angle, offset / cosine, end);
    chord[0] = ent[0];
    chord[1] = ent[1];
    return RTNORM;
  }
  return RTCAN;
}

void truss_web::draw_web() {
  details.draw_parts(web_start, 15, 20, 21);
  details.draw_parts(web_end, 15, 20, 21);
  const double along = sds_angle(web_start, web_end);
  sds_point a, b;
  moved(web_start, along + kPi, end_extension, a);
  moved(web_end, along, end_extension, b);
  sds_point outline[4];
  moved(a, along - kQuarter, web_width / 2, outline[0]);
  moved(a, along + kQuarter, web_width / 2, outline[1]);
  moved(b, along + kQuarter, web_width / 2, outline[2]);
  moved(b, along - kQuarter, web_width / 2, outline[3]);
  sds_name web;
  if (!make_outline(outline, 4, "Truss_member",
                    colour_index_of_code(record_field(member_text, "truss wchord", "the new web", 5, "colour code")),
                    web))
    return;
  set_xdata_text(web, "truss wchord", member_text);
  if (sds_distance(a, b) > longest_web) box.box_given_member(web);
  const double inside = rail_inset;
  for (long i = 0; i < chord_set.count(); ++i) {
    sds_name rail;
    sds_point c1, c2, c3, c4, hit, foot, r1, r2;
    if (!chord_set.at(i, rail) || !has_xdata(rail, "truss rchord") ||
        get_entity_corners(rail, c1, c2, c3, c4) != RTNORM || sds_inters(a, b, c1, c3, 1, hit) != RTNORM)
      continue;
    perpendicular_foot(c2, c1, c3, foot);
    const double towards = sds_angle(foot, c2);
    moved(c1, towards, inside, r1);
    moved(c3, towards, inside, r2);
    if (sds_inters(a, b, r1, r2, 0, hit) == RTNORM) details.draw_parts(hit, 15, 19, 21);
  }
}
