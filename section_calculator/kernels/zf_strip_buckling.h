// Elastic buckling of a member whose walls may distort: the top hat's deep
// webs turning about the top plate's corners with the brims swinging out,
// the hemmed U's side walls turning about the web's corners with the folds,
// the flanges of a lipped channel bent about the axis parallel to its web
// turning about the web's corners with the lips compressed.
// No family's closed form holds these modes: the lateral and flexural-
// torsional formulas keep the cross-section's shape, and the distortional
// ones are for lipped flanges turning about a flat web.
//
// The section's centre lines, each bend cut off by its chord, are cut into
// plate strips; each strip stretches in its plane (linear across) and bends
// out of it (a cubic across), all of it one half sine wave along a member of
// the given half-wavelength, simply supported at its ends. So the walls bend across
// as they turn and warp along the member with the brims and the rest of the
// section. The elastic load is the smallest λ with K − λ·G singular (K the
// strips' elastic stiffness, G the work of the longitudinal stress), found
// by whether K − λ·G has a negative pivot and halving the interval.
// E = 200000 MPa, Poisson's ratio 0.3.
#pragma once

#include <vector>

struct zf_member_state;

namespace zf_strip {

struct point {
    double x, y;
};

// One wall of uniform thickness along a polyline of centre-line corners.
// A piece may be made of sheets lying on each other (`sheets`, one each
// where empty), which stretch together, bend each on its own and shear
// along the member as one (they are joined at intervals). A wall
// that is one half of a section symmetric about the plane x = 0 ends on
// that plane at both ends (`mirrored`): its modes are those of the section
// that the plane turns into themselves with the lateral displacement kept
// (lateral and torsional buckling, the walls' distortion): there the
// displacement along y and along the member are none. Its moments are the
// whole section's.
struct outline {
    std::vector<point> corners;
    std::vector<bool> bend;  // each piece between corners: a bend's chord (one strip) or a flat
    double t = 0;
    std::vector<double> sheets;
    bool mirrored = false;
};

// The top hat, the lipped top hat and the hemmed U (D B L ri t) on their
// centre lines, each bend cut off by its chord: y runs from the top plate
// (the web) towards the brims (the folds).
outline top_hat(double depth, double width, double brim, double ri, double t);
outline lipped_top_hat(double depth, double width, double brim, double ri, double t);
outline hemmed_u(double depth, double width, double fold, double ri, double t);
// The closed boxes of two channels whose flanges lie on each other (D B L ri
// t): the boxed lipped pair ('B': two lipped channels toe to toe, the box D −
// 2t deep between the double flanges' centres and B − t wide between the
// webs') and the lipped channel closed by a plain one ('O': D deep between
// them, B wide), as the half on one side of the plane between the webs,
// from the top flange's middle round to the bottom's. The pair's lips lap
// the webs (the closed channel's, on its plain web, are left out: they only
// stiffen it).
outline boxed_pair_half(char shape, double depth, double width, double lip, double ri, double t);
// The lipped channel on its side (D B L ri t): the web along y = 0, y
// towards the lips.
outline lipped_channel_on_side(double depth, double width, double lip, double ri, double t);
// The lipped channel and the lipped Z upright (D B L ri t): the web along
// x = 0 from y = −(D − t)/2 to (D − t)/2, the flanges along x (the Z's
// bottom flange towards −x) and the lips turned towards the web's middle.
outline lipped_channel(double depth, double width, double lip, double ri, double t);
outline lipped_z(double depth, double width, double lip, double ri, double t);

// Elastic buckling stress of the whole section in uniform compression at the
// half-wavelength `length` (0 when none is found).
double column_stress(const outline &o, double length);

// Elastic buckling moment (N mm) in bending about the axis through the
// centroid normal to y: `far_side_compressed` compresses the side of the
// greatest y (the brims, the folds), otherwise the side of the least.
double beam_moment(const outline &o, double length, bool far_side_compressed);

// The elastic loads of a top hat ('T'), lipped top hat ('M'), hemmed U
// ('U'), lipped channel on its side ('E'), boxed lipped pair ('B') or lipped
// channel closed by a plain one ('O') member of depth, width, brim,
// fold or lip depth, inside radius and thickness (the dimension words) at the half-wavelength `length`, for the
// modulus e: the column stress and the moments compressing the top
// plate or web (`near`) and the brims, folds or lips (`far`). Each is 0 where the
// member has no length (braced throughout) or no load is found. Each thread
// keeps its last few answers: the two senses and the column of a member,
// and its members in several families, share one. `near_share` is how far
// the near moment of `distortional_loads` counts as a distortional mode (1
// for a minimum of its curve; less for a shoulder, whose load it divides):
// a family whose distortional strength takes other factors than its member
// moment brings the check in by that share, so that it fades out with the
// shoulder instead of switching off at the distortional factor.
struct member_loads {
    double column = 0, near = 0, far = 0;
    double near_share = 1;
};
member_loads loads(char shape, double depth, double width, double edge, double ri, double t, double length, double e);

// The loads of the member of a shared member state (dimension words 0 to 3,
// t, E) at the length of its foy, the moments times its Cb.
member_loads loads(const zf_member_state &s, char shape);

// The elastic lateral buckling moment of a member of the closed box `box`
// ('B' or 'O', dimension words D B L ri and one sheet's t) of half-wavelength
// `length`, times cb: the section turning and its walls distorting as the
// member buckles (0 where the member has no length or none is found). The
// closed-section formula π·√(G·J·E·Iy)/L keeps the section's shape; a deep
// narrow box racks, its flanges moving apart sideways as its webs bend, at a
// fraction of it (down to about 0.75 of it at 8 m, 0.85 at 12 m, for a box
// seven times as deep as wide). Beyond 450 times the longest flat (where
// the strips lose their digits) it falls as 1/length from there.
double box_moment(char box, double depth, double width, double lip, double ri, double t, double length, double e,
                  double cb);
// The same of the member of a shared member state (its box, dimension words
// 0 to 3, t, E, Cb) over its length le_x, which the closed-section formula
// takes.
double box_moment(const zf_member_state &s);

// The distortional mode of the section: at half-wavelengths above the
// longest flat's 1.5 times (local buckling of the flats lies below), the
// first least load of the signature curve that the curve rises from again
// before the member modes take over (0 where the loads only fall). The
// column stress and the moments, each with its half-wavelength; a member at
// least that long buckles in it, in as many half-waves as it takes.
struct section_distortion {
    double column = 0, near = 0, far = 0;
    double column_length = 0, near_length = 0, far_length = 0;
};
section_distortion distortion(char shape, double depth, double width, double edge, double ri, double t, double e);

// The distortional loads that hold a member of the shared state's length
// (that of its foy), 0 where the section has no such mode. The far side's
// (the brims, folds or lips compressed): the least load of the signature
// curve over the half-wavelengths from its first point up to the length,
// the member's own of one half-wave over its length among them (a member
// shorter than the first point its own alone), so
// that nothing steps where a least load passes the length or a shallow
// minimum flattens out into a falling curve. The column's and the near
// side's: a mode's least load where its half-wavelength is not above the
// length, a shorter member's own load of one half-wave over it (never
// below the least, which it meets as the length reaches the
// half-wavelength).
member_loads distortional_loads(const zf_member_state &s, char shape);
member_loads distortional_loads(char shape, double depth, double width, double edge, double ri, double t, double length,
                                double e);

// The least elastic moments of the shared state's member (at the length of
// its foy): one half-wave over its length times its Cb, or the distortional
// loads above (without Cb), the lower; the codes without a distortional
// curve take them in their lateral one, so that nothing steps where the
// distortional mode's half-wavelength passes the length.
member_loads least_moments(const zf_member_state &s, char shape);

// The elastic distortional buckling stresses of a lipped channel ('C') or
// lipped Z ('Z') of the dimension words D B L ri and one sheet's t (E
// 200000), in uniform compression at the half-wavelength `lengths.column`
// and bent about the axis normal to its web at `lengths.beam` (the stress at
// the compressed flange's centre line): each its `limits` word where no
// distortional mode of the section's strips lies under it there, else the
// load of the lowest. The modes under the limit are taken in order and told
// apart by their shapes (a deep thin web buckling locally, its flanges
// turning along with its edges, is no distortional mode: the effective
// widths hold it); one partly local or global counts between its load and
// the limit by its distortional share, so that no stress jumps as a mode
// turns from one kind into the other. A closed form of the flanges'
// distortion so never stands above the section's own distortional mode at
// its half-wavelength. Each thread keeps its last few answers.
struct lipped_stresses {
    double column = 0, beam = 0;
};
lipped_stresses stresses_within(char shape, double depth, double width, double lip, double ri, double t,
                                const lipped_stresses &lengths, const lipped_stresses &limits);

// The length of a flexural stress fo about an axis of radius of gyration r
// (the length the family's lateral buckling stress was worked out on).
double length_of(double fo, double r, double e);

// fo lowered to the strip model's `load` where that is a positive number
// below it.
double lower(double fo, double load);

}  // namespace zf_strip
