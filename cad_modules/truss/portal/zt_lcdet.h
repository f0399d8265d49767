// The detail sheets of the portal-frame building: one bordered sheet per block, in columns of three
// from the bottom up, each with its title, its filled-in title block and a named view ("A", "B",
// ...), and the view "z" over all of them. Without a floor (floor height exactly "0") the bearer
// and joist sheets are left out.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"
#include "truss/portal/border_attributes.h"

class zt_lcdet {
 public:
  static constexpr double kScale = 0.717, kSheetHeight = 28564 * kScale, kSheetWidth = 40564 * kScale, kGap = 2000,
                          kMargin = 25.4, kTitleHeight = 2800 * kScale;

  static zt_lcdet& instance();
  void build(std::string record);

  std::string settings, border_file;
  int sheet_count = 9;
  double text_height = 0;
  std::vector<std::string> view_names, block_names, titles;
  lch::tag_values values;
  double right_extent = 0, upper_extent = 0;

 private:
  // The border drawing of the block folder; empty when neither border drawing is there.
  static std::string find_border_file();
};
