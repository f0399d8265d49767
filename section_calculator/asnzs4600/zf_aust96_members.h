// The member checks of the AS/NZS 4600:1996 family, one class per section
// shape. Each run reads the dimension, member and property texts, computes
// the capacities step by step and replaces the result text with its
// capacity_result "AS-<shape> ..." (capacity factors applied). Words absent
// from a text read as 0; capacities that come out negative or not finite
// are written as failures.
#pragma once

#include <string>
#include <string_view>

#include "zf_aust96_steps.h"

class zf_aust96_member {
public:
    void run(std::string_view dimensions, std::string_view member, const std::string &properties, std::string &result);

protected:
    zf_aust96_member(zf_shape96 shape, std::string_view code) : shape_(shape), code_(code) {}

private:
    void write_result(std::string &result) const;

    zf_shape96 shape_;
    std::string_view code_;
    zf_member_state s_;
};

// clang-format off
class zf_aust96_bx : public zf_aust96_member { public: zf_aust96_bx() : zf_aust96_member(zf_shape96::bx, "BX") {} };
class zf_aust96_lb : public zf_aust96_member { public: zf_aust96_lb() : zf_aust96_member(zf_shape96::lb, "LB") {} };
class zf_aust96_lc : public zf_aust96_member { public: zf_aust96_lc() : zf_aust96_member(zf_shape96::lc, "LC") {} };
class zf_aust96_ld : public zf_aust96_member { public: zf_aust96_ld() : zf_aust96_member(zf_shape96::ld, "LD") {} };
class zf_aust96_le : public zf_aust96_member { public: zf_aust96_le() : zf_aust96_member(zf_shape96::le, "LE") {} };
class zf_aust96_lf : public zf_aust96_member { public: zf_aust96_lf() : zf_aust96_member(zf_shape96::lf, "LF") {} };
class zf_aust96_lh : public zf_aust96_member { public: zf_aust96_lh() : zf_aust96_member(zf_shape96::lh, "LH") {} };
class zf_aust96_ob : public zf_aust96_member { public: zf_aust96_ob() : zf_aust96_member(zf_shape96::ob, "OB") {} };
class zf_aust96_oc : public zf_aust96_member { public: zf_aust96_oc() : zf_aust96_member(zf_shape96::oc, "OC") {} };
class zf_aust96_od : public zf_aust96_member { public: zf_aust96_od() : zf_aust96_member(zf_shape96::od, "OD") {} };
class zf_aust96_oe : public zf_aust96_member { public: zf_aust96_oe() : zf_aust96_member(zf_shape96::oe, "OE") {} };
class zf_aust96_of : public zf_aust96_member { public: zf_aust96_of() : zf_aust96_member(zf_shape96::of, "OF") {} };
class zf_aust96_oh : public zf_aust96_member { public: zf_aust96_oh() : zf_aust96_member(zf_shape96::oh, "OH") {} };
class zf_aust96_th : public zf_aust96_member { public: zf_aust96_th() : zf_aust96_member(zf_shape96::th, "TH") {} };
class zf_aust96_uc : public zf_aust96_member { public: zf_aust96_uc() : zf_aust96_member(zf_shape96::uc, "UC") {} };
class zf_aust96_zb : public zf_aust96_member { public: zf_aust96_zb() : zf_aust96_member(zf_shape96::zb, "ZB") {} };
class zf_aust96_zd : public zf_aust96_member { public: zf_aust96_zd() : zf_aust96_member(zf_shape96::zd, "ZD") {} };
// clang-format on
