#include "zf_section_lh.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_lh::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    warping_constant();
    const zf_section_result result{{lc_,  area_, mass_, xw_, s_,  ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    iw_,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_, bl_, gap_, depth_ - 2.0 * lip_})};
    return write_section_record(result, {8, 8, 8, prop_count});
}

void zf_section_lh::geometry()
{
    lip_ = list_number(dims_, 2);
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - 2.0 * rm_ - t_;
    bl_ = lip_ - ri_ - t_;
    lc_ = 2.0 * (2.0 * (zf_pi * rm_ + bl_ + bf_) + bw_);
    area_from_length();
    gap_ = list_number(dims_, 7);
    xw_ = (bw_ + 2.0 * rm_) / 2.0;             // along x, to a flange centre line
    s_ = (gap_ + t_) / 2.0 + bf_ + 2.0 * rm_;  // along y, to a web centre line
}

void zf_section_lh::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ = 2.0 * t_ *
          (2.0 * (u_ * sq(s_ - 0.363 * rm_) + u_ * sq(s_ - rm_ - bf_ - 0.637 * rm_) + 2.0 * 0.149 * rm3 +
                  bl_ * (t2 / 12.0 + sq(s_ - 2.0 * rm_ - bf_)) + bf_ * sq(s_ - rm_ - bf_ / 2.0) + cube(bf_) / 12.0) +
           bw_ * (t2 / 12.0 + sq(s_)));
    iy_ = 2.0 * t_ *
          (cube(bw_) / 12.0 + 2.0 * (2.0 * (u_ * sq(xw_ - 0.363 * rm_) + 0.149 * rm3) + cube(bl_) / 12.0 +
                                     bl_ * sq(xw_ - rm_ - bl_ / 2.0) + bf_ * (t2 / 12.0 + sq(xw_))));
}

void zf_section_lh::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_;
    c_ = lip_ - t_ / 2.0;
    area_sq_ = 2.0 * t_ * (2.0 * (c_ + b_) + a_);
    ix_sq_ =
        2.0 * t_ *
        (2.0 * (b_ * sq(s_ - b_ / 2.0) + cube(b_) / 12.0 + c_ * (t2 / 12.0 + sq(s_ - b_))) + a_ * (t2 / 12.0 + sq(s_)));
    iy_sq_ =
        2.0 * t_ * (cube(a_) / 12.0 + 2.0 * (b_ * (t2 / 12.0 + sq(xw_)) + c_ * sq(xw_ - c_ / 2.0) + cube(c_) / 12.0));
}

void zf_section_lh::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (s_ + t_ / 2.0);
    zy_ = iy_ / (xw_ + t_ / 2.0);
}

// Each channel warps about the pair's shear centre, the centroid: its own
// warping constant about its shear centre, e beyond its web, plus its
// second moment about its axis of symmetry times the square of the distance
// s + e between the two poles. With the channel's sectorial term K about
// its web, K − e²·I + (s + e)²·I.
void zf_section_lh::warping_constant()
{
    const double ix_one = iy_sq_ / 2.0;  // one channel about its axis of symmetry
    const double a2 = sq(a_);
    const double e = t_ * b_ * (6.0 * c_ * a2 + 3.0 * a2 * b_ - 8.0 * cube(c_)) / (12.0 * ix_one);
    const double about_web = (t_ * sq(b_) / 6.0) * (b_ * a2 + 3.0 * c_ * a2 + 6.0 * a_ * sq(c_) + 4.0 * cube(c_));
    iw_ = 2.0 * (about_web + (sq(s_) + 2.0 * s_ * e) * ix_one);
}
