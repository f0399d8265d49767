#include "zf_screw.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <string>

#include "ZeltCodes.h"
#include "zf_design_code.h"
#include "zf_design_steel.h"
#include "zf_export_util.h"
#include "zf_records.h"
#include "zf_text.h"

namespace {

// One text of VdScrew as a number by the joint records' rule: a decimal
// number as a whole, blanks around it aside; NaN for anything else.
double screw_number(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return decimal_number(text) ? read_double(text) : std::nan("");
}

}  // namespace

double zf_screw::run(std::string_view code, std::string_view diameter, std::string_view thickness,
                     std::string_view tensile_strength)
{
    // One screw between two sheets of the same thickness and steel: the shear
    // of the joint clause, so the two exports cannot drift apart.
    const double t = screw_number(thickness);
    const double fu = screw_number(tensile_strength);
    const double d = screw_number(diameter);
    if (!zf_screw_diameter_in_range(d) || !zf_screw_sheet_in_range(t) || !(fu >= 0))
        return 0.0;
    const zf_screw_joint joint = zf_screw_joint_design_strengths(code, {d, t, t, fu, fu, 1});
    const double capacity = zf_screw_joint_design(code.starts_with("BS"), joint).shear;
    // Negative or non-finite values come from dimensions no screw has: the
    // connection then carries nothing.
    if (!std::isfinite(capacity) || !(capacity >= 0.0))
        return 0.0;
    return capacity + 0.0;
}

namespace {

// The shear of one screw between the limit of equal sheets (a, up to t2/t1 =
// 1.0) and that of a thick lower sheet (b, from 2.5): a straight line in
// t2/t1 between, so the capacity follows the thickness without a step.
double interpolated_shear(double t1, double t2, double a, double b)
{
    const double r = t1 != 0 ? t2 / t1 : 0;
    if (r <= 1.0)
        return a;
    if (r >= 2.5)
        return b;
    return a + (b - a) * (r - 1.0) / 1.5;
}

}  // namespace

bool zf_screw_diameter_in_range(double d)
{
    return d >= 3.0 && d <= 7.0;
}

bool zf_screw_sheet_in_range(double t)
{
    return t >= 0.001 && t <= 1000.0;
}

bool zf_screw_yield_in_range(double fy)
{
    return fy >= 1.0 && fy <= 1e5;
}

zf_screw_joint_capacities zf_screw_joint_design(bool bs5950, const zf_screw_joint &j)
{
    zf_screw_joint_capacities c;
    const double d = j.d, t1 = j.t1, t2 = j.t2, fu1 = j.fu1, fu2 = j.fu2, n = j.n;
    c.spacing = 3.0 * d;
    if (bs5950) {
        // No capacity factor: the coefficients are the design values. The
        // tilting limit is that of the sheet under the head.
        const double tilting = 3.2 * std::sqrt(t1 * t1 * t1 * d) * fu1, bearing = 2.1 * t1 * d * fu1;
        const double dw = std::min(j.dw > 0 ? j.dw : 2.25 * d, 225.0);
        c.edge = std::min(1.5 * d, 10.0);
        c.shear = n * interpolated_shear(t1, t2, std::min(tilting, bearing), bearing);
        c.pull_out = n * 0.65 * t2 * d * fu2;
        c.pull_over = n * 1.1 * t1 * dw * fu1;
        c.head = dw;
        return c;
    }
    // Capacity factor 0.5 in shear and in tension alike; the head (or washer)
    // bears on the sheet over 2.25 d, at most 12.5 mm across.
    constexpr double phi = 0.5;
    const double tilting = 4.2 * std::sqrt(t2 * t2 * t2 * d) * fu2;
    const double bearing = std::min(2.7 * t1 * d * fu1, 2.7 * t2 * d * fu2);
    const double dw = std::min(j.dw > 0 ? j.dw : 2.25 * d, 12.5);
    c.edge = 1.5 * d;
    c.shear = n * phi * interpolated_shear(t1, t2, std::min(tilting, bearing), bearing);
    c.pull_out = n * phi * 0.85 * t2 * d * fu2;
    c.pull_over = n * phi * 1.5 * t1 * dw * fu1;
    c.head = dw;
    return c;
}

zf_screw_joint zf_screw_joint_design_strengths(std::string_view code, zf_screw_joint j)
{
    if (code.starts_with("BS"))
        return j;
    // The screw is rated by AS/NZS 4600 whatever else the name says, so its
    // sheets are designed by the same standard's strengths.
    const zf_family family = code_family_of(code);
    const std::string_view standard =
        family == zf_family::aust1996 || family == zf_family::aust2005 ? code : std::string_view("AS/NZS 4600:2005");
    const auto design_fu = [&](double t, double fy, double fu) {
        if (!(t > 0) || !(fu > 0) || fy < 0)
            return fu;
        return design_strengths(standard, t, fy > 0 ? fy : fu, fu).fu;
    };
    j.fu1 = design_fu(j.t1, j.fy1, j.fu1);
    j.fu2 = design_fu(j.t2, j.fy2, j.fu2);
    return j;
}

double zf_bolt_core_area(double d)
{
    // Minor diameter areas of the coarse threads as the bolt tables give them.
    static constexpr struct {
        double d, area;
    } sizes[] = {{5, 12.7}, {6, 17.9}, {8, 32.8}, {10, 52.3}, {12, 76.2},
                 {16, 144}, {20, 225}, {24, 324}, {30, 519},  {36, 759}};
    for (const auto &s : sizes)
        if (std::fabs(d - s.d) < 1e-9)
            return s.area;
    return 0.0;
}

double zf_bolt_bearing_factor(zf_bolt_edition edition, double d, double t)
{
    if (edition == zf_bolt_edition::aust1996)
        return 3.0;
    // By the diameter over the thinner sheet: 3.0 up to 10, falling to 1.8
    // at 22 and held there (continuous at both ends).
    const double ratio = d / t;
    if (!(ratio >= 10.0))
        return 3.0;
    return ratio <= 22.0 ? 4.0 - 0.1 * ratio : 1.8;
}

bool zf_bolt_edition_of(std::string_view code, zf_bolt_edition *edition)
{
    // The edition's year whole: "AS/NZS 4600:19960" names no edition (what
    // follows the year, a blank and a method, may be anything but a digit).
    const auto names = [&](std::string_view name) {
        return code.starts_with(name) &&
               !(code.size() > name.size() && code[name.size()] >= '0' && code[name.size()] <= '9');
    };
    if (names("AS/NZS 4600:1996")) {
        *edition = zf_bolt_edition::aust1996;
        return true;
    }
    if (names("AS/NZS 4600:2005")) {
        *edition = zf_bolt_edition::aust2005;
        return true;
    }
    return false;
}

zf_bolt_joint_capacities zf_bolt_joint_design(zf_bolt_edition edition, const zf_bolt_joint &j)
{
    zf_bolt_joint_capacities c;
    const double t = std::min(j.t1, j.t2);
    c.edge = 1.5 * j.d;
    // Tear-out at the edge: the factor is higher for steels that harden
    // well past yield.
    const double tear_out_phi = j.fy != 0 && j.fu / j.fy >= 1.08 ? 0.70 : 0.60;
    c.tear_out = tear_out_phi * j.e * t * j.fu;
    // A bolt with washers under its head and its nut, in single shear.
    c.bearing = 0.60 * zf_bolt_bearing_factor(edition, j.d, t) * j.fu * j.d * t;
    const double core = zf_bolt_core_area(j.d);
    c.known_bolt = core > 0;
    const double sheets = std::min(c.tear_out, c.bearing);
    if (c.known_bolt)
        c.bolt_shear = 0.8 * 0.62 * j.fuf * core;
    c.known_joint = c.known_bolt || sheets <= 0;
    c.joint = c.known_bolt ? std::min(sheets, c.bolt_shear) : 0.0;
    return c;
}

namespace {

bool sound(double value)
{
    return std::isfinite(value) && value >= 0;
}

// The words of a joint record, or false (and the failure status) when it is
// short or describes no real joint: each word it reads a finite decimal
// number.
bool read_joint(const char *record, std::size_t words, zf_number_list &list, int *status)
{
    list.read(zf_input(record));
    if (list.size() < words) {
        *status = VD_SHORT_RECORD;
        return false;
    }
    std::size_t at = 0;
    bool decimal = true;
    for_each_parameter(zf_input(record), [&](std::string_view w) {
        decimal = decimal_number(w);
        return decimal && ++at < words;
    });
    for (std::size_t i = 0; i < words; ++i)
        if (!decimal || !sound(list.at(i))) {
            *status = VD_INVALID_INPUT;
            return false;
        }
    return true;
}

std::string invalid_words(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text.append(invalid_capacity_word);
        text += ' ';
    }
    return text;
}

constexpr double largest_count = 9007199254740992.0;  // 2^53

int finish(VdText *out, const std::string &text, int status)
{
    return zf_assign_text(out, text) ? status : VD_OUT_OF_MEMORY;
}

// The values as result words; false when one is not finite (sound inputs so
// large that their products overflow), which no capacity may be.
bool append_results(std::string &text, std::initializer_list<double> values)
{
    for (double value : values) {
        if (!sound(value))
            return false;
        append_value(text, 6, value + 0.0);
    }
    return true;
}

}  // namespace

extern "C" {

int VdScrewJoint(const char *design_code, const char *joint, VdText *capacities)
{
    try {
        zf_number_list w;
        int status = VD_OK;
        if (!read_joint(joint, 6, w, &status))
            return finish(capacities, status == VD_SHORT_RECORD ? std::string() : invalid_words(6), status);
        // The sheets' yield stresses come as a pair, the head after them.
        const std::size_t given = std::min<std::size_t>(w.size(), 9);
        if (given == 7 || (given > 6 && !read_joint(joint, given, w, &status)))
            return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        zf_screw_joint j{w.at(0), w.at(1), w.at(2), w.at(3), w.at(4), w.at(5)};
        if (given >= 8) {
            // A yield of 0: the caller gives the sheet's fu as the code designs it already.
            j.fy1 = w.at(6) > 0 ? w.at(6) : -1;
            j.fy2 = w.at(7) > 0 ? w.at(7) : -1;
            for (const double fy : {w.at(6), w.at(7)})
                if (fy != 0 && !zf_screw_yield_in_range(fy))
                    return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        }
        // A head or washer bears on the sheet round the screw: one no wider
        // than the screw bears on nothing.
        if (given == 9 && !((j.dw = w.at(8)) >= j.d && j.dw > 0))
            return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        // A group counts whole screws, one at least, and no more than a
        // double tells from the next whole number (2^53: 1e20 "screws" are
        // no count).
        if (!(j.n >= 1 && j.n <= largest_count && j.n == std::floor(j.n)))
            return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        // The screw clauses hold screws of 3.0 to 7.0 mm alone (their head,
        // taken as 2.25 d, grows with it), in sheets a member could be.
        if (!zf_screw_diameter_in_range(j.d) || !zf_screw_sheet_in_range(j.t1) || !zf_screw_sheet_in_range(j.t2))
            return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        const std::string_view code = zf_input(design_code);
        const zf_screw_joint_capacities c =
            zf_screw_joint_design(code.starts_with("BS"), zf_screw_joint_design_strengths(code, j));
        std::string text;
        if (!append_results(text, {c.edge, c.spacing, c.shear, c.pull_out, c.pull_over, c.head}))
            return finish(capacities, invalid_words(6), VD_INVALID_INPUT);
        return finish(capacities, text, VD_OK);
    } catch (const std::bad_alloc &) {
        return VD_OUT_OF_MEMORY;
    }
}

int VdBoltJoint(const char *design_code, const char *joint, VdText *capacities)
{
    try {
        zf_number_list w;
        int status = VD_OK;
        if (!read_joint(joint, 7, w, &status))
            return finish(capacities, status == VD_SHORT_RECORD ? std::string() : invalid_words(5), status);
        // The bolt clauses of the editions the library holds; under any
        // other code the joint is not worked out.
        zf_bolt_edition edition = zf_bolt_edition::aust1996;
        if (!zf_bolt_edition_of(zf_input(design_code), &edition))
            return finish(capacities, invalid_words(5), VD_NO_MEMBER_CHECK);
        zf_bolt_joint j{w.at(0), w.at(1), w.at(2), w.at(3), w.at(4), w.at(5), w.at(6)};
        // The sheets' steel as the code designs it: thin G550 at its reduced
        // strengths, as its members are (the thinner sheet bears and tears).
        if (j.t1 > 0 && j.t2 > 0 && j.fy > 0 && j.fu > 0) {
            const zf_design_strengths s = design_strengths(zf_input(design_code), std::min(j.t1, j.t2), j.fy, j.fu);
            j.fy = s.fy;
            j.fu = s.fu;
        }
        // Sheets, an edge distance and strengths of nothing are no joint
        // (the diameter alone may be none of the bolts).
        for (double v : {j.e, j.t1, j.t2, j.fy, j.fu, j.fuf})
            if (!(v > 0))
                return finish(capacities, invalid_words(5), VD_INVALID_INPUT);
        const zf_bolt_joint_capacities c = zf_bolt_joint_design(edition, j);
        std::string text;
        bool finite = append_results(text, {c.edge, c.tear_out, c.bearing});
        if (c.known_bolt) {
            if (!finite || !append_results(text, {c.bolt_shear, c.joint}))
                return finish(capacities, invalid_words(5), VD_INVALID_INPUT);
            return finish(capacities, text, VD_OK);
        }
        text.append(invalid_capacity_word).append(" ");
        if (c.known_joint)
            finite = finite && append_results(text, {c.joint});
        else
            text.append(invalid_capacity_word).append(" ");
        if (!finite)
            return finish(capacities, invalid_words(5), VD_INVALID_INPUT);
        return finish(capacities, text, VD_NO_MEMBER_CHECK);
    } catch (const std::bad_alloc &) {
        return VD_OUT_OF_MEMORY;
    }
}

}  // extern "C"
