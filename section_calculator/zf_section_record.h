// What every section-property calculator shares: the values of a
// section_properties record in word order, the check that the dimensions
// describe a section that can be folded, and the record writer.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "zf_records.h"
#include "zf_text.h"

// The 21 values of a section_properties record, in word order.
using zf_property_values = std::array<double, prop_count>;

// A calculator's answer: its values, and whether the dimensions describe a
// real section. Values of an unsound section mean nothing.
struct zf_section_result {
    zf_property_values values{};
    bool sound = false;
};

// Decimals of word 0, of words 1 to 17 and of words 18 to 20, and how many
// words the shape writes.
struct zf_record_format {
    int first;
    int middle;
    int last;
    std::size_t words;
};

// Written in place of a value that is not a property of any real section:
// the record keeps its word count, and the word reads as 0.
inline constexpr std::string_view invalid_property_word = "invalid";

// Squares and cubes in the section formulas.
inline double sq(double v)
{
    return v * v;
}
inline double cube(double v)
{
    return v * v * v;
}

// The thickness is at least a micrometre, the inside radius is not negative, and no flat
// length (or gap, or room left between two lips) is negative; all finite.
bool section_is_sound(double t, double ri, std::initializer_list<double> flats);

// The same values in a frame turned through 90°: every x value changes
// places with its y counterpart (words 3/4, 5/6, 7/8, 9/10, 14/15, 16/17
// and 19/20).
zf_property_values exchange_axes(const zf_property_values &values);

// A section_properties record as written, with what each of its words reads
// as, so that a member check run on it at once need not read the text.
struct zf_properties_record {
    std::string text;
    zf_number_list numbers;  // read_double of each word of text, in order
    bool sound = false;      // as properties_sound finds the text
};

// The record: each value with its decimals and one blank. An unsound
// section, or one whose values are not all finite, writes every word as
// the invalid word; a negative value where only a size can stand (lengths,
// areas, second moments, radii of gyration, J, Iw, moduli) writes that word
// as the invalid word.
zf_properties_record write_section_record(const zf_section_result &result, const zf_record_format &format);
