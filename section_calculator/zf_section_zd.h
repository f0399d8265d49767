// Section properties of the lipped Z-section ZD: web, two equal flanges
// pointing to opposite sides, two equal lips turned back towards the web's
// middle, four equal corners. Second moments about the axes along and
// across the web (not the principal axes).
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_zd : private zf_section_calculator {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
    // Two such sections nested one inside the other: one Z of twice the
    // sheet thickness.
    zf_properties_record run_nested(std::string_view dimensions);

private:
    zf_properties_record run_sheets(std::string_view dimensions, double sheets);
    void geometry();
    void second_moments();
    void square_corner_model();
    void derived_properties();
    void warping_constant();

    double lip_ = 0;
    double sheets_ = 1;  // sheets nested in one another
    double bw_ = 0, bf_ = 0, bl_ = 0;
    double xe_ = 0, ye_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, c_ = 0, area_sq_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
