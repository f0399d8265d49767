// The truss usage report (c:tur): the members, parts and support uplifts of the detailed trusses on
// the picked sheets tallied by material, by material and length, by truss and by part, shown in
// seven views of a report dialog that remembers the view, prints, saves text and writes a CSV file.
// The sheets the truss builder drew are counted too: their member outlines by section, length and
// truss.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "truss/reports/report_dialog.h"

class zt_tur : public report_dialog {
 public:
  static constexpr int kAddToProject = 250, kByMaterial = 32797, kByTruss = 32798, kByTrussMaterial = 247,
                       kSummary = 32799, kParts = 32801, kNotching = 256, kUplift = 265;

  zt_tur();
  static void run();

  int select_usage_borders();
  int gather_border_entities();
  void tally_entity(const sds_name e);
  void tally_member_material(const sds_name e);
  void tally_member_material_length(const sds_name e);
  void tally_member_by_truss(const sds_name e);
  // A member outline of a sheet the truss builder drew: its material record gives the section,
  // the mass per metre and the mark.
  void tally_builder_member(const sds_name e);
  void add_material(const std::string& section, double weight_per_metre, double length);
  void add_material_length(const std::string& section, double weight_per_metre, double length);
  void add_by_truss(const std::string& mark, const std::string& section, double weight_per_metre, double length);
  void tally_part(const sds_name e);
  void collect_support_uplift(const sds_name e);
  void format_and_sort_tallies();
  void gather_notch_lines();
  void group_uplift_by_truss();
  void show_usage_dialog();

  bool OnInitDialog() override;
  void show_current_view();
  // The lines of a view (the header included); none for an unknown kind.
  std::vector<std::string> view_lines(const std::string& kind);
  void choose_view(const std::string& kind);
  std::vector<std::string> csv_lines() const;
  void save_csv();

  std::string report_kind = "ByMaterial", job, truss_label;
  int truss_quantity = 1;
  bool notching_gathered = false;
  std::vector<std::string> material_lines, part_lines, truss_lines, truss_material_lines, material_length_lines,
      notch_lines, uplift_lines;
  std::vector<double> material_length, material_weight, part_count, truss_quantity_of, truss_weight, length_quantity,
      length_weight;
  owned_selection entities, borders;

 private:
  void copy_to(zt_tur& dialog);
};
