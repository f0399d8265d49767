// Panel material update: the material record of wall panels, webbed beams and ceiling panels
// rewritten member kind by member kind. A material the panel names itself is kept; every other
// one ("Auto", or a placeholder shorter than three characters) is taken from the MATERIAL lines
// of the panel's wall system file for its kind of panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/records/kept_records.h"
#include "host/sds.h"

class zf_update_mat {
 public:
  // Rewrites "panel material" and "panel material b" of every panel of the selection (the caller
  // keeps and frees it). The job's materials step is marked done only when no panel was skipped;
  // the skipped ones are named on the command line.
  void update_materials(const sds_name selection);

  // The panels that could not be given their materials in the last run (labels or handles).
  const std::vector<std::string>& skipped() const { return skipped_; }

 private:
  using entity = std::pair<long, long>;
  std::vector<entity> order_selection(const sds_name selection) const;
  void update_selection(const std::vector<entity>& ordered);
  bool update_wall(const sds_name panel);
  bool update_beam(const sds_name panel, bool& webbed);
  bool update_ceiling(const sds_name panel);
  int read_wall_system(const std::string& name);
  void prepare_wall_selectors(const kept_record& load, const kept_record& trace, const std::string& where);
  void prepare_beam_selectors(const kept_record& beam);
  void prepare_ceiling_selectors(const std::string& model);
  void build_material_record();
  std::string member_material(const std::string& kind, int field) const;
  std::string find_material_line(const std::string& kind) const;
  std::string head_type() const;
  bool write_material_record(const sds_name panel, bool wall = false);
  bool read_current_record(const sds_name panel);

  std::vector<std::string> material_lines_;
  std::string head_code_;
  std::string system_;
  bool system_read_ = false;
  std::string wall_key_, beam_key_, ceiling_key_;
  std::string selector_a_, selector_b_, selector_c_;
  std::string current_, new_record_;
  // The member kinds whose material neither the panel names nor the system holds a record of.
  std::vector<std::string> missing_;
  std::vector<std::string> skipped_;
};
