// Times the roof lines of large outlines against CGAL's interior straight skeleton on the same
// outline: stars of random radii and combs with many inside corners. Prints one row per outline
// (work, our median, CGAL's median in seconds, the two roofs' lengths) and, with --cases FILE,
// writes each outline with our roof lines for the roof checker of the tests. Ends with 1 when a
// roof's length differs from CGAL's.
//
//   roof_skeleton_bench [--runs N] [--cases FILE] [--peer 0]
#include "BenchTiming.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Roof/RoofSkeleton.h"
#include "collections/Collections.h"
#include "system/OptionNumber.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#ifdef MV_WITH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#endif

namespace {

struct TOutline {
  std::string Name;
  std::vector<RPoint2D> Pts;  // counter-clockwise
};

// Corner i at angle 2 pi i / n, its distance from the centre uniform in 6 to 10 m.
TOutline Star(int N) {
  std::mt19937 gen(60);
  std::vector<RPoint2D> pts;
  for (int i = 0; i < N; ++i) {
    const double a = 2 * std::numbers::pi * i / N, r = 10000 * (0.6 + 0.4 * (gen() / 4294967296.0));
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return {"star " + std::to_string(N), pts};
}

// A 1 m deep back with Teeth teeth 4 m long, 0.5 m wide and 0.5 m apart (the last one 1 m wide):
// two inside corners a tooth, 4 corners a tooth in all.
TOutline Comb(int Teeth) {
  std::vector<RPoint2D> pts{{0, 0}, {Teeth * 1000.0, 0}};
  for (int i = Teeth - 1; i > 0; --i) {
    pts.push_back({i * 1000.0 + 1000, 5000});
    pts.push_back({i * 1000.0 + 500, 5000});
    pts.push_back({i * 1000.0 + 500, 1000});
    pts.push_back({i * 1000.0, 1000});
  }
  pts.push_back({1000, 5000});
  pts.push_back({0, 5000});
  return {"comb " + std::to_string(pts.size()), pts};
}

using bench::Median;
using bench::Time;

std::unique_ptr<TPolygon> Polygon(const TOutline& O) {
  auto p = std::make_unique<TPolygon>("", false, std::make_unique<TCoord2D>(O.Pts[0]));
  for (std::size_t i = 1; i < O.Pts.size(); ++i) p->AddVertex(std::make_unique<TCoord2D>(O.Pts[i]));
  p->CalculateParameters();
  return p;
}

std::unique_ptr<TDCollection> OurRoof(const TPolygon& P) {
  TRoofSkeletonMaker maker;
  return maker.MakeSkeleton(P);
}

double Length(const TDCollection& Lines) {
  double sum = 0;
  for (TObject* o : Lines) {
    auto* l = static_cast<TLine2D*>(o);
    const RPoint2D a = l->StartPoint()->CoordToPoint(), b = l->EndPoint()->CoordToPoint();
    sum += std::hypot(b.X - a.X, b.Y - a.Y);
  }
  return sum;
}

#ifdef MV_WITH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;

CGAL::Polygon_2<K> PeerPolygon(const TOutline& O) {
  CGAL::Polygon_2<K> poly;
  for (const RPoint2D& p : O.Pts) poly.push_back(K::Point_2(p.X, p.Y));
  return poly;
}

// The total length of CGAL's roof lines (the skeleton's edges between faces).
double PeerRoof(const CGAL::Polygon_2<K>& poly) {
  auto ss = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end(), K());
  double sum = 0;
  for (auto h = ss->halfedges_begin(); h != ss->halfedges_end(); ++h)
    if (h->is_bisector() && h->id() < h->opposite()->id())
      sum += std::sqrt(CGAL::to_double(CGAL::squared_distance(h->vertex()->point(), h->opposite()->vertex()->point())));
  return sum;
}
#endif

// CGAL's median time (Peer) on the same outline, and its roof's length beside ours (Note);
// false when the lengths differ (not the same roof).
bool PeerRow(const TOutline& O, double OurLength, int Runs, std::string& Peer, std::string& Note) {
#ifdef MV_WITH_CGAL
  double peerLength = 0;
  const CGAL::Polygon_2<K> polygon = PeerPolygon(O);
  // CGAL takes seconds on the largest outlines: fewer runs there.
  const double theirs = Time(O.Pts.size() > 1500 ? std::min(Runs, 3) : Runs, [&] { peerLength = PeerRoof(polygon); });
  Peer = std::to_string(theirs);
  char b[96];
  std::snprintf(b, sizeof b, ", length %.6f m (CGAL %.6f m)", OurLength / 1000, peerLength / 1000);
  Note += b;
  if (std::fabs(OurLength - peerLength) <= 1e-7 * peerLength) return true;
  Note += " DIFFERENT ROOF";
  return false;
#else
  (void)O, (void)OurLength, (void)Runs, (void)Peer, (void)Note;
  return true;
#endif
}

void WriteCase(std::FILE* F, const TOutline& O, const TDCollection& Lines) {
  std::fprintf(F, "%s |", O.Name.c_str());
  for (const RPoint2D& p : O.Pts) std::fprintf(F, " %.17g %.17g", p.X, p.Y);
  std::fprintf(F, " |");
  for (TObject* o : Lines) {
    auto* l = static_cast<TLine2D*>(o);
    const RPoint2D a = l->StartPoint()->CoordToPoint(), b = l->EndPoint()->CoordToPoint();
    std::fprintf(F, " %.17g %.17g %.17g %.17g", a.X, a.Y, b.X, b.Y);
  }
  std::fprintf(F, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  const char* cases = nullptr;
  bool withPeer = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--peer")) withPeer = sys::WholeOption("--peer", argv[i + 1], 0, 1) != 0;
    if (!std::strcmp(argv[i], "--runs")) runs = static_cast<int>(sys::WholeOption("--runs", argv[i + 1], 1, 1000000));
    if (!std::strcmp(argv[i], "--cases")) cases = argv[i + 1];
  }
  std::FILE* f = cases ? std::fopen(cases, "w") : nullptr;
  if (cases && !f) {
    std::fprintf(stderr, "cannot write %s\n", cases);
    return 1;
  }
  int status = 0;
  const std::vector<TOutline> outlines = {Star(100), Star(1000), Star(3000), Comb(250), Comb(750)};
  for (const TOutline& o : outlines) {
    // Only the roof lines are timed, not making the outline.
    const std::unique_ptr<TPolygon> polygon = Polygon(o);
    std::unique_ptr<TDCollection> lines = OurRoof(*polygon);
    if (f) WriteCase(f, o, *lines);
    const double ours = Time(runs, [&] { OurRoof(*polygon); });
    std::string peer = "-", note = "roof lines " + std::to_string(lines->Count());
    if (withPeer && !PeerRow(o, Length(*lines), runs, peer, note)) status = 1;
    std::printf("row\troof skeleton, %s corners\t%.6f\t%s\t%s\n", o.Name.c_str(), ours, peer.c_str(), note.c_str());
    std::fflush(stdout);
  }
  if (f) std::fclose(f);
  return status;
}
