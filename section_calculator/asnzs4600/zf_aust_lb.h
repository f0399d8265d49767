// AS/NZS 4600:2005 member check of the boxed pair of lipped channels LB:
// two channels toe to toe, their flanges lapped in two layers. Each channel
// keeps its own stresses and effective widths in bending, one thickness
// apart; the neutral axis is found for the pair. Reads 7 dimension words;
// upright, 16 property words, turned, 15.
#pragma once

#include "zf_aust_lipped.h"

class zf_aust_lb : public zf_aust::lipped_member {
public:
    zf_aust_lb();

protected:
    // The same pair described in the frame turned through 90° (LF): its
    // flanges are the shear webs, it buckles on the least of the three
    // elastic stresses and laterally as an open section, and it bends about
    // the axis along its webs (kernels/zf_turned_pair).
    explicit zf_aust_lb(bool turned);

private:
    void read_properties() override;
    void section_capacities() override;
    void compression() override;
    void bending() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    double effective_modulus(double stress, zf_aust::sense) const override;

    bool turned_;
    double iy_ = 0;
};
