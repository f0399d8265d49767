// The closed outlines of a floor's picked boundaries.
#include "floor_outline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"

namespace floor_members {

namespace {

constexpr double kMeet = 0.01;  // ends closer than this meet

struct piece {
  std::vector<plan_xy> points;
  std::string type, layer, handle;
};

bool same(plan_xy a, plan_xy b) { return std::hypot(a.x - b.x, a.y - b.y) < kMeet; }

bool read_piece(const sds_name e, piece& p, bool& closed) {
  resbuf_owner list(sds_entget(e), sds_relrb);
  if (!list) return false;
  int flags = 0;
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype == 0 && rb->resval.rstring) p.type = rb->resval.rstring;
    if (rb->restype == 8 && rb->resval.rstring) p.layer = rb->resval.rstring;
    if (rb->restype == 5 && rb->resval.rstring) p.handle = rb->resval.rstring;
    if (rb->restype == 70) flags = rb->resval.rint;
    if (rb->restype == 10 || rb->restype == 11) p.points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
  }
  if (p.type == "LINE" && p.points.size() > 2) p.points.resize(2);
  closed =
      p.type == "LWPOLYLINE" && p.points.size() > 2 && ((flags & 1) != 0 || same(p.points.front(), p.points.back()));
  if (closed && same(p.points.front(), p.points.back())) p.points.pop_back();
  return p.points.size() >= 2;
}

std::string what(const std::vector<const piece*>& pieces) {
  const std::string& layer = pieces.front()->layer;
  const bool one_layer = std::all_of(pieces.begin(), pieces.end(), [&](const piece* p) { return p->layer == layer; });
  const std::string on = one_layer ? " on layer \"" + layer + "\"" : "";
  if (pieces.size() == 1) return "the " + pieces.front()->type + " of handle " + pieces.front()->handle + on;
  const bool lines = std::all_of(pieces.begin(), pieces.end(), [](const piece* p) { return p->type == "LINE"; });
  return std::to_string(pieces.size()) + (lines ? " LINEs" : " lines and polylines") + on;
}

double area_of(const std::vector<plan_xy>& c) {
  double a = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const plan_xy p = c[i], q = c[(i + 1) % c.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::abs(a) / 2;
}

double distance_to_segment(plan_xy p, plan_xy a, plan_xy b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// 1 strictly inside, 0 on the edge, -1 outside.
int where(plan_xy p, const std::vector<plan_xy>& c) {
  bool inside = false;
  for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    if (distance_to_segment(p, c[j], c[i]) < kMeet) return 0;
    if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
      inside = !inside;
  }
  return inside ? 1 : -1;
}

std::string length_text(double v) {
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(v, -1, 0, text);
  return text;
}

}  // namespace

std::vector<closed_outline> closed_outlines(const sds_name picked) {
  std::vector<piece> open, closed_pieces;
  long n = 0;
  if (sds_sslength(picked, &n) != RTNORM) return {};
  for (long i = 0; i < n; ++i) {
    sds_name e;
    piece p;
    bool closed = false;
    if (sds_ssname(picked, i, e) != RTNORM || !read_piece(e, p, closed)) continue;
    (closed ? closed_pieces : open).push_back(std::move(p));
  }
  std::vector<closed_outline> out;
  for (const piece& p : closed_pieces) out.push_back({p.points, what({&p})});
  // The open pieces' ends: pieces that meet at an end are one chain. A chain closes when every end
  // meets exactly one other.
  std::vector<plan_xy> ends;
  std::vector<std::pair<std::size_t, std::size_t>> piece_ends;  // the end ids of each piece
  auto end_id = [&](plan_xy p) {
    for (std::size_t k = 0; k < ends.size(); ++k)
      if (same(ends[k], p)) return k;
    ends.push_back(p);
    return ends.size() - 1;
  };
  for (const piece& p : open) piece_ends.push_back({end_id(p.points.front()), end_id(p.points.back())});
  std::vector<std::vector<std::size_t>> at(ends.size());
  for (std::size_t k = 0; k < open.size(); ++k) {
    at[piece_ends[k].first].push_back(k);
    at[piece_ends[k].second].push_back(k);
  }
  std::vector<bool> used(open.size(), false);
  for (std::size_t first = 0; first < open.size(); ++first) {
    if (used[first]) continue;
    // Walk from the first piece's start, each time on to the other piece at the end reached,
    // until the walk is back at the start (a closed chain) or reaches an end that does not meet
    // exactly one other piece.
    std::vector<const piece*> chain;
    std::vector<plan_xy> corners;
    std::size_t k = first, from = piece_ends[first].first;
    bool closes = false;
    while (!used[k]) {
      used[k] = true;
      chain.push_back(&open[k]);
      const bool forward = piece_ends[k].first == from;
      std::vector<plan_xy> points = open[k].points;
      if (!forward) std::reverse(points.begin(), points.end());
      corners.insert(corners.end(), points.begin(), points.end() - 1);
      const std::size_t to = forward ? piece_ends[k].second : piece_ends[k].first;
      if (at[to].size() != 2) break;
      if (to == piece_ends[first].first) {
        closes = at[from].size() == 2 || chain.size() > 1;
        break;
      }
      k = at[to][0] == k ? at[to][1] : at[to][0];
      from = to;
    }
    if (closes && at[piece_ends[first].first].size() == 2 && corners.size() >= 3) out.push_back({corners, what(chain)});
  }
  return out;
}

std::string outline_inside_another(const std::vector<closed_outline>& outlines) {
  for (const closed_outline& inner : outlines)
    for (const closed_outline& outer : outlines) {
      if (&inner == &outer || !(area_of(inner.corners) < area_of(outer.corners))) continue;
      bool within = true, strictly = false;
      for (const plan_xy& p : inner.corners) {
        const int w = where(p, outer.corners);
        within = within && w >= 0;
        strictly = strictly || w > 0;
      }
      if (!within || !strictly) continue;
      double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
      for (const plan_xy& p : inner.corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      return inner.drawn_as + " from " + length_text(x0) + "," + length_text(y0) + " to " + length_text(x1) + "," +
             length_text(y1);
    }
  return {};
}

}  // namespace floor_members
