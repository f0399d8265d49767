#include "zf_section_lo.h"

#include <algorithm>
#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_lo::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    second_moments();
    derived_properties();
    const zf_section_result result{
        {lc_, area_, mass_, xc_, y_, ix_, iy_, rx_, ry_, 0.0, 0.0, r01_, j_, 0.0, zx_, zy_, 0.0, 0.0},
        section_is_sound(t_, ri_, {bw_, bf_, bl_, depth_ - 2.0 * lip_})};
    return write_section_record(result, {6, 6, 6, prop_square_area});
}

void zf_section_lo::geometry()
{
    lip_ = list_number(dims_, 2);
    bw_ = depth_ - 2.0 * rm_ - t_;
    bw2_ = bw_ + 2.0 * t_;
    bf_ = width_ - 2.0 * rm_ - t_;
    bf2_ = bf_ + t_;
    bl_ = lip_ - rm_ - t_ / 2.0;
    lc_ = 6.0 * u_ + bw_ + bw2_ + 2.0 * (bl_ + bf2_ + bf_);
    area_from_length();
}

void zf_section_lo::centroid()
{
    y_ = (depth_ + t_) / 2.0;  // outer flange centre lines
    // First moment about the lipped channel's web centre line.
    const double moment = 2.0 * u_ * 0.363 * rm_ + 2.0 * bf_ * (rm_ + bf_ / 2.0) +
                          2.0 * u_ * (rm_ + bf_ + 0.637 * rm_) + 2.0 * bl_ * (2.0 * rm_ + bf_) +
                          2.0 * bf2_ * (rm_ + bf2_ / 2.0) + 2.0 * u_ * (rm_ + bf_ + t_ + 0.637 * rm_) +
                          bw2_ * (2.0 * rm_ + bf_ + t_);
    xc_ = t_ * moment / area_;
    xp_ = bf2_ + 2.0 * rm_ - xc_;  // centroid to the closing web's centre line
}

void zf_section_lo::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ = t_ * (2.0 * (bf2_ * (t2 / 12.0 + sq(y_)) + bf_ * (t2 / 12.0 + sq(y_ - t_)) +
                       2.0 * (u_ * sq(y_ - t_ - 0.363 * rm_) + 0.149 * rm3) + u_ * sq(y_ - 0.363 * rm_) + 0.149 * rm3 +
                       bl_ * sq(y_ - t_ - rm_ - bl_ / 2.0) + cube(bl_) / 12.0) +
                cube(bw2_) / 12.0 + cube(bw_) / 12.0);
    iy_ = t_ * (2.0 * (cube(bf2_) / 12.0 + bf2_ * sq(rm_ + bf2_ / 2.0 - xc_) + cube(bf_) / 12.0 +
                       bf_ * sq(rm_ + bf_ / 2.0 - xc_) + bl_ * (t2 / 12.0 + sq(2.0 * rm_ + bf_ - xc_)) +
                       u_ * sq(xc_ - 0.363 * rm_) + u_ * sq(xp_ - t_ - 0.363 * rm_) + u_ * sq(xp_ - 0.363 * rm_) +
                       3.0 * 0.149 * rm3) +
                bw2_ * (t2 / 12.0 + sq(xp_)) + bw_ * (t2 / 12.0 + sq(xc_)));
}

void zf_section_lo::derived_properties()
{
    // Closed box of depth D + t and width B, flanges at double thickness.
    const double box_depth = depth_ + t_;
    j_ = 2.0 * sq(box_depth) * sq(width_) / (width_ / (2.0 * t_) + box_depth / t_);
    rx_ = std::sqrt(ix_ / area_);
    ry_ = std::sqrt(iy_ / area_);
    r01_ = std::sqrt(sq(ry_) + sq(rx_));
    zx_ = ix_ / (y_ + t_ / 2.0);
    zy_ = iy_ / (std::max(xp_, xc_) + t_ / 2.0);
}
