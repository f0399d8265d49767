// Section properties of two plain channels toe to toe, the flange tips
// facing each other across a clear gap, webs outermost (OH).
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_oh : private zf_section_calculator {
public:
    // section_dimensions D B (unused word) ri t fy fu gap -> section_properties.
    // Throws zf_short_record when fewer than eight words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void second_moments();
    void square_corner_model();
    void derived_properties();

    double gap_ = 0;
    double bw_ = 0, bf_ = 0;
    double x_ = 0, y_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, area_sq_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
