#include "zf_check_code.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "env1993/zf_run_euro3.h"
#include "zf_design_code.h"
#include "zf_records.h"
#include "zf_text.h"

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

// How the standard of a design code combines bending with compression: the
// rule of the code's capacity family, the allowable strength design of AISI
// S100-07 apart.
enum class combined_rule { as_nzs, bs5950, aisi, aisi_asd, env1993 };

combined_rule rule_of(std::string_view code)
{
    switch (code_family_of(code)) {
        case zf_family::aust2005:
        case zf_family::aust1996: return combined_rule::as_nzs;
        case zf_family::brit1998: return combined_rule::bs5950;
        case zf_family::ansi2001:
            return code.starts_with("AISI S100-07 ASD") ? combined_rule::aisi_asd : combined_rule::aisi;
        case zf_family::euro3: return combined_rule::env1993;
    }
    return combined_rule::as_nzs;
}

// The safety factor in compression of the allowable strength design: its
// capacities are Pn / Ωc, its amplification 1 − Ωc·P/PE.
constexpr double asd_omega_c = 1.80;

// The ENV family writes its capacities with 1/γM1 = 0.91; the clause's
// interaction factor reads the resistances without it.
constexpr double env_capacity_factor = zf_euro_capacity_factor;

// Imperfection factor of the buckling curve of cold-formed channels (curve b).
constexpr double env_imperfection = 0.34;

// The least moment coefficient each clause gives: 0.6 − 0.4·M1/M2 down to
// 0.2 in double curvature, BS 5950's 0.6 + 0.4·M2/M1 held to 0.4 or more.
double least_moment_coefficient(combined_rule rule)
{
    return rule == combined_rule::bs5950 ? 0.4 : 0.2;
}

// Words of the actions beyond the eight every check reads.
constexpr std::size_t action_buckling_load = 8;
constexpr std::size_t action_moment_coefficient = 9;

// One run of the checks; the caller's texts are written only when every
// check has run.
class check_run {
public:
    check_run(std::string_view capacities, std::string_view orientation, std::string_view actions, combined_rule rule,
              bool exact)
        : reversed_(orientation == "U"), exact_(exact), rule_(rule)
    {
        split_parameter_list(capacities, caps_);
        split_parameter_list(actions, actions_);
        list_number(actions_, 7);  // every check needs the eight actions
    }

    // An action that is no finite number is no force of a member: every
    // check that reads it cannot pass.
    double action(std::size_t word) const
    {
        const double value = list_number(actions_, word);
        return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
    }

    void shear();
    void tension();
    void compression();
    void bending();
    void combined();

    std::string ratios_text;
    std::string governing;
    double largest = 0.0;

private:
    double capacity(std::size_t word) const;
    static double valid(double ratio);
    void record(const char *name, std::initializer_list<double> values);
    double amplified_compression() const;

    zf_word_list caps_, actions_;
    bool reversed_;
    bool exact_;  // the ratios written unrounded
    combined_rule rule_;
    double ratio_[compliance_ratio_count] = {};
    std::size_t count_ = 0;
    double moment_ = 0.0;                                // the governing moment, signed as checked
    double section_moment_ = 0.0, member_moment_ = 0.0;  // its capacities
};

// A capacity read for a check; the library's mark of an invalid capacity
// reads as no number at all, so the check that needs it cannot pass.
double check_run::capacity(std::size_t word) const
{
    const double value = list_number(caps_, word);
    return caps_[word] == invalid_capacity_word ? std::numeric_limits<double>::quiet_NaN() : value;
}

// A negative or non-finite capacity belongs to no real member: its check
// cannot pass, whatever the action.
bool usable(double capacity)
{
    return std::isfinite(capacity) && capacity >= 0.0;
}

// A ratio with no defined value (0/0, inf − inf) counts as failing.
double check_run::valid(double ratio)
{
    return std::isnan(ratio) ? infinite : ratio + 0.0;
}

void check_run::record(const char *name, std::initializer_list<double> values)
{
    bool failed = false;
    for (double value : values) {
        ratio_[count_++] = value;
        if (exact_) {
            char buffer[64];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            ratios_text.append(buffer, ec == std::errc() ? end : buffer);
            ratios_text += ' ';
        } else {
            append_value(ratios_text, 0, value);
        }
        failed = failed || value > 100.0;
        if (value > largest)
            largest = value;
    }
    if (failed)
        governing = name;
}

void check_run::shear()
{
    const double v0 = std::fabs(action(0));
    const double v1 = std::fabs(action(1));
    const double v = std::isnan(v0) || std::isnan(v1) ? v0 + v1 : v1 > v0 ? v1 : v0;
    const double cap = capacity(cap_shear);
    const double ratio = usable(cap) ? valid(v * 100.0 / std::fabs(cap)) : infinite;
    ratios_text.clear();
    largest = ratio;
    record("Shear", {ratio});
}

void check_run::tension()
{
    const double cap = capacity(cap_tension);
    double ratio = valid(action(2) * 100.0 / cap);
    if (ratio < 0.0)
        ratio = 0.0;
    record("Tension", {usable(cap) ? ratio : infinite});
}

void check_run::compression()
{
    const double n = action(2);
    const double section = capacity(cap_section_compression);
    const double member = capacity(cap_member_compression);
    auto ratio = [n](double cap) {
        if (!usable(cap))
            return infinite;
        if (std::isnan(n))
            return infinite;
        if (n > 0.0)
            return 0.0;  // tension
        const double r = valid(n * 100.0 / cap);
        return r > 0.0 ? 0.0 : std::fabs(r);
    };
    record("Compression", {ratio(section), ratio(member)});
}

void check_run::bending()
{
    double m = action(3);
    for (std::size_t word = 4; word <= 7; ++word) {
        const double candidate = action(word);
        if (std::isnan(candidate) || std::fabs(candidate) > std::fabs(m))
            m = std::isnan(m) ? m : candidate;
    }
    if (reversed_)
        m = -m;
    const bool positive = m >= 0.0;
    const double section = capacity(positive ? cap_section_moment_pos : cap_section_moment_neg);
    const double member = capacity(positive ? cap_member_moment_pos : cap_member_moment_neg);
    moment_ = m;
    section_moment_ = section;
    member_moment_ = member;
    auto ratio = [m](double cap) { return usable(cap) ? valid(std::fabs(m * 100.0 / cap)) : infinite; };
    record("Bending", {ratio(section), ratio(member)});
}

void check_run::combined()
{
    // The interaction of a web without transverse stiffeners, as every section here is: the
    // linear rule 0.6 m + v <= 1.3 belongs to stiffened webs and would pass an unstiffened one
    // beyond the circle (m 0.65, v 0.8: 0.92 against 1.06). The utilisation is the ratio of the
    // actions to those on the circle, sqrt(m² + v²), as every other check's is a ratio of loads:
    // m² + v² itself puts actions at 70.7 % of the limit (m = v = 0.5) at 50 %.
    const double m = ratio_[4] / 100.0, v = ratio_[0] / 100.0;
    const double shear = std::sqrt(m * m + v * v) * 100.0;
    record("Bending and Shear", {valid(shear)});
    const double less = ratio_[5] - ratio_[1], more = ratio_[1] + ratio_[4];
    record("Bending and Tension", {valid(more > less ? more : less)});
    // Without the buckling load the check stays the plain sum with the
    // moment reduced for its end moments, as callers of old rely on.
    const double compression =
        actions_.size() > action_buckling_load ? amplified_compression() : ratio_[2] + 0.85 * ratio_[5];
    record("Bending and Compression", {valid(compression)});
}

// Bending with compression as the standard combines them, in percent. The
// member's moment is amplified for the axial force it carries through its
// deflection: 1/αn with αn = 1 − N/Ne, Ne the elastic buckling load about the
// axis it bends about (ASD: 1 − Ωc·N/Ne), times the moment coefficient Cm. A
// member in tension carries no amplification; the terms are those at no
// compression. A member whose compression reaches its buckling load, whose
// buckling load is no number or not positive where it carries compression
// (an infinite one is a member braced throughout), or whose moment
// coefficient lies outside the clause's range, cannot pass.
double check_run::amplified_compression() const
{
    const double axial = action(2);
    if (std::isnan(axial))
        return infinite;
    const double n = axial < 0.0 ? -axial : 0.0;
    const double ne = list_number(actions_, action_buckling_load);
    const double cm =
        actions_.size() > action_moment_coefficient ? list_number(actions_, action_moment_coefficient) : 1.0;
    if (std::isnan(ne) || !(cm >= least_moment_coefficient(rule_) && cm <= 1.0))
        return infinite;
    const double ns = capacity(cap_section_compression), nc = capacity(cap_member_compression);
    const double ms = section_moment_, mb = member_moment_;
    if (!usable(ns) || !usable(nc) || !usable(ms) || !usable(mb))
        return infinite;
    const double omega = rule_ == combined_rule::aisi_asd ? asd_omega_c : 1.0;
    double alpha = 1.0;
    if (n > 0.0) {
        // A buckling load that is no positive number beyond the compression
        // leaves no stiffness against the moment.
        if (!(ne > omega * n))
            return infinite;
        alpha = 1.0 - omega * n / ne;
    }
    const double m = std::fabs(moment_);
    auto part = [](double action, double cap) { return action == 0.0 ? 0.0 : action / cap; };
    const double n_section = part(n, ns), n_member = part(n, nc);
    const double m_section = part(m, ms), m_member = part(m, mb);
    double ratio = 0.0;
    switch (rule_) {
        case combined_rule::as_nzs:
        case combined_rule::aisi:
        case combined_rule::aisi_asd: {
            // AISI reads the flexural strength with lateral buckling (Mn) in
            // the section check too; AS/NZS 4600 the section capacity Ms.
            const double section = n_section + (rule_ == combined_rule::as_nzs ? m_section : m_member);
            const double member = n_member + cm * part(m, mb * alpha);
            // A light compression leaves the moment unamplified.
            ratio = n_member <= 0.15 ? n_member + m_member : std::max(member, section);
            break;
        }
        case combined_rule::bs5950:
            // The local capacity check, the overall buckling check and, for a
            // member that buckles laterally, the lateral buckling check
            // without amplification (Mb below the section's moment).
            ratio = std::max({n_section + m_section, n_member + cm * part(m, mb * alpha), n_member + m_member});
            break;
        case combined_rule::env1993: {
            // Flexural buckling about the bending axis with the interaction
            // factor kx, lateral buckling (kLT at its bound of 1), and the
            // section's own resistance.
            double kx = 1.0;
            if (n > 0.0) {
                const double resistance = ns / env_capacity_factor;  // Aeff·fyb
                const double slenderness = std::sqrt(resistance / ne);
                const double phi = 0.5 * (1.0 + env_imperfection * (slenderness - 0.2) + slenderness * slenderness);
                const double chi = std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - slenderness * slenderness)));
                // The equivalent uniform moment factor of the moment shape whose
                // coefficient is Cm = 0.6 + 0.4ψ: βM = 1.8 − 0.7ψ.
                const double beta = 1.8 - 0.7 * (cm - 0.6) / 0.4;
                const double mu = std::min(slenderness * (2.0 * beta - 4.0), 0.9);
                kx = std::min(1.0 - mu * n / (chi * resistance), 1.5);
            }
            ratio = std::max({n_member + kx * m_section, n_member + m_member, n_section + m_section});
            break;
        }
    }
    return valid(ratio * 100.0);
}

}  // namespace

double zf_check_code::run(std::string_view capacities, std::string_view orientation, std::string_view actions,
                          std::string &ratios, std::string &governing)
{
    return run({}, capacities, orientation, actions, ratios, governing);
}

double zf_check_code::run(std::string_view design_code, std::string_view capacities, std::string_view orientation,
                          std::string_view actions, std::string &ratios, std::string &governing, bool exact)
{
    check_run checks(capacities, orientation, actions, rule_of(design_code), exact);
    checks.shear();
    checks.tension();
    checks.compression();
    checks.bending();
    checks.combined();
    ratios = std::move(checks.ratios_text);
    governing = std::move(checks.governing);
    return checks.largest < 0.0 ? 0.0 : checks.largest;
}
