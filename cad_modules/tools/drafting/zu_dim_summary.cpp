#include "zu_dim_summary.h"

#include <algorithm>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "drafting_helpers.h"

void zu_dim_summary::run_sum() {
  sds_printf("\nSelect Items for Summary...\n");
  sds_name ss;
  if (drafting::select_of_type(nullptr, "text", "dim", ss) == RTNORM) {
    std::vector<std::string> texts;
    for (const auto& e : drafting::entities_of(ss)) {
      const sds_name ent = {e[0], e[1]};
      std::string value;
      get_entity_string(ent, value, 1);
      texts.push_back(value);
    }
    sds_ssfree(ss);
    zu_dim_summary summary;
    summary.count_values(texts);
    summary.make_lines();
    summary.write_report();
  }
  sds_redraw(nullptr, 1);
}

void zu_dim_summary::count_values(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const int at = find_string_in_array(values, text);
    if (at == 9999) {
      values.push_back(text);
      counts.push_back(1);
    } else {
      counts[static_cast<std::size_t>(at)] += 1;
    }
  }
}

void zu_dim_summary::make_lines() {
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = "Length = " + format_real(counts[i], 2, 0) + " @ " + values[i];
  std::sort(values.begin(), values.end());
}

void zu_dim_summary::write_report() {
  double h = 2.5;
  get_sysvar_real("dimtxt", h);
  sds_point at;
  if (sds_getpoint(nullptr, "\nSelect Location of Report...", at) != RTNORM) return;
  for (const std::string& line : values) {
    sds_command(RTSTR, "text", RTPOINT, at, RTREAL, h, RTSTR, "0", RTSTR, line.c_str(), 0);
    sds_polar(at, 3 * 3.14159265358979323846 / 2, 1.66 * h, at);
  }
}
