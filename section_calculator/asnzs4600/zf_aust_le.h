// AS/NZS 4600:2005 member check of the lipped channel with exchanged axes LE:
// the flanges are the webs of the bending section, the channel web one face
// and the lips the other, so each sense of moment gets its own capacities.
// Reads 7 dimension words and 17 property words.
#pragma once

#include "zf_aust_member.h"

class zf_aust_le : public zf_aust::member_check {
public:
    zf_aust_le();

protected:
    // What a shape of this outline reads differently.
    struct outline {
        std::string_view shape;  // shape code of the label
        std::size_t face_word;   // dimension word of the face element (d1)
        std::size_t side_word;   // dimension word of the two side elements (b1)
        double holes;            // 12 mm holes deducted from the net area
        bool lengths_exchanged;  // lex pairs with ry, ley with rx
        bool walls_distort;      // the top hat: webs turning about the top plate's corners
    };
    explicit zf_aust_le(const outline &shape);

private:
    void read_inputs() override;
    void read_properties() override;
    void section_capacities() override;
    void compression() override;
    void bending() override;
    void distortional_buckling() override;
    std::string write() const override;

    double effective_area(double stress) const override;
    // Positive bending compresses the face, negative the lips.
    double effective_modulus(double stress, zf_aust::sense s) const override;
    double modulus_face_compressed(double stress) const;
    double modulus_edges_compressed(double stress) const;

    outline shape_;

    // Face, side and lip flats, overall lip length. Of the elastic stresses,
    // fox is the one about the bending axis (the face's), foy the one about
    // the axis of symmetry, which couples with torsion.
    double d1_ = 0, b1_ = 0, l1_ = 0, lip_ = 0;
    double y0_ = 0, beta_x_ = 0;
};
