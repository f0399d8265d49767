#include "zf_aust_distortional.h"

#include <cmath>

#include "kernels/zf_strip_buckling.h"
#include "zf_aust_rules.h"
#include "zf_formulas.h"

namespace zf_aust {

namespace {

// The flange and lip as a strut: area, torsion constant, second moments
// about its own centroid (x along the flange, y along the lip) and the
// centroid's distances from the flange-web junction.
struct flange_strut {
    double a, j, ix, iy, ixy, x, y;
};

flange_strut strut_of(const lipped_outline &o)
{
    const double b = o.flange, d = o.lip, t = o.t;
    flange_strut s{};
    s.a = (b + d) * t;
    s.x = (b * b + 2.0 * b * d) / (2.0 * (b + d));
    s.y = d * d / (2.0 * (b + d));
    s.j = (b + d) * t * t * t / 3.0;
    s.ix = b * t * t * t / 12.0 + t * d * d * d / 12.0 + b * t * s.y * s.y + d * t * (d / 2.0 - s.y) * (d / 2.0 - s.y);
    s.iy = t * b * b * b / 12.0 + d * t * t * t / 12.0 + d * t * (b - s.x) * (b - s.x) +
           b * t * (s.x - b / 2.0) * (s.x - b / 2.0);
    s.ixy = b * t * (b / 2.0 - s.x) * (-s.y) + d * t * (d / 2.0 - s.y) * (b - s.x);
    return s;
}

// The lower root of the strut's buckling equation at the half-wavelength
// lambda with the web's rotational stiffness k_phi.
double strut_stress(const flange_strut &s, double b, double lambda, double k_phi)
{
    const double e = zf_e_modulus;
    const double eta = (zf_pi / lambda) * (zf_pi / lambda);
    const double beta1 = s.x * s.x + (s.ix + s.iy) / s.a;
    const double a1 = eta / beta1 * (s.ix * b * b + 0.039 * s.j * lambda * lambda) + k_phi / (beta1 * eta * e);
    const double a2 = eta * (s.iy + 2.0 / beta1 * s.y * b * s.ixy);
    const double a3 = eta * (a1 * s.iy - eta / beta1 * s.ixy * s.ixy * b * b);
    return e / (2.0 * s.a) * ((a1 + a2) - std::sqrt((a1 + a2) * (a1 + a2) - 4.0 * a3));
}

// The web restrains one flange (column: both flanges turn together) or the
// compression flange alone (beam: the tension flange holds the web's far
// end), its stiffness reduced by the compression it carries itself. Where
// that reduction takes the stiffness below zero (a deep thin web under a
// stiff flange: the web's own compression taken at the unrestrained
// flange's stress), both editions of the standard work it out again with
// that stress taken as zero, the web's bending stiffness alone.
closed_form work_out_distortional_stress(const lipped_outline &o, bool beam)
{
    const flange_strut s = strut_of(o);
    const double e = zf_e_modulus, t = o.t, bw = o.web, b = o.flange;
    const double lambda = 4.80 * std::pow(s.ix * b * b * bw / ((beam ? 2.0 : 1.0) * t * t * t), 0.25);
    const double unrestrained = strut_stress(s, b, lambda, 0.0);
    double web_stiffness, reduction;
    if (beam) {
        const double web =
            bw * bw * bw * bw * lambda * lambda /
            (12.56 * lambda * lambda * lambda * lambda + 2.192 * bw * bw * bw * bw + 13.39 * lambda * lambda * bw * bw);
        web_stiffness = 2.0 * e * t * t * t / (5.46 * (bw + 0.06 * lambda));
        reduction = 1.0 - 1.11 * unrestrained / (e * t * t) * web;
    } else {
        const double web = bw * bw * lambda / (bw * bw + lambda * lambda);
        web_stiffness = e * t * t * t / (5.46 * (bw + 0.06 * lambda));
        reduction = 1.0 - 1.11 * unrestrained / (e * t * t) * web * web;
    }
    const double k_phi = web_stiffness * reduction;
    return {strut_stress(s, b, lambda, k_phi < 0.0 ? web_stiffness : k_phi), lambda};
}

struct distortional_stresses;  // which of the thread's kept results

double distortional_stress(const lipped_outline &o, bool beam)
{
    auto &recent = thread_results<distortional_stresses, recent_results<double, 5>>();
    return recent.get({o.web, o.flange, o.lip, o.t, beam ? 1.0 : 0.0},
                      [&] { return work_out_distortional_stress(o, beam).stress; });
}

struct bounded_stresses;  // which of the thread's kept results

}  // namespace

closed_form distortional_closed_form(const lipped_outline &o, bool beam)
{
    return work_out_distortional_stress(o, beam);
}

lipped_outline centre_lines(double depth, double width, double lip, double t)
{
    return {depth - t, width - t, lip - t / 2.0, t};
}

double distortional_stress_column(const lipped_outline &o)
{
    return distortional_stress(o, false);
}

double distortional_stress_beam(const lipped_outline &o)
{
    return distortional_stress(o, true);
}

double distortional_stress(char shape, double depth, double width, double lip, double ri, double t, bool beam)
{
    // The column and the beam together: the section's strips are set up once
    // for both.
    auto &recent = thread_results<bounded_stresses, recent_results<zf_strip::lipped_stresses, 6>>();
    const zf_strip::lipped_stresses both = recent.get({static_cast<double>(shape), depth, width, lip, ri, t}, [&] {
        const lipped_outline o = centre_lines(depth, width, lip, t);
        const closed_form column = work_out_distortional_stress(o, false), bent = work_out_distortional_stress(o, true);
        return zf_strip::stresses_within(shape, depth, width, lip, ri, t,
                                         {column.half_wavelength, bent.half_wavelength}, {column.stress, bent.stress});
    });
    return beam ? both.beam : both.column;
}

double distortional_column_capacity(double area, double fy, double fod)
{
    if (std::sqrt(fy / fod) <= 0.561)
        return area * fy;
    const double r = std::pow(fod / fy, 0.6);
    return area * fy * (1.0 - 0.25 * r) * r;
}

double distortional_beam_stress(double fy, double fod)
{
    const double lambda = std::sqrt(fy / fod);
    if (lambda <= 0.59)
        return fy;
    if (lambda <= 1.7)
        return fy * 0.59 / lambda;
    return fy / (lambda * lambda);
}

// Both 1996 curves share the parabola up to lambda 1.414, where it has fallen
// to half the yield stress; beyond, the beam takes the elastic stress itself
// and the column some post-buckling strength above it. The column's second
// parabola is least at lambda 3.6 and would rise again beyond, giving more
// strength to a weaker flange: there the strength falls with the elastic
// stress instead, from the same 0.237 fy.
double distortional_column_stress_1996(double fy, double fod)
{
    const double lambda = std::sqrt(fy / fod);
    if (lambda <= 1.414)
        return fy * (1.0 - lambda * lambda / 4.0);
    if (lambda <= 3.6)
        return fy * (0.055 * (lambda - 3.6) * (lambda - 3.6) + 0.237);
    return 0.237 * fy * (3.6 / lambda) * (3.6 / lambda);
}

double distortional_beam_stress_1996(double fy, double fod)
{
    const double lambda = std::sqrt(fy / fod);
    if (lambda <= 1.414)
        return fy * (1.0 - lambda * lambda / 4.0);
    return fy / (lambda * lambda);
}

}  // namespace zf_aust
