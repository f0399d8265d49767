// AS/NZS 4600:2005 member check of the U-channel with hemmed edges UC: a web,
// two side walls, and a 180° fold at each wall's free end turning the sheet
// back along the wall as a return. Checked with the web compressed and with
// the folds and returns compressed. Reads 7 dimension words and 18 property
// words.
#pragma once

#include "zf_aust_member.h"

class zf_aust_uc : public zf_aust::member_check {
private:
    void read_inputs() override;
    void read_properties() override;
    void section_capacities() override;
    void compression() override;
    void bending() override;
    void distortional_buckling() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    // Positive bending compresses the web, negative the folds.
    double effective_modulus(double stress, zf_aust::sense s) const override;
    double modulus_of(double web, double walls, double returns) const;
    double modulus_web_compressed(double stress) const;
    double modulus_folds_compressed(double stress) const;

    double hs_ = 0, bw_ = 0, hr_ = 0;  // side-wall, web and return flats
    double yc0_ = 0, y0_ = 0, beta_x_ = 0;
};
