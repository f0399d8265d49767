// Section properties of the U-channel with hemmed edges UC: a web, two side
// walls on rounded corners, and at the top of each wall a 180° fold that
// turns the sheet back down the outside of the wall as a return.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_mono.h"

class zf_section_uc : private zf_section_mono {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);

private:
    void geometry();
    void centroid();
    void second_moments();
    // A', ys, Ix', Iy' and βx on the square-corner lines.
    void square_corner_model();
    // y0 and Iw of an effective plain channel.
    void shear_centre_and_warping();
    void derived_properties();

    double ret_ = 0;  // word 2
    // hs side-wall flat, bw web flat, hr return flat.
    double hs_ = 0, bw_ = 0, hr_ = 0;
    double yt_ = 0;  // centroid to the folds' top centre line
    // The square-corner model is measured from the line through the fold
    // tops; h is its wall height.
    double h_ = 0;
};
