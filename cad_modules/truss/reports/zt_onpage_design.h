// c:tod: the "Truss Design Summary" drawn onto the plan: the systems, winds, loading sets with
// their roof and chord loads, snow loads, pitches, batten spacings and bottom chord restraints the
// selected trusses were designed for, each distinct one once in the order met.
#pragma once

#include <string>
#include <vector>

#include "truss/reports/onpage_table.h"

class zt_onpage_design : public onpage_table {
 public:
  zt_onpage_design();
  static void run_tod();
  void run();
  int collect_design_data();
  void read_truss_system(const sds_name truss);
  void read_truss_loads(const sds_name truss);
  void read_truss_pitch(const sds_name truss);
  void read_batten_spacings();
  void read_loading_sets();
  std::size_t row_count() const;
  // Caption and value of every row, in table order.
  std::vector<std::pair<std::string, std::string>> table_rows() const;

  std::vector<std::string> systems, load_texts, winds, loading_sets, snow_loads, pitches, batten_rows, restraints;
  // One record per loading set, at the set's position; empty for a set without settings.
  std::vector<std::string> load_records;

 private:
  std::vector<std::string> raw_winds_;
};
