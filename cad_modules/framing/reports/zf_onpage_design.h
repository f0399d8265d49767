// The wall design summary table (c:pod): the distinct system types, wind loads, snow loads, load
// types, floor types and opening libraries of the current sheet, each under its heading.
#pragma once

#include "zf_onpage_table.h"

class zf_onpage_design : public zf_onpage_table {
 public:
  static void run_pod();  // the handler of c:pod
  void draw_table();

 private:
  void collect_values();
  void write_section(const std::string& heading, const std::vector<std::string>& texts);

  std::vector<std::string> systems_, winds_, snows_, loads_, floors_, libraries_;
};
