// Section properties of the top hat TH: a top plate, two webs going down
// from it and a brim turned outwards at the foot of each web, four equal
// corners.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_mono.h"

class zf_section_th : private zf_section_mono {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void second_moments();
    // A', ys, Ix', Iy', y0, Iw and βx on the square-corner lines.
    void square_corner_model();
    void derived_properties();

    double brim_ = 0;  // word 2
    // hw web flat, bt top flat, bb brim flat.
    double hw_ = 0, bt_ = 0, bb_ = 0;
    double yb_ = 0;  // centroid down to the brims
    // The square-corner model is measured down from the top line.
};
