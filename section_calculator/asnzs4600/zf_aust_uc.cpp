#include "zf_aust_uc.h"

#include <cmath>

#include "zf_formulas.h"

void zf_aust_uc::read_inputs()
{
    hs_ = records_.dim(0) - rm_ - 2.0 * t_;
    bw_ = records_.dim(1) - 2.0 * records_.dim(3);
    hr_ = records_.dim(2) - 1.5 * t_;
}

void zf_aust_uc::read_properties()
{
    yc0_ = records_.prop(4);
    y0_ = records_.prop(10);
    beta_x_ = records_.prop(16);
    records_.prop(17);
    // Polar radius of gyration about the shear centre, which lies on the
    // axis of symmetry at y0 from the centroid.
    r01_ = std::sqrt(rx_ * rx_ + ry_ * ry_ + y0_ * y0_);
}

void zf_aust_uc::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 24.0 * t_));
    web_capacities(hs_, 2.0, zf_aust::bearing::cases_3_4);  // the side walls carry the shear
    buckling_stresses();
}

double zf_aust_uc::effective_area(double s) const
{
    return t_ * (2.0 * calc_effective_width(4.0, s, hs_, t_) + 2.0 * calc_effective_width(0.43, s, hr_, t_) +
                 calc_effective_width(0.43, s, bw_, t_) + zf_pi * rm_ + 2.0 * zf_pi * t_);
}

// The side walls turn about the web's corners as the member buckles, the
// folds swinging out: the column and both senses of bending take the lower
// of the undistorted section's elastic loads and the distorting walls'.
void zf_aust_uc::compression()
{
    column(zf_strip::lower(torsional_buckling_stress(foy_, y0_, fox_), distorted_loads('U').column));
}

// Sections whose folds are compressed are taken at the mean of the full and
// the effective modulus. Each sense has its own lateral buckling moment: βx
// is taken with y from the web towards the folds, so compressing the web
// adds βx/2 and compressing the folds takes it off (a 6 m member of
// 150 100 20 3 1.5 buckles at about 24 and 0.7 kN m). Lateral buckling
// bends the member about y, the axis of symmetry: foy.
void zf_aust_uc::bending()
{
    const zf_strip::member_loads l = distorted_loads('U');
    positive_ = bend(zf_aust::sense::positive, zf_strip::lower(lateral_moment(foy_, beta_x_, 1.0), l.near), false);
    const double fc =
        calc_lateral_buckling_stress(zf_, fy_, zf_strip::lower(lateral_moment(foy_, beta_x_, -1.0), l.far));
    negative_.ms = (zf_ + modulus_folds_compressed(fy_)) / 2.0 * fy_;
    negative_.zc = modulus_folds_compressed(fc);
    negative_.mb = (zf_ + negative_.zc) / 2.0 * fc;
    negative_.fc = fc;
}

void zf_aust_uc::distortional_buckling()
{
    check_wall_distortion('U');
}

double zf_aust_uc::effective_modulus(double stress, zf_aust::sense s) const
{
    return s == zf_aust::sense::positive ? modulus_web_compressed(stress) : modulus_folds_compressed(stress);
}

// Distances from the web's centre line towards the folds. The walls' and
// returns' effective parts lie against the web end and the fold end.
double zf_aust_uc::modulus_of(double web, double walls, double returns) const
{
    const zf_aust::part parts[] = {
        {web, 0.0, t_ * t_ / 12.0 * web},
        {walls, rm_ + walls / 2.0, walls * walls * walls / 12.0, 2.0},
        {zf_aust::quarter_arc(rm_), rm_ - zf_aust::corner_offset * rm_, zf_aust::corner_own * rm_ * rm_ * rm_, 2.0},
        {returns, hs_ + rm_ - returns / 2.0, returns * returns * returns / 12.0, 2.0},
        {zf_aust::quarter_arc(t_), hs_ + rm_ + zf_aust::corner_offset * t_, zf_aust::corner_own * t_ * t_ * t_, 4.0},
    };
    const double yn = zf_aust::neutral_axis(parts);
    const double c = zf_aust::greater(hs_ + rm_ + t_ - yn, yc0_);
    return t_ * zf_aust::second_moment(parts, yn) / (c + t_ / 2.0);
}

// Web compressed at stress s on its centre line; the side walls are
// compressed at the web end and in tension towards the folds, about the
// gross centroid; returns and folds are in tension.
double zf_aust_uc::modulus_web_compressed(double s) const
{
    const double web = calc_effective_width(4.0, s, bw_, t_);
    const double s1 = s * (yc0_ - rm_) / yc0_;
    const double psi = -(s * (hs_ + rm_ - yc0_) / yc0_) / s1;
    const double k = 1.7 - 5.0 * psi + 17.1 * psi * psi;
    const double lambda = zf_aust::slenderness(s1, k, t_, hs_);
    double walls = hs_;
    if (lambda > 0.673 && psi > -1.0)
        walls = zf_aust::lesser((1.0 - 0.22 / lambda) * (1.0 + psi) / lambda - psi, 1.0) * hs_;
    return modulus_of(web, walls, hr_);
}

// Outer face of the folds at stress s: the returns are compressed most at
// the fold, the side walls compressed at the fold end and in tension at the
// web end; the web is in tension.
double zf_aust_uc::modulus_folds_compressed(double s) const
{
    const double d2 = hs_ + rm_ + t_ - yc0_;
    const double e = d2 + t_ / 2.0;
    const double s1 = s * (d2 - t_) / e;
    const double returns = zf_aust::lip_gradient(s1, (s * (d2 - hr_ - t_) / e) / s1, hr_, t_);
    const double psi = -(s * (yc0_ - rm_) / e) / s1;
    const double k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
    const double lambda = zf_aust::slenderness(s1, k, t_, hs_);
    double rho = 1.0;
    if (lambda > 0.673 * (1.0 - psi))
        rho = zf_aust::lesser((1.0 - psi) * (1.0 - 0.22 * (1.0 - psi) / lambda) / lambda, 1.0);
    const double walls = zf_aust::greater(yc0_ - rm_, rho * hs_);
    return modulus_of(bw_, walls, returns);
}

std::string zf_aust_uc::write() const
{
    return write_capacities("UC", zf_aust::phi_bs, zf_aust::phi_bs);
}
