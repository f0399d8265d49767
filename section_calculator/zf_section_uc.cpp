#include "zf_section_uc.h"

#include <cmath>

#include "zf_formulas.h"
#include "zf_section_record.h"

zf_properties_record zf_section_uc::run(std::string_view dimensions)
{
    read_dimensions(dimensions);
    geometry();
    centroid();
    second_moments();
    square_corner_model();
    shear_centre_and_warping();
    derived_properties();
    return write({hs_, bw_, hr_}, {8, 6, 6, prop_count});
}

void zf_section_uc::geometry()
{
    ret_ = list_number(dims_, 2);
    hs_ = depth_ - rm_ - 2.0 * t_;
    bw_ = width_ - 2.0 * ri_;
    hr_ = ret_ - 1.5 * t_;
    // Each fold is a half circle of centre-line radius t.
    lc_ = 2.0 * zf_pi * t_ + zf_pi * rm_ + 2.0 * (hr_ + hs_) + bw_;
    area_from_length();
}

void zf_section_uc::centroid()
{
    x_ = bw_ / 2.0 + rm_ + 2.0 * t_;  // to a return's centre line
    // Side walls, returns hanging from the fold tops, web corners, folds;
    // over the centre-line length, from the web's centre line.
    yc_ = ((rm_ + hs_ / 2.0) * 2.0 * hs_ + (rm_ + hs_ - hr_ / 2.0) * 2.0 * hr_ + (rm_ - 0.637 * rm_) * zf_pi * rm_ +
           (rm_ + hs_ + 0.637 * t_) * 2.0 * zf_pi * t_) /
          lc_;
    yt_ = rm_ + hs_ + t_ - yc_;  // centroid to the folds' top centre line
}

void zf_section_uc::second_moments()
{
    const double t2 = t_ * t_, t3 = t2 * t_, rm3 = cube(rm_);
    const double quarter_fold = (zf_pi / 2.0) * t_;
    ix_ = t_ * (2.0 * (u_ * sq(yc_ - rm_ + 0.637 * rm_) + 0.149 * rm3 + hr_ * sq(t_ + hr_ / 2.0 - yt_) +
                       cube(hr_) / 12.0 + hs_ * sq(hs_ / 2.0 + t_ - yt_) + cube(hs_) / 12.0) +
                bw_ * t2 / 12.0 + bw_ * sq(yc_) + 4.0 * (quarter_fold * sq(yt_ - t_ + 0.637 * t_) + 0.149 * t3));
    // Side walls at X − 2t; each fold's quarter arcs either side of X − t.
    iy_ = t_ * (2.0 * (u_ * sq(bw_ / 2.0 + 0.637 * rm_) + 0.149 * rm3 + quarter_fold * sq(x_ - t_ + 0.637 * t_) +
                       0.149 * t3 + quarter_fold * sq(x_ - t_ - 0.637 * t_) + 0.149 * t3 + hr_ * t2 / 12.0 +
                       hr_ * sq(x_) + hs_ * t2 / 12.0 + hs_ * sq(x_ - 2.0 * t_)) +
                cube(bw_) / 12.0);
}

void zf_section_uc::square_corner_model()
{
    a_ = width_ + t_;
    h_ = depth_ - t_;
    e_ = ret_ - t_ / 2.0;
    // Each fold squared: 2t across the top line between a side wall and its return.
    const double x = a_ / 2.0, fold = x + 2.0 * t_;
    square_corner_lines({{-fold, e_}, {-fold, 0.0}, {-x, 0.0}, {-x, h_}, {x, h_}, {x, 0.0}, {fold, 0.0}, {fold, e_}});
    // These lines run from the fold line up to the web; βx is written in the
    // section's own frame, y from the web towards the folds, where it is
    // positive (the shear centre lies beyond the web).
    beta_x_ = -beta_x_;
}

void zf_section_uc::shear_centre_and_warping()
{
    // The plain-channel shear-centre distance on an effective wall length.
    const double e1 = 0.86 * (ret_ - t_) + (depth_ - t_);
    y0_ = 3.0 * e1 / (a_ / e1 + 6.0) + yc_;
    const double e2 = 0.39 * (ret_ - t_) + (depth_ - t_);
    iw_ = (2.0 * a_ / e2 + 3.0) / (a_ / e2 + 6.0) * t_ * cube(e2) * sq(a_) / 12.0;
}

void zf_section_uc::derived_properties()
{
    radii_and_modulus_x(yt_);
    zy_ = iy_ / (x_ + t_ / 2.0);
}
