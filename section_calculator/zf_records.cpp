#include "zf_records.h"

#include <cmath>

#include "zf_text.h"

std::string format_capacity_result(std::string_view family, std::string_view shape, const zf_capacity_values &values)
{
    std::string text;
    text.reserve(family.size() + shape.size() + 2 + values.size() * 10);
    text.append(family);
    text += '-';
    text.append(shape);
    text += ' ';
    for (double value : values) {
        // A capacity that came out negative or not finite stems from
        // dimensions that describe no real section: mark it instead of
        // writing a number a caller would check actions against.
        if (!std::isfinite(value) || value < 0.0) {
            text.append(invalid_capacity_word);
            text += ' ';
        } else {
            append_value(text, 0, value + 0.0);
        }
    }
    return text;
}
