// AS/NZS 4600:2005 member check of the flat plate LP standing on its edge, as
// a lintel screwed along its top edge to the plate above the opening: a
// positive moment (gravity) compresses the top edge, which that plate
// supports; a negative one (uplift) the bottom edge, which is free. Both
// halves of the plate are unstiffened elements under a stress gradient. No
// yield stress is raised for cold work. Reads 7 dimension words and 15
// property words.
#pragma once

#include "zf_aust_member.h"

class zf_aust_lp : public zf_aust::member_check {
private:
    void read_inputs() override;
    void section_capacities() override;
    void bending() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    double effective_modulus(double stress, zf_aust::sense s) const override;

    double depth_ = 0;
};
