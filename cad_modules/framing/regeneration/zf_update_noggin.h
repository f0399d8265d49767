// Noggin rows of wall panels: the heights at which a wall gets its rows of noggins, from its
// height and the NOGGIN_SETTING line of its wall system file, stored in "panel load" field 9.
#pragma once

#include <string>

#include "common/files/record_file.h"
#include "host/sds.h"

class zf_update_noggin {
 public:
  // The row text of one wall: " 900 1800" as built, "900 1800 " after snapping, "None" when the
  // spacing exceeds the height. The wall kind letter does not enter the computation.
  std::string compute_noggins(const std::string& system, const std::string& height, const std::string& kind);
  // Rewrites "panel load" field 9 of every panel of the selection; a panel whose record does not
  // end at field 14 with "EOL" is left as it is and the user is told.
  void update_picked(const sds_name panels);

 private:
  void reset();
  void read_noggin_setting();
  void rows_by_division();
  void rows_by_spacing();
  void finish_rows();
  void snap_rows();
  void add_row(double height);
  std::string compute();

  std::string system_;
  double height_ = 0;
  double spacing_ = 1400;
  std::string method_ = "1";
  double offset_ = 0;
  std::string setting_;
  library_record setting_record_;  // the NOGGIN_SETTING line with its file and line, for refusals
  std::string result_;
};
