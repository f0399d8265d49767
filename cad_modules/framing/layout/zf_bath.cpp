#include "zf_bath.h"

#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "placement_helpers.h"

namespace {

constexpr const char* kDefaultHeight = "500";

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

}  // namespace

void zf_bath::run_pbi() {
  zf_bath bath;
  bath.mark_bath();
  sds_redraw(nullptr, 1);
}

zf_bath::zf_bath() { get_sysvar_real("DIMTXT", label_height_); }

void zf_bath::mark_bath() {
  int osmode = 0;
  get_sysvar_integer("OSMODE", osmode);
  set_osmode(33);
  read_bath_height();
  thaw_insert_layer();
  if (pick_first_corner() == RTNORM && pick_other_corner() == RTNORM && check_corners() == RTNORM) draw_bath();
  set_osmode(osmode);
}

int zf_bath::read_bath_height() {
  std::string text;
  sds_name layer;
  bool have_layer = layer_zero(layer);
  const kept_record kept = have_layer ? read_layer_zero_record(kBathApp) : kept_record{};
  if (kept.present) text = kept.text;
  if (!kept.present) {
    text = kDefaultHeight;
    read_setting(panel_records::kRegistrySection, kBathApp, text);
    if (have_layer) set_xdata_text(layer, kBathApp, text);
  }
  // Read whole: "5OO" is refused naming the record, never drawn at 5 mm.
  height_ = number_or_refuse(kept_field(text, 0), std::string("the bath height (\"") + kBathApp + "\")", "the height");
  get_drawing_units(factor_, lunits_, luprec_);
  return RTNORM;
}

int zf_bath::thaw_insert_layer() const {
  set_layer_flags(kBathLayer, 0);
  return RTNORM;
}

std::string zf_bath::shown_height() const { return format_real(height_ * factor_, lunits_, luprec_); }

void zf_bath::store_height() const {
  const std::string text = format_real(height_, 2, 0);
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, kBathApp, text);
  write_setting(panel_records::kRegistrySection, kBathApp, text);
}

int zf_bath::pick_first_corner() {
  sds_initget(128, nullptr);
  int rc = cancel_fails(sds_getpoint(
      nullptr, ("\nEnter New Height or Select First Corner...< " + shown_height() + " >...").c_str(), p1_));
  if (rc != RTKWORD) return rc;
  char typed[SDS_MAX_INPUT] = "";
  sds_getinput(typed);
  double distance = 0;
  if (sds_distof(typed, lunits_, &distance) == RTNORM) height_ = distance / factor_;
  store_height();
  return cancel_fails(sds_getpoint(nullptr, ("\nSelect First Corner...< " + shown_height() + " >...").c_str(), p1_));
}

int zf_bath::pick_other_corner() {
  set_osmode(512);
  sds_initget(128, "s");
  int rc = cancel_fails(
      sds_getcorner(p1_, "\nS for Second Edge for Bath Rail or Select Other Corner for Bath Rail...", p4_));
  if (rc == RTNORM) {
    p2_[0] = p4_[0], p2_[1] = p1_[1], p2_[2] = p1_[2];
    p3_[0] = p1_[0], p3_[1] = p4_[1], p3_[2] = p1_[2];
  } else if (rc == RTKWORD) {
    rc = pick_second_edge();
  }
  set_osmode(0);
  return rc;
}

int zf_bath::pick_second_edge() {
  int rc = cancel_fails(sds_getpoint(p1_, "\nSelect Second Point for Length...", p2_));
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(p1_, "\nSelect Second Point for Width...", p3_));
  if (rc == RTNORM) sds_polar(p2_, sds_angle(p1_, p3_), sds_distance(p1_, p3_), p4_);
  return rc;
}

int zf_bath::check_corners() const {
  const double* p[] = {p1_, p2_, p3_, p4_};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (sds_distance(p[i], p[j]) == 0) {
        sds_alert("Sorry Points Do Not Appear Correct?");
        return RTERROR;
      }
  return RTNORM;
}

int zf_bath::draw_bath() const {
  resbuf_owner outline(
      sds_buildlist(RTDXF0, "TRACE", 8, kBathLayer, 62, kBathColour, 10, p1_, 12, p2_, 11, p3_, 13, p4_, 0), sds_relrb);
  if (sds_entmake(outline.get()) != RTNORM) return RTERROR;
  set_xdata_on_last_entity(kBathApp, format_real(height_, 2, 0));
  sds_point middle;
  mid_point(p1_, p4_, middle);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, middle, RTREAL, label_height_, RTSTR, "0", RTSTR, "Bath", 0);
  return set_last_entity_properties(kBathLayer, "continuous", kBathColour);
}
