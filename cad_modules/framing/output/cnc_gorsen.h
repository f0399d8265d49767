// The -W.job machine file: the .cnc file's sections and entries under the upper-cased drawing
// name, headings ending " QTY=1", vertical members turned so that corner 1 lies on the left of
// their run, studs of the lettered kinds only, and a code 3 and code 2 pair on a stud for every
// standard noggin ("N" profile) crossing it.
#pragma once

#include "cnc_kmsh.h"

class cnc_gorsen : public cnc_kmsh {
 public:
  // Code 3 then code 2 lines (unpadded) where the centre line of an "N_NOGGIN" whose profile
  // begins "N" crosses the stud's c1-c3 edge.
  void collect_noggin_joints(const sds_name stud);

 protected:
  const char* start_prompt() const override { return "\nCNC in Progress...Version...\n"; }
  std::string file_name() const override;
  const char* file_suffix() const override { return "-W.job"; }
  std::string selection_apps() const override { return "detail material,detail hhole,detail service,detail label"; }
  std::string heading_suffix() const override { return " QTY=1"; }
  bool takes_stud(const std::string& kind_word) const override;
  void orient_vertical(const sds_name member) const override;
  void collect_stud_extras(const sds_name stud) override { collect_noggin_joints(stud); }
  std::string codes_taken() const override;
};
