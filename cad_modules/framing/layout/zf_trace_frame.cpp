#include "zf_trace_frame.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "framing/settings/zf_qset0.h"
#include "placement_helpers.h"

namespace {

using layout_helpers::kQuarterTurn;

bool code_as_you_go() {
  std::string value;
  read_lisp_symbol("M_CAG", value);
  double on = 0;
  return number_refusal(value, on).empty() && on == 1;
}

void copy(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

// A width or offset of the panel drawing options, read whole: "9O" is refused naming the options
// and the field, never traced at its leading digits.
double options_field(const std::string& options, int n) {
  return kept_record_of(options, panel_records::kTrace, "the panel drawing options")
      .number(n, n == panel_records::trace::kOffset ? "offset" : "drafting width");
}

}  // namespace

void zf_trace_frame::run_tf() {
  zf_trace_frame tracing;
  tracing.trace_wall();
  sds_redraw(nullptr, 1);
}

void zf_trace_frame::trace_wall() {
  get_drawing_unit_factor(factor_);
  options_ = zf_qset0::read_panel_drawing_options();
  // Coding as you go codes each wall from its system's file: a damaged file stops the tracing
  // before a wall is drawn that could not be coded.
  if (code_as_you_go()) wall_system_records(kept_field(options_, panel_records::trace::kSystem));
  if (pick_wall_line() == RTNORM && pick_other_side() != RTCAN) {
    wall_corners();
    apply_offset();
    draw_wall_trace();
    if (code_as_you_go() && code_last_entity) code_last_entity();
    normalise_corners();
  }
  clear_job_status_flags("0 1 2 3");
}

int zf_trace_frame::pick_wall_line() {
  set_osmode(33);
  // Escape at any of the prompts abandons the wall: the command fails, as a cut does.
  int r = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Start Point of Wall....", s_));
  if (r == RTCAN) return r;
  if (r != RTNORM) {
    if (code_as_you_go()) {
      if (zf_qset0::edit_code_defaults) zf_qset0::edit_code_defaults();
    } else {
      zf_qset::show_page(0);
    }
    options_ = zf_qset0::read_panel_drawing_options();
    r = cancel_fails(sds_getpoint(nullptr, "\nSelect Start Point of Wall....", s_));
    if (r != RTNORM) return r;
  }
  mark_point(s_, 2);
  r = cancel_fails(sds_getpoint(s_, "\nSelect End Point of Wall....", e_));
  if (r != RTNORM) return r;
  mark_point(e_, 2);
  // A wall of no length would still be labelled, coded and written out as a frame of two plates
  // and no studs.
  if (sds_distance(s_, e_) < 1e-6) {
    sds_printf("\nThe start and end points of the wall are the same point: no wall is drawn.\n");
    fail_command();
    return RTREJ;
  }
  return r;
}

int zf_trace_frame::pick_other_side() {
  int ortho = 0;
  get_sysvar_integer("orthomode", ortho);
  set_sysvar_integer("orthomode", 0);
  set_osmode(0);
  sds_grdraw(s_, e_, 2, 0);
  sds_point middle;
  mid_point(s_, e_, middle);
  side_answer_ = cancel_fails(
      sds_getpoint(middle, "\nSelect Direction of Other Side of Wall or Return for Centre Line....", side_));
  set_sysvar_integer("orthomode", ortho);
  return side_answer_;
}

void zf_trace_frame::wall_corners() {
  const double w = options_field(options_, panel_records::trace::kDraftingWidth) * factor_;
  if (side_answer_ == RTNORM) {
    // The picked line is one face of the wall; the wall lies on the side picked.
    sds_point foot;
    perpendicular_foot(side_, s_, e_, foot);
    const double beta = sds_angle(foot, side_);
    sds_polar(s_, beta, w, p3_);
    sds_polar(e_, beta, w, p4_);
    return;
  }
  // The picked line is the wall's centre line.
  const double a = sds_angle(e_, s_);
  sds_polar(s_, a + kQuarterTurn, w / 2, s_);
  sds_polar(e_, a + kQuarterTurn, w / 2, e_);
  sds_polar(s_, a + 3 * kQuarterTurn, w, p3_);
  sds_polar(e_, a + 3 * kQuarterTurn, w, p4_);
}

void zf_trace_frame::apply_offset() {
  const double o = options_field(options_, panel_records::trace::kOffset) * factor_;
  if (o == 0 || side_answer_ != RTNORM) return;
  const double towards = sds_angle(s_, p3_);
  for (double* p : {s_, e_, p3_, p4_}) sds_polar(p, towards, o, p);
}

void zf_trace_frame::draw_wall_trace() {
  const double cross = (p3_[0] - s_[0]) * (p4_[1] - s_[1]) - (p3_[1] - s_[1]) * (p4_[0] - s_[0]);
  const double* c[4] = {s_, p3_, e_, p4_};
  if (cross < 0) c[0] = p3_, c[1] = s_, c[2] = p4_, c[3] = e_;
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "Wall", 62, 40, 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0);
  sds_entmake(list);
  sds_relrb(list);
  set_xdata_on_last_entity(panel_records::kTrace, options_);
}

void zf_trace_frame::normalise_corners() {
  sds_name wall;
  sds_point c10, c11, c12, c13;
  if (sds_entlast(wall) != RTNORM || get_entity_corners(wall, c10, c11, c12, c13) != RTNORM) return;
  // The long side 10-12 is made the one facing up and to the right, whichever way it was picked.
  sds_point ma, mb, r;
  mid_point(c10, c12, ma);
  mid_point(c11, c13, mb);
  sds_polar(ma, 5 * M_PI / 4, 1000, r);
  if (sds_distance(mb, r) <= sds_distance(ma, r)) return;
  sds_point n10, n11, n12, n13;
  copy(c13, n10), copy(c12, n11), copy(c11, n12), copy(c10, n13);
  set_entity_point(wall, n10, 10);
  set_entity_point(wall, n11, 11);
  set_entity_point(wall, n12, 12);
  set_entity_point(wall, n13, 13);
}
