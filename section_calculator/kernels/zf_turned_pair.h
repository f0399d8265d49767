// The boxed pair of lipped channels in the frame turned through 90° (LF),
// bent about the axis along its webs: on the compressed side one channel's
// web, with the other channel's two lips lapped over it, one outside and one
// inside; the four flanges run across the bending axis under the stress
// gradient; on the tension side the other web and lips count whole. The
// families share the element layout and the neutral-axis passes, each
// bringing its own plate rules.
//
// Depths are measured from the reference line, the centre line of the
// outer compressed lip, towards the tension side: the web lies t below it,
// the inner lip 2t; the gross neutral axis lies B/2 below it. The stress f
// of an evaluation acts on the reference line: f·(yn − z)/yn at depth z.
#pragma once

#include "zf_effective_widths.h"
#include "zf_line_section.h"

// A family's effective-width rules for the compressed elements.
class zf_plate_rules {
public:
    // A flat w under the uniform compression f: k 4 with both edges
    // supported, 0.43 with one free.
    virtual double uniform(double k, double f, double w) const = 0;
    // A flat w supported on both edges under a stress gradient: f1 at its
    // compressed end, psi the stress at its other end over f1 (negative in
    // tension). b1 next to the compressed end, b2 on the far side of the
    // ineffective zone, before the cap to the compressed length.
    virtual zf_web_widths gradient(double f1, double psi, double w) const = 0;

protected:
    ~zf_plate_rules() = default;
};

// The shared rules of zf_effective_widths with the modulus e.
class zf_winter_plates : public zf_plate_rules {
public:
    zf_winter_plates(double t, double e) : t_(t), e_(e) {}
    double uniform(double k, double f, double w) const override;
    zf_web_widths gradient(double f1, double psi, double w) const override;

protected:
    double t_, e_;
};

class zf_turned_pair {
public:
    // The flats of one channel: web, flange of the outer layer (the inner
    // layer's is 2t shorter) and lip; t the thickness, rm the centre-line
    // bend radius.
    zf_turned_pair(double t, double rm, double web, double flange, double lip);

    // One pass of the iteration: the effective widths at the stress f with
    // the neutral axis at depth yn, and the neutral axis of the section they
    // make. The widths stay for modulus().
    double pass(const zf_plate_rules &rules, double f, double yn);
    // The effective section modulus of the last pass's widths about the
    // neutral axis yn, to the compressed face (t/2 above the reference line).
    double modulus(double yn) const;

private:
    struct flange_run {
        double top, flat;                    // depth of the flat's compressed end, its width
        double b1 = 0, b2 = 0, tension = 0;  // tension: the flat's length below the neutral axis
    };
    void elements(zf_line_section &section) const;

    double t_, rm_, web_, lip_, depth_;
    double outer_lip_ = 0, web_width_ = 0, inner_lip_ = 0;  // compressed
    flange_run flanges_[4];
};
