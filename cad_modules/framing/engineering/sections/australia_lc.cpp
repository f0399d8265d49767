// Lipped channel on a centre-line outline. x runs along the flanges from the web's centre line
// towards the lips, y along the web from the bottom flange's centre line; in bending the top
// flange is in compression.
#include "australia_lc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "as4600_elements.h"
#include "as4600_rules.h"
#include "common/text/text_functions.h"

namespace {

constexpr double kE = as4600::young_modulus, kG = as4600::shear_modulus;
constexpr int kWebPasses = 100;

// Outline segments the effective sections shorten.
enum : std::size_t {
  kBottomLip = 0,
  kBottomFlangeLipHalf = 3,
  kBottomFlangeWebHalf = 4,
  kWebLower = 7,
  kWebUpper = 8,
  kTopFlangeWebHalf = 11,
  kTopFlangeLipHalf = 12,
  kTopLip = 15
};

// Effective width of a flat element w wide with the buckling coefficient k at the stress f.
double effective_width(double w, double t, double k, double f) { return as4600::plate_width(w, t, k, f); }

// Largest allowed ratio of effective to actual width of a flange over a short span, by the span
// over the flange's outstand; below the table's first entry its smallest ratio holds.
double short_span_ratio(double r) {
  static constexpr double kTable[][2] = {{6, 0.55},  {8, 0.67},  {10, 0.73}, {12, 0.78}, {14, 0.82},
                                         {16, 0.86}, {18, 0.89}, {20, 0.91}, {25, 0.96}, {30, 1.00}};
  double ratio = kTable[0][1];
  for (const auto& row : kTable)
    if (row[0] <= r) ratio = row[1];
  return ratio;
}

}  // namespace

std::string Australia_LC::run(const std::string& section, const std::string& member) {
  d_ = section_text::read(section).dimensions;
  const member_data m = member_data::read(member);
  lex_ = m.lex, ley_ = m.ley, cb_ = m.cb;
  short_span_ = record_number(member, 4) == 1;
  const double t = d_.thickness;
  c_.depth = d_.depth - t, c_.width = d_.width - t, c_.lip = d_.lip - t / 2, c_.radius = d_.inside_radius + t / 2;
  c_.web_flat = c_.depth - 2 * c_.radius, c_.flange_flat = c_.width - 2 * c_.radius, c_.lip_flat = c_.lip - c_.radius;
  corner_offset_ = c_.radius * (1 - std::cos(std::numbers::pi / 4));
  effective_outlines_.clear();
  web_passes_ = 0;
  build_outline();
  compute_properties();
  compute_capacities();
  write_records();
  return capacities_.text();
}

void Australia_LC::build_outline() {
  const double dp = c_.depth, bp = c_.width, d = c_.lip, rm = c_.radius, s = corner_offset_;
  outline_.clear();
  outline_.add_coords(bp, d, bp, rm);  // bottom lip
  outline_.add_coords(bp, rm, bp - s, s);
  outline_.add_coords(bp - s, s, bp - rm, 0);
  outline_.add_coords(bp - rm, 0, bp / 2, 0);  // bottom flange
  outline_.add_coords(bp / 2, 0, rm, 0);
  outline_.add_coords(rm, 0, s, s);
  outline_.add_coords(s, s, 0, rm);
  outline_.add_coords(0, rm, 0, dp / 2);  // web
  outline_.add_coords(0, dp / 2, 0, dp - rm);
  outline_.add_coords(0, dp - rm, s, dp - s);
  outline_.add_coords(s, dp - s, rm, dp);
  outline_.add_coords(rm, dp, bp / 2, dp);  // top flange
  outline_.add_coords(bp / 2, dp, bp - rm, dp);
  outline_.add_coords(bp - rm, dp, bp - s, dp - s);
  outline_.add_coords(bp - s, dp - s, bp, dp - rm);
  outline_.add_coords(bp, dp - rm, bp, dp - d);  // top lip
}

void Australia_LC::compute_properties() {
  const double t = d_.thickness, a = c_.depth, b = c_.width, c = c_.lip;
  length_ = outline_.total_length();
  area_ = length_ * t;
  outline_.centroid(xc_, yc_);
  const section_moduli_result moduli = outline_.section_moduli(t, xc_, yc_);
  ix_ = moduli.ix, iy_ = moduli.iy, zx_ = moduli.zx, zy_ = moduli.zy;
  const double a2 = a * a, a3 = a2 * a, b2 = b * b, c2 = c * c, c3 = c2 * c;
  iw_ = a2 * b2 * t / 12 *
        (2 * a3 * b + 3 * a2 * b2 + 48 * c3 * c + 112 * b * c3 + 8 * a * c3 + 48 * a * b * c2 + 12 * a2 * c2 +
         12 * a2 * b * c + 6 * a3 * c) /
        (6 * a2 * b + std::pow(a + 2 * c, 3) - 24 * a * c2);
  // Shear centre behind the web, m from its centre line.
  const double m = b2 * a2 * t / ix_ * (c / (2 * b) + 0.25 - 2 * c3 / (3 * a2 * b));
  x0_ = m + xc_;
  j_ = t * t * t * length_ / 3;
  rx_ = std::sqrt(ix_ / area_), ry_ = std::sqrt(iy_ / area_);
  r01_ = std::sqrt(rx_ * rx_ + ry_ * ry_ + x0_ * x0_);
  yce_ = yc_;
}

// The flange next to a lip of effective width `lip` at the stress f: how much of the lip stays
// and the parts of the flange kept beside each corner.
Australia_LC::flange_cut Australia_LC::stiffened_flange(double f, double lip) const {
  const double t = d_.thickness, w = c_.flange_flat;
  const as4600::edge_stiffener e = as4600::lip_stiffening(w, t, c_.lip_flat, d_.lip, f);
  if (e.whole) return {lip, w / 2, w / 2};
  double b = effective_width(w, t, e.k, f);
  // Over a short span shear lag holds the flange to a smaller share of its width.
  if (short_span_ && lex_ < 30 * (c_.width + c_.lip)) b = std::min(b, w * short_span_ratio(lex_ / (c_.width + c_.lip)));
  const double lip_side = e.ratio * b / 2;
  return {e.ratio * lip, lip_side, b - lip_side};
}

double Australia_LC::effective_area(double f) const {
  const double t = d_.thickness, dp = c_.depth, bp = c_.width, rm = c_.radius;
  segment_list copy = outline_;
  const flange_cut cut = stiffened_flange(f, effective_width(c_.lip_flat, t, 0.43, f));
  copy.set_coords(kBottomLip, -1, rm + cut.lip, -1, -1);
  copy.set_coords(kTopLip, -1, -1, -1, dp - rm - cut.lip);
  copy.set_coords(kBottomFlangeLipHalf, -1, -1, bp - rm - cut.lip_side, -1);
  copy.set_coords(kBottomFlangeWebHalf, rm + cut.web_side, -1, -1, -1);
  copy.set_coords(kTopFlangeWebHalf, -1, -1, rm + cut.web_side, -1);
  copy.set_coords(kTopFlangeLipHalf, bp - rm - cut.lip_side, -1, -1, -1);
  const double be = effective_width(c_.web_flat, t, 4, f);
  copy.set_coords(kWebLower, -1, -1, -1, rm + be / 2);
  copy.set_coords(kWebUpper, -1, dp - rm - be / 2, -1, -1);
  return copy.total_length() * t;
}

void Australia_LC::reduce_web_in_bending(segment_list& copy, double f) {
  const double t = d_.thickness, dp = c_.depth, rm = c_.radius;
  double x = 0;
  copy.centroid(x, yce_);
  for (int pass = 0; pass < kWebPasses; ++pass) {
    ++web_passes_;
    const double before = yce_;
    const double f1 = f * (dp - yce_ - rm) / (dp - yce_), f2 = -f * (yce_ - rm) / (dp - yce_), psi = f2 / f1;
    const double k = 4 + 2 * std::pow(1 - psi, 3) + 2 * (1 - psi);
    const double be = effective_width(c_.web_flat, t, k, f1);
    const double b1 = be / (3 - psi);
    // b1 + b2 never exceeds the compressed flat, so a whole web stays whole and in one piece.
    const double b2 = std::min(psi <= -0.236 ? be / 2 : be - b1, dp - rm - yce_ - b1);
    copy.set_coords(kWebLower, -1, -1, -1, yce_ + b2);
    copy.set_coords(kWebUpper, -1, dp - rm - b1, -1, -1);
    copy.centroid(x, yce_);
    if (std::fabs(yce_) == std::fabs(before)) break;
  }
}

double Australia_LC::effective_modulus(double f) {
  const double t = d_.thickness, dp = c_.depth, bp = c_.width, rm = c_.radius, yc = yc_;
  segment_list copy = outline_;
  // The top lip under its stress gradient, read at the gross centroid.
  const double f1 = f * (dp - yc - rm) / (dp - yc), f2 = f - f * c_.lip / (dp - yc), psi = f2 / f1;
  const double lip = effective_width(c_.lip_flat, t, 0.578 / (psi + 0.34), f1);
  const flange_cut cut = stiffened_flange(f, lip);
  copy.set_coords(kTopLip, -1, -1, -1, dp - rm - cut.lip);
  copy.set_coords(kTopFlangeWebHalf, -1, -1, rm + cut.web_side, -1);
  copy.set_coords(kTopFlangeLipHalf, bp - rm - cut.lip_side, -1, -1, -1);
  reduce_web_in_bending(copy, f);
  double x = 0;
  copy.centroid(x, yce_);
  const double ie = copy.second_moments(t, x, yce_).ix;
  effective_outlines_.push_back(copy);
  return ie / std::max(dp - yce_, yce_);
}

void Australia_LC::compute_capacities() {
  const double t = d_.thickness, fy = d_.steel.fy;
  capacities_ = capacity_result{};
  capacities_.label = "AS-LC";
  capacities_.shear = as4600::shear_capacity("LC", c_.web_flat, t, fy);
  capacities_.tension = as4600::tension_capacity(area_, t, d_.steel);

  // Bending: section capacity on Ze at yield, member capacity on Ze at the critical stress.
  const double ms = effective_modulus(fy) * fy;
  const double my = zx_ * fy, foy = std::numbers::pi * std::numbers::pi * kE / ((ley_ / ry_) * (ley_ / ry_));
  const double foz = as4600::torsional_buckling_stress(area_, j_, iw_, r01_, lex_);
  const double mo = cb_ * area_ * r01_ * std::sqrt(foy * foz);
  const double fc = as4600::critical_moment(my, std::sqrt(my / mo)) / zx_;
  const double ze = effective_modulus(fc);
  capacities_.section_moment = capacities_.section_moment_neg = 0.95 * ms;
  capacities_.member_moment = capacities_.member_moment_neg = 0.9 * ze * fc;
  capacities_.effective_modulus = capacities_.effective_modulus_neg = ze;

  // Compression: flexural about y or flexural-torsional about x, whichever buckles first.
  const double sex = as4600::euler_stress(lex_, rx_), sey = as4600::euler_stress(ley_, ry_);
  const double beta = 1 - (x0_ / r01_) * (x0_ / r01_), sum = sex + foz;
  const double soxz = (sum - std::sqrt(sum * sum - 4 * beta * sex * foz)) / (2 * beta);
  const double fn = as4600::buckling_stress(fy, std::sqrt(fy / std::min(sey, soxz)));
  const double ae = effective_area(fn);
  capacities_.section_compression = 0.85 * effective_area(fy) * fy;
  capacities_.member_compression = 0.85 * ae * fn;
  capacities_.effective_area = ae;

  const as4600::web_bearing rb = as4600::bearing_capacity("LC", t, d_.inside_radius, c_.web_flat, fy);
  capacities_.bearing_end = 0.85 * rb.end;
  capacities_.bearing_interior = 0.9 * rb.interior;
}

void Australia_LC::write_records() {
  struct field {
    double value;
    int decimals;
  };
  const field fields[] = {{length_, 3}, {area_, 3}, {xc_, 3},  {yc_, 3}, {ix_, 0},  {iy_, 0},
                          {rx_, 3},     {ry_, 3},   {x0_, 3},  {0, 3},   {r01_, 3}, {j_, 0},
                          {iw_, 0},     {0, 3},     {yce_, 3}, {zx_, 0}, {zy_, 0}};
  properties_ = "AS-LC ";
  for (const field& f : fields) properties_ += format_real(f.value, 2, f.decimals) + " ";
}
