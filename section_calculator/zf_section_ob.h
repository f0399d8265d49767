// Section properties of two plain channels boxed toe to toe (OB): their
// flanges overlap in two layers, giving a closed box with double-thickness
// flanges.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"
#include "zf_section_record.h"

class zf_section_ob : private zf_section_calculator {
public:
    // section_dimensions D B (unused word) ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
    // The values in word order, also written by the exchanged-axes pair.
    zf_section_result calculate(std::string_view dimensions);

private:
    void geometry();
    void second_moments();
    void square_corner_model();
    void derived_properties();
    zf_section_result result() const;

    double bw_ = 0, bf_ = 0;
    double x_ = 0, y_ = 0, ix_ = 0, iy_ = 0;
    double a_ = 0, b_ = 0, area_sq_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
