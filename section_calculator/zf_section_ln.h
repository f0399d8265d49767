// Section properties of the angle LN: two legs, equal or unequal, joined by
// one rounded corner. Second moments about centroidal axes parallel to the
// legs.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_ln : private zf_section_calculator {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void second_moments();
    void square_corner_model();
    void derived_properties();

    // b1 the flat of the leg along y, b2 that of the leg along x.
    double b1_ = 0, b2_ = 0;
    double xc_ = 0, yc_ = 0, xt_ = 0, yt_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, area_sq_ = 0, xs_ = 0, ys_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
