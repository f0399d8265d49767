#include "zf_euro_rules.h"

#include "kernels/zf_effective_widths.h"
#include "zf_formulas.h"

void euro_read_thickness(zf_member_state &s)
{
    s.t = zf_dimension(s, 4);
    s.rm = zf_dimension(s, 3) + s.t / 2.0;
}

void euro_read_material(zf_member_state &s)
{
    s.fy = zf_dimension(s, 5);
    s.fu = zf_dimension(s, 6);
    s.E = euro_e_modulus;
}

void euro_read_lengths(zf_member_state &s, bool exchanged)
{
    const int x_word = exchanged ? 1 : 0;
    s.le_x = zf_member_word(s, x_word);
    s.le_y = zf_member_word(s, 1 - x_word);
    s.cb = zf_member_word(s, 2);
}

double euro_yield_stress(const zf_member_state &s)
{
    return zf_dimension(s, 5);
}

void euro_cold_work(zf_member_state &s, double corners, double flange_corners, double sheets)
{
    calc_cold_work_yield(s.fy, s.fu, s.rm, s.t, s.A, corners, flange_corners, &s.fya, &s.fya_flange, sheets);
}

double euro_tension(const zf_member_state &s, double deduction)
{
    const double gross = s.A * s.fya;
    const double net = 0.7225 * (s.A - deduction) * s.fu;
    return net < gross ? net : gross;
}

void euro_buckling_stresses(zf_member_state &s, double r01)
{
    calc_buckling_stresses(s.Iw, s.J, s.le_x, s.le_y, r01, s.A, s.rx, s.ry, &s.fox, &s.foy, &s.foz);
}

double euro_width(const zf_member_state &s, double k, double f, double w)
{
    return calc_effective_width(k, f, w, s.t);
}

double euro_own_width(const zf_member_state &s, double k, double f, double w)
{
    return zf_winter_width(k, f, w, s.t, s.E);
}

euro_web euro_web_widths(const zf_member_state &s, double f1, double psi, double w, double compressed)
{
    const zf_web_widths p = zf_gradient_web_widths(f1, psi, w, s.t, s.E);
    euro_web web{p.b1, p.b2};
    const double cap = compressed - web.b1;
    if (web.b2 >= cap)
        web.b2 = cap;
    return web;
}
