// Plane vertices of an outline in space.
#include "ValidPlaneVertices.h"

#include <cmath>

namespace {

template <class V>
std::vector<V> PlaneVertices(const std::vector<V>& E) {
  std::vector<V> out;
  if (E.empty()) return out;
  const V& e0 = E[0];
  out.push_back(e0);
  for (std::size_t i = 1; i < E.size(); ++i)
    if (E[i].x != e0.x || E[i].y != e0.y || E[i].z != e0.z) {
      out.push_back(E[i]);
      break;
    }
  if (out.size() < 2 || E.size() <= 2) return out;
  const V a{out[1].x - e0.x, out[1].y - e0.y, out[1].z - e0.z};
  for (std::size_t j = 2; j < E.size(); ++j) {
    const V b{E[j].x - e0.x, E[j].y - e0.y, E[j].z - e0.z};
    const auto cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
    if (std::sqrt(cx * cx + cy * cy + cz * cz) / 2 != 0) {
      out.push_back(E[j]);
      break;
    }
  }
  return out;
}

}  // namespace

std::vector<TVec3f> GetValidPlaneVertices(const std::vector<TVec3f>& E) { return PlaneVertices(E); }

std::vector<TVec3d> GetValidPlaneVertices(const std::vector<TVec3d>& E) { return PlaneVertices(E); }
