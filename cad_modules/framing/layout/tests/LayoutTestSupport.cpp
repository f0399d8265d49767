#include "LayoutTestSupport.h"

#include <cmath>

#include "common/drawing/entity_helpers.h"

std::vector<drawn_entity> drawn(const std::string& type) {
  std::vector<drawn_entity> out;
  sds_name ent;
  for (int r = sds_entnext(nullptr, ent); r == RTNORM; r = sds_entnext(ent, ent)) {
    drawn_entity d;
    d.name = {ent[0], ent[1]};
    get_entity_string(ent, d.type, 0);
    if (!type.empty() && d.type != type) continue;
    get_entity_string(ent, d.layer, 8);
    get_entity_integer(ent, d.colour, 62);
    get_entity_string(ent, d.handle, 5);
    for (int code : {10, 11, 12, 13}) {
      sds_point p;
      if (get_entity_point(ent, p, code) == RTNORM) d.points.push_back({p[0], p[1]});
    }
    out.push_back(d);
  }
  return out;
}

std::string corners(const drawn_entity& d) {
  std::string s;
  for (auto& p : d.points) s += "(" + std::to_string(std::lround(p[0])) + "," + std::to_string(std::lround(p[1])) + ")";
  return s;
}
