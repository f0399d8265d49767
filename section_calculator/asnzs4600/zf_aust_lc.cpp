#include "zf_aust_lc.h"

#include "zf_formulas.h"

void zf_aust_lc::read_properties()
{
    x0_ = records_.prop(9);
}

void zf_aust_lc::section_capacities()
{
    raise_for_cold_work(4.0, 2.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * fu_ * (area_ - 12.0 * t_));  // one 12 mm hole
    web_capacities(bw_, 1.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

void zf_aust_lc::compression()
{
    column(torsional_buckling_stress(fox_, x0_, foy_));
}

double zf_aust_lc::effective_area(double s) const
{
    return channel().effective_area(s);
}

double zf_aust_lc::effective_modulus(double s, zf_aust::sense) const
{
    return channel().effective_modulus(s, records_.prop(4), zf_aust::lipped_channel::lip_rule::gradient);
}

void zf_aust_lc::distortional_buckling()
{
    check_distortion('C', t_, true);
}

std::string zf_aust_lc::write() const
{
    return write_capacities("LC", zf_aust::phi_bs, zf_aust::phi_bs);
}
