// The joist material usage (c:jur): the chords, webs and end webs of the selected webbed joists
// and their parts, summed by material (total length), by cut length and by joist, each joist
// counting as many times as its build data says; listed by material, by joist or as the summary
// alone, with the weights from the sections' areas (steel of 7.85), and as CSV lines.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class joist_usage {
 public:
  // The selection of c:jur (its chords, webs and part circles, or with Return the drawing's);
  // the host's status.
  static int select_joists(sds_name out);
  // "Zj_jur": "ByMaterial", "ByJoist" or "BySummary" (any other acts as the summary).
  static std::string load_view();
  static void save_view(const std::string& view);

  // Counts the entities of the selection and totals the lines.
  void collect(const sds_name selection);
  // The listing of the view: header, the view's section, the materials and parts summaries.
  std::vector<std::string> listing(const std::string& view, const std::string& job_details) const;
  // The joist lines and then the part lines, independent of the view.
  std::vector<std::string> csv_lines() const;

  // Each line ends in its total. Material: the member record, total length. Cut: the record, the
  // cut length, quantity. Joist: mark, marker (each `""` when empty), the record, the cut length,
  // quantity. Part: the part record, quantity.
  std::vector<std::string> material_lines, cut_lines, joist_lines, part_lines;

 private:
  void count_member(const sds_name ent, const std::string& record, const std::string& data, const std::string& entity,
                    double joists);
  std::vector<double> material_totals_, cut_totals_, joist_totals_, part_totals_;
};
