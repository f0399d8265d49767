#include "zf_section_lb.h"

#include <cmath>

#include "zf_formulas.h"

zf_properties_record zf_section_lb::run(std::string_view dimensions)
{
    return write_section_record(calculate(dimensions), {8, 6, 6, prop_count});
}

zf_section_result zf_section_lb::calculate(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    return result();
}

void zf_section_lb::geometry()
{
    lip_ = list_number(dims_, 2);
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf1_ = width_ - 2.0 * rm_ - t_;
    bf2_ = width_ - 2.0 * rm_ - 3.0 * t_;
    bl_ = lip_ - ri_ - t_;
    lc_ = 2.0 * (bw_ + bf1_ + bf2_ + 2.0 * bl_ + 2.0 * zf_pi * rm_);
    area_from_length();
    y_ = depth_ / 2.0;
    x_ = width_ / 2.0;
}

void zf_section_lb::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    const double h = y_ - 0.363 * rm_;  // corners of the outer flange layer
    const double k = x_ - 0.363 * rm_;  // corners next to the lips at X
    // The outer flange layer has the longer flat bf1, the inner the shorter bf2.
    ix_ = 2.0 * t_ *
          (2.0 * (u_ * sq(h) + u_ * sq(h - t_) + 2.0 * 0.149 * rm3) + bl_ * sq(y_ - rm_ - bl_ / 2.0) +
           bl_ * sq(y_ - t_ - rm_ - bl_ / 2.0) + 2.0 * cube(bl_) / 12.0 + bw_ * sq(t_ / 2.0) + cube(bw_) / 12.0 +
           bf1_ * (t2 / 12.0 + sq(y_)) + bf2_ * (t2 / 12.0 + sq(y_ - t_)));
    iy_ = 2.0 * t_ *
          (2.0 * u_ * sq(k - t_) + u_ * sq(k - 2.0 * t_) + u_ * sq(k) + 4.0 * 0.149 * rm3 +
           bl_ * (t2 / 12.0 + sq(x_ - 2.0 * t_)) + bl_ * (t2 / 12.0 + sq(x_)) + bw_ * (t2 / 12.0 + sq(x_ - t_)) +
           (bf1_ + bf2_) * sq(t_ / 2.0) + (cube(bf1_) + cube(bf2_)) / 12.0);
}

void zf_section_lb::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_;
    b3_ = width_ - 3.0 * t_;
    c_ = lip_ - t_ / 2.0;
    area_sq_ = 2.0 * t_ * (2.0 * c_ + a_ + b_ + b3_);
    ix_sq_ = 2.0 * t_ *
             (b3_ * (t2 / 12.0 + sq(y_ - t_)) + b_ * (t2 / 12.0 + sq(y_)) + c_ * sq(y_ - c_ / 2.0) +
              c_ * sq(y_ - t_ - c_ / 2.0) + 2.0 * cube(c_) / 12.0 + a_ * sq(t_ / 2.0) + cube(a_) / 12.0);
    iy_sq_ = 2.0 * t_ *
             (c_ * (t2 / 12.0 + sq(x_ - 2.0 * t_)) + c_ * (t2 / 12.0 + sq(x_)) + b3_ * sq(t_ / 2.0) + cube(b3_) / 12.0 +
              b_ * sq(t_ / 2.0) + cube(b_) / 12.0 + a_ * (t2 / 12.0 + sq(b_ - x_)));
}

void zf_section_lb::derived_properties()
{
    // Closed box on the outside dimensions, flanges at double thickness, less 1 %.
    j_ = 0.99 * 2.0 * depth_ * depth_ * width_ * width_ / (width_ / (2.0 * t_) + depth_ / t_);
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (y_ + t_ / 2.0);
    zy_ = iy_ / (x_ + t_ / 2.0);
}

zf_section_result zf_section_lb::result() const
{
    const double between_lips = depth_ - 2.0 * lip_;
    return {{lc_,  area_, mass_, x_,  y_,  ix_, iy_, rx_,      ry_,    0.0,   0.0,
             r01_, j_,    0.0,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
            section_is_sound(t_, ri_, {bw_, bf1_, bf2_, bl_, between_lips})};
}
