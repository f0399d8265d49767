// c:timvert turns a drawing detailed for timber into one the steel detailing reads, view by view
// over the numbered saved views "1", "2", ... (stopping at the first number without a view): each
// member trace marked with a role application gets the default steel "detail material" record
// of its role, and each "panel_label" text the five detail records of a steel panel. A converted
// entity is made again without its old extended data.
#pragma once

#include <string>

#include "host/sds.h"

class zf_do_convert {
 public:
  static void run_timvert();

  struct member_row {
    const char* app;
    std::string record;
  };
  static const member_row* member_rows(int& count);
  // The "detail cdata" record of a panel labelled so ("W12": prefix "W", number "12").
  static std::string panel_code_record(const std::string& label);

 private:
  void convert_view(const sds_point lower_left, const sds_point upper_right);
};
