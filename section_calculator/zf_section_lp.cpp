#include "zf_section_lp.h"

#include <cmath>

#include "zf_section_record.h"

zf_properties_record zf_section_lp::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    // A plate has no corner: its centre line is its depth.
    lc_ = depth_;
    area_from_length();
    const double d = depth_, t = t_;
    const double ix = t * cube(d) / 12.0, iy = d * cube(t) / 12.0;
    const double rx = std::sqrt(ix / area_), ry = std::sqrt(iy / area_);
    const double r01 = std::sqrt(sq(rx) + sq(ry));
    const double j = d * cube(t) / 3.0, iw = cube(d) * cube(t) / 144.0;
    // The centroid from the plate's centre line across it (x) and from its top edge (y).
    const zf_section_result result{{lc_, area_, mass_, 0.0, d / 2.0, ix, iy, rx, ry, 0.0, 0.0, r01, j, iw,
                                    ix / (d / 2.0), iy / (t / 2.0), 0.0, 0.0, area_, ix, iy},
                                   section_is_sound(t, ri_, {d})};
    return write_section_record(result, {8, 6, 8, prop_count});
}
