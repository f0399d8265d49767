// Section properties of a lipped channel closed by a plain channel (LO):
// the plain channel's flanges lie over the lipped channel's and its web
// closes the box just outside the lips. Writes 18 words.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_calculator.h"

class zf_section_lo : private zf_section_calculator {
public:
    // section_dimensions D B L ri t -> section_properties (18 words).
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void second_moments();
    void derived_properties();

    double lip_ = 0;
    // bw2 and bf2: the closing channel's web and outer flanges.
    double bw_ = 0, bf_ = 0, bl_ = 0, bw2_ = 0, bf2_ = 0;
    double y_ = 0, xc_ = 0, xp_ = 0, ix_ = 0, iy_ = 0;
    double j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0;
};
