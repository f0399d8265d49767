// The member checks of the BS 5950 family, one class per section shape
// ("LO" runs the LB member, with its own closed box). Each run reads the dimension, member and
// property texts, computes the capacities step by step and replaces the
// result text with its capacity_result (no capacity factors). Words absent
// from a text read as 0; capacities that come out negative or not finite
// are written as failures.
#pragma once

#include <string>
#include <string_view>

#include "asnzs4600/zf_aust96_steps.h"

class zf_brit_member {
public:
    void run(std::string_view dimensions, std::string_view member, const std::string &properties, std::string &result);

protected:
    zf_brit_member(zf_shape96 shape, std::string_view code, char box = 'B') : shape_(shape), code_(code), box_(box) {}

private:
    void write_result(std::string &result) const;

    zf_shape96 shape_;
    std::string_view code_;
    char box_;  // the closed box of the boxed shapes' strip model
    zf_member_state s_;
};

// clang-format off
class zf_brit_bx : public zf_brit_member { public: zf_brit_bx() : zf_brit_member(zf_shape96::bx, "BX") {} };
class zf_brit_lb : public zf_brit_member { public: zf_brit_lb() : zf_brit_member(zf_shape96::lb, "LB") {} };
class zf_brit_lo : public zf_brit_member { public: zf_brit_lo() : zf_brit_member(zf_shape96::lb, "LB", 'O') {} };
class zf_brit_lc : public zf_brit_member { public: zf_brit_lc() : zf_brit_member(zf_shape96::lc, "LC") {} };
class zf_brit_ld : public zf_brit_member { public: zf_brit_ld() : zf_brit_member(zf_shape96::ld, "LD") {} };
class zf_brit_le : public zf_brit_member { public: zf_brit_le() : zf_brit_member(zf_shape96::le, "LE") {} };
class zf_brit_lf : public zf_brit_member { public: zf_brit_lf() : zf_brit_member(zf_shape96::lf, "LF") {} };
class zf_brit_lh : public zf_brit_member { public: zf_brit_lh() : zf_brit_member(zf_shape96::lh, "LH") {} };
class zf_brit_ob : public zf_brit_member { public: zf_brit_ob() : zf_brit_member(zf_shape96::ob, "OB") {} };
class zf_brit_oc : public zf_brit_member { public: zf_brit_oc() : zf_brit_member(zf_shape96::oc, "OC") {} };
class zf_brit_od : public zf_brit_member { public: zf_brit_od() : zf_brit_member(zf_shape96::od, "OD") {} };
class zf_brit_oe : public zf_brit_member { public: zf_brit_oe() : zf_brit_member(zf_shape96::oe, "OE") {} };
class zf_brit_of : public zf_brit_member { public: zf_brit_of() : zf_brit_member(zf_shape96::of, "OF") {} };
class zf_brit_oh : public zf_brit_member { public: zf_brit_oh() : zf_brit_member(zf_shape96::oh, "OH") {} };
class zf_brit_th : public zf_brit_member { public: zf_brit_th() : zf_brit_member(zf_shape96::th, "TH") {} };
class zf_brit_uc : public zf_brit_member { public: zf_brit_uc() : zf_brit_member(zf_shape96::uc, "UC") {} };
class zf_brit_zb : public zf_brit_member { public: zf_brit_zb() : zf_brit_member(zf_shape96::zb, "ZB") {} };
class zf_brit_zd : public zf_brit_member { public: zf_brit_zd() : zf_brit_member(zf_shape96::zd, "ZD") {} };
// clang-format on
