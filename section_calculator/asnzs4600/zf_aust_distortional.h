// Distortional buckling of lipped C and Z sections to AS/NZS 4600: the
// elastic distortional buckling stress of the flange and lip rotating about
// the flange-web junction, restrained by the web, under uniform compression
// and under bending (the same model in the 1996 and 2005 editions), and the
// strengths each edition draws from it.
#pragma once

#include <cmath>

namespace zf_aust {

// A distortional capacity takes the place of the one found so far when it is lower, or when
// it could not be found (NaN), so that a failed computation shows in the result.
inline bool lowers(double candidate, double current)
{
    return std::isnan(candidate) || candidate < current;
}

// One flange with its lip and the web it springs from, along their centre
// lines: web depth, flange width and lip depth, and one sheet's thickness.
struct lipped_outline {
    double web, flange, lip, t;
};

// The outline of a channel or Z of out-to-out depth, width and lip depth.
lipped_outline centre_lines(double depth, double width, double lip, double t);

// Elastic distortional buckling stress (E 200000 MPa), column and beam, of
// the standard's closed form, and with the half-wavelength it takes.
double distortional_stress_column(const lipped_outline &o);
double distortional_stress_beam(const lipped_outline &o);
struct closed_form {
    double stress, half_wavelength;
};
closed_form distortional_closed_form(const lipped_outline &o, bool beam);

// The elastic distortional buckling stress the members take, of a lipped
// channel ('C') or lipped Z ('Z') of the dimension words D B L ri and one
// sheet's t, as a column or (`beam`) bent about the axis normal to its web:
// the closed form's, held to the elastic distortional buckling stress of
// the section's own strips at the closed form's half-wavelength (their
// lowest mode of the flanges' distortion; the web's local modes are the
// effective widths' business). Where the web's rotational stiffness comes
// out reduced below zero the closed form works it out again with the web's
// bending stiffness alone, and stood far above the section's distortional
// buckling stress: a web 1 mm deeper could make a column a third stronger.
// The standard takes fod from a rational elastic buckling analysis as well
// as from the closed form.
double distortional_stress(char shape, double depth, double width, double lip, double ri, double t, bool beam);

// Nominal column capacity of a section of gross area `area` for the elastic
// distortional stress fod.
double distortional_column_capacity(double area, double fy, double fod);

// Critical stress of a beam for the elastic distortional stress fod (the
// member moment capacity is the effective modulus at it times it).
double distortional_beam_stress(double fy, double fod);

// The 1996 edition's curves: the column stress fn (the member capacity is
// the full area times fn, the curve being of the whole section's load) and
// the beam's critical stress fc (the effective modulus at fc times fc).
double distortional_column_stress_1996(double fy, double fod);
double distortional_beam_stress_1996(double fy, double fod);

}  // namespace zf_aust
