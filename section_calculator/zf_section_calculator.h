// What every section-property calculator built on the round-corner model
// reads first: the dimension words D, B, ri and t, the centre-line corner
// radius and quarter arc that follow from them, and the area and mass of
// the centre-line length.
#pragma once

#include <string_view>

#include "zf_section_record.h"
#include "zf_text.h"

class zf_section_calculator {
protected:
    // Reads the dimension words and from them D (word 0), B (1), ri (3) and t (4),
    // t taken `sheets` times for sections nested in one another.
    void read_dimensions(std::string_view dimensions, double sheets = 1.0);
    // Area and mass of the centre-line length lc.
    void area_from_length();

    zf_number_list dims_;
    double depth_ = 0, width_ = 0, ri_ = 0;
    double t_ = 0, rm_ = 0, u_ = 0, lc_ = 0, area_ = 0, mass_ = 0;
};
