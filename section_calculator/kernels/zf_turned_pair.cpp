#include "zf_turned_pair.h"

double zf_winter_plates::uniform(double k, double f, double w) const
{
    return zf_winter_width(k, f, w, t_, e_);
}

zf_web_widths zf_winter_plates::gradient(double f1, double psi, double w) const
{
    return zf_gradient_web_widths(f1, psi, w, t_, e_);
}

zf_turned_pair::zf_turned_pair(double t, double rm, double web, double flange, double lip)
    : t_(t),
      rm_(rm),
      web_(web),
      lip_(lip),
      depth_(flange + 2.0 * rm + t),  // B: from the reference line to the tension side's outer lip
      // The outer channel's flanges leave its lips (at depths 0 and 2t), the
      // inner channel's its web (at t); the outer layer's flats are the longer.
      flanges_{{rm, flange}, {2.0 * t + rm, flange - 2.0 * t}, {t + rm, flange - 2.0 * t}, {t + rm, flange}}
{}

double zf_turned_pair::pass(const zf_plate_rules &rules, double f, double yn)
{
    const auto stress = [f, yn](double z) { return f * (yn - z) / yn; };
    outer_lip_ = rules.uniform(0.43, stress(0.0), lip_);
    web_width_ = rules.uniform(4.0, stress(t_), web_);
    inner_lip_ = rules.uniform(0.43, stress(2.0 * t_), lip_);
    for (flange_run &r : flanges_) {
        const double f1 = stress(r.top);
        const zf_web_widths w = rules.gradient(f1, stress(r.top + r.flat) / f1, r.flat);
        const double compressed = yn - r.top;
        r.b1 = w.b1;
        r.b2 = w.b2 < compressed - w.b1 ? w.b2 : compressed - w.b1;
        r.tension = r.top + r.flat - yn;
    }
    zf_line_section section(t_);
    elements(section);
    return section.neutral_axis();
}

double zf_turned_pair::modulus(double yn) const
{
    zf_line_section section(t_);
    elements(section);
    return t_ * section.second_moment(yn) / (yn + t_ / 2.0);
}

// Each flange's block of b2 and its tension part ends at the flat's tension end.
void zf_turned_pair::elements(zf_line_section &section) const
{
    const double t = t_, rm = rm_, b = depth_, c = zf_bend_centroid * rm;
    section.parallel(outer_lip_, 0.0);
    section.parallel(web_width_, t);
    section.parallel(inner_lip_, 2.0 * t);
    for (const flange_run &r : flanges_) {
        const double end = r.top + r.flat, block = r.b2 + r.tension;
        section.perpendicular(r.b1, r.top + r.b1 / 2.0);
        section.perpendicular(block, end - block / 2.0);
    }
    section.parallel(web_, b - t);
    section.parallel(lip_, b - 2.0 * t);
    section.parallel(lip_, b);
    // The bends at the lips (one each) and at the webs (two), on both sides.
    const double faces[] = {0.0, t, 2.0 * t}, counts[] = {1.0, 2.0, 1.0};
    for (int i = 0; i < 3; ++i) {
        section.bends(counts[i], rm, faces[i] + rm - c);
        section.bends(counts[i], rm, b - faces[i] - rm + c);
    }
}
