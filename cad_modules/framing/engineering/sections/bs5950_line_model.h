// BS 5950-5 effective sections of a cold-formed channel or box on its line model: the centre line
// as thirteen straight segments (each curved corner replaced by two chords), its gross centroid
// and second moments, the effective section in bending (compression flange cut back) and the
// effective section in axial compression (lips, web and both flanges cut back). Lengths in mm,
// stresses in N/mm2.
#pragma once

#include <cstddef>

#include "common/geometry/segment_list.h"

namespace bs5950 {

constexpr double young_modulus = 205000;
constexpr double shear_modulus = 79000;

// beff / w of a compression element of flat width w and local buckling coefficient K at the
// compressive stress fc: 1 while fc / pcr is at most 0.123, then the effective width curve.
double effective_width_ratio(double k, double width, double thickness, double fc);

// The model's segments that the effective sections cut or shorten.
namespace segment {
constexpr std::size_t lower_lip = 0;  // box: the lower part of the closing side
constexpr std::size_t lower_flange = 3;
constexpr std::size_t web = 6;
constexpr std::size_t upper_flange = 9;  // the compression flange in bending
constexpr std::size_t upper_lip = 12;
}  // namespace segment

struct line_model_input {
  bool closed = false;                                 // box: the two lips together close the second side
  double depth = 0, width = 0, thickness = 0;          // D, B, t
  double web_flat = 0, flange_flat = 0, lip_flat = 0;  // d1, b, bl
  double centreline_radius = 0;                        // rm
};

struct effective_bending {
  double modulus = 0;   // Zeff
  double x = 0, y = 0;  // centroid of the effective section
};

struct effective_compression {
  double area = 0;      // Aeff
  double x = 0, y = 0;  // centroid xe, ye of the effective section
};

// The full model and its two effective copies, kept for the capacity checks and for drawing.
class line_model {
 public:
  explicit line_model(const line_model_input& in);

  const segment_list& full() const { return full_; }
  const segment_list& bending() const { return bending_; }
  const segment_list& compression() const { return compression_; }
  double centroid_x() const { return xc_; }
  double centroid_y() const { return yc_; }
  double ix() const { return moments_.ix; }
  double iy() const { return moments_.iy; }
  double area() const { return full_.total_length() * in_.thickness; }  // the chorded gross area

  // Compression flange coefficient in bending, from h = (D - t) / (B - t); never below 4.
  double flange_coefficient() const;
  // Cuts the compression flange for the limiting stress p0.
  effective_bending effective_modulus(double p0);
  // Cuts the lips, the web and both flanges for the design strength py.
  effective_compression effective_area(double py);

 private:
  void build();

  line_model_input in_;
  segment_list full_, bending_, compression_;
  double xc_ = 0, yc_ = 0;
  second_moments_result moments_;
};

// Removes the ineffective part (width - effective) from the middle of segment i: the segment
// keeps its first half up to the gap and a new segment, appended last, carries the second half,
// so the indices of the other segments stay as built.
void cut_middle(segment_list& list, std::size_t i, double width, double effective);

}  // namespace bs5950
