// AS/NZS 4600 effective widths of the flat elements of a section: a uniformly compressed
// element, and a compression flange stiffened by a lip, which may also cut the lip back. The
// effective modulus and the effective area of a section are sums over these widths.
#pragma once

namespace as4600 {

// The effective width of a flat element b wide under the stress f, with the plate buckling
// coefficient k; `thickness` is the plate's (twice the sheet where two sheets act together).
double plate_width(double b, double thickness, double k, double f);

// Reduces a compression flange b wide and its lip (effective width `lip`, flat width lip_flat,
// overall depth lip_depth) for a lip too small to hold the flange's edge in line.
void edge_stiffened_flange(double& b, double& lip, double thickness, double lip_flat, double lip_depth, double f);

}  // namespace as4600
