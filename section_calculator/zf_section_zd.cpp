#include "zf_section_zd.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_zd::run(std::string_view dimensions)
{
    return run_sheets(dimensions, 1.0);
}

zf_properties_record zf_section_zd::run_nested(std::string_view dimensions)
{
    return run_sheets(dimensions, 2.0);
}

zf_properties_record zf_section_zd::run_sheets(std::string_view dimensions, double sheets)
{
    read_dimensions(dimensions, sheets);
    sheets_ = sheets;
    geometry();
    second_moments();
    square_corner_model();
    derived_properties();
    warping_constant();
    // The shear centre is the centroid, the section point-symmetric.
    const zf_section_result result{{lc_,  area_, mass_, xe_, ye_, ix_, iy_, rx_,      ry_,    0.0,   0.0,
                                    r01_, j_,    iw_,   zx_, zy_, 0.0, 0.0, area_sq_, ix_sq_, iy_sq_},
                                   section_is_sound(t_, ri_, {bw_, bf_, bl_})};
    return write_section_record(result, {8, 8, 8, prop_count});
}

void zf_section_zd::geometry()
{
    lip_ = list_number(dims_, 2);
    bw_ = depth_ - 2.0 * rm_ - t_;
    bf_ = width_ - 2.0 * rm_ - t_;
    bl_ = lip_ - ri_ - t_;
    lc_ = 2.0 * (zf_pi * rm_ + bl_ + bf_) + bw_;
    area_from_length();
    ye_ = (depth_ - t_) / 2.0;
    xe_ = width_ - t_;
}

void zf_section_zd::second_moments()
{
    const double t3 = t_ * t_ * t_, rm3 = cube(rm_);
    // All four corners lie b_w/2 + 0.637·r_m from the x-axis; each lip is
    // centred (b_w − b_l)/2 from it.
    ix_ = t_ * cube(bw_) / 12.0 +
          2.0 * (2.0 * (0.149 * rm3 * t_ + u_ * t_ * sq(bw_ / 2.0 + 0.637 * rm_)) + t_ * cube(bl_) / 12.0 +
                 t_ * bl_ * sq((bw_ - bl_) / 2.0) + bf_ * t3 / 12.0 + t_ * bf_ * sq(ye_));
    iy_ = t3 * bw_ / 12.0 + 2.0 * (0.149 * rm3 * t_ + u_ * t_ * sq(rm_ - 0.637 * rm_) + 0.149 * rm3 * t_ +
                                   u_ * t_ * sq(rm_ + bf_ + 0.637 * rm_) + t_ * cube(bf_) / 12.0 +
                                   t_ * bf_ * sq(rm_ + bf_ / 2.0) + bl_ * t3 / 12.0 + t_ * bl_ * sq(2.0 * rm_ + bf_));
}

void zf_section_zd::square_corner_model()
{
    const double t2 = t_ * t_;
    a_ = depth_ - t_;
    b_ = width_ - t_;
    c_ = lip_ - t_ / 2.0;
    area_sq_ = t_ * (2.0 * b_ + a_ + 2.0 * c_);
    ix_sq_ = t_ * (2.0 * (c_ * sq(ye_ - c_ / 2.0) + cube(c_) / 12.0) + 2.0 * (t2 * b_ / 12.0 + b_ * sq(ye_)) +
                   cube(a_) / 12.0);
    iy_sq_ = t_ * (2.0 * (t2 * c_ / 12.0 + c_ * sq(b_)) + 2.0 * (b_ * sq(b_ / 2.0) + cube(b_) / 12.0) + t2 * a_ / 12.0);
}

void zf_section_zd::derived_properties()
{
    // Nested sheets in contact twist each on its own: J is the sum of the
    // sheets' own, each of thickness t/sheets.
    const double sheet_t = t_ / sheets_;
    j_ = sheet_t * sheet_t * area_ / 3.0;
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(iy_sq_ / area_sq_ + ix_sq_ / area_sq_);
    zx_ = ix_ / (ye_ + t_ / 2.0);
    zy_ = iy_ / (xe_ + t_ / 2.0);
}

void zf_section_zd::warping_constant()
{
    // Closed form for a lipped Z on the square-corner lines.
    const double a = a_, b = b_, c = c_;
    iw_ = ((sq(c) + 4.0 * b * c + 3.0 * a * b + 3.0 * sq(a) + 2.0 * a * c) * 4.0 * sq(c) +
           sq(a) * (4.0 * b * c + 2.0 * a * b + sq(b) + 6.0 * a * c)) /
          (12.0 * (a + 2.0 * b + 2.0 * c)) * sq(b) * t_;
}
