#include "zf_aust_le.h"

#include <cmath>

#include "zf_aust_lipped.h"
#include "zf_formulas.h"

zf_aust_le::zf_aust_le() : zf_aust_le(outline{"LE", 0, 1, 1.0, false, false}) {}

zf_aust_le::zf_aust_le(const outline &shape) : shape_(shape) {}

void zf_aust_le::read_inputs()
{
    d1_ = records_.dim(shape_.face_word) - 2.0 * rm_ - t_;
    b1_ = records_.dim(shape_.side_word) - 2.0 * rm_ - t_;
    l1_ = records_.dim(2) - rm_ - t_ / 2.0;
    lip_ = records_.dim(2);
}

void zf_aust_le::read_properties()
{
    y0_ = records_.prop(10);
    beta_x_ = records_.prop(16);
}

void zf_aust_le::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * (area_ - shape_.holes * 12.0 * t_) * fu_);
    // The two side elements are the shear webs.
    web_capacities(b1_, 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses(shape_.lengths_exchanged);
}

double zf_aust_le::effective_area(double stress) const
{
    const zf_aust::lipped_channel channel{t_, rm_, d1_, b1_, l1_, lip_};
    return channel.effective_area(stress);
}

// Flexural-torsional buckling about the axis of symmetry, and flexural
// buckling about the bending axis, which does not couple with torsion but
// can still be the lower mode.
void zf_aust_le::compression()
{
    const double foc = torsional_buckling_stress(foy_, y0_, fox_);
    column(shape_.walls_distort ? zf_strip::lower(foc, distorted_loads('T').column) : foc);
}

// Both senses buckle laterally, bending the member about its axis of
// symmetry: foy. The walls standing from the face turn about its corners as
// the member buckles, the edges swinging out: the top hat's webs about the
// top plate's (far below the lateral buckling moment of the undistorted
// section when the brims are compressed), the channel's flanges about the
// web's when the lips are compressed.
void zf_aust_le::bending()
{
    const zf_strip::member_loads l = distorted_loads(shape_.walls_distort ? 'T' : 'E');
    positive_ = bend(zf_aust::sense::positive, zf_strip::lower(lateral_moment(foy_, beta_x_, 1.0), l.near), false);
    negative_ = bend(zf_aust::sense::negative, zf_strip::lower(lateral_moment(foy_, beta_x_, -1.0), l.far), false);
}

// The lipped channel on its side distorts as a column as the lipped
// channel does, and in bending as its flanges turn about the web's corners
// (the strip model's least loads); the top hat's webs are not lipped
// flanges.
void zf_aust_le::distortional_buckling()
{
    if (shape_.walls_distort) {
        check_wall_distortion('T');
        return;
    }
    check_distortion('C', t_, false);
    check_wall_distortion('E', false);
}

double zf_aust_le::effective_modulus(double stress, zf_aust::sense s) const
{
    return s == zf_aust::sense::positive ? modulus_face_compressed(stress) : modulus_edges_compressed(stress);
}

// Face element (channel web) in compression at stress s on its centre line;
// the side elements carry the stress gradient, the lips are in tension.
double zf_aust_le::modulus_face_compressed(double stress) const
{
    double yn = records_.prop(4);
    const double face = calc_effective_width(4.0, stress, d1_, t_);
    const double arc = zf_pi * rm_;  // two corners
    double be1 = 0.0, be2 = 0.0, tension = 0.0;
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;  // what the round reads, its helpers too
        const double f1 = stress * (yn - rm_) / yn;
        const double psi = -(b1_ + rm_ - yn) / (yn - rm_);
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, psi, b1_, t_);
        be1 = w.be1;
        be2 = zf_aust::lesser(w.be2, yn - rm_ - be1);
        tension = b1_ + rm_ - yn;
        const double lower = be2 + tension;
        const double moments = 2.0 * be1 * (rm_ + be1 / 2.0) + 2.0 * l1_ * (2.0 * rm_ + b1_) +
                               2.0 * lower * (rm_ + b1_ - lower / 2.0) + arc * (rm_ - zf_aust::corner_offset * rm_) +
                               arc * (rm_ + b1_ + zf_aust::corner_offset * rm_);
        const double next = moments / (face + 2.0 * (arc + l1_ + be1 + be2 + tension));
        return next;
    });
    const double lower = be2 + tension;
    const double half_arc = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const zf_aust::part parts[] = {
        {face, 0.0, t_ * t_ / 12.0 * face},
        {be1, rm_ + be1 / 2.0, be1 * be1 * be1 / 12.0, 2.0},
        {lower, rm_ + b1_ - lower / 2.0, lower * lower * lower / 12.0, 2.0},
        {l1_, 2.0 * rm_ + b1_, t_ * t_ / 12.0 * l1_, 2.0},
        {half_arc, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
        {half_arc, b1_ + rm_ + zf_aust::corner_offset * rm_, own, 2.0},
    };
    const double c = zf_aust::greater(yn, 2.0 * rm_ + b1_ - yn);
    return t_ * zf_aust::second_moment(parts, yn) / (c + t_ / 2.0);
}

// Lips in compression at stress s on their centre line; the face element is
// in tension.
double zf_aust_le::modulus_edges_compressed(double stress) const
{
    double yn = records_.prop(4);
    const double lips = calc_effective_width(0.43, stress, l1_, t_);
    const double arc = zf_pi * rm_;
    double effective = 0.0, tension = 0.0;
    yn = zf_aust::neutral_axis_rounds(yn, [&](double round_start) {
        yn = round_start;                       // what the round reads, its helpers too
        const double c = 2.0 * rm_ + b1_ - yn;  // neutral axis to the lip line
        const double f1 = stress * (rm_ + b1_ - yn) / c;
        const double psi = -(yn - rm_) / (rm_ + b1_ - yn);
        const zf_aust::gradient_widths w = zf_aust::stiffened_gradient(f1, psi, b1_, t_);
        effective = w.be1 + zf_aust::lesser(w.be2, c - w.be1);
        tension = yn - rm_;
        const double moments = 2.0 * tension * (rm_ + tension / 2.0) + 2.0 * lips * (2.0 * rm_ + b1_) +
                               2.0 * effective * (rm_ + b1_ - effective / 2.0) +
                               arc * (rm_ - zf_aust::corner_offset * rm_) +
                               arc * (rm_ + b1_ + zf_aust::corner_offset * rm_);
        const double next = moments / (d1_ + 2.0 * (arc + lips + effective + tension));
        return next;
    });
    const double half_arc = zf_aust::quarter_arc(rm_);
    const double own = zf_aust::corner_own * rm_ * rm_ * rm_;
    const zf_aust::part parts[] = {
        {d1_, 0.0, t_ * t_ / 12.0 * d1_},
        {tension, rm_ + tension / 2.0, tension * tension * tension / 12.0, 2.0},
        {effective, rm_ + b1_ - effective / 2.0, effective * effective * effective / 12.0, 2.0},
        {lips, 2.0 * rm_ + b1_, t_ * t_ / 12.0 * lips, 2.0},
        {half_arc, rm_ - zf_aust::corner_offset * rm_, own, 2.0},
        {half_arc, b1_ + rm_ + zf_aust::corner_offset * rm_, own, 2.0},
    };
    const double c = zf_aust::greater(yn, 2.0 * rm_ + b1_ - yn);
    return t_ * zf_aust::second_moment(parts, yn) / (c + t_ / 2.0);
}

std::string zf_aust_le::write() const
{
    // Unstiffened lips in compression take the lower section factor.
    return write_capacities(shape_.shape, zf_aust::phi_bs, zf_aust::phi_bu);
}
