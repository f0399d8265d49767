// The strengths a design code lets a member of a steel be designed with: the
// steel's own yield stress and tensile strength, or less where the code holds
// the steel short of the ductility its rules assume.
#pragma once

#include <string_view>

struct zf_design_strengths {
    double fy = 0, fu = 0;
};

// AS/NZS 4600 (both editions): a steel under 0.9 mm of yield stress 500
// MPa or more whose tensile strength is below 1.08 times it (G550 sheet, and
// G500 rolled as thin) is designed with 0.75 fy, at most 410 MPa, and
// 0.75 fu, at most 495 MPa. Every other steel (G450 and weaker grades), and
// every other family, keeps fy and fu. The member checks of VdCode and
// VdCapacity, the bolted joint of VdBoltJoint and the screw joints of
// VdScrewJoint and VdScrew apply it themselves.
zf_design_strengths design_strengths(std::string_view design_code, double thickness, double fy, double fu);
