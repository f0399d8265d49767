// AS/NZS 4600:2005 member check of the angle LN, bent about the axis parallel
// to the leg along x: a positive moment compresses that leg, a negative one
// the tip of the leg along y. No yield stress is raised for cold work.
// Reads 7 dimension words and 15 property words.
#pragma once

#include "kernels/zf_open_lines.h"
#include "zf_aust_member.h"

class zf_aust_ln : public zf_aust::member_check {
private:
    void read_inputs() override;
    void read_properties() override;
    void section_capacities() override;
    void compression() override;
    void bending() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    // Positive bending compresses the leg along x, negative the tip of the
    // leg along y.
    double effective_modulus(double stress, zf_aust::sense s) const override;
    double modulus_of(double leg_x, double leg_y) const;

    // Flats of the leg along y (b1) and along x (b2).
    double b1_ = 0, b2_ = 0, depth_ = 0, width_ = 0;
    double yc_ = 0;
    zf_open_lines legs_;  // the square-corner centre lines
};
