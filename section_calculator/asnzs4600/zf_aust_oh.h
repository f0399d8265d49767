// AS/NZS 4600:2005 member check of two plain channels toe to toe across a
// gap (OH): the webs are the top and bottom plates, each side is two flanges
// with the gap between their tips. Reads 8 dimension words and 15 property
// words.
#pragma once

#include "zf_aust_member.h"

class zf_aust_oh : public zf_aust::member_check {
private:
    void read_inputs() override;
    void read_properties() override;
    void section_capacities() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    double effective_modulus(double stress, zf_aust::sense) const override;

    double bw_ = 0, bf_ = 0, gap_ = 0;  // web and flange flats, gap between the flange tips
    double depth_ = 0;                  // gross centroid below the top web's centre line
};
