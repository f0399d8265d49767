// The five text records that cross the section calculator's boundary, and
// the word positions inside them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Texts, named after the record they hold.
using section_dimensions = std::string;  // shape dimensions, then fy and fu
using member_data = std::string;         // lex, ley, Cb
using section_properties = std::string;  // 21 numbers, each followed by a blank
using capacity_result = std::string;     // label and 13 values, each followed by a blank
using compliance_ratios = std::string;   // 9 utilisations in percent

// Word positions of section_properties.
enum zf_property_word : std::size_t {
    prop_centre_line = 0,
    prop_area,
    prop_mass,
    prop_xc,
    prop_yc,
    prop_ix,
    prop_iy,
    prop_rx,
    prop_ry,
    prop_x0,
    prop_y0,
    prop_r01,
    prop_j,
    prop_iw,
    prop_zx,
    prop_zy,
    prop_beta_x,
    prop_beta_y,
    prop_square_area,
    prop_square_ix,
    prop_square_iy,
    prop_count
};

// Word positions of capacity_result.
enum zf_capacity_word : std::size_t {
    cap_label = 0,
    cap_shear,
    cap_tension,
    cap_section_compression,
    cap_member_compression,
    cap_section_moment_pos,
    cap_member_moment_pos,
    cap_section_moment_neg,
    cap_member_moment_neg,
    cap_crippling_1,
    cap_crippling_2,
    cap_effective_area,
    cap_effective_modulus_pos,
    cap_effective_modulus_neg,
    cap_count
};

inline constexpr std::size_t capacity_value_count = cap_count - 1;  // words 1 to 13
inline constexpr std::size_t compliance_ratio_count = 9;

// The capacities text of a shape that no member class handles.
inline constexpr std::string_view no_capacity_result = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Written in place of a capacity that is negative or not finite: it reads as
// 0 (no capacity), so no caller takes it for a real capacity.
inline constexpr std::string_view invalid_capacity_word = "invalid";

// Values of words 1 to 13 of a capacity_result, factors already applied.
using zf_capacity_values = std::array<double, capacity_value_count>;

// The capacity_result text: "<family>-<shape> " and the 13 values with 0
// decimals, each followed by one blank.
std::string format_capacity_result(std::string_view family, std::string_view shape, const zf_capacity_values &values);
