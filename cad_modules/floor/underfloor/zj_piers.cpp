// Piers and posts: the run and single commands of the three kinds.
#include "zj_piers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/dialogs/zj_ufloor.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"

namespace {

constexpr double kPierQuarter = std::numbers::pi / 2;
constexpr int kSnapEndIntersection = 33, kSnapEndIntersectionNearest = 545;
constexpr const char* kPierApps = "zf_steel_pier,zf_isolated_pier,zf_engaged_pier";

void pier_polar(const sds_point from, double angle, double distance, sds_point out) {
  sds_point p = {from[0], from[1], from[2]};
  sds_polar(p, angle, distance, out);
}

// A size or gap of the under-floor settings, read whole (refused naming the settings and the field).
double field_of(const std::string& record, int field) {
  return kept_record_of(record, "under_floor", "the under-floor settings").number(field, "size or gap");
}

// A point given at the first question, else the settings form and the question again.
int ask_with_setup(const char* first, const char* again, sds_point out) {
  const int rc = cancel_fails(sds_getpoint(nullptr, first, out));
  // Return opens the settings; Escape cancels the command.
  if (rc != RTNONE) return rc;
  zj_ufloor::run_uset();
  return cancel_fails(sds_getpoint(nullptr, again, out));
}

}  // namespace

const pier_kind zj_epeir::kKind{
    "engaged piers", under_floor_field::engaged_width, under_floor_field::engaged_depth,
    under_floor_field::engaged_spacing, "zf_engaged_pier",
    // A single engaged pier is an engaged pier to the take-off and the writers.
    "zf_engaged_pier", under_floor_field::engaged_width, 1.75, kPierApps,
    "\nReturn for Setup or Select Starting Point for Run of Engaged Piers...",
    "\nSelect Starting Point for Run of Engaged Piers...", "\nSelect Finishing Point for Run of Engaged Piers...",
    "\nSelect Side to Offset Piers...", "\nReturn for Setup or Select Location for Single Isolated Pier...",
    "\nSelect Starting Point for Single Isolated Pier...",
    "\nSelect Orientation or Enter Angle for Isolated Pier or Return for Zero..."};

const pier_kind zj_ipeir::kKind{"isolated piers",
                                under_floor_field::isolated_size,
                                under_floor_field::isolated_size,
                                under_floor_field::isolated_spacing,
                                "zf_isolated_pier",
                                "zf_isolated_pier",
                                under_floor_field::isolated_size,
                                2,
                                kPierApps,
                                "\nReturn for Setup or Select Starting Point for Run of Isolated Piers...",
                                "\nSelect Starting Point for Run of Isolated Piers...",
                                "\nSelect Finishing Point for Run of Isolated Piers...",
                                "\nSelect Side to Offset Piers...",
                                "\nReturn for Setup or Select Location for Single Isolated Pier...",
                                "\nSelect Starting Point for Single Isolated Pier...",
                                "\nSelect Orientation or Enter Angle for Isolated Pier or Return for Zero..."};

const pier_kind zj_upost::kKind{"steel posts",
                                under_floor_field::post_size,
                                under_floor_field::post_size,
                                under_floor_field::post_spacing,
                                "zf_steel_post",
                                "zf_steel_post",
                                under_floor_field::post_size,
                                1.75,
                                "zf_steel_post,zf_steel_pier,zf_isolated_pier,zf_engaged_pier",
                                "\nReturn for Setup or Select Starting Point for Run of Steel Posts...",
                                "\nSelect Starting Point for Run of Steel Posts...",
                                "\nSelect Finishing Point for Run of Steel Posts...",
                                "\nSelect Side to Offset Posts...",
                                "\nReturn for Setup or Select Location for Single Steel Posts...",
                                "\nSelect Starting Point for Single Steel Posts...",
                                "\nSelect Orientation or Enter Angle for Post or Return for Zero..."};

void zj_epeir::run_ule() { zj_epeir().run_command(); }
void zj_epeir::run_use() { zj_epeir().single_command(); }
void zj_ipeir::run_uli() { zj_ipeir().run_command(); }
void zj_ipeir::run_usi() { zj_ipeir().single_command(); }
void zj_upost::run_ulp() { zj_upost().run_command(); }
void zj_upost::run_usp() { zj_upost().single_command(); }

void zj_pier::run_command() {
  sds_point start = {0, 0, 0}, end = {0, 0, 0}, side = {0, 0, 0}, middle, foot;
  set_osmode(kSnapEndIntersection);
  int rc = ask_with_setup(kind_.run_first, kind_.run_again, start);
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(start, kind_.run_finish, end));
  set_osmode(0);
  if (rc == RTNORM) {
    const double w = field_of(read_under_floor_settings(), kind_.along);
    mid_point(start, end, middle);
    rc = cancel_fails(sds_getpoint(middle, kind_.run_side, side));
    if (rc == RTNORM) {
      // A side point on the run line (or at its middle, which names no side) lays the run on the
      // left, the line moved so that the items stand across it.
      const double run = sds_angle(start, end), to_side = sds_angle(middle, side);
      const bool at_middle = std::hypot(side[0] - middle[0], side[1] - middle[1]) < 1e-9;
      if (at_middle || angles_equal(to_side, run, 1) || angles_equal(to_side, sds_angle(end, start), 1)) {
        pier_polar(middle, run + kPierQuarter, 75, side);
        const double back = sds_angle(side, middle);
        pier_polar(start, back, w / 2, start);
        pier_polar(end, back, w / 2, end);
      }
      flatten_point(side);
      flatten_point(start);
      flatten_point(end);
      perpendicular_foot(side, start, end, foot);
      place_run(start, end, side, foot);
    }
  }
  sds_redraw(nullptr, 1);
}

void zj_pier::single_command() {
  sds_point at = {0, 0, 0};
  double angle = 0;
  set_osmode(kSnapEndIntersectionNearest);
  int rc = ask_with_setup(kind_.single_first, kind_.single_again, at);
  if (rc == RTNORM) {
    // Return turns the item by nothing; Escape cancels it, nothing is drawn.
    const int turned = cancel_fails(sds_getorient(at, kind_.single_orient, &angle));
    if (turned == RTNONE)
      angle = 0;
    else if (turned != RTNORM)
      rc = turned;
  }
  set_osmode(0);
  if (rc == RTNORM) {
    const std::string record = read_under_floor_settings();
    // No duplicate search: a second single item at one place is drawn over the first.
    draw_single(record, at, angle);
  }
  sds_redraw(nullptr, 1);
}

bool zj_pier::draw_single(const std::string& record, const sds_point at, double angle) const {
  const double along = field_of(record, kind_.along), across = field_of(record, kind_.across);
  sds_point half_back, c10, c11, c12, c13;
  pier_polar(at, angle - kPierQuarter, across / 2, half_back);
  pier_polar(half_back, angle, along / 2, c10);
  pier_polar(half_back, angle, -along / 2, c11);
  pier_polar(c10, angle + kPierQuarter, across, c12);
  pier_polar(c11, angle + kPierQuarter, across, c13);
  return draw_item(c10, c11, c12, c13, kind_.single_app,
                   kept_record_of(record, "under_floor", "the under-floor settings").field(kind_.single_text, "size"));
}

bool zj_pier::place_single(const sds_point at, double angle) const {
  const std::string record = read_under_floor_settings();
  sds_point centre = {at[0], at[1], 0};
  if (item_present(centre, field_of(record, kind_.along))) return true;
  return draw_single(record, centre, angle);
}

std::string zj_pier::gap_refusal(const std::string& record) const {
  if (field_of(record, kind_.gap) > 0) return {};
  return std::string("\nThe \"") + zj_ufloor::kLabels[kind_.gap] +
         "\" of the under-floor settings must be more than 0: " + "no " + kind_.noun + " were laid...\n";
}

std::vector<double> zj_pier::crossing_distances(const sds_point start, const sds_point end) {
  std::vector<double> distances = {0, sds_distance(start, end)};
  resbuf_owner fence(sds_buildlist(RTPOINT, start, RTPOINT, end, 0), sds_relrb);
  resbuf_owner filter(sds_buildlist(RTDXF0, "line", -3, 1001, "zf_ibearer", 0), sds_relrb);
  sds_name lines = {0, 0};
  if (sds_ssget("F", fence.get(), nullptr, filter.get(), lines) == RTNORM) {
    long n = 0;
    sds_sslength(lines, &n);
    for (long i = 0; i < n; ++i) {
      sds_name line;
      sds_point a, b, x;
      if (sds_ssname(lines, i, line) != RTNORM || get_entity_point(line, a, 10) != RTNORM ||
          get_entity_point(line, b, 11) != RTNORM)
        continue;
      if (sds_inters(start, end, a, b, 1, x) == RTNORM) distances.push_back(sds_distance(start, x));
    }
    sds_ssfree(lines);
  }
  std::sort(distances.begin(), distances.end());
  return distances;
}

int zj_pier::place_run(const sds_point start, const sds_point end, const sds_point side, const sds_point foot) {
  const std::string record = read_under_floor_settings();
  if (const std::string refused = gap_refusal(record); !refused.empty()) {
    sds_prompt(refused.c_str());
    fail_command();
    return 0;
  }
  const double w = field_of(record, kind_.along), d = field_of(record, kind_.across), s = field_of(record, kind_.gap);
  const std::string text = kept_record_of(record, "under_floor", "the under-floor settings").field(kind_.along, "size");
  const double run = sds_angle(start, end), across = sds_angle(foot, side);
  const std::vector<double> at = crossing_distances(start, end);
  int drawn = 0;
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    // A piece that ends on a guide line ends with an item centred on it; the next piece begins
    // with an item in the same place, which the duplicate search leaves out.
    const double begin = at[i] - (i > 0 ? w / 2 : 0), finish = at[i + 1] + (i + 2 < at.size() ? w / 2 : 0);
    const double free_length = finish - begin - w;
    const double gaps = std::ceil(free_length / s - 1e-9);
    const double step = gaps > 0 ? free_length / gaps : 0;
    for (int k = 0; k <= gaps; ++k) {
      sds_point c10, c11, c12, c13, centre;
      pier_polar(start, run, begin + k * step, c10);
      pier_polar(c10, run, w, c11);
      pier_polar(c10, across, d, c12);
      pier_polar(c11, across, d, c13);
      mid_point(c10, c13, centre);
      if (!item_present(centre, w) && draw_item(c10, c11, c12, c13, kind_.run_app, text)) ++drawn;
    }
  }
  return drawn;
}

bool zj_pier::item_present(const sds_point centre, double w) const {
  const double r = w / kind_.search_divisor;
  sds_point p0, p1, p2, p3;
  pier_polar(centre, 0, r, p0);
  pier_polar(centre, kPierQuarter, r, p1);
  pier_polar(centre, 2 * kPierQuarter, r, p2);
  pier_polar(centre, 3 * kPierQuarter, r, p3);
  resbuf_owner diamond(sds_buildlist(RTPOINT, p0, RTPOINT, p1, RTPOINT, p2, RTPOINT, p3, 0), sds_relrb);
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace", -3, 1001, kind_.search_apps, 0), sds_relrb);
  sds_name found = {0, 0};
  if (sds_ssget("CP", diamond.get(), nullptr, filter.get(), found) != RTNORM) return false;
  long n = 0;
  sds_sslength(found, &n);
  sds_ssfree(found);
  return n > 0;
}

bool zj_pier::draw_item(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13,
                        const char* app, const std::string& text) const {
  resbuf_owner item(sds_buildlist(RTDXF0, "TRACE", 8, "zf_pier", 62, 3, 10, c10, 11, c11, 12, c12, 13, c13, 0),
                    sds_relrb);
  if (sds_entmake(item.get()) != RTNORM) return false;
  set_xdata_on_last_entity(app, text);
  return true;
}
