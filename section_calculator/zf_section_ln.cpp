#include "zf_section_ln.h"

#include <algorithm>
#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_ln::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    second_moments();
    square_corner_model();
    derived_properties();
    // The shear centre lies where the legs' centre lines meet.
    const zf_section_result result{{lc_,  area_, mass_, xc_, yc_, ix_, iy_, rx_,      ry_,    xs_,   ys_,
                                    r01_, j_,    0.0,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {b1_, b2_})};
    return write_section_record(result, {8, 6, 8, prop_count});
}

void zf_section_ln::geometry()
{
    list_number(dims_, 2);  // present, not used
    b1_ = depth_ - t_ / 2.0 - rm_;
    b2_ = width_ - t_ / 2.0 - rm_;
    lc_ = u_ + b2_ + b1_;
    area_from_length();
}

void zf_section_ln::centroid()
{
    yc_ = t_ * (sq(b1_) / 2.0 + rm_ * b1_ + 0.363 * rm_ * u_) / area_;  // from the x leg's centre line
    yt_ = depth_ - t_ / 2.0 - yc_;
    xc_ = t_ * (sq(b2_) / 2.0 + rm_ * b2_ + 0.363 * rm_ * u_) / area_;  // from the y leg's centre line
    xt_ = width_ - t_ / 2.0 - xc_;
}

void zf_section_ln::second_moments()
{
    const double rm3 = cube(rm_);
    ix_ = t_ * (u_ * sq(yc_ - 0.363 * rm_) + 0.149 * rm3 + b2_ * (t_ * t_ / 12.0 + sq(yc_)) + cube(b1_) / 12.0 +
                b1_ * sq(b1_ / 2.0 + rm_ - yc_));
    // About the y leg's centre line, then moved to the centroid.
    iy_ = t_ * (b2_ * sq(b2_ / 2.0 + rm_) + 0.356 * rm3 + cube(b2_) / 12.0) - area_ * sq(xc_);
}

void zf_section_ln::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_ / 2.0;
    b_ = width_ - t_ / 2.0;
    area_sq_ = t_ * (a_ + b_);
    xs_ = t_ * sq(b_) / (2.0 * area_sq_);
    ys_ = t_ * sq(a_) / (2.0 * area_sq_);
    ix_sq_ = t_ * (cube(a_) / 12.0 + a_ * sq(a_ / 2.0 - ys_) + b_ * (t2 / 12.0 + sq(ys_)));
    iy_sq_ = t_ * (cube(b_) / 12.0 + b_ * sq(b_ / 2.0 - xs_) + a_ * (t2 / 12.0 + sq(xs_)));
}

void zf_section_ln::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(sq(xs_) + sq(ys_) + (iy_sq_ + ix_sq_) / area_sq_);
    zx_ = ix_ / std::max(yc_ + t_ / 2.0, yt_);
    zy_ = iy_ / std::max(xc_ + t_ / 2.0, xt_);
}
