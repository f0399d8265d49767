// AS/NZS 4600:2005 member check of the top hat with lipped brims TM: top
// plate, two webs, two brims and a lip on each brim. The top plate is
// compressed in positive bending, the brims and lips in negative bending.
// Reads 7 dimension words and 17 property words.
#pragma once

#include "zf_aust_member.h"

class zf_aust_tm : public zf_aust::member_check {
private:
    void read_inputs() override;
    void read_properties() override;
    void section_capacities() override;
    void compression() override;
    void bending() override;
    void distortional_buckling() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    double effective_modulus(double stress, zf_aust::sense s) const override;
    double modulus_top_compressed(double stress) const;
    double modulus_brims_compressed(double stress) const;

    double hw_ = 0, bt_ = 0, bb_ = 0, bl_ = 0;  // web, top plate, brim and lip flats
    double y0_ = 0, beta_x_ = 0;
};
