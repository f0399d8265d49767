#include "common/geometry/vd_section.h"

#include <algorithm>
#include <cmath>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A quarter arc's centroid lies 0.637 R' from its centre; its own second moment is 0.149 R'^3.
constexpr double kArcCentroid = 0.637, kArcInertia = 0.149;

// Word n of a section's description or of the section calculator's answer, read whole: a word that
// is there and is no number is refused naming the record, never taken as its leading digits or 0.
// A shape's description ends before the dimensions it does not have: those read as 0.
double word(const std::string& record, int n) {
  const std::vector<std::string> words = record_fields(record);
  if (n >= static_cast<int>(words.size())) return 0;
  const std::string& text = words[static_cast<std::size_t>(n)];
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty())
    throw record_error("the section \"" + record + "\" has a word " + std::to_string(n) + " (\"" + text + "\") that" +
                       why);
  return value;
}

double rect(double e, double b, double h) {
  double total = 0;
  add_rectangle_inertia(total, e, b, h);
  return total;
}

}  // namespace

void vd_section::clear() {
  shape_.clear();
  D_ = B_ = d_ = r_ = t_ = angle_ = spare_[0] = spare_[1] = 0;
  W_ = F_ = Lf_ = E_ = 0;
  L_ = A_ = xbar_ = ybar_ = ix_ = iy_ = rx_ = ry_ = x0_ = y0_ = r01_ = j_ = iw_ = beta_ = reserved_ = zx_ = zy_ = 0;
  points_.clear();
  thickness_.clear();
  segments_.clear();
}

void vd_section::read_record(const std::string& record) {
  const std::vector<std::string> words = record_fields(record);
  shape_ = words.empty() ? std::string() : words.front();  // an empty description names no shape
  D_ = word(record, 1);
  B_ = word(record, 2);
  d_ = word(record, 3);
  r_ = word(record, 4);
  t_ = word(record, 5);
  angle_ = word(record, 8);
  spare_[0] = word(record, 9);
  spare_[1] = word(record, 10);
  W_ = D_, F_ = B_, Lf_ = d_, E_ = r_;
}

void vd_section::add(double x, double y, double dx, double dy, double mx, double my) {
  point p;
  p.x = mx == 0 ? x + dx : 2 * mx - x;
  p.y = my == 0 ? y - dy : -2 * my - y;
  if (x == kBreak) p = {kBreak, kBreak};
  points_.push_back(p);
  thickness_.push_back(t_);
}

void vd_section::line_step() {
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const point &a = points_[i], &b = points_[i + 1];
    if (is_break(a) || is_break(b)) continue;
    const double l = std::hypot(b.x - a.x, b.y - a.y), t = thickness_[i], w = t * l;
    L_ += l;
    A_ += w;
    sx += w * (a.x + b.x) / 2;
    sy += w * (a.y + b.y) / 2;
    j_ += t * t * t * l / 3;
  }
  xbar_ = std::fabs(sx / A_);
  ybar_ = std::fabs(sy / A_);
}

void vd_section::second_moments() {
  ix_ = iy_ = 0;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const point &a = points_[i], &b = points_[i + 1];
    if (is_break(a) || is_break(b)) continue;
    const double l = std::hypot(b.x - a.x, b.y - a.y), t = thickness_[i], w = t * l;
    const double hy = std::max(std::fabs(b.y - a.y), t), hx = std::max(std::fabs(b.x - a.x), t);
    const double ey = std::fabs(a.y + b.y) / 2 - ybar_, ex = std::fabs(a.x + b.x) / 2 - xbar_;
    ix_ += w * hy * hy / 12 + w * ey * ey;
    iy_ += w * hx * hx / 12 + w * ex * ex;
  }
}

// The figure turned about the origin, then moved so that it touches x = 0 and y = 0; the
// centroid and the shear centre turn and move with it.
void vd_section::rotate(double degrees) {
  const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  auto turn = [c, s](point& p) {
    const point q = {p.x * c - p.y * s, p.x * s + p.y * c};
    p = q;
  };
  for (point& p : points_)
    if (!is_break(p)) turn(p);
  point shear = {xbar_ - x0_, y0_ - ybar_};
  turn(shear);
  x0_ = shear.x;
  y0_ = -shear.y;
  point centroid = {xbar_, -ybar_};
  turn(centroid);
  xbar_ = centroid.x;
  ybar_ = -centroid.y;
  bool seeded = false;
  double min_x = 0, max_y = 0;
  for (const point& p : points_) {
    if (is_break(p)) continue;
    if (!seeded) min_x = p.x, max_y = p.y, seeded = true;
    min_x = std::min(min_x, p.x);
    max_y = std::max(max_y, p.y);
  }
  for (point& p : points_)
    if (!is_break(p)) p.x -= min_x, p.y -= max_y;
  xbar_ -= min_x;
  x0_ -= min_x;
  ybar_ += max_y;
  y0_ += max_y;
  x0_ = std::fabs(x0_ - xbar_);
  y0_ = ybar_ - y0_;
}

void vd_section::moduli_and_radii() {
  bool seeded = false;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  for (const point& p : points_) {
    if (is_break(p)) continue;
    if (!seeded) min_x = max_x = p.x, min_y = max_y = p.y, seeded = true;
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  const double hy = max_y - min_y, hx = max_x - min_x;
  zx_ = ix_ / std::max(ybar_, hy - ybar_);
  zy_ = iy_ / std::max(xbar_, hx - xbar_);
  rx_ = std::sqrt(ix_ / A_);
  ry_ = std::sqrt(iy_ / A_);
  r01_ = std::sqrt(rx_ * rx_ + ry_ * ry_ + x0_ * x0_ + y0_ * y0_);
}

// The lipped channel's shear centre, warping and torsion constants on its square-corner centre
// line (a = D - t, b = B - t, c = d - t/2), in the shape's own axes.
void vd_section::lipped_channel_shear_centre() {
  const double t = t_, a = D_ - t, b = B_ - t, c = d_ - t / 2;
  const double e = (a * a * b * b * t / ix_) * (c / (2 * b) + 0.25 - 2 * c * c * c / (3 * a * a * b));
  x0_ = xbar_ + e;
  iw_ = (t * b * b / 6) * (a * a * b + 3 * a * a * c + 6 * a * c * c + 4 * c * c * c) - e * e * ix_;
  j_ = t * t * t * L_ / 3;
}

// ---- the point lists: web at x = 0, the top flange along y = 0, y downwards negative.

void vd_section::lipped_channel(double dx, double dy, double mx, double my) {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), h = D_ - t, w = B_ - t, l = d_ - t / 2;
  const point pts[] = {{w, -l},     {w, -R},     {w - p, -p}, {w - R, 0},  {R, 0},          {p, -p},     {0, -R},
                       {0, -h + R}, {p, -h + p}, {R, -h},     {w - R, -h}, {w - p, -h + p}, {w, -h + R}, {w, -h + l}};
  for (const point& q : pts) add(q.x, q.y, dx, dy, mx, my);
}

void vd_section::plain_channel(double dx, double dy, double mx, double my) {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), h = D_ - t, w = B_ - t / 2;
  const point pts[] = {{w, 0}, {R, 0}, {p, -p}, {0, -R}, {0, -h + R}, {p, -h + p}, {R, -h}, {w, -h}};
  for (const point& q : pts) add(q.x, q.y, dx, dy, mx, my);
}

void vd_section::angle_part(double dx, double dy, double mx, double my) {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4));
  const point pts[] = {{B_ - t / 2, 0}, {R, 0}, {p, -p}, {0, -R}, {0, -(D_ - t / 2)}};
  for (const point& q : pts) add(q.x, q.y, dx, dy, mx, my);
}

// A plain channel lying flat: its web along x at y = 0, the flanges downwards.
void vd_section::flat_plain_channel(double dx, double dy, double mx, double my) {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), w = D_ - t, f = B_ - t / 2;
  const point pts[] = {{w, -f}, {w, -R}, {w - p, -p}, {w - R, 0}, {R, 0}, {p, -p}, {0, -R}, {0, -f}};
  for (const point& q : pts) add(q.x, q.y, dx, dy, mx, my);
}

void vd_section::flat_lipped_channel(double dx, double dy, double mx, double my) {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), w = D_ - t, f = B_ - t, l = d_ - t / 2;
  const point pts[] = {{w - l, -f}, {w - R, -f}, {w - p, -f + p}, {w, -f + R}, {w, -R},     {w - p, -p}, {w - R, 0},
                       {R, 0},      {p, -p},     {0, -R},         {0, -f + R}, {p, -f + p}, {R, -f},     {l, -f}};
  for (const point& q : pts) add(q.x, q.y, dx, dy, mx, my);
}

void vd_section::e_part(double dx, double dy, double mx, double my) {
  if (shape_ == "OE") flat_plain_channel(dx, dy, mx, my);
  if (shape_ == "LE") flat_lipped_channel(dx, dy, mx, my);
}

void vd_section::c_part(double dx, double dy, double mx, double my) {
  if (shape_ == "OC") plain_channel(dx, dy, mx, my);
  if (shape_ == "LC") lipped_channel(dx, dy, mx, my);
}

// ---- the point-list shapes.

void vd_section::shape_lc(double angle) {
  const double t = t_;
  W_ = D_ - 2 * t - 2 * r_, F_ = B_ - 2 * t - 2 * r_, Lf_ = d_ - t - r_, E_ = kPi / 2 * (r_ + t / 2);
  lipped_channel();
  line_step();
  second_moments();
  lipped_channel_shear_centre();
  rotate(angle);
  second_moments();
  moduli_and_radii();
}

void vd_section::shape_oc(double angle) {
  const double t = t_, a = D_ - t, b = B_ - t / 2;
  W_ = D_ - 2 * t - 2 * r_, F_ = B_ - t - r_, Lf_ = d_, E_ = r_ + t / 2;
  plain_channel();
  line_step();
  second_moments();
  x0_ = xbar_ + 3 * b * b / (6 * b + a);
  iw_ = (a * a * b * b * b * t / 12) * (3 * b / a + 2) / (6 * b / a + 1);
  j_ = t * t * t * L_ / 3;
  rotate(angle);
  second_moments();
  moduli_and_radii();
}

void vd_section::shape_bx() {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), h = D_ - t, w = B_ - t;
  W_ = D_ - 2 * t - 2 * r_, F_ = B_ - 2 * t - 2 * r_, Lf_ = d_, E_ = R;
  const point pts[] = {{R, 0},          {p, -p},     {0, -R}, {0, -h + R}, {p, -h + p}, {R, -h}, {w - R, -h},
                       {w - p, -h + p}, {w, -h + R}, {w, -R}, {w - p, -p}, {w - R, 0},  {R, 0}};
  for (const point& q : pts) add(q.x, q.y);
  line_step();
  second_moments();
  j_ = 2 * h * h * w * w / (w / t + h / t);  // a closed thin-walled tube
  rotate(angle_);
  second_moments();
  moduli_and_radii();
}

void vd_section::shape_zd() {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4)), h = D_ - t, l = d_ - t / 2;
  const double web = B_ - 3 * t, edge = 2 * B_ - 4 * t;
  W_ = D_ - 2 * t - 2 * r_, F_ = B_ - 2 * t - 2 * r_, Lf_ = d_ - t - r_, E_ = R;
  const point pts[] = {{0, -h + l},       {0, -h + R},    {p, -h + p}, {R, -h},       {web - R, -h},
                       {web - p, -h + p}, {web, -h + R},  {web, -R},   {web + p, -p}, {web + R, 0},
                       {edge - R, 0},     {edge - p, -p}, {edge, -R},  {edge, -l}};
  for (const point& q : pts) add(q.x, q.y);
  line_step();
  second_moments();
  const double a = h, b = B_ - t, c = l;
  iw_ = t * b * b *
        (a * a * (b * b + 2 * a * b + 4 * b * c + 6 * a * c) +
         4 * c * c * (3 * a * b + 3 * a * a + 4 * b * c + 2 * a * c + c * c)) /
        (12 * (a + 2 * b + 2 * c));
  j_ = t * t * t * L_ / 3;
  rotate(angle_);
  second_moments();
  moduli_and_radii();
}

// A rib profile on its outer dimensions: 6 mm chamfers at 45 degrees and 12 mm flats.
void vd_section::shape_rb() {
  const double c = 6 * std::cos(kPi / 4), D = D_, B = B_;
  const point pts[] = {{0, c - D},      {c, -D},          {c + 12, -D}, {B - c - 12 - d_, 0},
                       {B - c - 12, 0}, {B - c - 12, -D}, {B - c, -D},  {B, c - D}};
  for (const point& q : pts) add(q.x, q.y);
  rotate(angle_);
  line_step();
  second_moments();
  moduli_and_radii();
}

// A lipped channel whose web has two trapezoidal grooves 5.1 deep and whose lower flange is 2
// narrower, measured with y downwards from the upper flange.
void vd_section::shape_sc() {
  const double t = t_, D = D_, B = B_, d = d_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4));
  const point v[] = {{B - t, d - t / 2},
                     {B - t, R},
                     {B - t - p, p},
                     {B - t - R, 0},
                     {R, 0},
                     {p, p},
                     {0, R},
                     {0, 14.7 - 1.5 * t},
                     {1.8 - t / 2, 15.9 - t},
                     {3.9 - t / 2, 15.9 - t},
                     {5.1, 17.1 - t / 2},
                     {5.1, 19.1 - t / 2},
                     {3.9 - t / 2, 20.3},
                     {1.8 - t / 2, 20.3},
                     {0, 21.5 + t / 2},
                     {0, D - 21.5 - 1.5 * t},
                     {1.8 - t / 2, D - 20.3 - t},
                     {3.9 - t / 2, D - 20.3 - t},
                     {5.1, D - 19.1 - t / 2},
                     {5.1, D - 17.1 - 1.5 * t},
                     {3.9 - t / 2, D - 15.9 - t},
                     {1.8 - t / 2, D - 15.9 - t},
                     {0, D - 14.7 - t / 2},
                     {0, D - t - R},
                     {p, D - t - p},
                     {R, D - t},
                     {B - t - 2 - R, D - t},
                     {B - t - 2 - p, D - t - p},
                     {B - t - 2, D - t - R},
                     {B - t - 2, D - d - t / 2}};
  for (std::size_t i = 0; i + 1 < sizeof v / sizeof v[0]; ++i)
    segments_.add_coords(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
  segments_.draw_all();
  W_ = D - 2 * t - 2 * r_, F_ = B - 2 * t - 2 * r_, Lf_ = d - t - r_, E_ = kPi / 2 * R;
  L_ = segments_.total_length();
  A_ = L_ * t;
  segments_.centroid(xbar_, ybar_);
  const second_moments_result m = segments_.second_moments(t, xbar_, ybar_);
  ix_ = m.ix, iy_ = m.iy;
  rx_ = std::sqrt(ix_ / A_);
  ry_ = std::sqrt(iy_ / A_);
  r01_ = std::sqrt(rx_ * rx_ + ry_ * ry_);  // worked out before the shear centre
  lipped_channel_shear_centre();
  zx_ = ix_ / std::max(ybar_, W_ - ybar_);
  zy_ = iy_ / std::max(xbar_, F_ - xbar_);
}

void vd_section::shape_ln() {
  const double t = t_, R = r_ + t / 2, p = R * (1 - std::cos(kPi / 4));
  segments_.add_coords(0, -(D_ - t / 2), 0, -R);
  segments_.add_coords(0, -R, p, -p);
  segments_.add_coords(p, -p, R, 0);
  segments_.add_coords(R, 0, B_ - t / 2, 0);
  segments_.draw_all();
  const std::vector<double> thickness(segments_.count(), t);
  segments_.length_and_area(thickness, L_, A_);
  segments_.weighted_centroid(thickness, xbar_, ybar_);
  const second_moments_result m = segments_.weighted_second_moments(thickness, xbar_, ybar_);
  ix_ = m.ix, iy_ = m.iy;
  xbar_ = std::fabs(xbar_);
  ybar_ = std::fabs(ybar_);
}

// ---- the closed-form shapes.

void vd_section::closed_form() {
  const double t = t_, r = r_, D = D_, B = B_, d = d_, R = r + t / 2, pi = kPi;
  const double a = pi / 2 * t * R, k = kArcInertia * R * R * R, g = kArcCentroid * R - R;
  auto C = [a, k](double e) { return a * e * e + k; };
  const std::string& s = shape_;
  E_ = R;
  if (s == "UC") {
    W_ = D - 2.5 * t - r, F_ = B - 2 * r, Lf_ = d - 1.5 * t;
  } else {
    W_ = D - 2 * t - 2 * r;
    F_ = s == "OB" || s == "OD" ? B - t - r : B - 2 * t - 2 * r;
    Lf_ = s[0] == 'O' ? d : d - t - r;
    if (s == "OF") W_ = D - t - r;
  }
  const double W = W_, F = F_, Lf = Lf_;
  if (s == "LO") {
    L_ = W + 2 * (F + Lf) + 3 * pi * R + (W + 2 * t) + 2 * (r + F + t);
    xbar_ = (2 * F * B / 2 + W * t / 2 + 2 * Lf * (B - t / 2) + pi * R * (t + r - kArcCentroid * R) +
             pi * R * (B + kArcCentroid * R - r - t) + 2 * (B - t - r) * (t + (B - t - r) / 2) +
             (W + 2 * t) * (B + t / 2) + pi * R * (B + kArcCentroid * R - r)) /
            L_;
    ybar_ = t + D / 2;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(y - 1.5 * t, F, t) + rect(0, t, W) + 2 * rect(y - Lf / 2 - r - 2 * t, t, Lf) +
          2 * rect(y - t / 2, B - t - r, t) + rect(0, t, W + 2 * t) + 4 * C(y - 1.5 * t + g) + 2 * C(y - t / 2 + g);
    iy_ = 2 * rect(x - F / 2 - t - r, t, F) + rect(x - t / 2, W, t) + 2 * rect(B - t / 2 - x, Lf, t) +
          2 * rect(t + (B - t - r) / 2 - x, t, B - t - r) + rect(B + t / 2 - x, W + 2 * t, t) + 2 * C(x - t / 2 + g) +
          2 * C(B - x - t / 2 + g) + 2 * C(B - x + t / 2 + g);
    j_ = 2 * D * D * (B + t / 2) * (B + t / 2) / ((B + t / 2) / (2 * t) + D / t);
  } else if (s == "OF") {
    L_ = 2 * (F + 2 * W + pi * R);
    xbar_ = (B + t) / 2, ybar_ = (D + r + t) / 2;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(y - t / 2, F, t) + 4 * rect(0, t, W) + 4 * C(y - t / 2 + g);
    iy_ = 2 * rect(t / 2, t, F) + 2 * rect(x - t / 2, W, t) + 2 * rect(x - 1.5 * t, W, t) + 2 * C(x - t / 2 + g) +
          2 * C(x - 1.5 * t + g);
    const double h = D + r + t / 2;
    j_ = 2 * h * h * B * B / (h / (2 * t) + B / t);
  } else if (s == "OB") {
    L_ = 2 * (W + 2 * F + pi * R);
    xbar_ = (B + r + t) / 2, ybar_ = (D + t) / 2;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(y - t / 2, F, t) + 2 * rect(y - 1.5 * t, F, t) + 2 * rect(t / 2, t, W) + 2 * C(y - t / 2 + g) +
          2 * C(y - 1.5 * t + g);
    iy_ = 4 * rect(0, t, F) + 2 * rect(x - t / 2, W, t) + 4 * C(x - t / 2 + g);
    const double h = B + r + t / 2;
    j_ = 2 * D * D * h * h / (h / (2 * t) + D / t);
  } else if (s == "OD") {
    L_ = 2 * (W + 2 * F + pi * R);
    xbar_ = B, ybar_ = D / 2;
    const double y = ybar_;
    ix_ = 4 * rect(y - t / 2, F, t) + rect(0, 2 * t, W) + 4 * C(y - t / 2 + g);
    iy_ = 4 * rect(F / 2 + r + t, t, F) + rect(0, W, 2 * t) + 4 * C(r + t - kArcCentroid * R);
    iw_ = (D - t) * (D - t) * iy_ / 4;
    j_ = t * t * t * L_ / 3;
  } else if (s == "LF") {
    L_ = 2 * F + 2 * W + 4 * Lf + 4 * pi * R + 2 * (W - 2 * t);
    xbar_ = (B + t) / 2, ybar_ = (D + t) / 2;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(y - 1.5 * t, F, t) + 2 * rect(y - 2.5 * t, Lf, t) + 2 * rect(y - t / 2, Lf, t) +
          2 * rect(t / 2, t, W) + 2 * rect(t / 2, t, W - 2 * t) + 4 * C(y - 1.5 * t + g) + 2 * C(y - 2.5 * t + g) +
          2 * C(y - t / 2 + g);
    iy_ = 2 * rect(t / 2, t, F) + 2 * rect(x - t / 2, W, t) + 2 * rect(x - 1.5 * t, W - 2 * t, t) +
          2 * rect(x - Lf / 2 - r - t, t, Lf) + 2 * rect(x - Lf / 2 - r - 2 * t, t, Lf) + 4 * C(x - t / 2 + g) +
          4 * C(x - 1.5 * t + g);
    j_ = 2 * D * D * B * B / (D / (2 * t) + B / t);
  } else if (s == "LB") {
    L_ = 2 * F + 2 * W + 4 * Lf + 4 * pi * R + 2 * (F - 2 * t);
    xbar_ = (B + t) / 2, ybar_ = (D + t) / 2;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(y - t / 2, F, t) + 2 * rect(y - 1.5 * t, F - 2 * t, t) + 2 * rect(t / 2, t, W) +
          2 * rect(y - Lf / 2 - r - t, t, Lf) + 2 * rect(y - Lf / 2 - r - 2 * t, t, Lf) + 4 * C(y - t / 2 + g) +
          4 * C(y - 1.5 * t + g);
    iy_ = 2 * rect(t / 2, t, F) + 2 * rect(t / 2, t, F - 2 * t) + 2 * rect(x - 1.5 * t, W, t) +
          2 * rect(B - 1.5 * t - x, Lf, t) + 2 * rect(B + t / 2 - x, Lf, t) + 4 * C(x - 1.5 * t + g) +
          2 * C(x - 2.5 * t + g) + 2 * C(x - t / 2 + g);
    j_ = 2 * D * D * B * B / (B / (2 * t) + D / t);
  } else if (s == "LD") {
    L_ = 4 * (F + Lf) + 2 * W + 4 * pi * R;
    xbar_ = B, ybar_ = D / 2;
    const double y = ybar_;
    ix_ = 4 * rect(y - t / 2, F, t) + 4 * rect(y - Lf / 2 - r - t, t, Lf) + rect(0, 2 * t, W) +
          8 * C(y - t - r + kArcCentroid * R);
    iy_ = 4 * rect(B / 2, t, F) + rect(0, W, 2 * t) + 4 * rect(B - t / 2, Lf, t) + 4 * C(B - t / 2 + g) +
          4 * C(r + t - kArcCentroid * R);
    const double c = d - t / 2;
    iw_ = (D - t) * (D - t) * iy_ / 4 + (2 * B - t) * (2 * B - t) * c * c * t * (c / 3 + (D - t) / 2);
    j_ = t * t * t * L_ / 3 + 2 * t * t * t * W;  // the web counts with thickness 2t
  } else if (s == "UC") {
    L_ = F + 2 * (W + Lf) + pi * R + 2 * pi * t;
    xbar_ = B / 2 + 3 * t;
    ybar_ = (2 * W * (D - t - r - W / 2) + F * (D - t / 2) + 2 * Lf * (1.5 * t + Lf / 2) +
             pi * R * (D - r - t + kArcCentroid * R) + pi * t * (1.5 * t - kArcCentroid * t)) /
            L_;
    const double y = ybar_, x = xbar_;
    ix_ = 2 * rect(D - t - r - W / 2 - y, t, W) + rect(D - t / 2 - y, F, t) + 2 * rect(y - 1.5 * t - Lf / 2, Lf, t) +
          2 * C(D - y - t - r + kArcCentroid * R) +
          4 * (pi / 2 * t * t * std::pow(y - 1.5 * t + kArcCentroid * t, 2) + kArcInertia * t * t * t);
    iy_ = rect(0, t, F) + 2 * rect(x - 2.5 * t, W, t) + 2 * rect(x - t / 2, t, Lf) + 2 * C(F / 2 + kArcCentroid * R) +
          (a * std::pow(x - 1.5 * t + kArcCentroid * R, 2) + kArcInertia * t * t * t) +
          (a * std::pow(x - 1.5 * t - kArcCentroid * R, 2) + kArcInertia * t * t * t);
    const double ab = B - t, bb = D - t, cb = d - t / 2;
    const double e = (ab * ab * bb * bb * t / iy_) * (cb / (2 * bb) + 0.25 - 2 * cb * cb * cb / (3 * ab * ab * bb));
    iw_ = (t * bb * bb / 6) * (ab * ab * bb + 3 * ab * ab * cb + 6 * ab * cb * cb + 4 * cb * cb * cb) - e * e * iy_;
    j_ = t * t * t * L_ / 3;
    y0_ = y + e - t / 2;
    const double h = bb - y, half = ab / 2;
    beta_ = ((2 * t * h / 3) * (std::pow(half, 3) - std::pow(half - cb, 3)) + 2 * t * cb * std::pow(h, 3) +
             (t / 2) * (std::pow(h, 4) - std::pow(y, 4)) - t * ab * ab * ab * y / 12 +
             (t / 4) * ab * ab * (h * h - y * y)) /
                ix_ +
            2 * y0_;
  }
  A_ = t * L_;
  rx_ = std::sqrt(ix_ / A_);
  ry_ = std::sqrt(iy_ / A_);
  r01_ = s == "UC" ? std::sqrt(y0_ * y0_ + rx_ * rx_ + ry_ * ry_) : std::sqrt(rx_ * rx_ + ry_ * ry_);
  if (s == "LB") {
    zx_ = ix_ / ybar_;  // both fibres lie alike: Ix / (D + t - ybar) is the same number
    zy_ = iy_ / xbar_;
  }
}

// ---- the assemblies, from their part records.

void vd_section::assembly(const std::string parts[3]) {
  const std::string code = shape_;
  if (code == "FA") {
    const double t1 = t_, D1 = D_;
    angle_part();
    add_break();
    read_record(parts[0]);
    const double H = t1 / 2 + t_ / 2, T = (D_ + t1) / 2;
    e_part(H, H);
    read_record(parts[1]);
    add_break();
    if (shape_ == "FA") angle_part(0, 0, T);
    read_record(parts[2]);
    add_break();
    e_part(H, 0, 0, (D1 - t1 / 2) / 2);
  } else {
    read_record(parts[0]);
    const double t2 = t_, D2 = D_, D3 = word(parts[1], 1);
    e_part();
    add_break();
    if (code == "CC")
      e_part(0, D3 + t2);
    else
      e_part(0, 0, 0, (D3 + t2) / 2);
    if (code == "CD") {
      add_break();
      e_part(0, D3 + 2 * t2);
    }
    add_break();
    read_record(parts[1]);
    const double t3 = t_;
    c_part((D2 - t2) / 2 + t3 / 2, (t2 + t3) / 2);
    add_break();
    c_part(0, (t2 + t3) / 2, (D2 - t2 - t3) / 4);
  }
  line_step();
  second_moments();
  moduli_and_radii();
}

std::string vd_section::calculate(std::string dimensions, std::string part2, std::string part3, std::string part4) {
  clear();
  read_record(dimensions);
  const std::string s = shape_;
  if (s == "LN")
    shape_ln();
  else if (s == "SC")
    shape_sc();
  else if (s == "OC")
    shape_oc(angle_);
  else if (s == "LC")
    shape_lc(angle_);
  else if (s == "RB")
    shape_rb();
  else if (s == "BX")
    shape_bx();
  else if (s == "LE")
    shape_lc(angle_ - 90);
  else if (s == "OE")
    shape_oc(angle_ - 90);
  else if (s == "ZD")
    shape_zd();
  else if (s == "LB" || s == "LD" || s == "LF" || s == "OB" || s == "OD" || s == "OF" || s == "LO" || s == "UC")
    closed_form();
  else if (s == "FA" || s == "CB" || s == "CC" || s == "CD") {
    const std::string parts[3] = {part2, part3, part4};
    assembly(parts);
  }
  answer_ = answer_text();
  return answer_;
}

std::string vd_section::answer_text() const {
  const double words[kWords] = {L_, A_,  xbar_, xbar_,     ybar_, ybar_, ix_, iy_, rx_, ry_, x0_, y0_, r01_,
                                j_, iw_, beta_, reserved_, zx_,   zx_,   zy_, zy_, W_,  F_,  Lf_, E_};
  std::string text;
  for (double v : words) text += format_real(std::isfinite(v) ? v : 0.0, 2, 8) + " ";
  return text;
}

namespace {

// Words of the section calculator's own record.
enum calculator_word {
  kLength = 0,
  kArea = 1,
  kCentroidX = 3,
  kIx = 5,
  kIy = 6,
  kRx = 7,
  kRy = 8,
  kX0 = 9,
  kY0 = 10,
  kR01 = 11,
  kJ = 12,
  kIw = 13,
  kZx = 14,
  kZy = 15,
  kBetaX = 16,
  kBetaY = 17
};

struct text_owner {
  VdText text = VD_TEXT_INIT;
  ~text_owner() { VdTextFree(&text); }
};

}  // namespace

std::string vd_section::calculator_answer(const std::string& description) {
  clear();
  const std::vector<std::string> words = record_fields(description);
  const std::string shape = words.empty() ? std::string() : words.front();  // no shape: the calculator refuses it
  const std::string::size_type blank = description.find(' ');
  const std::string dimensions = blank == std::string::npos ? "" : description.substr(blank + 1);
  text_owner out;
  std::string record;
  if (VdProp(shape.c_str(), dimensions.c_str(), &out.text) == VD_OK && out.text.text) record = out.text.text;
  // Every shape writes at least its words up to the monosymmetry constants.
  if (record_field_count(record) <= kBetaY) {
    answer_ = answer_text();
    return answer_;
  }
  auto w = [&record](int n) { return word(record, n); };
  shape_ = shape;
  read_record(description);
  L_ = w(kLength), A_ = w(kArea);
  xbar_ = w(kCentroidX);
  ybar_ = w(kZx) > 0 ? w(kIx) / w(kZx) : 0;
  ix_ = w(kIx), iy_ = w(kIy), rx_ = w(kRx), ry_ = w(kRy);
  x0_ = w(kX0), y0_ = w(kY0), r01_ = w(kR01), j_ = w(kJ), iw_ = w(kIw);
  beta_ = w(kBetaX) + w(kBetaY);  // a singly symmetric shape has one; the other word is 0
  zx_ = w(kZx), zy_ = w(kZy);
  const double t = t_, rm = r_ + t / 2;
  // A plain channel's flange runs from its one corner to its free edge.
  const bool plain = shape.size() == 2 && shape[0] == 'O' && shape != "OB";
  W_ = D_ - t - 2 * rm;
  F_ = plain ? B_ - t / 2 - rm : B_ - t - 2 * rm;
  Lf_ = d_ > 0 ? d_ - t / 2 - rm : 0;
  E_ = rm;
  answer_ = answer_text();
  return answer_;
}

std::vector<double> vd_section::values() const {
  std::vector<double> v;
  for (int i = 0; i < kWords; ++i) v.push_back(word(answer_, i));
  return v;
}
