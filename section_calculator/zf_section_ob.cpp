#include "zf_section_ob.h"

#include <cmath>
#include <utility>

#include "zf_formulas.h"

zf_properties_record zf_section_ob::run(std::string_view dimensions)
{
    return write_section_record(calculate(dimensions), {8, 8, 8, prop_count});
}

zf_section_result zf_section_ob::calculate(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    return result();
}

void zf_section_ob::geometry()
{
    list_number(dims_, 2);  // present, not used
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - ri_ - t_;  // one corner per flange
    lc_ = 2.0 * (2.0 * (bf_ + u_) + bw_);
    area_from_length();
    y_ = depth_ / 2.0;
    x_ = (bf_ + 2.0 * rm_) / 2.0;
}

void zf_section_ob::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ =
        2.0 * t_ *
        (u_ * sq(bw_ / 2.0 + t_ / 2.0 + 0.637 * rm_) + u_ * sq(bw_ / 2.0 - t_ / 2.0 + 0.637 * rm_) + 2.0 * 0.149 * rm3 +
         bf_ * (t2 / 12.0 + sq(y_)) + bf_ * (t2 / 12.0 + sq(y_ - t_)) + cube(bw_) / 12.0 + bw_ * sq(t_ / 2.0));
    iy_ =
        2.0 * t_ *
        (2.0 * (u_ * sq(bf_ / 2.0 + 0.637 * rm_) + 0.149 * rm3) + bw_ * (t2 / 12.0 + sq(x_)) + 2.0 * cube(bf_) / 12.0);
}

void zf_section_ob::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = bw_ + 2.0 * rm_;
    b_ = bf_ + rm_;
    area_sq_ = t_ * (2.0 * a_ + 4.0 * b_);
    ix_sq_ =
        2.0 * t_ * (b_ * (t2 / 12.0 + sq(y_ - t_)) + b_ * (t2 / 12.0 + sq(y_)) + a_ * sq(t_ / 2.0) + cube(a_) / 12.0);
    // The square corners lie on the centre lines of the section itself: the
    // webs stay at ±X, and each flange line runs b from its own web, so its
    // middle lies b/2 − X off the axis (the overlapping flanges do not span
    // from web to web once the corners are rounder than half the thickness).
    iy_sq_ = t_ * (2.0 * a_ * (t2 / 12.0 + sq(x_)) + 4.0 * (cube(b_) / 12.0 + b_ * sq(b_ / 2.0 - x_)));
}

void zf_section_ob::derived_properties()
{
    // Closed box of depth D and width B2, flanges at double thickness.
    const double b2 = width_ + rm_ - t_ / 2.0;
    j_ = 2.0 * sq(depth_) * sq(b2) / (b2 / (2.0 * t_) + depth_ / t_);
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (y_ + t_ / 2.0);
    zy_ = iy_ / (x_ + t_ / 2.0);
}

zf_section_result zf_section_ob::result() const
{
    return {{lc_,  area_, mass_, x_,  y_,  ix_, iy_, rx_,      ry_,    0.0,   0.0,
             r01_, j_,    0.0,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
            section_is_sound(t_, ri_, {bw_, bf_})};
}
