// The section-property dispatcher: a shape code and a section_dimensions
// record give a section_properties record.
#pragma once

#include <string>
#include <string_view>

#include "zf_section_record.h"

class zf_run_properties {
public:
    // The properties record of the shape, or an empty record (sound, as an
    // empty text reads) for a shape code that no calculator handles (codes
    // compared exactly, upper case). Throws zf_short_record when the
    // dimensions are too few.
    zf_properties_record dispatch_shape(std::string_view shape, std::string_view dimensions);
};

// A section's properties record, and its dimension words as
// zf_number_list::read reads them, read when first asked for (a property
// record alone never needs them).
class zf_known_section {
public:
    zf_properties_record properties;

    const zf_number_list &dimension_numbers() const
    {
        if (!dimensions_read_) {
            dimension_numbers_.read(dimensions_);
            dimensions_read_ = true;
        }
        return dimension_numbers_;
    }
    void set_dimensions(std::string_view dimensions)
    {
        dimensions_.assign(dimensions);
        dimensions_read_ = false;
    }
    const std::string &dimensions() const { return dimensions_; }

private:
    std::string dimensions_;
    mutable zf_number_list dimension_numbers_;
    mutable bool dimensions_read_ = false;
};

// The record dispatch_shape gives, kept for the calling thread: the last few
// sections asked for (shape and dimension text alike to the byte) are
// answered from their record instead of being worked out again, as callers
// check many members of one section. The reference holds until the
// thread's next call; a short record throws as dispatch_shape does and
// keeps nothing.
const zf_known_section &zf_section_properties(std::string_view shape, std::string_view dimensions);
