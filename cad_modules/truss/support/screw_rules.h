// The section calculator's screw clauses as the truss's joint checks ask them: the numbers go to
// it exactly, and an answer for no real screw or joint reads as 0.
#pragma once

#include <string>

// The tensile strength (MPa) the design code designs a sheet of thickness t, yield stress fy and
// tensile strength fu with (VdDesignSteel; AS/NZS 4600: G550 under 0.9 mm at 0.75 fu). A sheet of
// no known yield (fy 0) is taken as one whose yield is its fu, as the section calculator's screw
// clauses take it; fu itself where the calculator refuses the sheet. The truss's joints take the
// least of these over the members they join.
double calculator_sheet_strength(const std::string& design_code, double t, double fy, double fu);

// The design shear (N) of one screw of diameter d in a sheet of thickness t whose fu (MPa) is
// already the one the code designs it with (calculator_sheet_strength): VdScrewJoint's shear of
// two such sheets, the family chosen by the code name.
double calculator_screw(const std::string& design_code, double d, double t, double fu);

// The design shear (N) of one screw of VdScrewJoint: t1 and fu1 the sheet under the head, t2 and
// fu2 the sheet it threads into.
double calculator_screw_joint_shear(const std::string& design_code, double d, double t1, double fu1, double t2,
                                    double fu2);

// The least distance from a screw's centre to the end of a sheet it fastens (mm), as the design
// code gives it for a screw of diameter d (VdScrewJoint's edge distance); 0 for no real screw.
double calculator_screw_edge_distance(const std::string& design_code, double d);
