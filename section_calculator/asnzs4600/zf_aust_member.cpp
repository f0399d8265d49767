#include "zf_aust_member.h"

#include <cmath>

#include "zf_formulas.h"

namespace zf_aust {

void member_check::run(const zf_member_call &call, std::string &result)
{
    records_.read(call.dimensions, call.member, call.properties, call.known);
    dimensions_ = call.dimensions;
    properties_ = call.properties;
    // The shape's two letters.
    const int first = call.shape.empty() ? 0 : static_cast<unsigned char>(call.shape[0]);
    const int second = call.shape.size() < 2 ? 0 : static_cast<unsigned char>(call.shape[1]);
    kind_ = zf_section_kind(zf_section_family::aust2005, first << 8 | second);
    read_common_inputs();
    read_inputs();
    read_common_properties();
    read_properties();
    section_capacities();
    compression();
    bending();
    distortional_buckling();
    result = write();
}

void member_check::read_common_inputs()
{
    t_ = records_.dim(4);
    rm_ = records_.dim(3) + t_ / 2.0;
    fy_ = records_.dim(5);
    fu_ = records_.dim(6);
    lex_ = records_.member(0);
    ley_ = records_.member(1);
    cb_ = records_.member(2);
}

void member_check::read_common_properties()
{
    area_ = records_.prop(1);
    rx_ = records_.prop(7);
    ry_ = records_.prop(8);
    r01_ = records_.prop(11);
    j_ = records_.prop(12);
    iw_ = records_.prop(13);
    zf_ = records_.prop(14);
}

void member_check::raise_for_cold_work(double n, double m, double sheets)
{
    calc_cold_work_yield(fy_, fu_, rm_, t_, area_, n, m, &fya_c_, &fya_b_, sheets);
}

void member_check::web_capacities(double web, double webs, bearing cases)
{
    vv_ = calc_web_shear(web, t_, fy_, webs);
    if (cases == bearing::cases_1_2) {
        rb1_ = calc_web_crippling_case1(t_, rm_, web, fy_, webs);
        rb2_ = calc_web_crippling_case2(t_, rm_, web, fy_, webs);
    } else {
        rb1_ = calc_web_crippling_case3(t_, rm_, web, fy_, webs);
        rb2_ = calc_web_crippling_case4(t_, rm_, web, fy_, webs);
    }
}

void member_check::buckling_stresses(bool lengths_exchanged)
{
    if (lengths_exchanged)
        calc_buckling_stresses(iw_, j_, ley_, lex_, r01_, area_, rx_, ry_, &fox_, &foy_, &foz_);
    else
        calc_buckling_stresses(iw_, j_, lex_, ley_, r01_, area_, rx_, ry_, &fox_, &foy_, &foz_);
}

double member_check::least_buckling_stress() const
{
    return lesser(lesser(fox_, foy_), foz_);
}

double member_check::torsional_buckling_stress(double fo, double offset, double fo_other) const
{
    const double ratio = offset / r01_;
    return lesser(flexural_torsional(fo, foz_, 1.0 - ratio * ratio), fo_other);
}

void member_check::compression()
{
    column(least_buckling_stress());
}

void member_check::column(double foc, bool squash_raised)
{
    double f = fy_;
    const double ae = shared(zf_shared_value::area, f, [&] { return effective_area(f); });
    if (!squash_raised)
        ns_ = f * ae;
    if (ae == area_)
        f = fya_c_;
    if (squash_raised)
        ns_ = f * ae;
    const double fn = column_stress(f, foc);
    ae_fn_ = effective_area(fn);
    nc_ = ae_fn_ * fn;
}

double member_check::open_lateral_moment() const
{
    const double slender = ley_ / lesser(rx_, ry_);
    const double fo = zf_pi * zf_pi * zf_e_modulus / (slender * slender);
    return cb_ * area_ * r01_ * std::sqrt(fo * foz_);
}

double member_check::lateral_moment(double fo, double beta, double sign) const
{
    const double half = beta / 2.0;
    return cb_ * area_ * fo * (std::sqrt(r01_ * r01_ * foz_ / fo + half * half) + sign * half);
}

zf_strip::member_loads member_check::distorted_loads(char shape) const
{
    zf_strip::member_loads l =
        zf_strip::loads(shape, records_.dim(0), records_.dim(1), records_.dim(2), records_.dim(3), t_,
                        zf_strip::length_of(foy_, ry_, zf_e_modulus), zf_e_modulus);
    l.near *= cb_;
    l.far *= cb_;
    return l;
}

void member_check::check_wall_distortion(char shape, bool column)
{
    const zf_strip::member_loads d =
        zf_strip::distortional_loads(shape, records_.dim(0), records_.dim(1), records_.dim(2), records_.dim(3), t_,
                                     zf_strip::length_of(foy_, ry_, zf_e_modulus), zf_e_modulus);
    if (column && d.column > 0) {
        const double nd = distortional_column_capacity(area_, fy_, d.column);
        if (nd < nc_ || std::isnan(nd))
            nc_ = nd;
    }
    // The moments as stresses on the full modulus, and the member moment
    // capacity the effective modulus at the critical stress times it.
    const auto lower = [&](double mod, sense s, moment_capacity &m) {
        if (!(mod > 0))
            return;
        const double fc = distortional_beam_stress(fy_, mod / zf_);
        const double zc = effective_modulus(fc, s);
        if (zc * fc < m.mb || std::isnan(zc * fc))
            m = {m.ms, zc * fc, zc, fc};
    };
    lower(d.near, sense::positive, positive_);
    lower(d.far, sense::negative, negative_);
}

void member_check::bending()
{
    positive_ = bend(sense::positive, open_lateral_moment(), true);
    negative_ = positive_;
}

moment_capacity member_check::bend(sense s, double mo, bool raised, bool within_gross) const
{
    moment_capacity m;
    double f = fy_;
    const zf_shared_value slot = s == sense::positive ? zf_shared_value::modulus : zf_shared_value::modulus_negative;
    // The shapes that take the raised stress when fully effective are those
    // whose record modulus is the gross one of the compressed face.
    const auto held = [&](double z) { return raised || within_gross ? zf_within_gross(z, zf_) : z; };
    const double ze = shared(slot, f, [&] { return effective_modulus(f, s); });
    if (raised && ze == zf_)
        f = fya_b_;
    m.ms = f * held(ze);
    m.fc = calc_lateral_buckling_stress(zf_, f, mo);
    m.zc = held(effective_modulus(m.fc, s));
    m.mb = m.zc * m.fc;
    return m;
}

void member_check::check_distortion(char outline, double t, bool beam)
{
    const auto fod = [&](bool as_beam) {
        return distortional_stress(outline, records_.dim(0), records_.dim(1), records_.dim(2), records_.dim(3), t,
                                   as_beam);
    };
    // All of it from the section alone: members of every length share it.
    const double nd = distortional_column_capacity(
        area_, fy_, shared(zf_shared_value::distortional_column, fy_, [&] { return fod(false); }));
    if (lowers(nd, nc_))
        nc_ = nd;
    if (!beam)
        return;
    // The member moment capacity is the effective modulus at the critical
    // stress times that stress, as for lateral buckling.
    const double fc =
        distortional_beam_stress(fy_, shared(zf_shared_value::distortional_beam, fy_, [&] { return fod(true); }));
    // The shapes checked so are symmetric about their bending axis: the
    // gross modulus of either face holds the effective one.
    const double zc = zf_within_gross(
        shared(zf_shared_value::distortional_modulus, fc, [&] { return effective_modulus(fc, sense::positive); }), zf_);
    if (lowers(zc * fc, positive_.mb))
        positive_ = {positive_.ms, zc * fc, zc, fc};
    negative_ = positive_;
}

std::string member_check::write_capacities(std::string_view shape, double phi_positive, double phi_negative) const
{
    const zf_capacity_values values = {vv_ * phi_v,
                                       nt_ * phi_t,
                                       ns_ * phi_c,
                                       nc_ * phi_c,
                                       positive_.ms * phi_positive,
                                       positive_.mb * phi_bm,
                                       negative_.ms * phi_negative,
                                       negative_.mb * phi_bm,
                                       rb1_,
                                       rb2_,
                                       ae_fn_,
                                       positive_.zc,
                                       negative_.zc};
    return write_result(shape, values);
}

}  // namespace zf_aust
