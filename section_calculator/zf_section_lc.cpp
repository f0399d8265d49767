#include "zf_section_lc.h"

#include <cmath>

#include "zf_formulas.h"

zf_properties_record zf_section_lc::run(std::string_view dimensions)
{
    return write_section_record(calculate(dimensions), {8, 6, 8, prop_count});
}

zf_section_result zf_section_lc::calculate(std::string_view dimensions)
{
    dims_.read(dimensions);
    geometry();
    centroid();
    second_moments();
    square_corner_model();
    shear_centre_and_warping();
    derived_properties();
    monosymmetry();
    return result();
}

void zf_section_lc::geometry()
{
    t_ = list_number(dims_, 4);
    rm_ = list_number(dims_, 3) + t_ / 2.0;
    bw_ = list_number(dims_, 0) - 2.0 * rm_ - t_;
    bf_ = list_number(dims_, 1) - 2.0 * rm_ - t_;
    bl_ = list_number(dims_, 2) - t_ / 2.0 - rm_;
    u_ = zf_pi * rm_ / 2.0;
    lc_ = (rm_ * zf_pi + (bl_ + bf_)) * 2.0 + bw_;
    area_ = lc_ * t_;
    mass_ = area_ * 0.00785;
}

void zf_section_lc::centroid()
{
    const double depth = list_number(dims_, 0);
    const double width = list_number(dims_, 1);
    yc_ = yc2_ = (depth - t_) * 0.5;
    // First moment of one half about the web centre line: flange, web-side
    // corner, lip-side corner, lip.
    const double half =
        0.5 * bf_ * bf_ + rm_ * bf_ + 0.363 * rm_ * u_ + u_ * bf_ + 1.636 * rm_ * u_ + 2.0 * rm_ * bl_ + bf_ * bl_;
    xc_ = half * 2.0 * t_ / area_;
    e_ = width - t_ - xc_;
}

void zf_section_lc::second_moments()
{
    const double lip_arm = yc_ - rm_ - bl_ / 2.0;
    const double corner_arm = yc_ - rm_ + 0.637 * rm_;
    ix_ = t_ * (bw_ * bw_ * bw_ / 12.0 +
                2.0 * (t_ * t_ * bf_ / 12.0 + yc_ * yc_ * bf_ + lip_arm * lip_arm * bl_ + bl_ * bl_ * bl_ / 12.0) +
                4.0 * (corner_arm * corner_arm * u_ + 0.149 * rm_ * rm_ * rm_));
    const double corner_x = bf_ + 1.637 * rm_;
    const double flange_x = bf_ / 2.0 + rm_;
    const double lip_x = bf_ + 2.0 * rm_;
    iy_ = 2.0 * t_ *
              (corner_x * corner_x * u_ + 0.505 * rm_ * rm_ * rm_ + bf_ * bf_ * bf_ / 12.0 + flange_x * flange_x * bf_ +
               lip_x * lip_x * bl_) -
          xc_ * xc_ * area_;
}

void zf_section_lc::square_corner_model()
{
    a_ = list_number(dims_, 0) - t_;
    b_ = list_number(dims_, 1) - t_;
    c_ = list_number(dims_, 2) - t_ / 2.0;
    area_sq_ = ((c_ + b_) * 2.0 + a_) * t_;
    xs_ = 2.0 * (b_ * c_ * t_ / area_sq_ + 0.5 * b_ * t_ * b_ / area_sq_);
    const double lip_arm = a_ / 2.0 - c_ / 2.0;
    ix_sq_ = t_ * (2.0 * (c_ * c_ * c_ / 12.0 + c_ * lip_arm * lip_arm) +
                   2.0 * (b_ * (a_ / 2.0) * (a_ / 2.0) + t_ * t_ * b_ / 12.0) + a_ * a_ * a_ / 12.0);
    const double flange_arm = b_ / 2.0 - xs_;
    const double lip_x = b_ - xs_;
    iy_sq_ = t_ * (2.0 * (flange_arm * flange_arm * b_ + b_ * b_ * b_ / 12.0) + t_ * t_ * a_ / 12.0 + a_ * xs_ * xs_ +
                   2.0 * (c_ * lip_x * lip_x + t_ * t_ * c_ / 12.0));
}

void zf_section_lc::shear_centre_and_warping()
{
    const double a2 = a_ * a_, c3 = c_ * c_ * c_;
    y0_ = 0.0;
    x0_ = (2.0 * c_ + b_) * t_ * b_ / area_sq_ + t_ * b_ / (12.0 * ix_sq_) * (6.0 * c_ * a2 + 3.0 * a2 * b_ - 8.0 * c3);
    const double offset = x0_ - xs_;
    iw_ = (b_ * a2 + 3.0 * c_ * a2 + 6.0 * a_ * c_ * c_ + 4.0 * c3) * b_ * b_ * t_ / 6.0 - offset * offset * ix_sq_;
}

void zf_section_lc::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(x0_ * x0_ + iy_sq_ / area_sq_ + ix_sq_ / area_sq_ + y0_ * y0_);
    const double y_far = yc_ > yc2_ ? yc_ : yc2_;
    const double x_far = xc_ > e_ ? xc_ : e_;
    zx_ = ix_ / (y_far + t_ / 2.0);
    zy_ = iy_ / (x_far + t_ / 2.0);
}

void zf_section_lc::monosymmetry()
{
    const double d = b_ - xs_;
    const double half = a_ / 2.0;
    const double below_lip = half - c_;
    const double d2 = d * d, xs2 = xs_ * xs_;
    const double sum = 2.0 * c_ * t_ * d * d2 +
                       0.666 * t_ * d * (half * half * half - below_lip * below_lip * below_lip) +
                       0.25 * t_ * a_ * a_ * (d2 - xs2) + 0.5 * t_ * (d2 * d2 - xs2 * xs2) -
                       (t_ * a_ * a_ * a_ * xs_ / 12.0 + t_ * a_ * xs2 * xs_);
    beta_x_ = 0.0;
    beta_y_ = sum / iy_sq_ + 2.0 * x0_;
}

zf_section_result zf_section_lc::result() const
{
    // Lips longer than half the depth would cross each other.
    const double between_lips = list_number(dims_, 0) - 2.0 * list_number(dims_, 2);
    return {{lc_,  area_, mass_, xc_, yc_, ix_,     iy_,     rx_,      ry_,    x0_,   y0_,
             r01_, j_,    iw_,   zx_, zy_, beta_x_, beta_y_, area_sq_, ix_sq_, iy_sq_},
            section_is_sound(t_, list_number(dims_, 3), {bw_, bf_, bl_, between_lips})};
}
