// The run that every ENV 1993-1-3 member check shares: the three input texts
// are read into the member's state, the steps run in a fixed order with no
// early exit, and the result is "EU-<shape> " followed by thirteen numbers,
// positions 1 to 8 times the capacity factor 0.91. Words absent from a text
// read as 0; capacities that come out negative or not finite are written as
// failures.
#pragma once

#include <string>
#include <string_view>

#include "kernels/zf_member_state.h"

class zf_euro_member {
public:
    virtual ~zf_euro_member() = default;

    void run(std::string_view dimensions, std::string_view member, const std::string &properties, std::string &result);

protected:
    // `both_senses`: the shape has capacities of its own for a negative
    // moment; the others repeat the positive ones.
    zf_euro_member(std::string_view code, bool both_senses) : code_(code), both_senses_(both_senses) {}

    virtual void read_dimensions() = 0;
    virtual void read_section_properties() = 0;
    virtual void check_section() = 0;
    // By default flexural buckling on the least of fox, foy and foz.
    virtual void check_compression();
    // By default one sense of moment, the raised yield stress when the
    // section is fully effective, lateral buckling of an open section.
    virtual void check_bending();
    virtual void check_bending_negative() {}

    virtual double effective_area(double f) const = 0;
    // Effective section modulus with f at the face a positive moment
    // compresses; the negative sense's, where the shape has one of its own.
    virtual double effective_modulus(double f) = 0;
    virtual double effective_modulus_negative(double f) { return effective_modulus(f); }

    // Section and column capacities on the elastic buckling stress fe. The
    // section capacity takes the raised yield stress unless `squash_raised`
    // is false; the column stress takes it whenever the section is fully
    // effective.
    void compress(double fe, bool squash_raised = true);
    // Section and member moment capacities of a positive moment for the
    // elastic buckling moment mo; `raised` takes the raised flange yield
    // stress when the section is fully effective. The effective moduli of
    // those shapes, and with `within_gross` of any other shape symmetric
    // about its bending axis, are held to the gross one.
    void bend(double mo, bool raised, bool within_gross = false);
    // The same for a negative moment, at the plain yield stress.
    void bend_negative(double mo);

    zf_member_state s_;

private:
    void write_result(std::string &result) const;
    // The key of the section's kept values (zf_section_value).
    int section_kind() const;

    std::string_view code_;
    bool both_senses_;
};
