#include "zf_update_eng.h"

#include <memory>
#include <set>
#include <utility>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "framing/engineering/zf_draw_stud.h"
#include "framing/regeneration/load_collection.h"
#include "framing/regeneration/member_capacity.h"
#include "framing/regeneration/zf_update_head.h"
#include "framing/regeneration/zf_update_load.h"
#include "framing/regeneration/zf_update_mat.h"
#include "framing/regeneration/zf_update_stud.h"
#include "framing/settings/wall_system_file.h"

namespace {

constexpr const char* kTypes = "lwpolyline,trace,line,circle";
// Wall panels and every other panel object, truss plan lines, floor entities, eaves and marks.
const std::string kFramingApps = std::string("panel *,") + kTrussLineApps + ",zeltfloor,zt_eave,vd_ref_*,support_line";
// What the steps write their results into: walls, beams, ceilings and openings.
constexpr const char* kPanelApps = "panel code,panel load,panel beam,panel ceiling,panel opening";
constexpr const char* kDone = "\nWall Panels Now Updated...\n";

enum step_flag { kMaterials = 0, kLoads = 1, kStudSpacings = 2, kStudPositions = 3, kHeads = 4 };

int select_all(const char* apps, sds_name out) {
  resbuf_owner filter(sds_buildlist(RTDXF0, kTypes, -3, 1001, apps, 0), sds_relrb);
  return sds_ssget("X", nullptr, nullptr, filter.get(), out);
}

// The record of layer "0" as text; `fallback` when the drawing has none. One given twice is
// refused naming the layer and the record, never read as its first copy.
std::string layer_zero_text(const char* app, const char* fallback) {
  const kept_record kept = read_layer_zero_record(app);
  return kept.present ? kept.text : fallback;
}

bool stud_lock_on() { return layer_zero_text("stud lock", "") == "1"; }

// Whether the selection holds every panel and opening of the drawing.
bool covers_drawing(const sds_name selection) {
  std::set<std::pair<long, long>> held;
  long n = 0;
  sds_sslength(selection, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) == RTNORM) held.insert({ent[0], ent[1]});
  }
  sds_name all;
  if (select_all(kPanelApps, all) != RTNORM) return true;
  long count = 0;
  sds_sslength(all, &count);
  bool covered = true;
  for (long i = 0; i < count && covered; ++i) {
    sds_name ent;
    if (sds_ssname(all, i, ent) == RTNORM) covered = held.count({ent[0], ent[1]}) > 0;
  }
  sds_ssfree(all);
  return covered;
}

// A wall system that may not be used stops the update before any step writes into the drawing:
// the user is told which file, line and field, and the command fails.
bool systems_usable(const sds_name selection) {
  const std::string refusal = wall_systems_refusal(selection);
  if (refusal.empty()) return true;
  sds_prompt(("\n" + refusal + "...\nNothing was updated...\n").c_str());
  fail_command();
  return false;
}

// Runs one step. Over only part of the drawing the step's own "done" mark would hide the panels
// it did not reach, so its flag is put back to "not current".
template <class Step>
void run_step(step_flag flag, bool whole_drawing, Step&& step) {
  step();
  if (!whole_drawing) clear_job_status_flags(std::to_string(flag));
}

}  // namespace

void zf_update_eng::run_pue() {
  zf_update_eng update;
  update.update_drawing();
}

void zf_update_eng::update_drawing() {
  const bool usable = select_panels() != RTNORM || systems_usable(panels_);
  if (usable && panels_made_) update_panels(panels_);
  free_panels();
  if (usable) sds_prompt(kDone);
}

void zf_update_eng::update_panels(sds_name selection) {
  if (!systems_usable(selection)) return;
  // Read once: flags the steps set while the update runs do not change which later steps run.
  const std::string status = layer_zero_text("panel Status", "0 0 0 0 0 0 0 EOL");
  const bool locked = stud_lock_on();
  const bool whole = covers_drawing(selection);
  const kept_record status_record = kept_record_of(status, "panel Status", kLayerZeroEntity);
  auto stale = [&status_record](step_flag f) { return status_record.field(f, "step flag") != "1"; };

  const member_capacity_sources sources = design_code_sources();
  zf_update_mat materials;
  zf_update_load loads;
  zf_update_head heads(sources);
  zf_update_stud studs(sources);
  zf_draw_stud positions;
  if (stale(kMaterials)) run_step(kMaterials, whole, [&] { materials.update_materials(selection); });
  if (stale(kLoads)) run_step(kLoads, whole, [&] { loads.update_selection(selection); });
  if (stale(kHeads)) run_step(kHeads, whole, [&] { heads.update_heads(selection); });
  if (stale(kStudSpacings)) run_step(kStudSpacings, whole, [&] { studs.update_stud_spacings(selection, 0); });
  if (stale(kStudPositions) && !locked)
    run_step(kStudPositions, whole, [&] { positions.update_stud_positions(selection); });
  sds_prompt(kDone);
}

void zf_update_eng::update_all() {
  if (select_panels() == RTNORM && systems_usable(panels_)) {
    const bool locked = stud_lock_on();
    const member_capacity_sources sources = design_code_sources();
    zf_update_stud studs(sources);
    zf_update_load loads;
    zf_update_mat materials;
    zf_draw_stud positions;
    zf_update_head heads(sources);
    materials.update_materials(panels_);
    loads.update_selection(panels_);
    studs.update_stud_spacings(panels_, 0);
    if (!locked) positions.update_stud_positions(panels_);
    heads.update_heads(panels_);
  }
  free_panels();
  sds_prompt(kDone);
}

int zf_update_eng::select_panels() {
  free_panels();
  const int status = select_all(kFramingApps.c_str(), panels_);
  panels_made_ = status == RTNORM;
  return status;
}

void zf_update_eng::free_panels() {
  if (panels_made_) sds_ssfree(panels_);
  panels_made_ = false;
  panels_[0] = panels_[1] = 0;
}
