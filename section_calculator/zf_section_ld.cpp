#include "zf_section_ld.h"

#include <cmath>

#include "kernels/zf_open_lines.h"
#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_ld::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    const zf_section_result result{{lc_,  area_, mass_, s_,  yc_, ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    iw_,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_, bl_, gap_, depth_ - 2.0 * lip_})};
    return write_section_record(result, {8, 6, 6, prop_count});
}

void zf_section_ld::geometry()
{
    lip_ = list_number(dims_, 2);
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - 2.0 * rm_ - t_;
    bl_ = lip_ - ri_ - t_;
    gap_ = list_number(dims_, 7);
    lc_ = 2.0 * (2.0 * (zf_pi * rm_ + bl_ + bf_) + bw_);
    area_from_length();
    yc_ = (depth_ - t_) / 2.0;
    xg_ = (gap_ + t_) / 2.0;     // pair's centre to a web centre line
    s_ = xg_ + bf_ + 2.0 * rm_;  // pair's centre to a lip centre line
}

void zf_section_ld::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    // One quarter of the pair: two corners, a flange, half a web, a lip.
    ix_ = 4.0 * t_ *
          (2.0 * u_ * sq(bw_ / 2.0 + 0.637 * rm_) + 0.298 * rm3 + bf_ * sq(bw_ / 2.0 + rm_) + 0.0417 * cube(bw_) +
           0.0833 * cube(bl_) + bl_ * sq((bw_ - bl_) / 2.0));
    iy_ = t_ * (4.0 * (u_ * sq(xg_ + bf_ + 1.637 * rm_) + u_ * sq(xg_ + 0.363 * rm_) + 2.0 * 0.149 * rm3 +
                       cube(bf_) / 12.0 + bf_ * sq(xg_ + rm_ + bf_ / 2.0) + bl_ * (t2 / 12.0 + sq(s_))) +
                2.0 * bw_ * (t2 / 12.0 + sq(xg_)));
}

void zf_section_ld::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_;
    c_ = lip_ - t_ / 2.0;
    area_sq_ = 2.0 * t_ * (2.0 * (c_ + b_) + a_);
    ix_sq_ =
        t_ * (4.0 * (cube(c_) / 12.0 + c_ * sq(yc_ - c_ / 2.0) + b_ * (t2 / 12.0 + sq(yc_))) + 2.0 * cube(a_) / 12.0);
    iy_sq_ = t_ * (4.0 * (c_ * (t2 / 12.0 + sq(xg_ + b_)) + cube(b_) / 12.0 + b_ * sq(xg_ + b_ / 2.0)) +
                   2.0 * a_ * (t2 / 12.0 + sq(xg_)));
}

void zf_section_ld::derived_properties()
{
    // The two channels are held apart across the gap at intervals, not joined
    // along their length, so each warps about its own shear centre: twice a
    // single channel's constant on the square-corner lines. Warping the pair
    // as one section would need the webs to shear against each other, and
    // about doubles the value (and with it the lateral buckling moment).
    const double half = a_ / 2.0;
    iw_ = 2.0 *
          zf_open_lines_of({{b_, -half + c_}, {b_, -half}, {0.0, -half}, {0.0, half}, {b_, half}, {b_, half - c_}}, t_)
              .iw;
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (yc_ + t_ / 2.0);
    zy_ = iy_ / (s_ + t_ / 2.0);
}
