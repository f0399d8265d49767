#include "zf_section_oh.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_oh::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    x_ = (bw_ + 2.0 * rm_) / 2.0;  // to a flange centre line
    y_ = rm_ + bf_ + gap_ / 2.0;   // to a web centre line
    second_moments();
    square_corner_model();
    // Twice the plain channel's warping constant.
    iw_ = 2.0 * (2.0 * a_ / b_ + 3.0) / (a_ / b_ + 6.0) * t_ * cube(b_) * sq(a_) / 12.0;
    derived_properties();
    const zf_section_result result{{lc_,  area_, mass_, x_,  y_,  ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    iw_,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_, gap_})};
    return write_section_record(result, {8, 8, 8, prop_count});
}

void zf_section_oh::geometry()
{
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - t_ / 2.0 - rm_;  // one corner per flange
    gap_ = list_number(dims_, 7);
    lc_ = 2.0 * (2.0 * bf_ + bw_ + zf_pi * rm_);
    area_from_length();
}

void zf_section_oh::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ = 2.0 * t_ *
          (2.0 * (u_ * sq(y_ - rm_ + 0.637 * rm_) + 0.149 * rm3) + bw_ * t2 / 12.0 + bw_ * sq(y_) +
           2.0 * (bf_ * sq(y_ - rm_ - bf_ / 2.0) + cube(bf_) / 12.0));
    iy_ = 2.0 * t_ *
          (2.0 * (u_ * sq(x_ - rm_ + 0.637 * rm_) + 0.149 * rm3) + cube(bw_) / 12.0 +
           2.0 * (bf_ * t2 / 12.0 + bf_ * sq(x_)));
}

void zf_section_oh::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_ / 2.0;
    area_sq_ = 2.0 * t_ * (2.0 * b_ + a_);
    ix_sq_ = 2.0 * t_ * (a_ * t2 / 12.0 + a_ * sq(y_) + 2.0 * (b_ * sq(y_ - b_ / 2.0) + cube(b_) / 12.0));
    iy_sq_ = 2.0 * t_ * (cube(a_) / 12.0 + 2.0 * b_ * (t2 / 12.0 + sq(x_)));
}

void zf_section_oh::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt((iy_sq_ + ix_sq_) / area_sq_);
    zx_ = ix_ / (y_ + t_ / 2.0);
    zy_ = iy_ / (x_ + t_ / 2.0);
}
