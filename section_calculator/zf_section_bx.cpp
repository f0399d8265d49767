#include "zf_section_bx.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_bx::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    // Written in the word layout of the boxed plain-channel pair.
    const zf_section_result result{{lc_,  area_, mass_, xc_, yc_, ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    0.0,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_})};
    return write_section_record(result, {8, 8, 8, prop_count});
}

void zf_section_bx::geometry()
{
    list_number(dims_, 2);  // present, not used
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - 2.0 * rm_ - t_;
    lc_ = 2.0 * (zf_pi * rm_ + bf_ + bw_);
    area_from_length();
    yc_ = (depth_ - t_) / 2.0;
    xc_ = (width_ - t_) / 2.0;
}

void zf_section_bx::second_moments()
{
    // Each bracket is one half of the box: two corners (together half a
    // circle of arc), one top or bottom wall, one side wall.
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ = 2.0 * t_ *
          (zf_pi * rm_ * sq(bw_ / 2.0 + 0.637 * rm_) + 2.0 * 0.149 * rm3 + bf_ * (t2 / 12.0 + sq(yc_)) +
           cube(bw_) / 12.0);
    iy_ = 2.0 * t_ *
          (zf_pi * rm_ * sq(bf_ / 2.0 + 0.637 * rm_) + 2.0 * 0.149 * rm3 + cube(bf_) / 12.0 +
           bw_ * (t2 / 12.0 + sq(xc_)));
}

void zf_section_bx::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_;
    area_sq_ = 2.0 * t_ * (a_ + b_);
    ix_sq_ = 2.0 * t_ * (cube(a_) / 12.0 + b_ * (t2 / 12.0 + sq(yc_)));
    iy_sq_ = 2.0 * t_ * (cube(b_) / 12.0 + a_ * (t2 / 12.0 + sq(xc_)));
}

void zf_section_bx::derived_properties()
{
    j_ = 2.0 * t_ * sq(a_) * sq(b_) / (a_ + b_);  // closed section on the centre-line rectangle
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (yc_ + t_ / 2.0);
    zy_ = iy_ / (xc_ + t_ / 2.0);
}
