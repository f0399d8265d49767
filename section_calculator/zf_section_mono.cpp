#include "zf_section_mono.h"

#include <cmath>

#include "zf_formulas.h"

void zf_section_mono::radii_and_modulus_x(double far_y)
{
    j_ = t_ * t_ * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_ + sq(y0_));  // x0 = 0
    const double y_far = yc_ > far_y ? yc_ : far_y;
    zx_ = ix_ / (y_far + t_ / 2.0);
}

void zf_section_mono::square_corner_lines(const std::vector<zf_corner> &corners)
{
    const zf_open_lines s = zf_open_lines_of(corners, t_);
    area_sq_ = s.area;
    ys_ = s.yc;
    ix_sq_ = s.ix;
    iy_sq_ = s.iy;
    y0_ = std::fabs(s.y0);
    iw_ = s.iw;
    beta_x_ = s.beta_x;
}

zf_properties_record zf_section_mono::write(std::initializer_list<double> flats, const zf_record_format &format) const
{
    const zf_section_result result{{lc_,  area_, mass_, x_,  yc_, ix_,     iy_, rx_,      ry_,    0.0,   y0_,
                                    r01_, j_,    iw_,   zx_, zy_, beta_x_, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, flats)};
    return write_section_record(result, format);
}
