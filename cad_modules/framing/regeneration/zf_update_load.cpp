// The steps run in a fixed order over the object's copies of the records: the wall groups are
// rebuilt first so a second run gives the same loads, the roof before the floors so the floors
// carry the roof loads down, the combinations last; only then are the records written back.
#include "zf_update_load.h"

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/unit_texts.h"
#include "common/views/reference_views.h"
#include "common/views/view_helpers.h"
#include "floor_load_search.h"
#include "framing/settings/panel_records.h"
#include "load_collection.h"
#include "load_combinations.h"
#include "opening_load_records.h"
#include "roof_load_transfer.h"
#include "truss_line_preparation.h"
#include "truss_supports.h"
#include "wall_load_group_rebuild.h"

zf_update_load::zf_update_load() = default;

zf_update_load::~zf_update_load() {
  if (own_selection_) sds_ssfree(selection_);
}

void zf_update_load::update_selection(const sds_name selection) {
  sds_prompt("\nUpdating Imposed Loads...\n");
  if (own_selection_) sds_ssfree(selection_);
  own_selection_ = false;
  selection_[0] = selection[0];
  selection_[1] = selection[1];
  update_loads();
}

int zf_update_load::select_entities() {
  if (own_selection_) sds_ssfree(selection_);
  own_selection_ = false;
  const std::string apps = std::string("panel code,panel beam,") + kTrussLineApps +
                           ",zeltfloor,zt_eave,panel brace,panel opening,support_line";
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline,trace,line", -3, 1001, apps.c_str(), 0);
  const int status = sds_ssget("X", nullptr, nullptr, filter, selection_);
  sds_relrb(filter);
  own_selection_ = status == RTNORM;
  return status;
}

void zf_update_load::update_loads() {
  data_ = load_update_data();
  assign_reference_offsets();
  collect_loads(data_, selection_);
  rebuild_wall_load_groups(data_.panel_loads, data_.panel_codes, data_.wall_levels, data_.loading_set,
                           job_eave_width());
  build_opening_load_records(data_.opening_handles, data_.panel_handles, data_.wall_levels, data_.panel_loads,
                             data_.opening_records, data_.opening_levels, &data_.opening_walls);
  mark_truss_supports(data_);
  prepare_truss_lines(data_);
  name_support_mismatches(data_);
  name_bearing_levels(data_);
  transfer_roof_loads(data_);
  name_unborne_reactions(data_);
  distribute_floor_loads(data_);
  combine_wall_loads(data_.panel_loads, data_.panel_codes, data_.loading_set);
  write_panel_loads();
  combine_opening_loads(data_.opening_records, data_.loading_set);
  write_opening_loads();
  stamp_version();
  set_job_status_flags("1");
}

void zf_update_load::run_pul() {
  zf_update_load update;
  sds_prompt("\nUpdating Imposed Loads...\n");
  if (update.select_entities() == RTNORM) update.update_loads();
}

void zf_update_load::assign_reference_offsets() {
  get_drawing_unit_factor(data_.unit_factor);
  reference_point_list points;
  zt_ref().assign_reference_views(selection_, points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    sds_point p = {0, 0, 0}, q = {0, 0, 0};
    points.get(i, p, q);
    data_.reference_offsets.push_back(load_segment{p[0], p[1], q[0], q[1]});
  }
}

void zf_update_load::write_panel_loads() {
  for (std::size_t i = 0; i < data_.panel_handles.size(); ++i) {
    sds_name ent;
    if (sds_handent(data_.panel_handles[i].c_str(), ent) != RTNORM) continue;
    set_xdata_text(ent, panel_records::kLoad, data_.panel_loads[i]);
    // The heaviest truss on the wall, or none: a reaction of an earlier run never stays.
    const std::array<double, 5> none{};
    const std::array<double, 5>& r = i < data_.truss_reactions.size() ? data_.truss_reactions[i] : none;
    if (r == none) {
      if (has_xdata(ent, panel_records::kTrussLoad)) clear_xdata(ent, panel_records::kTrussLoad);
      continue;
    }
    std::string text;
    for (double v : r) text += six_decimals(v);
    set_xdata_text(ent, panel_records::kTrussLoad, text);
  }
  write_truss_points();
}

// Every truss on each wall where it stands, its roof live load by its own area, as the stud
// update's top plate check takes it, and those of the walls meeting it that stand over its frame;
// points of an earlier run never stay.
void zf_update_load::write_truss_points() {
  for (std::size_t i = 0; i < data_.panel_handles.size(); ++i) {
    sds_name ent;
    if (sds_handent(data_.panel_handles[i].c_str(), ent) != RTNORM) continue;
    const auto write = [&](const std::vector<std::vector<load_update_data::point_load>>& of, const char* app) {
      std::vector<std::string> points;
      if (i < of.size() && !of[i].empty()) {
        const std::string set =
            find_roof_loading_set(held_text(data_.panel_loads[i], panel_records::load::kVerticalLoad), false).record;
        for (load_update_data::point_load p : of[i]) {
          p.loads[2] = reaction_roof_live(set, p.loads[2]);
          std::string text;
          for (double v : p.loads) text += six_decimals(v);
          // A point load of no truss line has no label.
          const std::string label = p.source.empty() ? std::string() : held_text(p.source, 0);
          points.push_back(text + (label.empty() ? "\"\"" : label));
        }
      }
      if (!points.empty())
        set_xdata_texts(ent, app, points);
      else if (has_xdata(ent, app))
        clear_xdata(ent, app);
    };
    write(data_.wall_points, panel_records::kTrussPoints);
    write(data_.corner_points, panel_records::kCornerPoints);
  }
}

void zf_update_load::write_opening_loads() {
  for (std::size_t k = 0; k < data_.opening_handles.size(); ++k) {
    sds_name ent;
    if (sds_handent(data_.opening_handles[k].c_str(), ent) != RTNORM) continue;
    // One record, written back whole: a record given twice is refused naming the opening.
    const kept_record kept =
        read_kept_record(ent, "panel opening", describe_entity(ent, "the opening"), record_need::optional);
    if (!kept.present) continue;
    std::string record = kept.text;
    set_record_field(record, data_.opening_records[k], 8);
    set_xdata_text(ent, "panel opening", record);
    // The trusses on its head, or none: points of an earlier run never stay.
    std::vector<std::string> points;
    if (k < data_.opening_points.size())
      for (const load_update_data::point_load& p : data_.opening_points[k]) {
        std::string text;
        for (double v : p.loads) text += six_decimals(v);
        points.push_back(text + p.source);
      }
    if (!points.empty())
      set_xdata_texts(ent, panel_records::kOpeningPoints, points);
    else if (has_xdata(ent, panel_records::kOpeningPoints))
      clear_xdata(ent, panel_records::kOpeningPoints);
  }
}

void zf_update_load::stamp_version() {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, "zeltwall version", read_release_version());
}
