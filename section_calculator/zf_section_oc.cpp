#include "zf_section_oc.h"

#include <algorithm>
#include <cmath>

#include "zf_formulas.h"

zf_properties_record zf_section_oc::run(std::string_view dimensions)
{
    return write_section_record(calculate(dimensions), {8, 8, 8, prop_count});
}

zf_section_result zf_section_oc::calculate(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    square_corner_model();
    second_moments();
    shear_centre_and_warping();
    derived_properties();
    monosymmetry();
    return result();
}

void zf_section_oc::geometry()
{
    list_number(dims_, 2);  // present, not used
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - ri_ - t_;  // one corner per flange
    lc_ = 2.0 * (bf_ + u_) + bw_;
    area_from_length();
}

void zf_section_oc::centroid()
{
    yc_ = (depth_ - t_) / 2.0;
    // First moment of one half about the web centre line: flange, corner.
    xc_ = 2.0 * t_ * (bf_ * bf_ / 2.0 + bf_ * rm_ + 0.363 * rm_ * u_) / area_;
    xt_ = width_ - t_ / 2.0 - xc_;
}

void zf_section_oc::square_corner_model()
{
    a_ = depth_ - t_;
    b_ = width_ - t_ / 2.0;
    area_sq_ = t_ * (a_ + 2.0 * b_);
    xs_ = t_ * b_ * b_ / area_sq_;
    ix_sq_ = t_ * (a_ * a_ * a_ / 12.0 + 2.0 * (b_ * (a_ / 2.0) * (a_ / 2.0) + t_ * t_ * b_ / 12.0));
    const double flange_arm = b_ / 2.0 - xs_;
    iy_sq_ = t_ * (2.0 * (b_ * b_ * b_ / 12.0 + b_ * flange_arm * flange_arm) + t_ * t_ * a_ / 12.0 + a_ * xs_ * xs_);
}

void zf_section_oc::second_moments()
{
    const double flange_arm = bw_ / 2.0 + rm_;
    const double corner_arm = bw_ / 2.0 + 0.637 * rm_;
    const double rm3 = rm_ * rm_ * rm_;
    ix_ = 2.0 * t_ *
          (0.0417 * bw_ * bw_ * bw_ + bf_ * flange_arm * flange_arm + u_ * corner_arm * corner_arm + 0.149 * rm3);
    const double flange_x = bf_ / 2.0 + rm_;
    iy_ = 2.0 * t_ * (bf_ * flange_x * flange_x + 0.356 * rm3 + bf_ * bf_ * bf_ / 12.0) - area_ * xc_ * xc_;
}

void zf_section_oc::shear_centre_and_warping()
{
    // Shear centre 3b²/(6b + a) beyond the web line, the centroid xs before it.
    x0_ = 3.0 * b_ / (a_ / b_ + 6.0) + xs_;
    y0_ = 0.0;
    iw_ = (2.0 * a_ / b_ + 3.0) / (a_ / b_ + 6.0) * t_ * b_ * b_ * b_ * a_ * a_ / 12.0;
}

void zf_section_oc::derived_properties()
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(x0_ * x0_ + y0_ * y0_ + (iy_sq_ + ix_sq_) / area_sq_);
    zx_ = ix_ / (yc_ + t_ / 2.0);
    zy_ = iy_ / std::max(xc_ + t_ / 2.0, xt_);
}

void zf_section_oc::monosymmetry()
{
    const double d = b_ - xs_;
    const double d2 = d * d, xs2 = xs_ * xs_;
    const double sum = (t_ / 2.0) * (d2 * d2 - xs2 * xs2) + (t_ * a_ * a_ / 4.0) * (d2 - xs2) -
                       (t_ * a_ * a_ * a_ * xs_ / 12.0 + t_ * a_ * xs2 * xs_);
    beta_x_ = 0.0;
    beta_y_ = sum / iy_sq_ + 2.0 * x0_;
}

zf_section_result zf_section_oc::result() const
{
    return {{lc_,  area_, mass_, xc_, yc_, ix_,     iy_,     rx_,      ry_,    x0_,   y0_,
             r01_, j_,    iw_,   zx_, zy_, beta_x_, beta_y_, area_sq_, ix_sq_, iy_sq_},
            section_is_sound(t_, ri_, {bw_, bf_})};
}
