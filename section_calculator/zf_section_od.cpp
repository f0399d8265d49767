#include "zf_section_od.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_od::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    area_sq_ = t_ * (2.0 * (bw_ + 2.0 * rm_) + 4.0 * (bf_ + rm_));
    square_corner_model();
    warping_constant();
    derived_properties();
    const zf_section_result result{{lc_,  area_, mass_, x_,  yc_, ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    iw_,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_, gap_})};
    return write_section_record(result, {8, 6, 6, prop_count});
}

void zf_section_od::geometry()
{
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - rm_ - t_ / 2.0;  // one corner per flange
    gap_ = list_number(dims_, 7);
    lc_ = 2.0 * (bw_ + 2.0 * bf_ + zf_pi * rm_);
    area_from_length();
    yc_ = (depth_ - t_) / 2.0;
    x_ = width_ + gap_ / 2.0;  // pair's centre to a flange tip
    xg_ = (gap_ + t_) / 2.0;   // pair's centre to a web centre line
}

void zf_section_od::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ = 2.0 * t_ *
          (cube(bw_) / 12.0 + 2.0 * (bf_ * t2 / 12.0 + bf_ * sq(yc_)) +
           2.0 * (u_ * sq(bw_ / 2.0 + 0.637 * rm_) + 0.149 * rm3));
    iy_ = 2.0 * t_ *
          (bw_ * t2 / 12.0 + bw_ * sq(xg_) + 2.0 * (cube(bf_) / 12.0 + bf_ * sq(xg_ + rm_ + bf_ / 2.0)) +
           2.0 * (u_ * sq(xg_ + rm_ - 0.637 * rm_) + 0.149 * rm3));
}

void zf_section_od::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_ / 2.0;
    ix_sq_ = 2.0 * t_ * (cube(a_) / 12.0 + 2.0 * b_ * (t2 / 12.0 + sq(yc_)));
    iy_sq_ = 2.0 * t_ * (a_ * (t2 / 12.0 + sq(xg_)) + 2.0 * (cube(b_) / 12.0 + b_ * sq(xg_ + b_ / 2.0)));
}

void zf_section_od::warping_constant()
{
    const double f = t_ + gap_;  // between the two web centre lines
    iw_ = t_ * sq(a_) / 24.0 * (sq(f) * a_ + 8.0 * cube(b_) + 6.0 * sq(f) * b_ - 12.0 * f * sq(b_));
}

void zf_section_od::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt((iy_sq_ + ix_sq_) / area_sq_);
    zx_ = ix_ / (yc_ + t_ / 2.0);
    zy_ = iy_ / x_;  // the flange tips are the x-extreme
}
