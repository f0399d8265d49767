#include "zf_ceiling.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/settings/settings_store.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "framing/settings/zf_qset6.h"
#include "placement_helpers.h"

namespace {

using layout_helpers::kPi;

constexpr int kSystemField = 0, kLengthField = 2, kCeilingDepthField = 3, kNogginField = 4, kColourField = 6,
              kLayoutField = 10, kOffsetField = 11, kNogginTypeField = 18, kStaggerField = 19, kFastenerField = 20,
              kCeilingEolField = 25;
constexpr int kCeilingSettingsPage = 6;
constexpr const char* kPanelMaterial = "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL";

void move(const sds_point from, double angle, double distance, sds_point out) { sds_polar(from, angle, distance, out); }

}  // namespace

void zf_ceiling::run_pdc() {
  zf_ceiling ceiling;
  ceiling.draw_ceiling_panels();
}

zf_ceiling::zf_ceiling() {
  double dimtxt = 0;
  get_sysvar_real("DIMTXT", dimtxt);
  text_height_ = 0.8 * dimtxt;
}

// A number of the ceiling settings read whole: "27OO" is refused naming the settings record and
// the field, never drawn at its leading digits.
double zf_ceiling::field(int n, const char* name) const {
  return kept_record_of(record_, zf_qset6::kPanelCeiling, "the ceiling settings").number(n, name);
}

int zf_ceiling::draw_ceiling_panels() {
  int rc = body();
  sds_redraw(nullptr, 1);
  return rc;
}

int zf_ceiling::body() {
  read_ceiling_record();
  if (pick_start_point() != RTNORM || pick_extent() != RTNORM) return RTCAN;
  read_ceiling_record();
  if (read_dimensions() != RTNORM) return RTCAN;
  square_corners();
  preview_stud_direction();
  if (ask_stud_direction() != RTNORM) return RTCAN;
  read_system_data();
  apply_side_offset();
  count_panels();
  lay_out_panels();
  return RTNORM;
}

void zf_ceiling::read_ceiling_record() {
  record_ =
      load_settings_record(zf_qset6::kPanelCeiling, zf_qset6::kDefaultCeiling, eol_at_field(kCeilingEolField)).text;
  system_ = kept_field(record_, kSystemField);
  get_drawing_units(factor_, lunits_, luprec_);
}

int zf_ceiling::pick_start_point() {
  set_osmode(33);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Start Point for Ceiling Panel...", p1_));
  if (rc == RTNORM || rc == RTCAN) return rc;
  zf_qset::show_page(kCeilingSettingsPage);
  read_ceiling_record();
  return cancel_fails(sds_getpoint(nullptr, "\nSelect Start Point for Ceiling Panel...", p1_));
}

int zf_ceiling::pick_extent() {
  int ortho = 0;
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 1);
  int rc = cancel_fails(sds_getpoint(p1_, "\nSelect Finishing Point for Length of Ceiling Panel...", p2_));
  if (rc == RTNORM) {
    set_sysvar_integer("ORTHOMODE", 0);
    sds_point middle;
    mid_point(p1_, p2_, middle);
    rc = cancel_fails(sds_getpoint(middle, "\nSelect Point for Height of Ceiling Panel...", p3_));
  }
  set_osmode(0);
  set_sysvar_integer("ORTHOMODE", ortho);
  return rc;
}

// A maximum or a noggin spacing of nothing would never end the division: refused.
int zf_ceiling::read_dimensions() {
  max_length_ = field(kLengthField, "length") * factor_;
  max_depth_ = field(kCeilingDepthField, "depth") * factor_;
  colour_ = truncate_to_int(field(kColourField, "colour"));
  layout_code_ = truncate_to_int(field(kLayoutField, "layout code"));
  noggin_spacing_ = field(kNogginField, "noggin spacing");
  side_offset_ = field(kOffsetField, "side offset") * factor_;
  if (!(max_length_ > 0) || !(max_depth_ > 0)) {
    sds_alert("Sorry...The Maximum Panel Length and Depth Must Be Greater Than 0...");
    return RTERROR;
  }
  if (!(noggin_spacing_ > 0)) {
    sds_alert("Sorry...The Noggin Spacing Must Be Greater Than 0...");
    return RTERROR;
  }
  return RTNORM;
}

void zf_ceiling::square_corners() {
  sds_point foot, p = {p3_[0], p3_[1], p3_[2]}, a = {p1_[0], p1_[1], p1_[2]}, b = {p2_[0], p2_[1], p2_[2]};
  perpendicular_foot(p, a, b, foot);
  const double depth = sds_distance(foot, p3_), depth_angle = sds_angle(foot, p3_);
  move(p1_, depth_angle, depth, p3_);
  move(p3_, sds_angle(p1_, p2_), sds_distance(p1_, p2_), p4_);
}

void zf_ceiling::preview_stud_direction() const {
  sds_point m1, m2, q1, r1, q2, r2;
  mid_point(p1_, p2_, m1);
  mid_point(p3_, p4_, m2);
  const double d = sds_distance(m1, m2);
  move_toward(m1, m2, 0.1 * d, m1);
  move_toward(m2, m1, 0.1 * d, m2);
  double view = 0;
  get_sysvar_real("VIEWSIZE", view);
  const double head = 0.06 * view, half = 0.015 * view;
  // A closed triangular head at each end of the shaft.
  auto arrow_head = [&](const sds_point tip, const sds_point other, sds_point q, sds_point r) {
    const double along = sds_angle(tip, other);
    move(tip, along, head, q);
    move(q, along + kPi / 2, half, r);
    move(q, along - kPi / 2, half, q);
  };
  arrow_head(m1, m2, q1, r1);
  arrow_head(m2, m1, q2, r2);
  sds_grdraw(m1, m2, 3, 0);
  sds_grdraw(m1, q1, 3, 0);
  sds_grdraw(m1, r1, 3, 0);
  sds_grdraw(q1, r1, 3, 0);
  sds_grdraw(m2, q2, 3, 0);
  sds_grdraw(m2, r2, 3, 0);
  sds_grdraw(q2, r2, 3, 0);
  mark_mid_point(m1, m2, 3);
}

// "N" turns the area by a quarter, so that the studs run along the picked length.
int zf_ceiling::ask_stud_direction() {
  sds_initget(128, "N");
  char answer[SDS_MAX_INPUT] = "";
  int rc = cancel_fails(sds_getkword("\nIs This Desired Stud Direction...Y or N...< Y >...", answer));
  if (rc == RTCAN) return RTCAN;
  if (rc == RTNORM && (std::string(answer) == "N" || std::string(answer) == "n")) {
    sds_point p1, p2, p3, p4;
    copy_point(p2_, p1);
    copy_point(p4_, p2);
    copy_point(p1_, p3);
    copy_point(p3_, p4);
    copy_point(p1, p1_);
    copy_point(p2, p2_);
    copy_point(p3, p3_);
    copy_point(p4, p4_);
    sds_redraw(nullptr, 1);
    preview_stud_direction();
  }
  return RTNORM;
}

void zf_ceiling::read_system_data() {
  std::string noggins, studs;
  for (const std::string& line : wall_system_records(system_)) {
    if (line.compare(0, 14, "NOGGIN_SETTING") == 0) noggins = line;
    if (line.compare(0, 24, "STUD_DATA XXXX XXXX XXXX") == 0) studs = line;
  }
  set_record_field(record_, kept_field(noggins, 3), kNogginTypeField);
  set_record_field(record_, kept_field(noggins, 10), kStaggerField);
  set_record_field(record_, kept_field(studs, 8), kFastenerField);
}

void zf_ceiling::apply_side_offset() {
  const double a = sds_angle(p1_, p2_), b = sds_angle(p1_, p3_), s = side_offset_;
  double* corners[4] = {p1_, p2_, p3_, p4_};
  const double along[4] = {s, -s, s, -s}, across[4] = {s, s, -s, -s};
  for (int i = 0; i < 4; ++i) {
    move(corners[i], b, across[i], corners[i]);
    move(corners[i], a, along[i], corners[i]);
  }
}

// An area at most 0.1 % longer than a whole number of panels takes no sliver panel.
void zf_ceiling::count_panels() {
  const double length = sds_distance(p1_, p2_), depth = sds_distance(p1_, p3_);
  columns_ = std::ceil(0.999 * length / max_length_);
  rows_ = std::ceil(0.999 * depth / max_depth_);
  if (layout_code_ != 1) return;
  if (columns_ > 0) max_length_ = length / columns_;
  if (rows_ > 0) max_depth_ = depth / rows_;
}

void zf_ceiling::lay_out_panels() {
  const double a = sds_angle(p1_, p2_), b = sds_angle(p1_, p3_), length = sds_distance(p1_, p2_);
  double left = sds_distance(p1_, p3_);
  sds_point origin;
  copy_point(p1_, origin);
  for (int i = 0; i < rows_; ++i) {
    const double depth = std::min(left, max_depth_);
    for (int j = 0; j < columns_; ++j) {
      sds_point q1, q2, q3, q4;
      move(origin, a, j * max_length_, q1);
      move(origin, a, std::min(length, (j + 1) * max_length_), q2);
      move(q1, b, depth, q3);
      move(q2, b, depth, q4);
      make_panel(q1, q2, q3, q4);
    }
    move(p1_, b, (i + 1) * max_depth_, origin);
    left -= max_depth_;
  }
}

void zf_ceiling::make_panel(const sds_point p1, const sds_point p2, const sds_point p3, const sds_point p4) {
  resbuf_owner panel(sds_buildlist(RTDXF0, "TRACE", 8, kPanelLayer, 62, colour_, 10, p1, 12, p2, 11, p3, 13, p4, 0),
                     sds_relrb);
  if (sds_entmake(panel.get()) != RTNORM) return;
  set_record_field(record_, noggin_positions(sds_distance(p1, p3) / factor_, noggin_spacing_), kNogginField);
  set_xdata_on_last_entity(kCeilingApp, record_);
  set_xdata_on_last_entity(panel_records::kMaterial, kPanelMaterial);
  set_xdata_on_last_entity(panel_records::kMaterialB, make_material_b_text(kPanelMaterial));
  clear_job_status_flags("0");
  draw_stud_marker(p1, p3);
}

// Depths are taken to a thousandth of a millimetre, so that a panel a whole number of spacings
// deep, picked or converted from inches with a trace of rounding, does not get one noggin too many.
std::string zf_ceiling::noggin_positions(double depth, double spacing) {
  if (!(spacing > 0)) return "0";
  depth = std::round(depth * 1000) / 1000;
  const double count = std::ceil(depth / spacing), step = depth / count;
  std::string text;
  for (int k = 1; k < count; ++k) text += format_real(k * step, 2, 0) + " ";
  return text.empty() ? "0" : text;
}

void zf_ceiling::draw_stud_marker(const sds_point p1, const sds_point p3) const {
  const double t = text_height_;
  if (sds_distance(p1, p3) <= 3 * t) return;
  const double a = sds_angle(p1_, p2_), b = sds_angle(p1_, p3_);
  sds_point pa, pb, c0, c, d, e0, e, f;
  move(p1, b, 1.5 * t, pa);
  move(pa, a, 1.5 * t, pa);
  move(p3, b + kPi, 1.5 * t, pb);
  move(pb, a, 1.5 * t, pb);
  move_toward(pa, pb, 1.5 * t, c0);
  move(c0, a, 0.4 * t, d);
  move(c0, a + kPi, 0.4 * t, c);
  move_toward(pb, pa, 1.5 * t, e0);
  move(e0, a, 0.4 * t, f);
  move(e0, a + kPi, 0.4 * t, e);
  resbuf_owner arrow(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kMarkerLayer, 90, 8, 10, c, 10, pa, 10, d, 10, pa, 10, pb,
                                   10, e, 10, pb, 10, f, 70, 0, 62, 3, 0),
                     sds_relrb);
  if (sds_entmake(arrow.get()) == RTNORM) set_xdata_on_last_entity("panel marker", "1");
  sds_point middle, at;
  mid_point(pa, pb, middle);
  move(middle, a, t, at);
  const double rotation = readable_angle_between(p1, p3);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, t, RTREAL, rotation, RTSTR, "Studs", 0) != RTNORM)
    return;
  set_last_entity_properties(kMarkerLayer, "Continuous", 3);
  set_xdata_on_last_entity("panel marker", "1");
}
