#include "zf_aust_ln.h"

#include "kernels/zf_member_buckling.h"
#include "kernels/zf_open_lines.h"
#include "zf_formulas.h"

void zf_aust_ln::read_inputs()
{
    depth_ = records_.dim(0);
    width_ = records_.dim(1);
    b1_ = depth_ - t_ / 2.0 - rm_;
    b2_ = width_ - t_ / 2.0 - rm_;
}

void zf_aust_ln::read_properties()
{
    // The warping constant (word 13) of an angle is taken as 0.
    yc_ = records_.prop(4);  // centroid from the leg along x
    const double a = depth_ - t_ / 2.0, b = width_ - t_ / 2.0;
    legs_ = zf_open_lines_of({{0.0, a}, {0.0, 0.0}, {b, 0.0}}, t_);
}

void zf_aust_ln::section_capacities()
{
    fya_c_ = fy_;  // no yield stress raised for cold work
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 12.0 * t_));
    web_capacities(b1_, 1.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

// Both legs are unstiffened; the corner is left out.
double zf_aust_ln::effective_area(double s) const
{
    return t_ * (calc_effective_width(0.43, s, b1_, t_) + calc_effective_width(0.43, s, b2_, t_));
}

// An angle has no axis of symmetry: its legs' directions are not principal
// and the shear centre (the corner) lies off both, so flexure about either
// axis and torsion couple. The lowest root of the three together, from the
// product moment and the shear centre of the square-corner centre lines;
// for a thin angle it lies far below the flexural stresses about the legs.
void zf_aust_ln::compression()
{
    const double fxy = zf_pi * zf_pi * zf_e_modulus * (legs_.ixy / legs_.area) / (lex_ * ley_);
    column(zf_column_buckling_stress(fox_, foy_, fxy, foz_, legs_.x0, legs_.y0, r01_));
}

// A moment about the leg along x bends an angle about both principal axes
// at once (x is not one of them): resolved on them, the member buckles
// laterally with the flexural stiffness E·(Ix·Iy − Ixy²)/Ix across x, and
// twists under the Wagner term of the stress of that moment,
// W = ∫σ·((x − x0)² + (y − y0)²)dA for a unit moment, σ = (Iy·y − Ixy·x)/(Ix·Iy − Ixy²)
// compressing +y (the tip of the leg along y), the shear centre at (x0, y0).
// With Iw 0 the buckling moment of the sense compressing +y is
// P·(√(GJ/P + W²/4) − W/2), P the lateral load; the other sense takes +W/2.
// The square-corner centre lines give the product moment, the shear centre
// and the integrals ∫x·(x² + y²)dA and ∫y·(x² + y²)dA.
void zf_aust_ln::bending()
{
    const zf_open_lines &l = legs_;
    const double det = l.ix * l.iy - l.ixy * l.ixy;
    const double fo = foy_ * det / (l.ix * l.iy);
    const double kx = (l.beta_y + 2.0 * l.x0) * l.iy, ky = (l.beta_x + 2.0 * l.y0) * l.ix;
    const double wagner = (l.iy * ky - l.ixy * kx) / det - 2.0 * l.y0;
    // Positive bending compresses the leg along x, on the −y side.
    positive_ = bend(zf_aust::sense::positive, lateral_moment(fo, wagner, 1.0), false);
    negative_ = bend(zf_aust::sense::negative, lateral_moment(fo, wagner, -1.0), false);
}

// Distances from the centre line of the leg along x; the leg along y counts
// with length leg_y from the corner. One pass about the section's own
// effective centroid; the fibre is the farther of the leg along x's outer
// face and the end of the effective leg along y.
double zf_aust_ln::modulus_of(double leg_x, double leg_y) const
{
    const double u = zf_aust::quarter_arc(rm_);
    const zf_aust::part parts[] = {
        {leg_x, 0.0, t_ * t_ / 12.0 * leg_x},
        {leg_y, rm_ + leg_y / 2.0, leg_y * leg_y * leg_y / 12.0},
        {u, rm_ - zf_aust::corner_offset * rm_, zf_aust::corner_own * rm_ * rm_ * rm_},
    };
    const double yn = zf_aust::neutral_axis(parts);
    return t_ * zf_aust::second_moment(parts, yn) / zf_aust::greater(yn + t_ / 2.0, rm_ + leg_y - yn);
}

// Leg along x compressed at stress s on its centre line, as an unstiffened
// element, the leg along y compressed at the corner and in tension towards
// its tip, about the gross centroid. Tip of the leg along y compressed at
// stress s, the leg along x in tension: the tension part of the leg along y
// counts in full, its compression part is reduced.
double zf_aust_ln::effective_modulus(double s, zf_aust::sense sense_of) const
{
    if (sense_of == zf_aust::sense::positive) {
        const double s1 = s * (yc_ - rm_) / yc_;
        const double psi = -(rm_ + b1_ - yc_) / (yc_ - rm_);
        return modulus_of(calc_effective_width(0.43, s, b2_, t_), zf_aust::supported_edge_gradient(s1, psi, b1_, t_));
    }
    return modulus_of(b2_, zf_aust::free_edge_gradient(s, b1_, yc_ - rm_, rm_ + b1_ - yc_, t_));
}

std::string zf_aust_ln::write() const
{
    // Either sense compresses an unstiffened leg: the lower section factor.
    return write_capacities("LN", zf_aust::phi_bu, zf_aust::phi_bu);
}
