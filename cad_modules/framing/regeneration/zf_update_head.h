// Window head update: for every opening of the chosen wall panels, the lightest candidate head
// that fits between the top of the opening and the top of the wall and carries the opening's
// loads across its width, written into the opening's "panel opening" fields 9 to 13; an opening
// without a fitting head is marked "Head Failed...".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "head_actions.h"
#include "head_candidates.h"
#include "host/sds.h"
#include "member_capacity.h"

class zf_update_head {
 public:
  explicit zf_update_head(member_capacity_sources sources) : sources_(std::move(sources)), candidates_(sources_) {}

  // Runs over the panels and openings of the selection (the caller keeps and frees it). The job's
  // window head step is marked done only when every load-bearing panel was designed and every
  // opening record written; the others are named on the command line.
  void update_heads(const sds_name selection);

  const std::vector<std::string>& skipped() const { return skipped_; }
  // Openings no head of the system can span, each "<panel>, opening <width> wide: <why>"; the
  // command that ran the update fails.
  const std::vector<std::string>& failed() const { return failed_; }
  // One line per designed opening, for the report: the panel, the opening's width and the span
  // the head bridges (mm), the demands M* down, M* up (N mm), V* (N) and I (mm4), the head chosen
  // (type and name, quoted; "X" when none) with its capacities down and up and its I, and the
  // result, quoted: "Pass" or "Fails " and why.
  const std::vector<std::string>& report() const { return report_; }

  // The room above an opening from a along the wall to b, under a top that starts at the start
  // height and rises at the rake (degrees): the lower end governs.
  static double compute_head_space(double start_height, double rake_degrees, double a, double b, double head_height);

 private:
  struct corners {
    sds_point c1, c2, c3, c4;
  };
  void reset_openings();
  void design_panels();
  bool design_panel(const sds_name ent);
  int read_wall_system(const std::string& name);
  void load_member_materials(const kept_record& material);
  std::string find_member_material(const std::string& key, const std::string& name, const std::string& entry) const;
  void design_openings(const kept_record& code_record, corners& c);
  void design_opening(const sds_name opening, const kept_record& code_record, corners& c);
  void write_head(const sds_name opening, std::string record, const std::string& chosen);
  void mark_head_failed(const sds_name opening, std::string record);
  bool store_opening(const sds_name opening, std::string& record);

  member_capacity_sources sources_;
  head_candidates candidates_;
  sds_name selection_ = {0, 0};
  long count_ = 0;
  double unit_factor_ = 1;
  std::string system_;
  bool system_read_ = false;
  head_context context_;
  double stud_spacing_ = 0;
  std::string loading_set_;  // the panel's roof loading set: its roof live load, which each head takes at its area
  // The set a wall's loads came from, by roof type, looked up once per run: its code is the heads'.
  std::map<std::string, roof_loading_set> loading_sets_;
  const roof_loading_set& panel_loading_set(const kept_record& load_record);
  head_actions actions_;
  std::vector<std::string> skipped_, failed_, report_;
  std::string panel_label_;
  std::string girders_on_head_;  // the girders standing on the opening being designed, as its failure names them
  // The record the system file lacks that the heads are designed with, naming the file: the run
  // fails, as its heads would otherwise be left undesigned without a word.
  std::string missing_record_;
  void name_missing_record(const std::string& what);
};
