#include "zf_aust_zd.h"

#include "kernels/zf_member_buckling.h"
#include "zf_aust_lipped.h"
#include "zf_formulas.h"

zf_aust_zd::zf_aust_zd() : zf_aust_zd(false) {}

zf_aust_zd::zf_aust_zd(bool nested) : nested_(nested) {}

void zf_aust_zd::read_inputs()
{
    lipped_member::read_inputs();
    if (nested_)
        t_ *= 2.0;  // the flats and the corner radius stay those of one sheet
}

void zf_aust_zd::read_properties()
{
    iy_ = records_.prop(6);
}

void zf_aust_zd::section_capacities()
{
    raise_for_cold_work(4.0, 2.0, nested_ ? 2.0 : 1.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 12.0 * t_));
    web_capacities(bw_, nested_ ? 2.0 : 1.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

double zf_aust_zd::effective_area(double s) const
{
    return channel().effective_area(s);
}

double zf_aust_zd::effective_modulus(double s, zf_aust::sense) const
{
    return channel().effective_modulus(s, records_.prop(4), zf_aust::lipped_channel::lip_rule::uniform);
}

void zf_aust_zd::compression()
{
    // A Z is point-symmetric: flexure and torsion do not couple, and it
    // bends as a column about its minor principal axis, inclined to x and
    // y, whose radius of gyration is below both rx and ry. Flexure on lex
    // over the smaller of rx and ry (the nested pair's rx) and on ley about
    // y stays as a floor for members braced differently about x and y.
    const double r = nested_ ? rx_ : zf_aust::lesser(rx_, ry_);
    const double slender = lex_ / r;
    const double fo = zf_aust::lesser(zf_pi * zf_pi * zf_e_modulus / (slender * slender), foy_);
    column(zf_aust::lesser(fo, zf_z_column_stress(records_.dim(0), records_.dim(1), records_.dim(2), t_, lex_, ley_,
                                                  rx_, ry_, zf_e_modulus, foz_, r01_)));
}

void zf_aust_zd::bending()
{
    // Half the compression flange's share of Iy over the length between
    // lateral restraints.
    const double length = zf_aust::lesser(lex_, ley_);
    const double mo = zf_pi * zf_pi * zf_e_modulus * cb_ * bw_ * iy_ / (4.0 * length * length);
    positive_ = bend(zf_aust::sense::positive, mo, true);
    negative_ = positive_;
}

// The nested sheets distort together, each at the single sheet's stress.
void zf_aust_zd::distortional_buckling()
{
    check_distortion('Z', records_.dim(4), true);
}

std::string zf_aust_zd::write() const
{
    return write_capacities(nested_ ? "ZB" : "ZD", zf_aust::phi_bs, zf_aust::phi_bs);
}
