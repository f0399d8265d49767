#include "panel_trace.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"

namespace panels {

namespace {

constexpr const char* kRecord = "panel code";

// The record's numbers by the one rule: a height or rake that is no number is refused naming the
// panel and the field, never taken as its leading digits.
double number(const std::string& record, int n, const char* name, const std::string& entity) {
  return kept_record_of(record, kRecord, entity).number(n, name);
}

double rake_tan(const std::string& record, const std::string& entity) {
  return std::tan(degrees_to_radians(number(record, 4, "rake", entity)));
}

std::string height_text(double mm) { return format_real(mm, 2, 0); }

std::string panel_entity(const sds_name trace) { return describe_entity(trace, "the panel"); }

// Given twice, or held empty, the record is refused naming the panel.
bool read_record(const sds_name trace, std::string& record) {
  const kept_record kept = read_kept_record(trace, kRecord, panel_entity(trace), record_need::optional);
  record = kept.text;
  return kept.present;
}

// Writes the changed record when it is whole; a damaged one stays as it was, with the alert.
bool store(const sds_name trace, const std::string& record) {
  if (!record_complete(record)) {
    sds_alert("Error in Panel Code Data...");
    return false;
  }
  set_xdata_text(trace, kRecord, record);
  return true;
}

// A level panel's heights are set as well (the moved end takes the other end's height), but only a
// raked one is worth the word.
void tell_raked(const std::string& record, const std::string& entity) {
  if (number(record, 4, "rake", entity) != 0) sds_printf("\nRaked Panel Found and Adjusted...\n");
}

bool adjust_end(const sds_name trace, double factor, bool start) {
  std::string record;
  if (!read_record(trace, record)) return false;
  const double length = get_member_length(trace) / factor;
  const std::string entity = panel_entity(trace);
  if (!record_complete(record)) return store(trace, record);
  if (!store(trace, start ? raked_start(record, length, entity) : raked_finish(record, length, entity))) return false;
  tell_raked(record, entity);
  return true;
}

}  // namespace

bool read_corners(const sds_name trace, corners& c) {
  return get_entity_corners(trace, c.c10, c.c11, c.c12, c.c13) == RTNORM;
}

void write_corner(const sds_name trace, const sds_point p, int code) { set_entity_point(trace, p, code); }

void copy_point(const sds_point from, sds_point to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

double distance(const sds_point a, const sds_point b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

void toward(const sds_point from, const sds_point to, double d, sds_point out) {
  const double l = distance(from, to);
  if (l == 0) {
    copy_point(from, out);
    return;
  }
  out[0] = from[0] + (to[0] - from[0]) * d / l;
  out[1] = from[1] + (to[1] - from[1]) * d / l;
  out[2] = from[2];
}

bool line_intersection(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2, sds_point out) {
  const double dx1 = a2[0] - a1[0], dy1 = a2[1] - a1[1], dx2 = b2[0] - b1[0], dy2 = b2[1] - b1[1];
  const double den = dx1 * dy2 - dy1 * dx2;
  const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
  if (scale == 0 || std::fabs(den) <= 1e-12 * scale) return false;
  const double t = ((b1[0] - a1[0]) * dy2 - (b1[1] - a1[1]) * dx2) / den;
  out[0] = a1[0] + t * dx1;
  out[1] = a1[1] + t * dy1;
  out[2] = 0;
  return true;
}

bool segment_intersection(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2) {
  sds_point x;
  if (!line_intersection(a1, a2, b1, b2, x)) return false;
  auto within = [&](const sds_point p, const sds_point q) {
    const double l = distance(p, q), tol = 1e-9 * (1 + l);
    return distance(p, x) <= l + tol && distance(q, x) <= l + tol;
  };
  return within(a1, a2) && within(b1, b2);
}

void foot(const sds_point p, const sds_point a, const sds_point b, sds_point out) {
  sds_point pp, aa, bb;
  copy_point(p, pp), copy_point(a, aa), copy_point(b, bb);
  perpendicular_foot(pp, aa, bb, out);
}

double unit_factor() {
  double f = 1;
  get_drawing_unit_factor(f);
  return f;
}

// A panel record is whole only when it runs to its end mark "EOL" in field 17.
bool record_complete(const std::string& record) {
  return record_field_count(record) > 17 &&
         kept_record_of(record, "panel", "the panel record").field(17, "end mark") == "EOL";
}

std::string raked_start(std::string record, double length, const std::string& entity) {
  const double h = number(record, 2, "finish height", entity) - rake_tan(record, entity) * length;
  set_record_field(record, height_text(h), 1);
  return record;
}

std::string raked_finish(std::string record, double length, const std::string& entity) {
  const double h = number(record, 1, "start height", entity) + rake_tan(record, entity) * length;
  set_record_field(record, height_text(h), 2);
  return record;
}

void raked_split(const std::string& record, double first_length, double second_length, std::string& first,
                 std::string& second, const std::string& entity) {
  first = second = record;
  const double t = rake_tan(record, entity);
  const double at_cut = number(record, 1, "start height", entity) + t * first_length;
  set_record_field(first, height_text(at_cut), 2);
  set_record_field(second, height_text(at_cut), 1);
  set_record_field(second, height_text(at_cut + t * second_length), 2);
}

bool adjust_raked_start(const sds_name trace, double factor) { return adjust_end(trace, factor, true); }
bool adjust_raked_finish(const sds_name trace, double factor) { return adjust_end(trace, factor, false); }

bool adjust_raked_split(const sds_name first, const sds_name second, double factor) {
  std::string record;
  if (!read_record(first, record)) return false;
  if (!record_complete(record)) {
    sds_alert("Error in Panel Code Data...");
    return false;
  }
  std::string r1, r2;
  const std::string entity = panel_entity(first);
  raked_split(record, get_member_length(first) / factor, get_member_length(second) / factor, r1, r2, entity);
  set_xdata_text(first, kRecord, r1);
  set_xdata_text(second, kRecord, r2);
  tell_raked(record, entity);
  return true;
}

void reset_panel_status() { clear_job_status_flags("3"); }

bool trace_at(const sds_point p, sds_name out) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace", 0);
  sds_name ss;
  const int status = sds_ssget(nullptr, p, nullptr, filter, ss);
  sds_relrb(filter);
  if (status != RTNORM) return false;
  const bool found = sds_ssname(ss, 0, out) == RTNORM;
  sds_ssfree(ss);
  return found;
}

bool trace_near(const sds_point p, double half, sds_name out, const char* types) {
  sds_point q[4];
  for (int i = 0; i < 4; ++i) sds_polar(p, i * 3.14159265358979323846 / 2, half, q[i]);
  sds_resbuf* points = sds_buildlist(RTPOINT, q[0], RTPOINT, q[1], RTPOINT, q[2], RTPOINT, q[3], 0);
  sds_resbuf* filter = sds_buildlist(RTDXF0, types, 0);
  sds_name ss;
  const int status = sds_ssget("CP", points, nullptr, filter, ss);
  sds_relrb(points);
  sds_relrb(filter);
  if (status != RTNORM) return false;
  const bool found = sds_ssname(ss, 0, out) == RTNORM;
  sds_ssfree(ss);
  return found;
}

}  // namespace panels
