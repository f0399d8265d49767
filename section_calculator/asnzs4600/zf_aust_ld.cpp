#include "zf_aust_ld.h"

#include "zf_formulas.h"

// The gap (word 7) enters through the section properties only. The pair is
// symmetric about both axes: no flexural-torsional coupling in compression.
void zf_aust_ld::section_capacities()
{
    raise_for_cold_work(8.0, 4.0);
    nt_ = zf_aust::lesser(area_ * fya_c_, 0.7225 * (area_ - 24.0 * t_) * fu_);
    web_capacities(bw_, 2.0, zf_aust::bearing::cases_1_2);
    buckling_stresses();
}

double zf_aust_ld::effective_area(double s) const
{
    return 2.0 * channel().effective_area(s);
}

double zf_aust_ld::effective_modulus(double s, zf_aust::sense) const
{
    return 2.0 * channel().effective_modulus(s, records_.prop(4), zf_aust::lipped_channel::lip_rule::gradient);
}

// Each channel's flanges distort as the single channel's.
void zf_aust_ld::distortional_buckling()
{
    check_distortion('C', t_, true);
}

std::string zf_aust_ld::write() const
{
    return write_capacities("LD", zf_aust::phi_bs, zf_aust::phi_bs);
}
