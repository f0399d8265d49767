#include "framing/panel_detailing/detail_records.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"

namespace {

// A group 1000 text holds at most 255 characters: the material text is split at 200.
constexpr std::size_t kMaterialSplit = 200;

const char* const kCornerApps[4] = {"corner_a", "corner_b", "corner_c", "corner_d"};

}  // namespace

const std::vector<std::string>& detail_applications() {
  static const std::vector<std::string> apps = {
      "detail material", "detail service", "detail label",   "detail bdata", "detail cdata", "detail tdata",
      "detail ldata",    "detail mdata",   "detail mdata b", "detail part",  "detail side",  "detail list",
      "detail border",   "panel fail",     "corner_a",       "corner_b",     "corner_c",     "corner_d"};
  return apps;
}

void register_detail_applications() {
  for (const std::string& app : detail_applications()) sds_regapp(app.c_str());
}

detail_label_records label_records(const zf_panel_create& panel, const sds_point displacement, double unit_factor) {
  detail_label_records r;
  r.cdata = panel.code_record;
  r.tdata = panel.trace_record;
  r.ldata = panel.load_record;
  r.mdata = panel.material_record.substr(0, kMaterialSplit);
  r.mdata_b = panel.material_record.size() > kMaterialSplit ? panel.material_record.substr(kMaterialSplit) : "";
  r.bdata = panel.build_setting;
  // Why the wall's design failed, step by step; a record of it that cannot be read (empty, or
  // given twice) is refused naming the wall, never taken as a design that passed.
  const std::string wall = describe_panel(panel.panel_entity);
  for (const char* app : {panel_records::kHeadFailed, panel_records::kStudFailed, panel_records::kPlateFailed}) {
    const kept_record why = read_kept_record(panel.panel_entity, app, wall, record_need::optional);
    if (why.present) r.failed += (r.failed.empty() ? "" : "; ") + why.text;
  }
  // A wall's frame stands in from (or out past) the wall's ends by its end clearances: the corners
  // are the frame's, which is what the machine files lay on the plan from corner_b to corner_d.
  // At an end cut at an angle the frame's members end square at the shorter face's end: the
  // frame the machine files lay on the plan stands in from the far corner by the cut's depth.
  sds_point c[4] = {};
  if (!panel.build_record.empty()) {
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i) c[k][i] = panel.frame_outline.p[k][i];
    const sds_point a0 = {c[0][0], c[0][1], c[0][2]}, a1 = {c[1][0], c[1][1], c[1][2]};
    const sds_point a2 = {c[2][0], c[2][1], c[2][2]}, a3 = {c[3][0], c[3][1], c[3][2]};
    sds_polar(a0, sds_angle(a0, a2), panel.u * panel.end_cuts[0], c[0]);
    sds_polar(a1, sds_angle(a1, a3), panel.u * panel.end_cuts[0], c[1]);
    sds_polar(a2, sds_angle(a2, a0), panel.u * panel.end_cuts[1], c[2]);
    sds_polar(a3, sds_angle(a3, a1), panel.u * panel.end_cuts[1], c[3]);
  } else
    get_entity_corners(panel.panel_entity, c[0], c[1], c[2], c[3]);
  for (int k = 0; k < 4; ++k) {
    r.corners[k][0] = (c[k][0] + displacement[0]) / unit_factor;
    r.corners[k][1] = (c[k][1] + displacement[1]) / unit_factor;
    r.corners[k][2] = c[k][2] + displacement[2];
  }
  return r;
}

void write_label_records(const sds_name label, const detail_label_records& r) {
  set_xdata_text(label, "detail label", "1");
  set_xdata_text(label, "detail cdata", r.cdata);
  set_xdata_text(label, "detail tdata", r.tdata);
  set_xdata_text(label, "detail ldata", r.ldata);
  set_xdata_text(label, "detail mdata", r.mdata);
  set_xdata_text(label, "detail mdata b", r.mdata_b);
  set_xdata_text(label, "detail bdata", r.bdata);
  for (int k = 0; k < 4; ++k) set_xdata_point(label, kCornerApps[k], r.corners[k]);
  if (!r.failed.empty()) set_xdata_text(label, panel_records::kDesignFailed, r.failed);
}
