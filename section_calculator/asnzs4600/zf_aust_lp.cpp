#include "zf_aust_lp.h"

#include "zf_formulas.h"

namespace {

constexpr double phi_t_write = zf_aust::phi_t;

}  // namespace

void zf_aust_lp::read_inputs()
{
    depth_ = records_.dim(0);
}

void zf_aust_lp::section_capacities()
{
    fya_c_ = fya_b_ = fy_;  // no yield stress raised for cold work
    // A plate in tension (a strap): the lesser of yielding, 0.9 Ag fy, and fracture, 0.75 x 0.85
    // An fu, the plate given being the section it breaks through (phi t is applied on writing).
    nt_ = zf_aust::lesser(area_ * fy_, 0.75 / phi_t_write * 0.85 * fu_ * area_);
    web_capacities(depth_, 1.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

// In uniform compression neither edge is held: the whole depth buckles as an
// unstiffened element.
double zf_aust_lp::effective_area(double s) const
{
    return t_ * calc_effective_width(0.43, s, depth_, t_);
}

void zf_aust_lp::bending()
{
    const double mo = open_lateral_moment();
    positive_ = bend(zf_aust::sense::positive, mo, false);
    negative_ = bend(zf_aust::sense::negative, mo, false);
}

// The effective plate runs down from the top edge, the part of the depth
// that counts: with the top (supported) edge compressed at stress s the
// plate is an element compressed at its supported edge, with the bottom
// (free) edge compressed the tension half counts whole and the compressed
// half is reduced. That half is rated as this edition rates an unstiffened
// element under a stress gradient: as if uniformly compressed at the
// largest stress, k 0.43 (the later editions' gradient coefficient, 0.85
// at psi -1 over the whole depth, would rate it 9 % higher). One pass
// about the gross centroid; the modulus at the fibre farthest from the
// effective plate's own centroid.
double zf_aust_lp::effective_modulus(double s, zf_aust::sense sense_of) const
{
    const double half = depth_ / 2.0;
    const double effective = sense_of == zf_aust::sense::positive
                                 ? zf_aust::supported_edge_gradient(s, -1.0, depth_, t_)
                                 : half + calc_effective_width(0.43, s, half, t_);
    return t_ * effective * effective / 6.0;
}

std::string zf_aust_lp::write() const
{
    // Either sense compresses an unstiffened edge: the lower section factor.
    return write_capacities("LP", zf_aust::phi_bu, zf_aust::phi_bu);
}
