// The steps every AS/NZS 4600:2005 member check takes, and the values they
// share: the record words common to all shapes, the section capacities,
// the column check and the moment capacities in each sense of bending. A
// shape class reads its own flats and supplies its effective section.
#pragma once

#include <string>
#include <string_view>

#include "kernels/zf_section_work.h"
#include "kernels/zf_strip_buckling.h"
#include "zf_aust_distortional.h"
#include "zf_aust_rules.h"
#include "zf_member_dispatch.h"

namespace zf_aust {

// Which face a moment compresses: positive bending is the shape's first
// sense; shapes checked in one sense only use it alone.
enum class sense { positive, negative };

// Moment capacities of one sense of bending, unfactored: the section
// capacity, the member capacity, the effective modulus at the critical
// stress, and that stress.
struct moment_capacity {
    double ms = 0, mb = 0, zc = 0, fc = 0;
};

// Which pair of web bearing cases a shape reports.
enum class bearing { cases_1_2, cases_3_4 };

class member_check {
public:
    virtual ~member_check() = default;

    // Replaces `result` with the capacity_result of the member. Throws
    // zf_short_record (result untouched) when a record is shorter than the
    // shape reads.
    void run(const zf_member_call &call, std::string &result);

protected:
    // The shape's own flats, after thickness, corner radius, fy, fu and the
    // member lengths are read.
    virtual void read_inputs() = 0;
    // The shape's own property words, after the common ones.
    virtual void read_properties() {}
    virtual void section_capacities() = 0;
    // By default the least of the three elastic buckling stresses.
    virtual void compression();
    // By default one sense, the yield stress raised for cold work when the
    // section is fully effective, lateral buckling of an open section.
    virtual void bending();
    // Distortional buckling of lipped flanges: none by default.
    virtual void distortional_buckling() {}
    virtual std::string write() const = 0;

    virtual double effective_area(double stress) const = 0;
    virtual double effective_modulus(double stress, sense s) const = 0;

    // Raised yield stresses, n and m the corner counts of the rule.
    void raise_for_cold_work(double n, double m, double sheets = 1.0);
    // Shear and web bearing of `webs` webs of flat `web`.
    void web_capacities(double web, double webs, bearing cases);
    // fox, foy and foz; exchanged, lex pairs with ry and ley with rx.
    void buckling_stresses(bool lengths_exchanged = false);
    double least_buckling_stress() const;
    // Flexural-torsional stress of fo with foz (the shear centre `offset`
    // from the centroid), or the flexural fo_other where lower.
    double torsional_buckling_stress(double fo, double offset, double fo_other) const;
    // Squash and column capacities at the buckling stress foc. The squash
    // load takes the raised yield stress unless `squash_raised` is false;
    // the column stress takes it whenever the section is fully effective.
    void column(double foc, bool squash_raised = true);
    // Elastic lateral buckling moment of an open section about its minor
    // radius over ley.
    double open_lateral_moment() const;
    // Elastic lateral buckling moment of a monosymmetric section with
    // monosymmetry constant beta; sign +1 when the moment compresses the
    // side that raises it, −1 otherwise.
    double lateral_moment(double fo, double beta, double sign) const;
    // The elastic loads of a top hat ('T'), lipped top hat ('M'), hemmed
    // U ('U') or lipped channel on its side ('E') whose walls
    // distort, at the length of foy (dimension words 0 to 2): the column
    // stress and the moments, Cb included.
    zf_strip::member_loads distorted_loads(char shape) const;
    // Lowers the column and member moment capacities to the distortional
    // strengths of the distorting walls of a top hat, hemmed U or channel
    // on its side where those are lower, the far side's moment of a member
    // shorter than the mode's half-wavelength at its own length (the
    // moments alone where `column` is false).
    void check_wall_distortion(char shape, bool column = true);
    // Section and member moment capacities in sense s for the elastic
    // buckling moment mo; `raised` takes the raised yield stress when the
    // section is fully effective. The effective moduli of those shapes, and
    // with `within_gross` of any other shape symmetric about its bending
    // axis, are held to the gross one.
    moment_capacity bend(sense s, double mo, bool raised, bool within_gross = false) const;
    // Lowers the column capacity, and with `beam` the member moment capacity
    // of a shape checked in one sense, to the distortional ones of the lipped
    // flanges of a channel ('C') or Z ('Z') of the dimension words and one
    // sheet's thickness t where those are lower (or not numbers).
    void check_distortion(char outline, double t, bool beam);
    // The capacity_result of the shape, section moments factored by
    // phi_positive and phi_negative.
    std::string write_capacities(std::string_view shape, double phi_positive, double phi_negative) const;

    member_records records_;

    // Inputs common to every shape.
    double t_ = 0, rm_ = 0, fy_ = 0, fu_ = 0, lex_ = 0, ley_ = 0, cb_ = 0;
    double area_ = 0, rx_ = 0, ry_ = 0, r01_ = 0, j_ = 0, iw_ = 0, zf_ = 0;
    // Working values, unfactored. rb1 and rb2 are the two web bearing
    // capacities the shape reports.
    double fya_c_ = 0, fya_b_ = 0, fox_ = 0, foy_ = 0, foz_ = 0;
    double vv_ = 0, nt_ = 0, ns_ = 0, nc_ = 0, rb1_ = 0, rb2_ = 0, ae_fn_ = 0;
    moment_capacity positive_, negative_;

private:
    void read_common_inputs();
    void read_common_properties();
    // `work()`, a value of the section alone at the stress f, shared with
    // the thread's other members of the section (zf_section_value).
    template <class Work>
    double shared(zf_shared_value slot, double f, Work work) const
    {
        return zf_section_value(dimensions_, properties_, kind_, slot, f, work);
    }

    std::string_view dimensions_, properties_;
    int kind_ = 0;
};

}  // namespace zf_aust
