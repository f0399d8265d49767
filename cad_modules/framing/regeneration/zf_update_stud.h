// Stud spacing update: for every wall panel of a selection, the stud design inputs from the
// panel's records and its wall system's STUD_DATA and MATERIAL lines, the design of the stud by
// the code's load combinations, and the stud data, spacing, stud type and governing spacing
// written back into "panel load" fields 5 to 8. In report mode it also keeps the lines the stud
// engineering report shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "host/sds.h"
#include "member_capacity.h"
#include "stud_design.h"

class zf_update_stud {
 public:
  explicit zf_update_stud(member_capacity_sources sources) : sources_(std::move(sources)) {}

  // Runs over the wall panels of the selection, ordered by panel number (the set is rebuilt in
  // that order). The job's stud spacing step is marked done only when every panel was written;
  // the others are named on the command line. report_mode 1 fills the report lists.
  void update_stud_spacings(sds_name selection, int report_mode);

  // Filled in report mode, one entry per designed panel; the labels once per run. A check line
  // holds what the stud was checked with and how it came out (see add_report_lines).
  struct report_lists {
    std::vector<std::string> properties, capacities, loads, labels, results, sections, checks;
  };
  const report_lists& report() const { return report_; }
  // Panels that carry a load record but could not be given their stud spacing (labels or handles).
  const std::vector<std::string>& skipped() const { return skipped_; }
  // Panels whose studs cannot meet a combination, each "<panel>: <combination and check>". Their
  // records are left as they were; the command that ran the update fails.
  const std::vector<std::string>& failed() const { return failed_; }

  // The wind on the studs of one panel: dynamic pressure q and pressure p (kPa).
  struct wind_pressures {
    double speed = 0, dynamic = 0, studs = 0;
  };
  static wind_pressures wind_on_studs(const std::string& wind_class, const std::string& code, bool internal_wall,
                                      bool cyclonic_factors_off);

 private:
  struct panel {
    std::string trace, code, load, material;
    std::string wall;  // as a refusal names it
    kept_record load_record, code_record;
  };
  void order_selection(sds_name selection) const;
  bool design_panel(const sds_name ent);
  bool read_panel(const sds_name ent, panel& p) const;
  bool read_loading_set(const std::string& name);
  bool read_wall_system(const std::string& name);
  bool match_stud_data(const panel& p, const std::string& key);
  void match_stud_material(const std::string& name);
  // The stud's MATERIAL entry and the STUD_DATA line matched, as the one rule reads their fields.
  kept_record stud_entry() const;
  kept_record stud_data() const;
  double unbraced_length(const std::vector<double>& rows) const;
  void derive_inputs(const panel& p);
  // Runs the design code's combinations on the panel's inputs (design_ holds the result).
  void evaluate_combinations();
  void choose_spacing();
  bool write_back(const sds_name ent, panel& p);
  void write_failed(const sds_name ent, panel& p);
  void add_report_lines(const sds_name ent, const panel& p, const std::string& locked);
  double minimum_spacing() const;

  member_capacity_sources sources_;
  int report_mode_ = 0;
  double unit_factor_ = 1;
  // The roof loading set the load update took a wall's loads from (the job's own, the truss
  // system's, the built-in), by roof type: its roof live load is what the studs take at their areas,
  // and its design code the one they are designed to.
  std::map<std::string, roof_loading_set> loading_sets_;
  std::string loading_set_, code_;
  std::vector<std::string> default_sets_;  // the roof types no set was found for, said once
  std::string system_;
  bool system_read_ = false;
  std::vector<std::string> lines_;            // the MATERIAL and STUD_DATA lines of the system, in file order
  std::vector<library_record> line_records_;  // the same lines with their file and line, for refusals
  std::string stud_data_, previous_key_;
  library_record stud_data_record_;
  std::string stud_material_;  // the STUD line from its member kind on: entry field k is line field k + 2
  std::string material_name_, section_;
  section_properties properties_;
  capacity_result capacities_;
  double height_ = 0, unbraced_ = 0, spacing_ = 0;
  std::string type_;
  wind_pressures wind_;
  stud_inputs inputs_;
  stud_design_result design_;
  report_lists report_;
  std::vector<std::string> skipped_, failed_;
  // The STUD_DATA record the system file lacks for a panel's loads, naming the file: the run fails,
  // as the panel would otherwise be left with the spacing it had, without a word.
  std::string missing_record_;
  std::string member_text_;  // the stud's effective lengths and moment factor given to the section calculator
};
