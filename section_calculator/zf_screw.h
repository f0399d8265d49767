// Design capacities of screwed and bolted lap joints of thin steel sheets.
#pragma once

#include <string_view>

class zf_screw {
public:
    // Capacity in newtons of one screw of diameter d in a sheet of
    // thickness t and tensile strength fu; BS 5950 when the code name starts
    // with "BS", AS/NZS 4600 otherwise (the sheet at its design strength, as
    // zf_screw_joint_design_strengths takes a sheet of no known yield). 0 for
    // a text that is no decimal number or dimensions no screw has.
    double run(std::string_view code, std::string_view diameter, std::string_view thickness,
               std::string_view tensile_strength);
};

// A lap joint of two sheets fastened by n self-drilling screws of diameter d:
// t1 the sheet under the head, t2 the sheet the screw threads into, fu1 and
// fu2 their tensile strengths (mm, MPa). fy1 and fy2 are the sheets' yield
// stresses (0 where the caller gives none, negative where it gives the fu
// the code designs the sheet with) and dw the diameter of the screw's head
// or washer (0 for none).
struct zf_screw_joint {
    double d = 0, t1 = 0, t2 = 0, fu1 = 0, fu2 = 0, n = 0;
    double fy1 = 0, fy2 = 0, dw = 0;
};

// The least edge distance and spacing (mm) and the capacities (N) of the
// group: shear, pull-out and pull-over, and the diameter of the head (or
// washer) the pull-over takes to bear on the sheet (mm).
struct zf_screw_joint_capacities {
    double edge = 0, spacing = 0, shear = 0, pull_out = 0, pull_over = 0, head = 0;
};

// Whether d (mm) lies within the screw clauses' range, 3.0 to 7.0 mm (the
// same in every family); the exports refuse a screw outside it.
bool zf_screw_diameter_in_range(double d);

// Whether a sheet of thickness t (mm) is one a member could be made of: a
// micrometre at least, as every member check holds a section's sheet, and
// no more than the 1000 mm VdDesignSteel takes.
bool zf_screw_sheet_in_range(double t);

// Whether a yield stress given for a sheet (MPa) is a steel's: 1 MPa at
// least (a yield of 1e-320 read as a ductile steel and rated thin G550 at
// its nominal fu) and no more than the 1e5 MPa every strength is held to.
bool zf_screw_yield_in_range(double fy);

// BS 5950-5 when `bs5950`, else AS/NZS 4600 (capacity factors applied). In
// shear, the tilting and bearing limit of equal sheets holds up to t2/t1 =
// 1.0 and the bearing limit from 2.5, linearly by t2/t1 between them. The
// pull-over bears on dw, at most 12.5 mm (AS/NZS 4600) or 225 mm (BS 5950),
// or on 2.25 d where no dw is given. fu1 and fu2 are taken as they stand.
zf_screw_joint_capacities zf_screw_joint_design(bool bs5950, const zf_screw_joint &joint);

// The joint with each sheet's fu as the code designs the sheet: under
// AS/NZS 4600 (every code name but those starting with "BS", both editions
// alike) the strength design_strengths gives for the sheet's thickness, yield
// stress and fu. A sheet of no known yield stress is taken at the yield its
// fu allows at most (fy = fu), so that high-strength sheet under 0.9 mm is
// never rated above the code's 0.75 fu; a caller who knows the yield of a
// weaker thin sheet gives it. A sheet of negative yield keeps its fu (the
// caller's design strength). BS 5950 takes the sheets as they stand.
zf_screw_joint zf_screw_joint_design_strengths(std::string_view code, zf_screw_joint joint);

// A single bolt in a lap joint of two sheets to AS/NZS 4600: diameter d, edge
// distance e, sheets t1 and t2, the sheets' yield and tensile strengths fy
// and fu, the bolt's tensile strength fuf (mm, MPa). The bolt shears with its
// threads in the shear plane (its core area).
struct zf_bolt_joint {
    double d = 0, e = 0, t1 = 0, t2 = 0, fy = 0, fu = 0, fuf = 0;
};

struct zf_bolt_joint_capacities {
    double edge = 0;                   // least edge distance (mm)
    double tear_out = 0, bearing = 0;  // of the thinner sheet (N)
    double bolt_shear = 0;             // 0 when !known_bolt
    double joint = 0;                  // the least of the three
    bool known_bolt = false;           // d is an ISO metric coarse size the table holds
    // Without a known bolt the joint is known only where the sheets carry
    // nothing (an empty diameter, thickness, edge distance or strength).
    bool known_joint = false;
};

// The editions whose bolt clauses the library holds. Their bearing factor
// C of a bolt with washers under its head and nut: 3.0 at every d/t by the
// 1996 edition; by the 2005 edition 3.0 below d/t 10, 4 − 0.1 d/t from 10
// to 22 and 1.8 above (t the thinner sheet).
enum class zf_bolt_edition { aust1996, aust2005 };
double zf_bolt_bearing_factor(zf_bolt_edition edition, double d, double t);

// The edition of a design code name by its leading characters; false for
// a code whose bolt clause the library does not hold.
bool zf_bolt_edition_of(std::string_view code, zf_bolt_edition *edition);

zf_bolt_joint_capacities zf_bolt_joint_design(zf_bolt_edition edition, const zf_bolt_joint &joint);

// The core (minor diameter) area in mm2 of the ISO metric coarse bolt of
// nominal diameter d, M5 to M36 in the first-choice sizes; 0 for any other d.
double zf_bolt_core_area(double d);
