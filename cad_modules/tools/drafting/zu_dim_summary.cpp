#include "zu_dim_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "drafting_helpers.h"

namespace {

// A text that reads whole as a number, and its value.
bool number_of(const std::string& text, double& value) {
  return read_number_text(text, value) == number_reading::number;
}

}  // namespace

std::string zu_dim_summary::dimension_value(const sds_name dimension) {
  std::string own;
  get_entity_string(dimension, own, 1);
  if (!own.empty() && own.find("<>") == std::string::npos) return own;
  double measured = 0;
  if (get_entity_real(dimension, measured, 42) != RTNORM || !(measured > 0)) {
    // A drawing that keeps no measurement: a linear dimension measures between its definition
    // points 13 and 14, along its angle (rotated) or straight (aligned).
    sds_point a, b;
    int type = 0;
    get_entity_integer(dimension, type, 70);
    double angle = 0;
    get_entity_real(dimension, angle, 50);
    if (get_entity_point(dimension, a, 13) == RTNORM && get_entity_point(dimension, b, 14) == RTNORM) {
      const double dx = b[0] - a[0], dy = b[1] - a[1];
      if ((type & 7) == 0) measured = std::fabs(dx * std::cos(angle) + dy * std::sin(angle));
      if ((type & 7) == 1) measured = std::hypot(dx, dy);
    }
  }
  int decimals = 0;
  get_sysvar_integer("DIMDEC", decimals);
  return format_real(measured, 2, std::clamp(decimals, 0, 8));
}

void zu_dim_summary::run_sum() {
  sds_printf("\nSelect Items for Summary...\n");
  sds_name ss;
  // The texts of the layer "dim" (the members' length texts) and dimensions on any layer.
  resbuf_owner filter(
      sds_buildlist(-4, "<OR", -4, "<AND", RTDXF0, "TEXT", 8, "dim", -4, "AND>", RTDXF0, "DIMENSION", -4, "OR>", 0),
      sds_relrb);
  if (sds_ssget(nullptr, nullptr, nullptr, filter.get(), ss) == RTNORM) {
    std::vector<std::string> texts;
    for (const auto& e : drafting::entities_of(ss)) {
      const sds_name ent = {e[0], e[1]};
      std::string type, value;
      get_entity_string(ent, type, 0);
      if (type == "DIMENSION")
        value = dimension_value(ent);
      else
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
  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    if (counts[a] != counts[b]) return counts[a] < counts[b];
    // Numbers by value before other texts, which go by their characters.
    double x = 0, y = 0;
    const bool na = number_of(values[a], x), nb = number_of(values[b], y);
    if (na != nb) return na;
    return na ? x < y : values[a] < values[b];
  });
  std::vector<std::string> lines;
  for (std::size_t i : order) lines.push_back("Length = " + format_real(counts[i], 2, 0) + " @ " + values[i]);
  values = lines;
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
