// The member checks of the AISI S100-07 / CSA S136-2007 family, one class
// per section shape. Each run reads the dimension, member and property
// texts, computes the nominal capacities step by step, takes the capacity
// factors of the design code name ("AISI S100-07 ASD", "AISI S100-07 LRFD",
// "AISI S100-07 LSD", "CSA S136-2007") and replaces the result text with its
// capacity_result "US-<shape> ...". Words absent from a text read as 0;
// capacities that come out negative or not finite are written as failures.
#pragma once

#include <string>
#include <string_view>

#include "zf_ansi_steps.h"

class zf_ansi_member {
public:
    void run(std::string_view code, std::string_view dimensions, std::string_view member, const std::string &properties,
             std::string &result);

protected:
    zf_ansi_member(zf_ansi_shape shape, std::string_view label) : shape_(shape), label_(label) {}

private:
    void write_result(std::string &result) const;

    zf_ansi_shape shape_;
    std::string_view label_;
    zf_ansi_state s_;
};

// clang-format off
class zf_ansi_bx : public zf_ansi_member { public: zf_ansi_bx() : zf_ansi_member(zf_ansi_shape::bx, "BX") {} };
class zf_ansi_lb : public zf_ansi_member { public: zf_ansi_lb() : zf_ansi_member(zf_ansi_shape::lb, "LB") {} };
class zf_ansi_lc : public zf_ansi_member { public: zf_ansi_lc() : zf_ansi_member(zf_ansi_shape::lc, "LC") {} };
class zf_ansi_ld : public zf_ansi_member { public: zf_ansi_ld() : zf_ansi_member(zf_ansi_shape::ld, "LD") {} };
class zf_ansi_le : public zf_ansi_member { public: zf_ansi_le() : zf_ansi_member(zf_ansi_shape::le, "LE") {} };
class zf_ansi_lf : public zf_ansi_member { public: zf_ansi_lf() : zf_ansi_member(zf_ansi_shape::lf, "LF") {} };
class zf_ansi_lh : public zf_ansi_member { public: zf_ansi_lh() : zf_ansi_member(zf_ansi_shape::lh, "LH") {} };
class zf_ansi_lo : public zf_ansi_member { public: zf_ansi_lo() : zf_ansi_member(zf_ansi_shape::lo, "LO") {} };
class zf_ansi_ob : public zf_ansi_member { public: zf_ansi_ob() : zf_ansi_member(zf_ansi_shape::ob, "OB") {} };
class zf_ansi_oc : public zf_ansi_member { public: zf_ansi_oc() : zf_ansi_member(zf_ansi_shape::oc, "OC") {} };
class zf_ansi_od : public zf_ansi_member { public: zf_ansi_od() : zf_ansi_member(zf_ansi_shape::od, "OD") {} };
class zf_ansi_oe : public zf_ansi_member { public: zf_ansi_oe() : zf_ansi_member(zf_ansi_shape::oe, "OE") {} };
class zf_ansi_of : public zf_ansi_member { public: zf_ansi_of() : zf_ansi_member(zf_ansi_shape::of, "OF") {} };
class zf_ansi_oh : public zf_ansi_member { public: zf_ansi_oh() : zf_ansi_member(zf_ansi_shape::oh, "OH") {} };
class zf_ansi_th : public zf_ansi_member { public: zf_ansi_th() : zf_ansi_member(zf_ansi_shape::th, "TH") {} };
class zf_ansi_uc : public zf_ansi_member { public: zf_ansi_uc() : zf_ansi_member(zf_ansi_shape::uc, "UC") {} };
class zf_ansi_zb : public zf_ansi_member { public: zf_ansi_zb() : zf_ansi_member(zf_ansi_shape::zb, "ZB") {} };
class zf_ansi_zd : public zf_ansi_member { public: zf_ansi_zd() : zf_ansi_member(zf_ansi_shape::zd, "ZD") {} };
// clang-format on
