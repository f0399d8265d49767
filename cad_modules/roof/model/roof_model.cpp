#include "roof_model.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "host/sds.h"

namespace zeltroof {

namespace {

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string bar_record(const component_record& r) {
  return "|" + r.kind + "|" + r.item + "|" + r.part + "|" + r.appended + "|" + r.unit + "|" + r.quantity + "|" +
         r.length + "|" + r.tag + "|";
}

std::string blank_record(const component_record& r) {
  return " " + r.kind + " " + quoted(r.item) + " " + quoted(r.part) + " " + quoted(r.appended) + " " + r.unit + " " +
         r.quantity + " " + r.length + " " + r.tag + " ";
}

component_record read_component_record(const std::string& text) {
  return {get_record_field(text, 0), get_record_field(text, 1), get_record_field(text, 2), get_record_field(text, 3),
          get_record_field(text, 4), get_record_field(text, 5), get_record_field(text, 6), get_record_field(text, 7)};
}

bool read_drawing_value(const std::string& app, std::string& out) {
  sds_name layer;
  std::string text;
  if (!layer_zero(layer) || !get_xdata_text(layer, text, 1000, app) || text.empty()) return false;
  out = text;
  return true;
}

void write_drawing_value(const std::string& app, const std::string& text) {
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, app, text);
}

bool read_plane_corners(const sds_name mesh, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
  int n = 0;
  get_entity_integer(mesh, n, 71);
  sds_name at = {mesh[0], mesh[1]};
  for (int k = 0; k < n; ++k) {
    sds_name next;
    if (sds_entnext(at, next) != RTNORM) return false;
    sds_point corner;
    if (get_entity_point(next, corner, 10) != RTNORM) return false;
    x.push_back(corner[0]);
    y.push_back(corner[1]);
    z.push_back(corner[2]);
    at[0] = next[0];
    at[1] = next[1];
  }
  return n >= 3;
}

bool roof_plane_pitch_at(double px, double py, double& pitch) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", -3, 1001, "zr_planes", 0);
  sds_name ss = {0, 0};
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return false;
  long count = 0;
  sds_sslength(ss, &count);
  bool under = false;
  for (long i = 0; i < count && !under; ++i) {
    sds_name mesh;
    std::vector<double> x, y, z;
    if (sds_ssname(ss, i, mesh) != RTNORM || !read_plane_corners(mesh, x, y, z)) continue;
    bool inside = false;
    for (std::size_t k = 0, j = x.size() - 1; k < x.size(); j = k++)
      if ((y[k] > py) != (y[j] > py) && px < x[k] + (py - y[k]) * (x[j] - x[k]) / (y[j] - y[k])) inside = !inside;
    std::string record;
    if (!inside || !get_xdata_text(mesh, record, 1000, "zr_planes")) continue;
    const std::string text = get_record_field(record, 1);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end || !(value >= 0 && value < 90)) continue;
    pitch = value;
    under = true;
  }
  sds_ssfree(ss);
  return under;
}

}  // namespace zeltroof
