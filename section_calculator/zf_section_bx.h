// Section properties of the box section BX: a closed rectangle of one wall
// thickness with four equal rounded corners.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_bx : private zf_section_calculator {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void second_moments();
    void square_corner_model();
    void derived_properties();

    double bw_ = 0, bf_ = 0;
    double xc_ = 0, yc_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, area_sq_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
