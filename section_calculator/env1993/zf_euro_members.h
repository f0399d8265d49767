// The member checks of the ENV 1993-1-3 family, one class per section shape
// (zf_euro_<shape>), grouped by the method their sections share. Each runs
// the steps of zf_euro_member on its own reading of the inputs.
#pragma once

#include "kernels/zf_strip_buckling.h"
#include "zf_euro_member.h"

class zf_line_section;

// Plain channels whose web's effective width comes from an iterated neutral
// axis: OB (two channels fitted into each other), OD (back to back), OF (OB
// turned, its flanges acting as webs) and OC (one channel).
enum class zf_euro_plain_kind { ob, od, of, oc };

class zf_euro_plain : public zf_euro_member {
protected:
    zf_euro_plain(zf_euro_plain_kind kind, std::string_view code) : zf_euro_member(code, false), kind_(kind) {}
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;

private:
    double effective_area(double f) const override;
    // Effective section modulus with the stress f at the compression face;
    // leaves the neutral axis in s_.yn.
    double effective_modulus(double f) override;
    double modulus_ob(double f);
    double modulus_od(double f);
    double modulus_of(double f);
    double modulus_oc(double f);

    zf_euro_plain_kind kind_;
};

// A plain channel bent about the axis parallel to its web, both senses of
// moment; its legs carry the stress gradient.
class zf_euro_oe : public zf_euro_member {
public:
    zf_euro_oe() : zf_euro_member("OE", true) {}

protected:
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;
    void check_bending() override;
    void check_bending_negative() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;           // web in compression
    double effective_modulus_negative(double f) override;  // leg tips in compression
};

// Two plain channels with their legs towards each other, tips `gap` apart.
class zf_euro_oh : public zf_euro_member {
public:
    zf_euro_oh() : zf_euro_member("OH", false) {}

protected:
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;
};

// Lipped channels: LC single, LD two back to back.
class zf_euro_lipped : public zf_euro_member {
protected:
    zf_euro_lipped(bool pair, std::string_view code) : zf_euro_member(code, false), pair_(pair) {}
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;

    bool pair_;
};

// Boxed pairs of lipped channels: LB upright, LF turned through 90° and bent
// about the axis along its webs (see the source).
class zf_euro_boxed : public zf_euro_member {
protected:
    zf_euro_boxed(bool upright, std::string_view code) : zf_euro_member(code, false), lb_(upright) {}
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;
    void check_bending() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;

    bool lb_;
};

// A lipped channel bent about the axis parallel to its web (LE), and the top
// hat (TH), whose crown, webs and outstanding flanges stand where LE has its
// web, flanges and lips; both senses of moment.
class zf_euro_minor : public zf_euro_member {
protected:
    zf_euro_minor(bool top_hat, std::string_view code) : zf_euro_member(code, true), top_hat_(top_hat) {}
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;
    void check_bending() override;
    void check_bending_negative() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;           // web (crown) in compression
    double effective_modulus_negative(double f) override;  // lips (outstanding flanges) in compression
    double extreme_modulus(const zf_line_section &sec);
    // The strip model's elastic moments of the member, the lower of the
    // lateral one and the distortional one where it holds.
    zf_strip::member_loads distorted_moments() const;

    bool top_hat_;
    double offset_ = 0, beta_ = 0;  // shear-centre offset and monosymmetry parameter
};

// Two lipped channels toe to toe, lips facing, one web in compression.
class zf_euro_lh : public zf_euro_member {
public:
    zf_euro_lh() : zf_euro_member("LH", false) {}

protected:
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;
};

// Closed rectangular box.
class zf_euro_bx : public zf_euro_member {
public:
    zf_euro_bx() : zf_euro_member("BX", false) {}

protected:
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;
};

// U section whose legs end in hems folded back along them; both senses of
// moment, effective sections in one pass from the gross centroid.
class zf_euro_uc : public zf_euro_member {
public:
    zf_euro_uc() : zf_euro_member("UC", true) {}

protected:
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;
    void check_bending() override;
    void check_bending_negative() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;           // base in compression
    double effective_modulus_negative(double f) override;  // hems in compression
    double lateral_moment(double sign) const;
};

// Lipped Z: ZD single, ZB the same section with twice the thickness.
class zf_euro_z : public zf_euro_member {
protected:
    zf_euro_z(bool nested, std::string_view code) : zf_euro_member(code, false), nested_(nested) {}
    void read_dimensions() override;
    void read_section_properties() override;
    void check_section() override;
    void check_compression() override;
    void check_bending() override;

private:
    double effective_area(double f) const override;
    double effective_modulus(double f) override;

    bool nested_;
};

// clang-format off
class zf_euro_ob : public zf_euro_plain { public: zf_euro_ob() : zf_euro_plain(zf_euro_plain_kind::ob, "OB") {} };
class zf_euro_od : public zf_euro_plain { public: zf_euro_od() : zf_euro_plain(zf_euro_plain_kind::od, "OD") {} };
class zf_euro_of : public zf_euro_plain { public: zf_euro_of() : zf_euro_plain(zf_euro_plain_kind::of, "OF") {} };
class zf_euro_oc : public zf_euro_plain { public: zf_euro_oc() : zf_euro_plain(zf_euro_plain_kind::oc, "OC") {} };
class zf_euro_lc : public zf_euro_lipped { public: zf_euro_lc() : zf_euro_lipped(false, "LC") {} };
class zf_euro_ld : public zf_euro_lipped { public: zf_euro_ld() : zf_euro_lipped(true, "LD") {} };
class zf_euro_lb : public zf_euro_boxed { public: zf_euro_lb() : zf_euro_boxed(true, "LB") {} };
class zf_euro_lf : public zf_euro_boxed { public: zf_euro_lf() : zf_euro_boxed(false, "LF") {} };
class zf_euro_le : public zf_euro_minor { public: zf_euro_le() : zf_euro_minor(false, "LE") {} };
class zf_euro_th : public zf_euro_minor { public: zf_euro_th() : zf_euro_minor(true, "TH") {} };
class zf_euro_zd : public zf_euro_z { public: zf_euro_zd() : zf_euro_z(false, "ZD") {} };
class zf_euro_zb : public zf_euro_z { public: zf_euro_zb() : zf_euro_z(true, "ZB") {} };
// clang-format on
