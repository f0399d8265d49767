// Section properties of the flat plate LP, standing on its edge: depth D
// (word 0) and thickness t (word 4), the words between not used. The plate
// bends about the axis across its depth (x); its centroid and shear centre
// lie at its middle.
#pragma once

#include <string_view>

#include "zf_section_calculator.h"

class zf_section_lp : private zf_section_calculator {
public:
    // section_dimensions D B L ri t -> section_properties.
    // Throws zf_short_record when fewer than five words are given.
    zf_properties_record run(std::string_view dimensions);
};
