// The lipped channel's effective section under compression and under
// bending about the axis perpendicular to its web, shared by the member
// classes built of lipped channels.
#pragma once

#include "zf_aust_member.h"

namespace zf_aust {

struct lipped_channel {
    double t;           // thickness
    double rm;          // centre-line corner radius
    double web;         // web flat
    double flange;      // flange flat
    double lip_flat;    // lip flat
    double lip_length;  // overall lip length

    // How the compression lip's own effective width is found in bending.
    enum class lip_rule { gradient, uniform };

    // Effective area under the uniform stress s: web, two edge-stiffened
    // flanges with their lips, four corners in full.
    double effective_area(double s) const;

    // Effective section modulus with the compression flange's centre line
    // at stress s: the neutral axis iterated from yn_start, the second moment
    // taken over the outer fibre of the compression flange (yn + t/2).
    double effective_modulus(double s, double yn_start, lip_rule rule) const;

private:
    double work_out_area(double s) const;
    double work_out_modulus(double s, double yn_start, lip_rule rule) const;
};

// A member built of lipped channels: reads the web, flange and lip flats
// and the overall lip length of one channel.
class lipped_member : public member_check {
protected:
    void read_inputs() override;
    lipped_channel channel() const { return {t_, rm_, bw_, bf_, bl_, lip_}; }

    double bw_ = 0, bf_ = 0, bl_ = 0, lip_ = 0;
};

}  // namespace zf_aust
