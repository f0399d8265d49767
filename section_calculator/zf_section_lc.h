// Section properties of the lipped channel LC: web, two equal flanges and
// two equal lips turned inwards, four equal corners.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"
#include "zf_text.h"

class zf_section_lc {
public:
    // section_dimensions D B L ri t (further words ignored) -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
    // The values of the record in word order; the exchanged-axes channel
    // writes the same values in its own frame.
    zf_section_result calculate(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void second_moments();
    void square_corner_model();
    void shear_centre_and_warping();
    void derived_properties();
    void monosymmetry();
    zf_section_result result() const;

    zf_number_list dims_;
    // Round-corner model on the wall's centre line.
    double t_ = 0, rm_ = 0, bw_ = 0, bf_ = 0, bl_ = 0, u_ = 0, lc_ = 0, area_ = 0, mass_ = 0;
    double xc_ = 0, yc_ = 0, yc2_ = 0, e_ = 0, ix_ = 0, iy_ = 0;
    // Square-corner model.
    double a_ = 0, b_ = 0, c_ = 0, area_sq_ = 0, xs_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    // Derived.
    double x0_ = 0, y0_ = 0, iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
    double beta_x_ = 0, beta_y_ = 0;
};
