#include "zf_section_th.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_th::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    second_moments();
    square_corner_model();
    derived_properties();
    return write({hw_, bt_, bb_}, {8, 8, 8, prop_count});
}

void zf_section_th::geometry()
{
    brim_ = list_number(dims_, 2);
    hw_ = depth_ - 2.0 * rm_ - t_;
    bt_ = width_ - 2.0 * rm_ - t_;
    bb_ = brim_ - ri_ - t_;
    lc_ = (zf_pi * rm_ + bb_ + hw_) * 2.0 + bt_;
    area_from_length();
}

void zf_section_th::centroid()
{
    x_ = bt_ / 2.0 + 2.0 * rm_ + bb_;  // to a brim's tip
    // Webs, brims, top corners, bottom corners; the top plate lies on the
    // reference line.
    yc_ = ((rm_ + hw_ / 2.0) * 2.0 * hw_ + (2.0 * rm_ + hw_) * 2.0 * bb_ + zf_pi * rm_ * (rm_ - 0.637 * rm_) +
           zf_pi * rm_ * (rm_ + hw_ + 0.637 * rm_)) *
          t_ / area_;
    yb_ = 2.0 * rm_ + hw_ - yc_;  // centroid down to the brims
}

void zf_section_th::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    ix_ =
        t_ * (bt_ * t2 / 12.0 + bt_ * sq(yc_) +
              2.0 * (hw_ * sq(yc_ - rm_ - hw_ / 2.0) + cube(hw_) / 12.0 + bb_ * t2 / 12.0 + bb_ * sq(yb_) +
                     u_ * sq(yc_ - rm_ + 0.637 * rm_) + 0.149 * rm3 + u_ * sq(yb_ - rm_ + 0.637 * rm_) + 0.149 * rm3));
    iy_ = t_ * (cube(bt_) / 12.0 +
                2.0 * (hw_ * t2 / 12.0 + hw_ * sq(bt_ / 2.0 + rm_) + bb_ * sq(x_ - bb_ / 2.0) + cube(bb_) / 12.0 +
                       u_ * sq(x_ - bb_ - 0.637 * rm_) + 0.149 * rm3 + u_ * sq(bt_ / 2.0 + 0.637 * rm_) + 0.149 * rm3));
}

void zf_section_th::square_corner_model()
{
    a_ = width_ - t_;
    c_ = depth_ - t_;
    e_ = brim_ - t_ / 2.0;
    const double x = a_ / 2.0;
    square_corner_lines({{-x - e_, c_}, {-x, c_}, {-x, 0.0}, {x, 0.0}, {x, c_}, {x + e_, c_}});
}

void zf_section_th::derived_properties()
{
    radii_and_modulus_x(yb_);
    zy_ = iy_ / x_;  // the brim tips are the x-extreme
}
