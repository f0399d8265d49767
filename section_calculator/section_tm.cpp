/*
 * Computes the properties of a top hat with brims and lips from centre-line lengths of its flats
 * and bends. The steps pass results through members, so their order matters: the centroid divides
 * by lc_, and the second moments need yc_, yb_ and x_.
 */
#include "section_tm.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record section_tm::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    second_moments();
    square_corner_model();
    derived_properties();
    return write({hw_, bt_, bl_, bb_}, {8, 6, 6, prop_count});
}

void section_tm::geometry()
{
    // One dimension serves as both the brim's width and the lip's height.
    size_ = list_number(dims_, 2);
    hw_ = depth_ - 2.0 * rm_ - t_;
    bt_ = width_ - 2.0 * rm_ - t_;
    // A lip has a bend at one end only: with size 20, t 2 and rm 3, bl_ is 16 and bb_ 12.
    bl_ = size_ - t_ / 2.0 - rm_;
    bb_ = size_ - t_ - 2.0 * rm_;  // a corner at each end
    // Six quarter bends of pi rm / 2 make up the 3 pi rm.
    lc_ = 2.0 * (bb_ + bl_ + hw_) + bt_ + 3.0 * zf_pi * rm_;
    area_from_length();
}

void section_tm::centroid()
{
    x_ = bt_ / 2.0 + bb_ + 3.0 * rm_;  // to a lip's centre line
    // Webs, brims, lips rising from the brims, top corners, the four lower
    // corners; the top plate lies on the reference line.
    yc_ = ((rm_ + hw_ / 2.0) * 2.0 * hw_ + (hw_ + 2.0 * rm_) * 2.0 * bb_ + (rm_ + hw_ - bl_ / 2.0) * 2.0 * bl_ +
           (rm_ - 0.637 * rm_) * zf_pi * rm_ + (rm_ + hw_ + 0.637 * rm_) * 2.0 * zf_pi * rm_) /
          lc_;
    yb_ = hw_ + 2.0 * rm_ - yc_;
}

void section_tm::second_moments()
{
    const double t2 = t_ * t_, rm3 = cube(rm_);
    // Here 0.637 rm is a quarter bend's centroid distance from its centre, 0.149 rm cubed its own
    // second moment; the inner factor 2 counts two lower bends a side.
    ix_ = t_ * (bt_ * t2 / 12.0 + bt_ * sq(yc_) +
                2.0 * (bb_ * t2 / 12.0 + bb_ * sq(yb_) + hw_ * sq(hw_ / 2.0 + rm_ - yc_) + cube(hw_) / 12.0 +
                       bl_ * sq(hw_ + rm_ - bl_ / 2.0 - yc_) + cube(bl_) / 12.0 + u_ * sq(yc_ - rm_ + 0.637 * rm_) +
                       0.149 * rm3 + 2.0 * (u_ * sq(hw_ + rm_ + 0.637 * rm_ - yc_) + 0.149 * rm3)));
    iy_ = t_ * (cube(bt_) / 12.0 +
                2.0 * (u_ * sq(bt_ / 2.0 + 0.637 * rm_) + 0.149 * rm3 + u_ * sq(bt_ / 2.0 + 2.0 * rm_ - 0.637 * rm_) +
                       0.149 * rm3 + bb_ * sq(bt_ / 2.0 + 2.0 * rm_ + bb_ / 2.0) + cube(bb_) / 12.0 + hw_ * t2 / 12.0 +
                       hw_ * sq(bt_ / 2.0 + rm_) + bl_ * t2 / 12.0 + bl_ * sq(x_) +
                       u_ * sq(bt_ / 2.0 + 2.0 * rm_ + bb_ + 0.637 * rm_) + 0.149 * rm3));
}

void section_tm::square_corner_model()
{
    a_ = width_ - t_;
    c_ = depth_ - t_;
    e_ = size_ - t_;
    g_ = size_ - t_ / 2.0;
    // Depths run down from the top plate, so the lip's tip lies g_ above the brim at c_.
    const double x = a_ / 2.0, tip = c_ - g_;
    square_corner_lines(
        {{-x - e_, tip}, {-x - e_, c_}, {-x, c_}, {-x, 0.0}, {x, 0.0}, {x, c_}, {x + e_, c_}, {x + e_, tip}});
}

void section_tm::derived_properties()
{
    radii_and_modulus_x(yb_);
    zy_ = iy_ / (x_ + t_ / 2.0);
}
