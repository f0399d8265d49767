// What the section-property calculators of the open sections symmetric
// about y (TH, TM, UC) share: the values of the
// round-corner and square-corner models, the radii and the modulus about x
// that follow from them, and the record they write.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kernels/zf_open_lines.h"

#include "zf_section_calculator.h"
#include "zf_section_record.h"

class zf_section_mono : protected zf_section_calculator {
protected:
    // J, rx, ry, r01 about the shear centre on the axis of symmetry, and Zx
    // over the farther of yc and `far_y` from the centroid.
    void radii_and_modulus_x(double far_y);
    // The square-corner values from the centre lines through `corners`, y
    // measured down from the top line: A', ys, Ix', Iy', the shear centre's
    // distance y0 from the centroid, Iw and βx.
    void square_corner_lines(const std::vector<zf_corner> &corners);
    // The section_properties record; `flats` are the lengths that must not
    // be negative.
    zf_properties_record write(std::initializer_list<double> flats, const zf_record_format &format) const;

    double x_ = 0, yc_ = 0, ix_ = 0, iy_ = 0;
    // Square-corner model.
    double a_ = 0, c_ = 0, e_ = 0, area_sq_ = 0, ys_ = 0, ix_sq_ = 0, iy_sq_ = 0;
    double y0_ = 0, iw_ = 0, j_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, zx_ = 0, zy_ = 0, beta_x_ = 0;
};
