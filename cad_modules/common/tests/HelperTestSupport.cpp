#include "HelperTestSupport.h"

#include <sstream>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/tests/output_records.h"

// The helpers run outside any module: the frame the common objects bring needs a table.
const module_definition& this_module() {
  static const module_definition d{nullptr, 0, "", frame_variant::standard, nullptr};
  return d;
}

std::string layer_zero_text(const std::string& app) {
  sds_name layer;
  std::string text;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) get_xdata_text(layer, text, 1000, app);
  return text;
}

void set_layer_zero_text(const std::string& app, const std::string& text) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, app, text);
}

std::string fields_of(const std::string& record) {
  std::istringstream in(record);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

void add_line(double x1, double y1, double x2, double y2, sds_name out) {
  sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  sds_entlast(out);
}
