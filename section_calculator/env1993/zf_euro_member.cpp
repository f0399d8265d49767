#include "zf_euro_member.h"

#include "kernels/zf_member_buckling.h"
#include "kernels/zf_section_work.h"
#include "zf_euro_rules.h"
#include "zf_formulas.h"
#include "zf_records.h"
#include "zf_run_euro3.h"

void zf_euro_member::run(std::string_view dimensions, std::string_view member, const std::string &properties,
                         std::string &result)
{
    s_ = zf_start_member(dimensions, member, properties);
    read_dimensions();
    read_section_properties();
    check_section();
    check_compression();
    check_bending();
    if (both_senses_)
        check_bending_negative();
    write_result(result);
}

void zf_euro_member::check_compression()
{
    compress(zf_smallest_buckling_stress(s_.fox, s_.foy, s_.foz));
}

void zf_euro_member::check_bending()
{
    bend(zf_lateral_moment_min_radius(s_.cb, s_.A, s_.ro1, s_.le_y, s_.rx, s_.ry, s_.foz), true);
}

void zf_euro_member::compress(double fe, bool squash_raised)
{
    double f = euro_yield_stress(s_);
    s_.Ae = zf_section_value(s_, section_kind(), zf_shared_value::area, f, [&] { return effective_area(f); });
    if (!squash_raised)
        s_.Ns = s_.Ae * f;
    if (s_.Ae == s_.A)
        f = s_.fya;
    if (squash_raised)
        s_.Ns = s_.Ae * f;
    const double fn = zf_column_stress(f, fe);
    s_.Ae = effective_area(fn);
    s_.Nc = s_.Ae * fn;
}

void zf_euro_member::bend(double mo, bool raised, bool within_gross)
{
    double f = euro_yield_stress(s_);
    s_.Zex_pos =
        zf_section_value(s_, section_kind(), zf_shared_value::modulus, f, [&] { return effective_modulus(f); });
    // The shapes that take the raised stress when fully effective are those
    // whose record modulus is the gross one of the compressed face.
    const auto held = [&](double z) { return raised || within_gross ? zf_within_gross(z, s_.Zx) : z; };
    if (raised && s_.Zex_pos == s_.Zx)
        f = s_.fya_flange;
    s_.Zex_pos = held(s_.Zex_pos);
    s_.Msx_pos = s_.Zex_pos * f;
    const double fc = calc_lateral_buckling_stress(s_.Zx, f, mo);
    s_.Zex_pos = held(effective_modulus(fc));
    s_.Mbx_pos = s_.Zex_pos * fc;
}

void zf_euro_member::bend_negative(double mo)
{
    const double f = euro_yield_stress(s_);
    s_.Zex_neg = zf_section_value(s_, section_kind(), zf_shared_value::modulus_negative, f,
                                  [&] { return effective_modulus_negative(f); });
    s_.Msx_neg = s_.Zex_neg * f;
    const double fc = calc_lateral_buckling_stress(s_.Zx, f, mo);
    s_.Zex_neg = effective_modulus_negative(fc);
    s_.Mbx_neg = s_.Zex_neg * fc;
}

int zf_euro_member::section_kind() const
{
    // The shape's two letters.
    const int first = code_.empty() ? 0 : static_cast<unsigned char>(code_[0]);
    const int second = code_.size() < 2 ? 0 : static_cast<unsigned char>(code_[1]);
    return zf_section_kind(zf_section_family::euro, first << 8 | second);
}

void zf_euro_member::write_result(std::string &result) const
{
    const double ms_neg = both_senses_ ? s_.Msx_neg : s_.Msx_pos;
    const double mb_neg = both_senses_ ? s_.Mbx_neg : s_.Mbx_pos;
    const double ze_neg = both_senses_ ? s_.Zex_neg : s_.Zex_pos;
    const double k = zf_euro_capacity_factor;
    const zf_capacity_values values = {
        k * s_.Vv,  k * s_.Nt, k * s_.Ns, k * s_.Nc, k * s_.Msx_pos, k * s_.Mbx_pos, k * ms_neg,
        k * mb_neg, s_.Rb1,    s_.Rb2,    s_.Ae,     s_.Zex_pos,     ze_neg,
    };
    result = format_capacity_result("EU", code_, values);
}
