// Section properties of two lipped channels toe to toe, lips facing each
// other across a clear gap, webs outermost (LH).
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_lh : private zf_section_calculator {
public:
    // section_dimensions D B L ri t fy fu gap -> section_properties.
    // Throws zf_short_record when fewer than eight words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void second_moments();
    void square_corner_model();
    void derived_properties();
    void warping_constant();

    double lip_ = 0, gap_ = 0;
    double bw_ = 0, bf_ = 0, bl_ = 0;
    double xw_ = 0, s_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, c_ = 0, area_sq_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
