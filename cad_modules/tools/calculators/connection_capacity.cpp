#include "connection_capacity.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"

namespace connection_capacity {

namespace {

double number(const std::string& text) { return text_to_real(text); }
std::string text(double value, int decimals) { return format_real(value, 2, decimals); }

// The shear capacity per screw from the lesser A and the bearing B: A up to t2/t1 = 1.0, B from
// 2.5, and their mean between (the mean, not a value interpolated by the ratio).
double shear_per_screw(double t1, double t2, double a, double b) {
  const double r = t1 != 0 ? t2 / t1 : 0;
  if (r <= 1.0) return a;
  if (r >= 2.5) return b;
  return (a + b) / 2;
}

}  // namespace

bolt_fields bolt_from_record(const std::string& record) {
  bolt_fields f;
  f.code = get_record_field(record, 0);
  f.d = get_record_field(record, 1);
  f.e = get_record_field(record, 3);
  f.t1 = get_record_field(record, 4);
  f.fy = get_record_field(record, 5);
  f.t2 = get_record_field(record, 6);
  f.fu = get_record_field(record, 7);
  f.capacity = get_record_field(record, 8);
  f.minimum_edge = get_record_field(record, 9);
  return f;
}

void bolt_minimum_edge(bolt_fields& f) { f.minimum_edge = text(1.5 * number(f.d), 0); }

void bolt_capacity(bolt_fields& f) {
  if (f.code != kAsNzs4600) return;
  if (number(f.t1) > 3.0) f.t1 = "3.0";
  if (number(f.t2) > 3.0) f.t2 = "3.0";
  const double t = std::min(number(f.t1), number(f.t2)), fu = number(f.fu), fy = number(f.fy);
  const double factor = fy != 0 && fu / fy >= 1.08 ? 0.70 : 0.60;
  const double tear_out = factor * number(f.e) * t * fu;
  const double bearing = 0.60 * 3.0 * fu * number(f.d) * t;
  f.capacity = text(std::min(tear_out, bearing), 0);
}

screw_fields screw_from_record(const std::string& record) {
  screw_fields f;
  std::string* fields[] = {&f.code,    &f.d,     &f.t1,  &f.t2,       &f.fu1,       &f.minimum_edge,
                           &f.spacing, &f.shear, &f.fu2, &f.pull_out, &f.pull_over, &f.n};
  for (int i = 0; i < 12; ++i) *fields[i] = get_record_field(record, i);
  return f;
}

std::string screw_record(const screw_fields& f) {
  std::string r = "\"" + f.code + "\" ";
  for (const std::string* s :
       {&f.d, &f.t1, &f.t2, &f.fu1, &f.minimum_edge, &f.spacing, &f.shear, &f.fu2, &f.pull_out, &f.pull_over, &f.n})
    r += " " + *s;
  return r;
}

bool screw_capacity(screw_fields& f) {
  const double d = number(f.d), t1 = number(f.t1), t2 = number(f.t2), fu1 = number(f.fu1), fu2 = number(f.fu2),
               n = number(f.n);
  const double dw = std::min(2.25 * d, f.code == kAsNzs4600 ? 12.0 : 225.0);
  if (f.code == kAsNzs4600) {
    const double tilting = 4.2 * std::sqrt(t2 * t2 * t2 * d) * fu2;
    const double bearing1 = 2.7 * t1 * d * fu1, bearing2 = 2.7 * t2 * d * fu2;
    const double b = std::min(bearing1, bearing2), a = std::min(tilting, b);
    f.minimum_edge = text(1.5 * d, 2);
    f.spacing = text(3.0 * d, 2);
    f.shear = text(n * 0.5 * shear_per_screw(t1, t2, a, b), 0);
    f.pull_out = text(n * 0.85 * t2 * d * fu2, 0);
    f.pull_over = text(n * 1.5 * t1 * dw * fu1, 0);
    return true;
  }
  if (f.code == kBs5950) {
    const double tilting = 3.2 * std::sqrt(t1 * t1 * t1 * d) * fu1, bearing = 2.1 * t1 * d * fu1;
    f.minimum_edge = text(std::min(1.5 * d, 10.0), 2);
    f.spacing = text(3.0 * d, 2);
    f.shear = text(n * shear_per_screw(t1, t2, std::min(tilting, bearing), bearing), 0);
    f.pull_out = text(n * 0.65 * t2 * d * fu2, 0);
    f.pull_over = text(n * 1.1 * t1 * dw * fu1, 0);
    return true;
  }
  return false;
}

}  // namespace connection_capacity
