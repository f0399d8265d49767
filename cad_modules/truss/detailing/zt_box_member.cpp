#include "zt_box_member.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/model/truss_material.h"
#include "truss/plan/plan_helpers.h"
#include "truss/support/support_routines.h"

namespace {

// The member's material record by the kept records' rule: empty when it has none, one given twice
// refused naming the member.
std::string material_of(const sds_name member) {
  return read_kept_record(member, "zt_mt", describe_entity(member, "the truss member"), record_need::optional).text;
}

constexpr const char* kNoItems = "\nSorry..No Truss Items Found...";

void read_member(const sds_name member, std::string& system, std::string& load_code) {
  system = read_kept_record(member, "zt_sy", describe_entity(member, "the truss member"), record_need::optional).text;
  load_code =
      read_kept_record(member, "zt_load", describe_entity(member, "the truss member"), record_need::optional).text;
}

}  // namespace

void zt_box_member::run_tbm() {
  zt_box_member box;
  sds_prompt("\nSelect Truss Member(s) to Box or Unbox...");
  owned_selection picked;
  if (cancel_fails(picked.select(nullptr, "TRACE", "zt_sy")) == RTNORM) {
    for (long i = 0; i < picked.count(); ++i) {
      sds_name m;
      if (!picked.at(i, m) || has_xdata(m, "zt_boxed")) continue;
      box.selection.add(m);
      read_member(m, box.system, box.load_code);
    }
  }
  if (box.selection.empty()) {
    sds_prompt(kNoItems);
    return;
  }
  mark_analysis_failed();
  box.read_boxing_record();
  for (long i = 0; i < box.selection.count(); ++i) {
    sds_name m;
    if (!box.selection.at(i, m) || box.unbox(m)) continue;
    if (get_member_length(m) > 199 && truss_material::boxing_allowed(material_of(m), 8)) box.box_member(m);
  }
  zt_onpage_list::run_tus();
  box.selection.release();
  sds_redraw(nullptr, 1);
}

void zt_box_member::run_tbp() {
  zt_box_member box;
  set_osmode(1537);
  const int first = cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point of Box...", box.span_start));
  const int second =
      first == RTNORM ? sds_getpoint(box.span_start, "\nSelect Ending Point of Box...", box.span_end) : first;
  set_osmode(0);
  if (first != RTNORM || second != RTNORM) return;
  sds_point middle, a, b;
  mid_point(box.span_start, box.span_end, middle);
  const double angle = sds_angle(box.span_start, box.span_end);
  sds_polar(middle, angle + std::numbers::pi / 2, 5, a);
  sds_polar(middle, angle + 3 * std::numbers::pi / 2, 5, b);
  sds_name m;
  if (box.selection.select("C", "TRACE", "zt_sy", a, b) != RTNORM || !box.selection.at(0, m)) {
    sds_prompt(kNoItems);
    return;
  }
  read_member(m, box.system, box.load_code);
  mark_analysis_failed();
  box.read_boxing_record();
  if (sds_distance(box.span_start, box.span_end) > 199)
    for (long i = 0; i < box.selection.count(); ++i)
      if (box.selection.at(i, m)) box.box_span(m);
  zt_onpage_list::run_tus();
  box.selection.release();
  sds_redraw(nullptr, 1);
}

void zt_box_member::run_chordbox() {
  zt_box_member box;
  sds_name m;
  if (last_entity(m) && detailing::entity_type(m) == "TRACE") {
    read_member(m, box.system, box.load_code);
    box.read_boxing_record();
    const std::string record = material_of(m);
    if (has_xdata(m, "zt_mt") && get_member_length(m) > 199 && truss_material::boxing_allowed(record, 10))
      box.box_member(m);
  }
  sds_redraw(nullptr, 1);
}

void zt_box_member::read_boxing_record() {
  boxing_record = kBuiltInRecord;
  for (const std::string& line : detailing::system_lines(system))
    if (line.compare(0, 21, "BOXING_SPECIFICATION ") == 0) {
      boxing_record = line;
      break;
    }
  const kept_record boxing = detailing::system_record(boxing_record);
  screw_size = boxing.field(17, "screw size");
  screw_name = boxing.field(18, "screw name");
}

bool zt_box_member::make_piece(const sds_name member) {
  kind = "WEB";
  for (const char* k : {"TOP_CHORD", "BOTTOM_CHORD", "HOR_CHORD", "RAIL"})
    if (has_xdata(member, k)) {
      kind = k;
      break;
    }
  set_entity_integer(member, 1, 62);
  // Columns of the record: 0 bottom chords, 1 top chords, 2 horizontal chords, 3 webs; a rail
  // keeps the column of the member before it.
  if (kind != "RAIL") values_ = kind == "BOTTOM_CHORD" ? 0 : kind == "TOP_CHORD" ? 1 : kind == "HOR_CHORD" ? 2 : 3;
  const std::string boxing = "the boxing record " + detailing::keyword(boxing_record);
  spacing = field_or_unset(boxing_record, 1 + 2 * values_, boxing, "screw spacing");
  screw_mode = static_cast<int>(field_or_unset(boxing_record, 2 + 2 * values_, boxing, "screw mode"));
  end_setback = field_or_unset(boxing_record, 9 + values_, boxing, "end setback");
  flip = static_cast<int>(field_or_unset(boxing_record, 13 + values_, boxing, "flip"));

  resbuf_owner all(sds_buildlist(RTSTR, "*", 0), sds_relrb);
  resbuf_owner data(sds_entgetx(member, all.get()), sds_relrb);
  sds_name before = {0, 0};
  last_entity(before);
  if (!data || sds_entmake(data.get()) != RTNORM || !detailing::made_after(before, piece)) return false;
  const std::string record = material_of(member);
  set_xdata_text(piece, "zt_boxed", "1");
  set_xdata_text(piece, "zt_ma", truss_material::partner_mark(record));
  if (truss_material::is_2007(record)) set_xdata_text(piece, "zt_mc", truss_material::partner_code(record));
  return true;
}

void zt_box_member::box_member(const sds_name member) {
  if (!make_piece(member)) return;
  if (end_setback != 0) {
    sds_point c1, c2, c3, c4, n1, n2, n3, n4;
    if (detailing::corners(piece, c1, c2, c3, c4)) {
      move_along(c1, c1, c3, end_setback, n1);
      move_along(c2, c2, c4, end_setback, n2);
      move_along(c3, c3, c1, end_setback, n3);
      move_along(c4, c4, c2, end_setback, n4);
      detailing::set_corners(piece, n1, n2, n3, n4);
    }
  }
  hatch_piece();
  flip_piece();
  place_screws();
}

void zt_box_member::box_span(const sds_name member) {
  if (!make_piece(member)) return;
  sds_point c1, c2, c3, c4, n1, n2, n3, n4;
  if (detailing::corners(piece, c1, c2, c3, c4)) {
    perpendicular_foot(span_start, c1, c3, n1);
    perpendicular_foot(span_start, c2, c4, n2);
    perpendicular_foot(span_end, c1, c3, n3);
    perpendicular_foot(span_end, c2, c4, n4);
    detailing::set_corners(piece, n1, n2, n3, n4);
  }
  hatch_piece();
  flip_piece();
  place_screws();
}

void zt_box_member::hatch_piece() {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(piece, c1, c2, c3, c4)) return;
  double angle = radians_to_degrees(sds_angle(c1, c3)) + 45;
  if (angle > 360) angle -= 360;
  sds_name before = {0, 0}, hatch;
  last_entity(before);
  sds_command(RTSTR, "hatch", RTSTR, "lines", RTREAL, angle, RTSTR, "75", RTSTR, "YES", RTSTR, "L", RTSTR, "", 0);
  if (detailing::made_after(before, hatch)) set_xdata_text(hatch, "zt_hatch", "1");
}

void zt_box_member::flip_piece() {
  sds_point c1, c2, c3, c4;
  if (flip != 0 && detailing::corners(piece, c1, c2, c3, c4)) detailing::set_corners(piece, c3, c4, c1, c2);
}

void zt_box_member::place_screws() {
  if (screw_mode == 0 || spacing <= 0 || screw_size == "0") return;
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(piece, c1, c2, c3, c4)) return;
  piece_width = sds_distance(c1, c2);
  if (!(sds_distance(c1, c3) > 2 * piece_width)) return;
  if (screw_mode == 1 || screw_mode == 3) screw_row(c1, c3);
  if (screw_mode == 1 || screw_mode == 2) screw_row(c2, c4);
}

void zt_box_member::screw_row(const sds_point from, const sds_point to) {
  const std::string radius =
      format_real(std::min(field_or_unset(screw_size, 0, "the boxing screw", "its size"), 3.0), 2, 6);
  const std::vector<std::pair<std::string, std::string>> records = {
      {"zt_ma", screw_name}, {"zt_part", screw_name}, {"zt_box_screw", "1"}, {"zt_sys", system}};
  auto marker = [&](const sds_point at) {
    if (detailing::draw_circle(at, radius, records)) set_last_entity_properties("Truss_part", "continuous", 256);
  };
  // The first and last markers stand 0.9 of the width in from the ends, none more than the
  // spacing from the next.
  const double d = 0.9 * piece_width;
  const double run = sds_distance(from, to) - 2 * d;
  sds_point p;
  move_along(from, from, to, d, p);
  marker(p);
  const int n = static_cast<int>(std::ceil(run / spacing));
  if (n <= 0) return;
  const double step = run / n;
  for (int i = 0; i < n; ++i) {
    move_along(p, from, to, step, p);
    marker(p);
  }
}

bool zt_box_member::unbox(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (!detailing::corners(member, c1, c2, c3, c4)) return false;
  sds_point g1, g2, g3, g4;
  move_along(c1, c2, c1, 5, g1);
  move_along(g1, c3, c1, 5, g1);
  move_along(c2, c1, c2, 5, g2);
  move_along(g2, c4, c2, 5, g2);
  move_along(c3, c4, c3, 5, g3);
  move_along(g3, c1, c3, 5, g3);
  move_along(c4, c3, c4, 5, g4);
  move_along(g4, c2, c4, 5, g4);
  {
    owned_selection marks;
    detailing::select_polygon(marks, "WP", {g1, g2, g4, g3}, "", "zt_hatch,zt_box_screw");
    erase_selection(marks.name());
  }
  owned_selection pieces;
  if (detailing::select_polygon(pieces, "WP", {g1, g2, g4, g3}, "", "zt_boxed") != RTNORM || pieces.empty())
    return false;
  erase_selection(pieces.name());
  return true;
}
