// Section properties of the plain channel OC: web, two equal flanges, two
// rounded corners, no lips.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"
#include "zf_section_record.h"

class zf_section_oc : private zf_section_calculator {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
    // The values in word order, also written by the exchanged-axes channel.
    zf_section_result calculate(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void square_corner_model();
    void second_moments();
    void shear_centre_and_warping();
    void derived_properties();
    void monosymmetry();
    zf_section_result result() const;

    // Round-corner model on the wall's centre line.
    double bw_ = 0, bf_ = 0;
    double xc_ = 0, xt_ = 0, yc_ = 0, ix_ = 0, iy_ = 0;
    // Square-corner model.
    double a_ = 0, b_ = 0, area_sq_ = 0, xs_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    // Derived.
    double x0_ = 0, y0_ = 0, iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
    double beta_x_ = 0, beta_y_ = 0;
};
