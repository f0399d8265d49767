#include "zf_draw_post.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/settings/settings_store.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/zf_qset.h"
#include "framing/settings/zf_qset5.h"
#include "placement_helpers.h"

namespace {

using layout_helpers::kPi;

constexpr int kWidthField = 0, kPostSpacingField = 1, kPostDepthField = 2, kProfileField = 3, kPositionField = 13,
              kPostEolField = 16;
constexpr int kPostPage = 5;
constexpr double kRoundDepthReach = 1000;  // drawing units, whatever the units

}  // namespace

void zf_draw_post::run_pdp() {
  zf_draw_post posts;
  posts.draw_posts();
  sds_redraw(nullptr, 1);
}

// A length of the post settings read whole: "3OOO" is refused naming the settings record and the
// field, never drawn at its leading digits.
double zf_draw_post::length(int field) const {
  const char* name = field == kWidthField ? "width" : field == kPostSpacingField ? "spacing" : "depth";
  return kept_record_of(record_, zf_qset5::kPanelPost, "the post settings").number(field, name) * factor_;
}

int zf_draw_post::draw_posts() {
  set_osmode(33);
  read_post_settings();
  thaw_post_layer();
  if (pick_run() != RTNORM) return RTCAN;
  flatten_points();
  if (side_status_ == RTCAN) return RTCAN;
  if (check_run_length() != RTNORM || ask_end_posts() != RTNORM || compute_spacing() != RTNORM) return RTCAN;
  set_offset_side();
  draw_all_posts();
  return RTNORM;
}

void zf_draw_post::read_post_settings() {
  record_ = load_settings_record(zf_qset5::kPanelPost, zf_qset5::kDefaultPost, eol_at_field(kPostEolField)).text;
  get_drawing_units(factor_, lunits_, luprec_);
}

void zf_draw_post::thaw_post_layer() const { set_layer_flags("post", 0); }

int zf_draw_post::pick_run() {
  int ortho = 0;
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 1);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Starting Point for Posts...", start_));
  if (rc != RTNORM && rc != RTCAN) {
    zf_qset::show_page(kPostPage);
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point for Posts...", start_));
    read_post_settings();
  }
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(start_, "\nSelect Ending Point for Posts...", end_));
  set_sysvar_integer("ORTHOMODE", 0);
  set_osmode(0);
  if (rc == RTNORM) {
    sds_grdraw(start_, end_, 3, 0);
    mid_point(start_, end_, side_);
    sds_point base;
    copy_point(side_, base);
    side_status_ = cancel_fails(sds_getpoint(base, "\nSelect Side to Offset or Return for Centre Line...", side_));
  }
  set_sysvar_integer("ORTHOMODE", ortho);
  return rc;
}

void zf_draw_post::flatten_points() { start_[2] = end_[2] = side_[2] = 0; }

int zf_draw_post::check_run_length() const {
  if (sds_distance(start_, end_) >= length(kWidthField)) return RTNORM;
  sds_prompt("\nSorry...Starting and Ending Points Were Identical...\n");
  return RTERROR;
}

int zf_draw_post::ask_post_required(const sds_point at, int colour, std::string& answer) const {
  mark_point(at, colour);
  sds_initget(0, "N Y");
  char word[SDS_MAX_INPUT] = "";
  int rc = cancel_fails(sds_getkword("\nIs This Post Required...< Y >...", word));
  sds_redraw(nullptr, 1);
  if (rc == RTNORM) answer = word;
  return rc == RTCAN ? RTCAN : RTNORM;
}

int zf_draw_post::ask_end_posts() {
  first_ = last_ = "Y";
  if (ask_post_required(start_, 2, first_) != RTNORM) return RTCAN;
  return ask_post_required(end_, 3, last_);
}

// A spacing of nothing gives no count of spaces: refused before anything is drawn.
int zf_draw_post::compute_spacing() {
  const double run = sds_distance(start_, end_), spacing = length(kPostSpacingField), width = length(kWidthField);
  if (!(spacing > 0)) {
    sds_alert("Sorry...The Post Spacing Must Be Greater Than 0...");
    return RTERROR;
  }
  spaces_ = std::ceil(run / spacing);
  double posts = spaces_ - 1 + (first_ == "Y" ? 1 : 0) + (last_ == "Y" ? 1 : 0);
  gap_ = (run - posts * width) / spaces_;
  return RTNORM;
}

void zf_draw_post::set_offset_side() {
  if (side_status_ == RTNORM) {
    mode_ = "S";
    sds_point p, a, b;
    copy_point(side_, p);
    copy_point(start_, a);
    copy_point(end_, b);
    perpendicular_foot(p, a, b, foot_);
    return;
  }
  mode_ = "C";
  sds_point mid;
  mid_point(start_, end_, mid);
  sds_polar(mid, sds_angle(start_, end_) + kPi / 2, 3 * length(kWidthField), side_);
  const double right = sds_angle(side_, mid), half_depth = length(kPostDepthField) / 2;
  sds_polar(start_, right, half_depth, start_);
  sds_polar(end_, right, half_depth, end_);
  mid_point(start_, end_, foot_);
}

void zf_draw_post::draw_all_posts() {
  const double along = sds_angle(start_, end_), width = length(kWidthField);
  sds_point run_start, run_end;
  copy_point(start_, run_start);
  copy_point(end_, run_end);
  if (first_ == "Y") draw_post(start_, along, true, run_end);
  if (last_ == "Y") draw_post(end_, along + kPi, true, run_start);
  if (first_ != "Y") sds_polar(start_, along + kPi, width, start_);
  for (int i = 1; i < spaces_; ++i) {
    sds_polar(start_, along, gap_ + width, start_);
    draw_post(start_, along, false, run_end);
  }
}

void zf_draw_post::draw_post(const sds_point p0, double along, bool end_post, const sds_point far_end) {
  code_ = (end_post ? "E" : "M") + mode_;
  const std::string profile = kept_field(record_, kProfileField);
  const double toward_side = sds_angle(foot_, side_);
  if (profile == "S" || profile == "RE") draw_trace_post(p0, along, toward_side);
  if (profile == "R") draw_round_post(p0, along, toward_side, far_end);
}

void zf_draw_post::draw_trace_post(const sds_point p0, double along, double toward_side) {
  sds_point p1, p2, p3;
  sds_polar(p0, along, length(kWidthField), p2);
  sds_polar(p0, toward_side, length(kPostDepthField), p1);
  sds_polar(p1, along, length(kWidthField), p3);
  if (post_exists(p1, p2)) return;
  resbuf_owner list(sds_buildlist(RTDXF0, "TRACE", 8, kPostLayer, 62, kPostColour, 10, p1, 11, p0, 12, p3, 13, p2, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) tag_post(p0, p2, p1);
}

void zf_draw_post::draw_round_post(const sds_point p0, double along, double toward_side, const sds_point far_end) {
  const double width = length(kWidthField);
  sds_point p1, p2, centre, depth;
  sds_polar(p0, toward_side, width, p1);
  sds_polar(p0, along, width, p2);
  mid_point(p1, p2, centre);
  if (post_exists(centre, p2)) return;
  resbuf_owner list(sds_buildlist(RTDXF0, "CIRCLE", 8, kPostLayer, 62, kPostColour, 10, centre, 40, width / 2, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) != RTNORM) return;
  sds_polar(p0, toward_side, kRoundDepthReach, depth);
  tag_post(p0, far_end, depth);
}

bool zf_draw_post::post_exists(const sds_point a, const sds_point b) const {
  layout_selection found;
  return found.select("C", "TRACE,CIRCLE", kPostApp, {a, b}) == RTNORM && found.count() > 0;
}

void zf_draw_post::tag_post(const sds_point start, const sds_point width, const sds_point depth) {
  sds_name post;
  if (sds_entlast(post) != RTNORM) return;
  set_record_field(record_, code_, kPositionField);
  set_xdata_text(post, kPostApp, record_);
  set_xdata_point(post, "post start", start);
  set_xdata_point(post, "post width", width);
  set_xdata_point(post, "post depth", depth);
}
