// The outline command streams of the steel section families.
#include "steel_outlines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "floor/steel/steel_sections.h"

namespace {

struct stream {
  outline_command items;
  double last[2] = {0, 0};
  stream& word(const char* text) {
    items.push_back({outline_argument::word, text, 0, 0});
    return *this;
  }
  stream& at(double x, double y) {
    items.push_back({outline_argument::point, {}, x, y});
    last[0] = x;
    last[1] = y;
    return *this;
  }
  // An arc about the centre to the end point.
  stream& centre_arc(double cx, double cy, double ex, double ey) {
    word("A").word("CE").at(cx, cy);
    return at(ex, ey);
  }
  // A three-point arc from the last point to the end, through the middle of the arc of the radius
  // about the centre; "S" or "SE" answers the second-point prompt.
  stream& three_point_arc(const char* form, double cx, double cy, double r, double ex, double ey) {
    const double start[2] = {last[0], last[1]}, end[2] = {ex, ey}, centre[2] = {cx, cy};
    double middle[2];
    arc_mid_point(start, end, centre, r, middle);
    word("A").word(form).at(middle[0], middle[1]);
    return at(ex, ey);
  }
};

// A dimension of the section's record (field 0 its designation), read whole: one that is no number
// is refused naming the table and the section, never drawn at its leading digits. A family's record
// that ends before a dimension it does not have reads it as 0.
double field(const std::string& record, int n) {
  if (n >= record_field_count(record)) return 0;
  return kept_record_of(record, section_designation(record), "the steel section table " + steel_table_path())
      .number(n, "dimension");
}

// The scaled fields 1 to 6 of the record.
struct dims {
  double f[7] = {0, 0, 0, 0, 0, 0, 0};
  dims(const std::string& record, double scale) {
    for (int i = 1; i <= 6; ++i) f[i] = field(record, i) * scale;
  }
};

outline_command rolled_i(const dims& s) {
  const double d = s.f[1], b = s.f[2], tf = s.f[3], tw = s.f[4], r = s.f[5];
  const double xr = (b + tw) / 2, xl = (b - tw) / 2;
  stream p;
  p.word("polyline").at(0, 0).at(b, 0).at(b, -tf).at(xr + r, -tf);
  p.centre_arc(xr + r, -(tf + r), xr, -(tf + r)).word("L").at(xr, -(d - tf - r));
  p.centre_arc(xr + r, -(d - tf - r), xr + r, -(d - tf)).word("L");
  p.at(b, -(d - tf)).at(b, -d).at(0, -d).at(0, -(d - tf)).at(xl - r, -(d - tf));
  p.centre_arc(xl - r, -(d - tf - r), xl, -(d - tf - r)).word("L").at(xl, -(tf + r));
  p.centre_arc(xl - r, -(tf + r), xl - r, -tf).word("L").at(0, -tf).word("c");
  return p.items;
}

outline_command welded_i(const dims& s) {
  const double d = s.f[1], b = s.f[2], tf = s.f[3], tw = s.f[4];
  const double xr = (b + tw) / 2, xl = (b - tw) / 2;
  stream p;
  // The runs across the web under the top flange and over the bottom flange draw the seams of
  // the three plates; the outline then goes back over them.
  p.word("polyline").at(0, 0).at(b, 0).at(b, -tf).at(xl, -tf).at(xr, -tf).at(xr, -(d - tf)).at(b, -(d - tf));
  p.at(b, -d).at(0, -d).at(0, -(d - tf)).at(xl, -(d - tf)).at(xr, -(d - tf)).at(xl, -(d - tf)).at(xl, -tf);
  p.at(0, -tf).word("c");
  return p.items;
}

// The parallel-flange channel, and with `taper` the taper-flange one, whose inner flange faces
// slope from tf at the toe to 1.5 tf at the root.
outline_command channel(const dims& s, bool taper) {
  const double d = s.f[1], b = s.f[2], tf = s.f[3], tw = s.f[4], r = s.f[5];
  const double root = taper ? 1.5 * tf : tf;
  stream p;
  p.word("polyline").at(0, 0).at(0, -d).at(b, -d).at(b, -(d - tf)).at(tw + r, -(d - root));
  p.three_point_arc("S", tw + r, -(d - root - r), r, tw, -(d - root - r)).word("L").at(tw, -(root + r));
  p.three_point_arc("S", tw + r, -(root + r), r, tw + r, -root).word("L").at(b, -tf).at(b, 0).word("c");
  return p.items;
}

outline_command rolled_angle(const dims& s) {
  const double D = s.f[1], B = s.f[2], t = s.f[3], r1 = s.f[4], r2 = s.f[5];
  stream p;
  p.word("polyline").at(0, 0).at(0, -D).at(B, -D).at(B, -(D - t + r2));
  p.centre_arc(B - r2, -(D - t + r2), B - r2, -(D - t)).word("L").at(t + r1, -(D - t));
  p.three_point_arc("S", t + r1, -(D - t - r1), r1, t, -(D - t - r1)).word("L").at(t, -r2);
  p.centre_arc(t - r2, -r2, t - r2, 0).word("L").word("c");
  return p.items;
}

outline_command circle(double x, double y, double radius) {
  return {{outline_argument::word, "circle", 0, 0},
          {outline_argument::point, {}, x, y},
          {outline_argument::real, {}, radius, 0}};
}

// A rectangle with radiused corners between x0..x1 and y0..y1 (y down to -y1), corner radius r,
// drawn anticlockwise from the top of the left side and closed by its last arc.
outline_command rounded_rectangle(double x0, double y0, double x1, double y1, double r) {
  stream p;
  p.word("polyline").at(x0, -(y0 + r)).at(x0, -(y1 - r));
  p.centre_arc(x0 + r, -(y1 - r), x0 + r, -y1).word("L").at(x1 - r, -y1);
  p.centre_arc(x1 - r, -(y1 - r), x1, -(y1 - r)).word("L").at(x1, -(y0 + r));
  p.centre_arc(x1 - r, -(y0 + r), x1 - r, -y0).word("L").at(x0 + r, -y0);
  p.centre_arc(x0 + r, -(y0 + r), x0, -(y0 + r)).word("");
  return p.items;
}

outline_command cold_formed_angle(const dims& s) {
  const double D = s.f[1], B = s.f[2], t = s.f[3], R = s.f[4], ri = angle_inner_radius(R, t);
  stream p;
  p.word("polyline").at(0, 0).at(0, -(D - R));
  p.centre_arc(R, -(D - R), R, -D).word("L").at(B, -D).at(B, -(D - t)).at(t + ri, -(D - t));
  p.three_point_arc("S", t + ri, -(D - t - ri), ri, t, -(D - t - ri)).word("L").at(t, 0).word("c");
  return p.items;
}

outline_command plain_channel(const dims& s) {
  const double D = s.f[1], B = s.f[2], t = s.f[3], R = s.f[4], ri = channel_inner_radius(R, t);
  const double tip = R + B - t - ri;
  stream p;
  p.word("polyline").at(0, -R).at(0, -(D - R));
  p.centre_arc(R, -(D - R), R, -D).word("L").at(tip, -D).at(tip, -(D - t)).at(R, -(D - t));
  p.three_point_arc("SE", R, -(D - t - ri), ri, R - ri, -(D - t - ri)).word("L").at(R - ri, -(t + ri));
  p.three_point_arc("SE", R, -(t + ri), ri, R, -t).word("L").at(tip, -t).at(tip, 0).at(2 * R - t - ri, 0);
  p.centre_arc(R, -R, 0, -R).word("");
  return p.items;
}

// The lipped channel from its lower lip's inner face on: the four inner bends, the upper lip and
// the upper outer corners back to the start.
void lipped_channel_rest(stream& p, double D, double B, double L, double t, double R, double ri) {
  p.at(t + ri, -(D - t));
  p.three_point_arc("SE", t + ri, -(D - t - ri), ri, t, -(D - t - ri)).word("L").at(t, -(t + ri));
  p.three_point_arc("SE", t + ri, -(t + ri), ri, t + ri, -t).word("L").at(B - t - ri, -t);
  p.three_point_arc("SE", B - t - ri, -(t + ri), ri, B - t, -(t + ri)).word("L").at(B - t, -L).at(B, -L).at(B, -R);
  p.centre_arc(B - R, -R, B - R, 0).word("L").at(R, 0);
  p.centre_arc(R, -R, 0, -R).word("");
}

outline_command lipped_channel(const dims& s) {
  const double D = s.f[1], B = s.f[2], L = s.f[3], t = s.f[4], R = s.f[5], ri = channel_inner_radius(R, t);
  stream p;
  p.word("polyline").at(0, -R).at(0, -(D - R));
  p.centre_arc(R, -(D - R), R, -D).word("L").at(B - R, -D);
  p.centre_arc(B - R, -(D - R), B, -(D - R)).word("L").at(B, -(D - L)).at(B - t, -(D - L)).at(B - t, -(D - t - ri));
  p.three_point_arc("SE", B - t - ri, -(D - t - ri), ri, B - t - ri, -(D - t)).word("L");
  lipped_channel_rest(p, D, B, L, t, R, ri);
  return p.items;
}

outline_command downturn_purlin(const dims& s) {
  const double D = s.f[1], B = s.f[2], L = s.f[3], t = s.f[4], R = s.f[5], ri = channel_inner_radius(R, t);
  stream p;
  p.word("polyline").at(0, -R).at(0, -(D - R));
  p.centre_arc(R, -(D - R), R, -D).word("L").at(B - 2 * t - ri, -D);
  p.three_point_arc("SE", B - 2 * t - ri, -(D + ri), ri, B - 2 * t, -(D + ri)).word("L");
  p.at(B - 2 * t, -(D + L)).at(B - t, -(D + L)).at(B - t, -(D - t + R));
  p.three_point_arc("SE", B - t - R, -(D - t + R), R, B - t - R, -(D - t)).word("L");
  lipped_channel_rest(p, D, B, L, t, R, ri);
  return p.items;
}

outline_command z_section(const dims& s) {
  const double D = s.f[1], B1 = s.f[2], B2 = s.f[3], L = s.f[4], t = s.f[5], R = s.f[6];
  const double ri = channel_inner_radius(R, t), far = B1 + B2;
  stream p;
  p.word("polyline").at(0, -L).at(0, -R);
  p.three_point_arc("SE", R, -R, R, R, 0).word("L").at(B1 - R, 0);
  p.three_point_arc("S", B1 - R, -R, R, B1, -R).word("L").at(B1, -(D - t - ri));
  p.three_point_arc("S", B1 + ri, -(D - t - ri), ri, B1 + ri, -(D - t)).word("L").at(far - 2 * t - ri, -(D - t));
  p.three_point_arc("SE", far - 2 * t - ri, -(D - t - ri), ri, far - 2 * t, -(D - t - ri)).word("L");
  p.at(far - 2 * t, -(D - L)).at(far - t, -(D - L)).at(far - t, -(D - R));
  p.three_point_arc("SE", far - t - R, -(D - R), R, far - t - R, -D).word("L").at(B1 - t + R, -D);
  p.three_point_arc("SE", B1 - t + R, -(D - R), R, B1 - t, -(D - R)).word("L").at(B1 - t, -(t + ri));
  p.three_point_arc("SE", B1 - t - ri, -(t + ri), ri, B1 - t - ri, -t).word("L").at(t + ri, -t);
  p.three_point_arc("S", t + ri, -(t + ri), ri, t, -(t + ri)).word("L").at(t, -L).word("c");
  return p.items;
}

}  // namespace

steel_family family_of(const std::string& type) {
  static const std::map<std::string, steel_family> kFamilies = {
      {"Univeral Beam", steel_family::rolled_i},      {"Univeral Column", steel_family::rolled_i},
      {"Welded Beam", steel_family::welded_i},        {"Welded Column", steel_family::welded_i},
      {"PF Channel", steel_family::pf_channel},       {"TF Channel", steel_family::tf_channel},
      {"Equal Angle", steel_family::rolled_angle},    {"Unequal Angle", steel_family::rolled_angle},
      {"Tubeline Pipe", steel_family::pipe},          {"Duragal Pipe", steel_family::pipe},
      {"Galtube Pipe", steel_family::pipe},           {"Duragal RHS", steel_family::hollow},
      {"Duragal SHS", steel_family::hollow},          {"Duragal Angle", steel_family::cold_formed_angle},
      {"Plain Channel", steel_family::plain_channel}, {"Lipped Channel", steel_family::lipped_channel},
      {"Purlin", steel_family::lipped_channel},       {"Downturn Purlin", steel_family::downturn_purlin},
      {"Z Section", steel_family::z_section},
  };
  const auto found = kFamilies.find(type);
  return found == kFamilies.end() ? steel_family::none : found->second;
}

double section_depth(const std::string&, const std::string& record, double scale) { return field(record, 1) * scale; }

double section_width(const std::string& type, const std::string& record, double scale) {
  return field(record, family_of(type) == steel_family::pipe ? 1 : 2) * scale;
}

std::vector<outline_command> section_outline(const std::string& type, const std::string& record, double scale) {
  const dims s(record, scale);
  switch (family_of(type)) {
    case steel_family::none: return {};
    case steel_family::rolled_i: return {rolled_i(s)};
    case steel_family::welded_i: return {welded_i(s)};
    case steel_family::pf_channel: return {channel(s, false)};
    case steel_family::tf_channel: return {channel(s, true)};
    case steel_family::rolled_angle: return {rolled_angle(s)};
    case steel_family::pipe: {
      const double od = s.f[1], t = s.f[2];
      return {circle(od / 2, -od / 2, od / 2), circle(od / 2, -od / 2, od / 2 - t)};
    }
    case steel_family::hollow: {
      const double D = s.f[1], B = s.f[2], t = s.f[3], R = s.f[4];
      const double k = t + hollow_inner_radius(R, t);
      return {rounded_rectangle(0, 0, B, D, R), rounded_rectangle(t, t, B - t, D - t, k - t)};
    }
    case steel_family::cold_formed_angle: return {cold_formed_angle(s)};
    case steel_family::plain_channel: return {plain_channel(s)};
    case steel_family::lipped_channel: return {lipped_channel(s)};
    case steel_family::downturn_purlin: return {downturn_purlin(s)};
    case steel_family::z_section: return {z_section(s)};
  }
  return {};
}

bool family_is_grouped(steel_family family) { return family == steel_family::pipe || family == steel_family::hollow; }

double channel_inner_radius(double outer, double thickness) { return std::max(outer - thickness, 1.0); }

double angle_inner_radius(double outer, double thickness) {
  if (outer > thickness) return outer - thickness;
  return std::min(thickness - outer, 1.0);
}

double hollow_inner_radius(double outer, double thickness) {
  return outer > thickness ? outer - thickness : thickness - outer;
}

void arc_mid_point(const double start[2], const double end[2], const double centre[2], double radius, double out[2]) {
  const double mx = (start[0] + end[0]) / 2, my = (start[1] + end[1]) / 2;
  const double a = std::atan2(my - centre[1], mx - centre[0]);
  out[0] = centre[0] + radius * std::cos(a);
  out[1] = centre[1] + radius * std::sin(a);
}
