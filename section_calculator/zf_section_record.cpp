#include "zf_section_record.h"

#include <cmath>

#include "zf_text.h"

namespace {

// Words that hold a size, never a signed position.
constexpr bool size_word(std::size_t word)
{
    switch (word) {
        case prop_xc:
        case prop_yc:
        case prop_x0:
        case prop_y0:
        case prop_beta_x:
        case prop_beta_y: return false;
        default: return true;
    }
}

bool all_finite(const zf_property_values &values, std::size_t words)
{
    for (std::size_t i = 0; i < words; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

void append_invalid(std::string &text)
{
    text.append(invalid_property_word);
    text += ' ';
}

}  // namespace

namespace {

// No sheet is thinner (mm, a micrometre, as no member is shorter): its flats
// run to millions of thicknesses, where the capacities of a caller's
// properties of another section came out as numbers.
constexpr double thinnest_sheet = 1.0e-3;

}  // namespace

bool section_is_sound(double t, double ri, std::initializer_list<double> flats)
{
    if (!(std::isfinite(t) && t >= thinnest_sheet && std::isfinite(ri) && ri >= 0.0))
        return false;
    for (double flat : flats)
        if (!(std::isfinite(flat) && flat >= 0.0))
            return false;
    return true;
}

zf_property_values exchange_axes(const zf_property_values &values)
{
    zf_property_values out = values;
    constexpr std::size_t pairs[][2] = {{prop_xc, prop_yc},
                                        {prop_ix, prop_iy},
                                        {prop_rx, prop_ry},
                                        {prop_x0, prop_y0},
                                        {prop_zx, prop_zy},
                                        {prop_beta_x, prop_beta_y},
                                        {prop_square_ix, prop_square_iy}};
    for (const auto &pair : pairs) {
        out[pair[0]] = values[pair[1]];
        out[pair[1]] = values[pair[0]];
    }
    return out;
}

zf_properties_record write_section_record(const zf_section_result &result, const zf_record_format &format)
{
    const std::size_t words = format.words < result.values.size() ? format.words : result.values.size();
    const bool valid = result.sound && all_finite(result.values, words);
    zf_properties_record record;
    record.text.reserve(words * 22);
    record.sound = true;
    for (std::size_t i = 0; i < words; ++i) {
        const double value = result.values[i];
        if (!valid || (size_word(i) && value < 0.0)) {
            append_invalid(record.text);
            record.numbers.push_back(0.0);  // the invalid word reads as 0
            record.sound = false;
            continue;
        }
        const int decimals = i == 0 ? format.first : (i < prop_square_area ? format.middle : format.last);
        const double read = append_value_read(record.text, decimals, value + 0.0);  // + 0.0: no "-0.000000"
        record.numbers.push_back(read);
        record.sound = record.sound && std::isfinite(read);
    }
    return record;
}
