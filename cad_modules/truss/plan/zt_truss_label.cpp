// The truss labels.
#include "zt_truss_label.h"

#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/plan/takeoff_record.h"
#include "truss/plan/zt_take_offs.h"
#include "truss/settings/job_records.h"

// Vertical supports have no prefix field of their own in the user's record: they take the
// "Vs" that the record is read with (field 33).
const zt_truss_label::type_row zt_truss_label::kTypes[32] = {
    {"STD", 1},
    {"GIRDER", 2},
    {"RADIAL", 3},
    {"SADDLE", 4},
    {"GABLE", 5},
    {"TRUNC", 6},
    {"DUTCH", 7},
    {"HALFDUTCH", 8},
    {"TRUNCGIRDER", 9},
    {"TRUNCSADDLE", 10},
    {"TRUNCGABLE", 11},
    {"HALF", 12},
    {"HALFTRUNC", 13},
    {"HALFGIRDER", 14},
    {"HALFSADDLE", 15},
    {"HALFGABLE", 16},
    {"HALFTRUNCGIRDER", 17},
    {"HALFTRUNCSADDLE", 18},
    {"HALFTRUNCGABLE", 19},
    {"GABLE_FRAME", 20},
    {"PARRALEL", 21},
    {"VER", 22},
    {"JACK", 23},
    {"RH-JACK", 23},
    {"LH-JACK", 23},
    {"HIP", 24},
    {"HIP-RH", 25},
    {"HIP-LH", 26},
    {"CEILING", 27},
    {"TRIMMER", 28},
    {"OUTRIGGER", 29},
    {"VSUPPORT", 33},
};

void zt_truss_label::run_tl() {
  zt_truss_label().run();
  sds_redraw(nullptr, 1);
}

std::string zt_truss_label::label_text(const std::string& prefix, int number) {
  return prefix.size() >= 3 ? std::string() : prefix + format_integer(number, 2, 0);
}

void zt_truss_label::run() {
  get_sysvar_real("dimtxt", height_);
  sds_prompt("\nSelect Trusses to Individually Label or Enter for Global Selection...");
  owned_selection picked;
  const int status = picked.select(nullptr, "", "ZT_PI,ZT_LABEL");
  if (status == RTCAN) {
    fail_command();  // the host has said "*Cancel*"
    return;
  }
  const bool individual = status == RTNORM;
  if (!individual && picked.select("X", "", "ZT_PI,ZT_LABEL") != RTNORM) {
    sds_prompt("\nSorry...No plan truss was found to label...\n");
    fail_command();
    return;
  }
  // Old label texts go; the rest are the trusses.
  owned_selection trusses;
  sds_name e;
  for (long i = 0; picked.at(i, e); ++i) {
    std::string type;
    get_entity_string(e, type, 0);
    if (type == "TEXT")
      sds_entdel(e);
    else
      trusses.add(e);
  }
  if (trusses.empty()) return;
  sort_selection_by_position(trusses.name());
  prefixes_ = zelttruss::load_prefix_labels();
  start_ = 1;
  if (individual) {
    int answer = 1;
    if (sds_getint("\nStart Labelling Trusses at < 1 > ...", &answer) == RTNORM) start_ = answer;
  }
  zt_take_offs takeoff;
  takeoff.run_silent(trusses.name());
  for (const std::string& record : takeoff.records) {
    takeoff_record r;
    if (!takeoff_record::parse(record, r)) continue;
    handles_.push_back(r.label);
    types_.push_back(r.type);
    r.label = "XXX";
    const std::string text = r.text();
    keys_.push_back(text.substr(text.find(' ') + 1));
  }
  labelled_.assign(keys_.size(), false);
  for (const type_row& row : kTypes) label_type(row);
  sds_prompt("\nLabelling Complete...\n");
}

void zt_truss_label::label_type(const type_row& row) {
  const kept_record prefixes = kept_record_of(prefixes_, "truss label prefixes", "the truss labelling settings");
  const bool no_common = prefixes.field(31, "no common labels") == "1",
             continuous = prefixes.field(30, "continuous numbers") == "1";
  const std::string keyword = row.keyword;
  std::vector<std::size_t> of_type;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == keyword || types_[i] == "RH" + keyword) of_type.push_back(i);
  int counter = start_;
  for (std::size_t i : of_type) {
    if (labelled_[i]) continue;
    for (std::size_t j : of_type) {
      if (labelled_[j] || keys_[j] != keys_[i]) continue;
      place_label(handles_[j], row.prefix_field, counter);
      labelled_[j] = true;
      if (no_common) ++counter;
    }
    if (!no_common) ++counter;
  }
  if (continuous) start_ = counter;
}

void zt_truss_label::place_label(const std::string& handle, int prefix_field, int number) {
  std::string label = label_text(kept_record_of(prefixes_, "truss label prefixes", "the truss labelling settings")
                                     .field(prefix_field - 1, "prefix"),
                                 number);
  sds_name ent;
  if (label.empty() || sds_handent(handle.c_str(), ent) != RTNORM) return;
  sds_point p1, p2, at;
  get_member_end_points(ent, p1, p2);
  std::string layer;
  get_entity_string(ent, layer, 8);
  mid_point(p1, p2, at);
  const double along = sds_angle(p1, p2);
  sds_polar(at, along + std::numbers::pi / 2, height_, at);
  if (has_xdata(ent, "zt_attached_saddle")) label += "AS";
  find_free_label_position(at, along, label, height_);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, height_, RTREAL, readable_angle_between(p1, p2), RTSTR,
              label.c_str(), 0);
  set_xdata_on_last_entity("zt_label", "1");
  set_xdata_text(ent, "zt_labeled", label);
  sds_name text;
  if (sds_entlast(text) == RTNORM) set_entity_properties(text, layer, "Continuous", 90);
}
