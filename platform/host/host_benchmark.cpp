// Measures the host on a large drawing: 200,000 entities with extended data are made, saved,
// opened again, selected with "X" and an application filter, and saved once more.
// Usage: cadhost_benchmark [entities] [folder]
//        cadhost_benchmark regions: "-boundary" among 5,000 and 20,000 segments (a floor of
//        square bays sharing their sides), printed as rows for scripts/bench.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrawingIo.h"
#include "Host.h"
#include "sds.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void make_drawing(long count) {
  sds_regapp("panel code");
  sds_regapp("r_line");
  char record[160];
  for (long i = 0; i < count; ++i) {
    double x = static_cast<double>(i % 1000) * 1200.0, y = static_cast<double>(i / 1000) * 500.0;
    sds_resbuf* l;
    if (i % 4 == 3) {
      sds_point p = {x, y, 0};
      l = sds_buildlist(RTDXF0, "TEXT", 8, "labels", 10, p, 40, 100.0, 1, "P12", 0);
    } else if (i % 4 == 2) {
      sds_point a = {x, y, 0}, b = {x + 1000, y, 0};
      l = sds_buildlist(RTDXF0, "LINE", 8, "lines", 10, a, 11, b, -3, 1001, "r_line", 1000, "1 0 EOL", 0);
    } else {
      sds_point a = {x, y, 0}, b = {x, y + 90, 0}, c = {x + 1000, y, 0}, d = {x + 1000, y + 90, 0};
      std::snprintf(record, sizeof record, "GWN %ld 2400 90 \"ext wall\" 6000 0 0 E EOL", i);
      l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, -3, 1001, "panel code", 1000, record,
                        1011, c, 0);
    }
    if (sds_entmake(l) != RTNORM) {
      std::fprintf(stderr, "entmake failed at %ld\n", i);
      std::exit(1);
    }
    sds_relrb(l);
  }
}

long select_count(const char* types, const char* apps) {
  sds_resbuf* filter = types ? sds_buildlist(RTDXF0, types, -3, 1001, apps, 0) : sds_buildlist(-3, 1001, apps, 0);
  sds_name ss;
  long n = 0;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    sds_sslength(ss, &n);
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return n;
}

// A floor of bays (squares of side 600, each side a LINE, neighbours' sides lying on each other)
// and "-boundary" round a point inside one of them. Answers the seconds of the command.
double time_boundary(long segments) {
  host::Host::reset();
  const long per_row = static_cast<long>(std::sqrt(static_cast<double>(segments) / 4.0)) + 1;
  long made = 0;
  for (long k = 0; made < segments; ++k) {
    const double x = static_cast<double>(k % per_row) * 600.0, y = static_cast<double>(k / per_row) * 600.0;
    const double c[4][2] = {{x, y}, {x + 600, y}, {x + 600, y + 600}, {x, y + 600}};
    for (int i = 0; i < 4 && made < segments; ++i, ++made) {
      sds_point a = {c[i][0], c[i][1], 0}, b = {c[(i + 1) % 4][0], c[(i + 1) % 4][1], 0};
      sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
      sds_entmake(l);
      sds_relrb(l);
    }
  }
  sds_point inside = {300, 300, 0};
  auto t = Clock::now();
  const int r = sds_command(RTSTR, "-boundary", RTPOINT, inside, RTSTR, "", 0);
  const double took = seconds_since(t);
  if (r != RTNORM) {
    std::fprintf(stderr, "-boundary failed on %ld segments\n", segments);
    std::exit(1);
  }
  return took;
}

int regions() {
  const double small = time_boundary(5000), large = time_boundary(20000);
  std::printf("row\t-boundary, 5000 segments\t%.6f\t-\t\n", small);
  std::printf("row\t-boundary, 20000 segments\t%.6f\t-\tx%.1f the time for x4 the segments (all pairs: x16)\n", large,
              large / small);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "regions") return regions();
  long count = argc > 1 ? std::atol(argv[1]) : 200000;
  std::string folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  std::string first = folder + "/cadhost-benchmark-1.dxf", second = folder + "/cadhost-benchmark-2.dxf";
  host::Host& h = host::Host::instance();

  auto t = Clock::now();
  make_drawing(count);
  std::printf("make %ld entities with sds_entmake:  %7.3f s\n", count, seconds_since(t));
  t = Clock::now();
  host::save_drawing(h.drawing(), first);
  std::printf("save (first time):                  %7.3f s  (%.1f MB)\n", seconds_since(t),
              static_cast<double>(std::filesystem::file_size(first)) / 1e6);

  host::Host::reset();
  host::Host& h2 = host::Host::instance();
  t = Clock::now();
  h2.open_drawing(first);
  std::printf("open:                               %7.3f s\n", seconds_since(t));
  t = Clock::now();
  long traces = select_count("trace", "panel code");
  std::printf("select X, trace + \"panel code\":     %7.3f s  (%ld entities)\n", seconds_since(t), traces);
  t = Clock::now();
  long either = select_count(nullptr, "panel *,R_LINE");
  std::printf("select X, \"panel *,R_LINE\":         %7.3f s  (%ld entities)\n", seconds_since(t), either);
  t = Clock::now();
  host::save_drawing(h2.drawing(), second);
  std::printf("save:                               %7.3f s\n", seconds_since(t));
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  return traces == count / 2 && either == count * 3 / 4 ? 0 : 1;
}
