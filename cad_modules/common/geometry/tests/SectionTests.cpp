// The section properties of vd_section against the Part's published numbers and, shape by shape,
// against the independent thin-walled integrator (section_calculator's thin_wall_integrate, run
// at test time on centre lines traced here with true arcs). Where a word stands on a stated
// simplification of its own (corners as two chords, the square-corner warping formulas, closed
// cells by their flat widths) the tolerance says how far that takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/vd_section.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "testing/RunCommand.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Centre-line paths in the integrator's words; the builder keeps its own pen so that a path can
// also be drawn to a point.
class trace {
 public:
  trace& path(double x, double y, double heading, double t) {
    x_ = x, y_ = y, heading_ = heading;
    return line("path " + num(x) + " " + num(y) + " " + num(heading) + " " + num(t));
  }
  trace& run(double l) {
    x_ += l * std::cos(heading_ * kPi / 180), y_ += l * std::sin(heading_ * kPi / 180);
    return line("run " + num(l));
  }
  trace& bend(double r, double degrees) {
    const double side = degrees > 0 ? 90 : -90, h = heading_ * kPi / 180, s = (heading_ + side) * kPi / 180;
    const double cx = x_ + r * std::cos(s), cy = y_ + r * std::sin(s), to = h + degrees * kPi / 180;
    const double back = to - side * kPi / 180;
    x_ = cx + r * std::cos(back), y_ = cy + r * std::sin(back), heading_ += degrees;
    return line("bend " + num(r) + " " + num(degrees));
  }
  trace& to(double x, double y) {
    const double heading = std::atan2(y - y_, x - x_) * 180 / kPi;
    line("turn " + num(heading - heading_));
    heading_ = heading;
    const double l = std::hypot(x - x_, y - y_);
    x_ = x, y_ = y;
    return line("run " + num(l));
  }
  trace& copy(const char* map) { return line(std::string("copy ") + map); }
  trace& map(const char* map) { return line(std::string("map ") + map); }
  trace& shift(double dx, double dy) { return line("shift " + num(dx) + " " + num(dy)); }
  const std::string& text() const { return text_; }

 private:
  static std::string num(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
  }
  trace& line(const std::string& l) {
    text_ += l + "\n";
    return *this;
  }
  double x_ = 0, y_ = 0, heading_ = 0;
  std::string text_;
};

std::map<std::string, double> integrate(const trace& t) {
  const std::string input = ::testing::TempDir() + "/vd-section-trace-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(input) << t.text();
  std::istringstream out(testing_support::CommandOutput(std::string(THIN_WALL_INTEGRATE) + " < '" + input + "'"));
  std::map<std::string, double> g;
  std::string name;
  for (double v; out >> name >> v;) g[name] = v;
  return g;
}

struct dims {
  double D, B, d, r, t;
  double R() const { return r + t / 2; }
};

std::string record(const char* code, const dims& s, double angle = 0) {
  std::ostringstream o;
  o << code << " " << s.D << " " << s.B << " " << s.d << " " << s.r << " " << s.t;
  if (angle != 0) o << " 0 0 " << angle;
  return o.str();
}

// ---- the shapes' centre lines, each in the frame the Part's point lists use (x from the web,
// y downwards negative from the top flange) so that the centroid words compare directly.

trace& lipped_channel(trace& p, const dims& s) {
  const double R = s.R(), t = s.t, l = s.d - t / 2;
  return p.path(s.B - t, -l, 90, t)
      .run(l - R)
      .bend(R, 90)
      .run(s.B - t - 2 * R)
      .bend(R, 90)
      .run(s.D - t - 2 * R)
      .bend(R, 90)
      .run(s.B - t - 2 * R)
      .bend(R, 90)
      .run(l - R);
}

trace& plain_channel(trace& p, const dims& s) {
  const double R = s.R(), t = s.t;
  return p.path(s.B - t / 2, 0, 180, t)
      .run(s.B - t / 2 - R)
      .bend(R, 90)
      .run(s.D - t - 2 * R)
      .bend(R, 90)
      .run(s.B - t / 2 - R);
}

// A plain channel lying flat: the web along x at y = 0, the flanges hanging down.
trace& flat_plain_channel(trace& p, const dims& s) {
  const double R = s.R(), t = s.t;
  return p.path(s.D - t, -(s.B - t / 2), 90, t)
      .run(s.B - t / 2 - R)
      .bend(R, 90)
      .run(s.D - t - 2 * R)
      .bend(R, 90)
      .run(s.B - t / 2 - R);
}

trace& angle(trace& p, const dims& s) {
  const double R = s.R(), t = s.t;
  return p.path(0, -(s.D - t / 2), 90, t).run(s.D - t / 2 - R).bend(R, -90).run(s.B - t / 2 - R);
}

}  // namespace

class Section : public HostSession {};

// The Part's published figures, to the five decimals it gives.
TEST_F(Section, ThePublishedFigures) {
  const struct {
    const char* record;
    std::map<int, double> words;
  } cases[] = {
      {"LC 100 50 15 2 1.0",
       {{0, 221.30734},   {1, 221.30734},     {2, 16.75060},    {3, 16.75060},    {4, 49.5},        {6, 361505.15269},
        {7, 80214.91831}, {8, 40.41656},      {9, 19.03837},    {10, 42.38029},   {11, 0},          {12, 61.57960},
        {13, 73.76911},   {14, 1.80178169e8}, {17, 7303.13440}, {18, 7303.13440}, {19, 2487.33024}, {20, 2487.33024},
        {21, 94},         {22, 44},           {23, 12},         {24, 3.92699}}},
      {"LE 100 50 15 2 1.0",
       {{2, 49.5},
        {4, 16.75060},
        {6, 80214.91831},
        {7, 361505.15269},
        {10, 0},
        {11, 42.38029},
        {17, 2487.33024},
        {19, 7303.13440}}},
      {"LB 100 50 15 2 1.0",
       {{0, 439.41593},
        {1, 439.41593},
        {2, 25.5},
        {4, 50.5},
        {6, 715658.74038},
        {7, 179379.30167},
        {13, 400000},
        {17, 14171.46021},
        {18, 14171.46021},
        {19, 7034.48242},
        {20, 7034.48242}}},
      {"UC 100 50 15 2 1.0",
       {{0, 278.13717},
        {1, 278.13717},
        {2, 28},
        {4, 53.87110},
        {6, 334583.41944},
        {7, 163444.16134},
        {11, 98.67806},
        {13, 92.71239},
        {15, 197.03611}}},
  };
  vd_section section;
  for (const auto& c : cases) {
    const std::string answer = section.calculate(c.record);
    int words = 0;
    while (!get_record_field(answer, words).empty()) ++words;
    EXPECT_EQ(words, 25) << c.record;
    EXPECT_EQ(answer.back(), ' ') << c.record;
    const std::vector<double> v = section.values();
    for (const auto& [word, want] : c.words)
      EXPECT_NEAR(v[static_cast<std::size_t>(word)], want, std::max(1e-5, std::fabs(want) * 5e-9))
          << c.record << " word " << word;
  }
}

namespace {

using integrated = std::map<std::string, double>;
using value_of = std::function<double(const integrated&)>;

struct check {
  int word;
  value_of want;
  double tolerance;  // relative
};

struct shape_case {
  std::string name, dimensions, part2, part3;
  trace centre_line;
  std::vector<check> checks;
};

// What the integrator says for a word.
const value_of area = [](const integrated& g) { return g.at("area"); };
const value_of ix = [](const integrated& g) { return g.at("ix"); };
const value_of iy = [](const integrated& g) { return g.at("iy"); };
const value_of j = [](const integrated& g) { return g.at("j"); };
const value_of iw = [](const integrated& g) { return g.at("iw"); };
const value_of from_left = [](const integrated& g) { return g.at("cx") - g.at("xmin"); };
const value_of from_top = [](const integrated& g) { return g.at("ymax") - g.at("cy"); };
const value_of x0 = [](const integrated& g) { return std::fabs(g.at("x0")); };
const value_of y0 = [](const integrated& g) { return std::fabs(g.at("y0")); };
value_of length(double t) {
  return [t](const integrated& g) { return g.at("area") / t; };
}

// Area, second moments and centre-line length of a section of one thickness, at the tolerance of
// its corners as chords, and the centroid measured from the centre line's leftmost and topmost
// points.
std::vector<check> common_checks(double t, double tolerance, bool centroid = true) {
  std::vector<check> c = {{0, length(t), tolerance}, {1, area, tolerance}, {6, ix, tolerance}, {7, iy, tolerance}};
  if (centroid) c.insert(c.end(), {{2, from_left, tolerance}, {4, from_top, tolerance}});
  return c;
}

std::vector<check> plus(std::vector<check> a, const std::vector<check>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<shape_case> shape_cases(const dims& s) {
  const double R = s.R(), t = s.t, D = s.D, B = s.B, ri = s.r;
  std::vector<shape_case> out;
  auto add = [&](const char* name, const std::string& dimensions, const trace& centre_line, std::vector<check> checks,
                 const std::string& p2 = {}, const std::string& p3 = {}) {
    out.push_back({name, dimensions, p2, p3, centre_line, std::move(checks)});
  };
  // Lipped and plain channels: the chords lose 2.6 % of each corner's length; the shear centre
  // and warping constant come from the square-corner formulas.
  {
    trace c;
    lipped_channel(c, s);
    const std::vector<check> sc = {{10, x0, 0.03}, {14, iw, 0.01}, {13, j, 0.01}};
    add("LC", record("LC", s), c, plus(common_checks(t, 0.006), sc));
    trace e = c;
    e.map("swap").map("mirror_y");
    const std::vector<check> se = {{11, y0, 0.03}, {14, iw, 0.01}, {13, j, 0.01}};
    add("LE", record("LE", s), e, plus(common_checks(t, 0.006), se));
    add("LC at -90", record("LC", s, -90), e, plus(common_checks(t, 0.006), se));
  }
  {
    trace c;
    plain_channel(c, s);
    add("OC", record("OC", s), c, plus(common_checks(t, 0.006), {{10, x0, 0.02}, {14, iw, 0.04}, {13, j, 0.01}}));
    c.map("swap").map("mirror_y");
    add("OE", record("OE", s), c, plus(common_checks(t, 0.006), {{11, y0, 0.02}, {14, iw, 0.04}, {13, j, 0.01}}));
  }
  {
    trace b;
    b.path(R, 0, 180, t)
        .bend(R, 90)
        .run(D - t - 2 * R)
        .bend(R, 90)
        .run(B - t - 2 * R)
        .bend(R, 90)
        .run(D - t - 2 * R)
        .bend(R, 90)
        .run(B - t - 2 * R);
    // J by the closed cell of the square-corner centre line.
    add("BX", record("BX", s), b, plus(common_checks(t, 0.006), {{13, j, 0.03}}));
  }
  {
    const double l = s.d - t / 2, h = D - t;
    trace z;
    z.path(0, -h + l, 270, t)
        .run(l - R)
        .bend(R, 90)
        .run(B - 3 * t - 2 * R)
        .bend(R, 90)
        .run(h - 2 * R)
        .bend(R, -90)
        .run(B - t - 2 * R)
        .bend(R, -90)
        .run(l - R);
    // The warping formula takes both flanges B - t wide: the lower one is 2t narrower.
    add("ZD", record("ZD", s), z, plus(common_checks(t, 0.006), {{13, j, 0.01}, {14, iw, 0.15}}));
  }
  {
    const double c = 6 * std::cos(kPi / 4), h = 30, w = 100, top = 20;
    trace r;
    r.path(0, c - h, -45, t)
        .to(c, -h)
        .to(c + 12, -h)
        .to(w - c - 12 - top, 0)
        .to(w - c - 12, 0)
        .to(w - c - 12, -h)
        .to(w - c, -h)
        .to(w, c - h);
    // Straight elements only: their own second moment taken from their extent is the one
    // simplification (the chamfers and the inclined web).
    add("RB", "RB 30 100 20 2 " + std::to_string(t), r, plus(common_checks(t, 1e-3), {{13, j, 1e-9}}));
  }
  {
    const double d = s.d;
    trace g;
    g.path(B - t, -(d - t / 2), 90, t)
        .run(d - t / 2 - R)
        .bend(R, 90)
        .run(B - t - 2 * R)
        .bend(R, 90)
        .to(0, -(14.7 - 1.5 * t))
        .to(1.8 - t / 2, -(15.9 - t))
        .to(3.9 - t / 2, -(15.9 - t))
        .to(5.1, -(17.1 - t / 2))
        .to(5.1, -(19.1 - t / 2))
        .to(3.9 - t / 2, -20.3)
        .to(1.8 - t / 2, -20.3)
        .to(0, -(21.5 + t / 2))
        .to(0, -(D - 21.5 - 1.5 * t))
        .to(1.8 - t / 2, -(D - 20.3 - t))
        .to(3.9 - t / 2, -(D - 20.3 - t))
        .to(5.1, -(D - 19.1 - t / 2))
        .to(5.1, -(D - 17.1 - 1.5 * t))
        .to(3.9 - t / 2, -(D - 15.9 - t))
        .to(1.8 - t / 2, -(D - 15.9 - t))
        .to(0, -(D - 14.7 - t / 2))
        .to(0, -(D - t - R))
        .bend(R, 90)
        .run(B - t - 2 - 2 * R)
        .bend(R, 90)
        .run(d - t / 2 - R);
    // Shear centre and warping by the plain lipped channel's formulas: the grooves are left out.
    add("SC", record("SC", s), g, plus(common_checks(t, 0.006), {{13, j, 0.01}, {10, x0, 0.1}, {14, iw, 0.1}}));
  }
  {
    trace a;
    angle(a, s);
    add("LN", record("LN", s), a, common_checks(t, 0.003));
    add("FA alone", record("FA", s), a, plus(common_checks(t, 0.003), {{13, j, 0.01}}));
  }
  {
    const dims e = {D * 0.6, B * 0.6, 0, ri, t * 0.8};
    const double H = t / 2 + e.t / 2;
    trace a;
    angle(a, s);
    flat_plain_channel(a, e).shift(H, -H);
    add("FA with OE", record("FA", s), a,
        {{1, area, 0.004}, {6, ix, 0.006}, {7, iy, 0.006}, {2, from_left, 0.006}, {4, from_top, 0.006}},
        record("OE", e));
  }
  {
    const dims e = {D * 0.8, B * 0.6, 0, ri, t}, c = {D * 0.6, B * 0.7, 0, ri, t};
    const double dx = (e.D - e.t) / 2 + c.t / 2, dy = (e.t + c.t) / 2, mx = (e.D - e.t - c.t) / 4;
    trace a;
    flat_plain_channel(a, e);
    a.copy("mirror_y").shift(0, -(c.D + e.t));
    plain_channel(a, c).shift(dx, -dy);
    a.copy("mirror_x").shift(2 * mx + dx, 0);
    add("CB", "CB", a, plus(common_checks(t, 0.006), {{13, j, 0.01}}), record("OE", e), record("OC", c));
  }
  // Closed-form shapes, traced as the section calculator's own tests trace these codes; their
  // centroid words are measured from the outer faces (not compared).
  auto std_lc = [&](trace& p) -> trace& {
    const double bw = D - 2 * R - t, bf = B - 2 * R - t, bl = s.d - t / 2 - R;
    return p.path(B - t, -(D - t) / 2 + bl + R, -90, t)
        .run(bl)
        .bend(R, -90)
        .run(bf)
        .bend(R, -90)
        .run(bw)
        .bend(R, -90)
        .run(bf)
        .bend(R, -90)
        .run(bl);
  };
  auto std_oc = [&](trace& p) -> trace& {
    return p.path(B - t / 2, -(D - t) / 2, 180, t)
        .run(B - ri - t)
        .bend(R, -90)
        .run(D - 2 * R - t)
        .bend(R, -90)
        .run(B - ri - t);
  };
  auto boxed_lc = [&](trace& p, double depth, double width) -> trace& {
    const double bl = s.d - ri - t;
    return p.path(width / 2, depth / 2 - R - bl, 90, t)
        .run(bl)
        .bend(R, 90)
        .run(width - 2 * R - t)
        .bend(R, 90)
        .run(depth - 2 * R - t)
        .bend(R, 90)
        .run(width - 2 * R - 3 * t)
        .bend(R, 90)
        .run(bl)
        .copy("half_turn");
  };
  auto boxed_oc = [&](trace& p, double depth, double width) -> trace& {
    const double bf = width - ri - t, x = (bf + 2 * R) / 2;
    return p.path(x - R, depth / 2, 180, t)
        .run(bf)
        .bend(R, 90)
        .run(depth - 2 * R - t)
        .bend(R, 90)
        .run(bf)
        .copy("half_turn");
  };
  // The boxed pairs: "LB" and "OB" double the flanges; "LF" and "OF" stand the same pairs of
  // channels B deep and D wide on end, so the doubled walls are the sides of height D.
  for (const char* code : {"LB", "LF", "OB", "OF"}) {
    trace p;
    const bool lipped = code[0] == 'L', on_end = code[1] == 'F';
    if (lipped)
      boxed_lc(p, on_end ? B : D, on_end ? D : B);
    else
      boxed_oc(p, on_end ? B : D, on_end ? D : B);
    if (on_end) p.map("swap");
    add(code, record(code, s), p, common_checks(t, 1e-4, false));
  }
  {
    trace p;
    std_lc(p).shift(t / 2, 0).copy("mirror_x");
    add("LD", record("LD", s), p, plus(common_checks(t, 1e-4, false), {{14, iw, 0.1}}));
  }
  {
    trace p;
    std_oc(p).shift(t / 2, 0).copy("mirror_x");
    add("OD", record("OD", s), p, plus(common_checks(t, 1e-4, false), {{13, j, 1e-6}, {14, iw, 0.1}}));
  }
  {
    trace p;
    p.path(R, (D + t) / 2, 0, t).run(B - 2 * R).bend(R, -90).run(D - 2 * R + t).bend(R, -90).run(B - 2 * R);
    std_lc(p);
    // The closing channel's length in the formula runs 4 t longer than the trace.
    add("LO", record("LO", s), p, common_checks(t, 0.04, false));
  }
  {
    trace p;
    const double hs = D - R - 2 * t, bw = B - 2 * ri, hr = s.d - 1.5 * t, x = bw / 2 + R + 2 * t;
    p.path(-x, t + hr, -90, t)
        .run(hr)
        .bend(t, 180)
        .run(hs)
        .bend(R, -90)
        .run(bw)
        .bend(R, -90)
        .run(hs)
        .bend(t, 180)
        .run(hr);
    add("UC", record("UC", s), p, plus(common_checks(t, 0.02, false), {{13, j, 1e-6}, {11, y0, 0.05}}));
  }
  return out;
}

}  // namespace

// Every shape on two sections (the thicker one so that a power of t out of place shows) against
// the integrator of the same centre line with round corners.
TEST_F(Section, EveryShapeAgainstTheThinWalledIntegrator) {
  for (const dims& s : {dims{100, 50, 15, 2, 1.0}, dims{150, 64, 18, 3, 1.6}}) {
    for (const shape_case& c : shape_cases(s)) {
      vd_section section;
      section.calculate(c.dimensions, c.part2, c.part3);
      const std::vector<double> v = section.values();
      const integrated g = integrate(c.centre_line);
      ASSERT_TRUE(g.count("area")) << c.name << ": the integrator answered nothing";
      for (const check& k : c.checks) {
        const double want = k.want(g), got = v[static_cast<std::size_t>(k.word)];
        EXPECT_NEAR(got, want, std::fabs(want) * k.tolerance + 1e-9)
            << c.name << " (" << c.dimensions << ") word " << k.word;
      }
    }
  }
}

// An angle of 90 degrees turns the point-list shapes (Ix and Iy exchange, the shear-centre offset
// moves from x0 to y0, signed as the depth below the centroid); the grooved channel and the closed forms ignore it; a
// code in lower case is no shape: zeros, then D, B, d and r as read.
TEST_F(Section, AnglesAndUnknownCodes) {
  vd_section section;
  const std::vector<double> flat = (section.calculate("LC 100 50 15 2 1.0"), section.values());
  const std::vector<double> turned = (section.calculate("LC 100 50 15 2 1.0 450 500 90"), section.values());
  EXPECT_NEAR(turned[6], flat[7], 1e-6);
  EXPECT_NEAR(turned[7], flat[6], 1e-6);
  EXPECT_NEAR(turned[10], 0, 1e-6);
  EXPECT_NEAR(turned[11], -flat[10], 1e-6);  // the web at the bottom: the shear centre below the centroid
  for (const char* code : {"SC", "UC", "LB"}) {
    const std::string plain = section.calculate(std::string(code) + " 100 50 15 2 1.0");
    EXPECT_EQ(section.calculate(std::string(code) + " 100 50 15 2 1.0 0 0 90"), plain) << code;
  }
  EXPECT_EQ(section.calculate("lc 100 50 15 2 1.0"),
            "0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 "
            "0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 "
            "0.00000000 0.00000000 0.00000000 100.00000000 50.00000000 15.00000000 2.00000000 ");
  // The rib profile keeps the record's D, B, d and r as its element values.
  const std::vector<double> rib = (section.calculate("RB 30 100 20 2 1.0"), section.values());
  EXPECT_EQ(std::vector<double>(rib.begin() + 21, rib.end()), (std::vector<double>{30, 100, 20, 2}));
}

// A dimension that is no number is refused naming the section, where "1OO" was a web of 1 mm and
// "1,0" a thickness of 1: the properties the design takes are never worked from its leading digits.
TEST_F(Section, ADimensionThatIsNoNumberIsRefused) {
  vd_section section;
  for (const auto& [record, refusal] :
       {std::pair<const char*, const char*>{"LC 1OO 50 15 2 1.0", "has a word 1 (\"1OO\") that is no number"},
        {"LC 100 50 15 2 1,0", "has a word 5 (\"1,0\") that is no number"},
        {"SC 100 nan 15 2 1.0", "has a word 2 (\"nan\") that is no number"}}) {
    std::string said;
    try {
      section.calculate(record);
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said, std::string("the section \"") + record + "\" " + refusal) << said;
  }
}

// The truss module's callers pass no part records: "FA" is then the angle of its own record with
// element values of the last (empty) record, and "CB" holds breaks only, so every word is 0.
TEST_F(Section, AssembliesWithoutParts) {
  vd_section section;
  const std::vector<double> angle_alone = (section.calculate("LN 100 50 15 2 1.0"), section.values());
  const std::vector<double> fa = (section.calculate("FA 100 50 15 2 1.0"), section.values());
  for (int w : {0, 1, 2, 4, 6, 7}) EXPECT_NEAR(fa[w], angle_alone[w], 1e-8) << w;
  EXPECT_EQ(std::vector<double>(fa.begin() + 21, fa.end()), (std::vector<double>{0, 0, 0, 0}));
  const std::vector<double> cb = (section.calculate("CB 100 50 15 2 1.0"), section.values());
  EXPECT_EQ(cb, std::vector<double>(25, 0.0));
}

// The grooved channel and the angle leave their centre lines as lines on layer "temp" in colour
// 1; a second calculation starts from an empty segment list, gives the same answer and draws
// its 29 lines again.
TEST_F(Section, TheGroovedChannelAndTheAngleDrawTheirCentreLines) {
  struct line_entity {
    sds_name name;
  };
  vd_section section;
  const std::string first = section.calculate("SC 100 50 15 2 1.0");
  EXPECT_EQ(section.calculate("SC 100 50 15 2 1.0"), first);
  std::vector<line_entity> lines = entities_of_type<line_entity>("LINE");
  ASSERT_EQ(lines.size(), 58u);
  std::string layer;
  int colour = 0;
  get_entity_string(lines.front().name, layer, 8);
  get_entity_integer(lines.front().name, colour, 62);
  EXPECT_EQ(layer, "temp");
  EXPECT_EQ(colour, 1);
  section.calculate("LN 100 50 15 2 1.0");
  EXPECT_EQ(entities_of_type<line_entity>("LINE").size(), 62u);
}
