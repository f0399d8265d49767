#include "zf_design_code.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "aisi/zf_run_ansi2001.h"
#include "asnzs4600/zf_run_aust1996.h"
#include "asnzs4600/zf_run_aust2005.h"
#include "bs5950/zf_run_brit1998.h"
#include "env1993/zf_run_euro3.h"
#include "zf_design_steel.h"
#include "zf_records.h"
#include "zf_section_record.h"
#include "zf_text.h"

namespace {

struct zf_code_prefix {
    std::string_view prefix;  // compared with as many leading characters of the name
    zf_family family;
};

// Leading characters of the code name, in the order they are compared; a
// name matching none runs AS/NZS 4600:2005.
constexpr zf_code_prefix code_table[] = {
    {"AS/NZS 4600:1996", zf_family::aust1996}, {"BS5950", zf_family::brit1998},
    {"AISI S100-07", zf_family::ansi2001},     {"CSA S136-2007", zf_family::ansi2001},
    {"ENV 1993-1-3:1996", zf_family::euro3},   {"ENV 1993-1-3:2006", zf_family::euro3},
};

}  // namespace

zf_family code_family_of(std::string_view code)
{
    for (const zf_code_prefix &entry : code_table) {
        if (code.starts_with(entry.prefix))
            return entry.family;
    }
    return zf_family::aust2005;
}

namespace {

// Words of a properties record that no real section has zero or negative:
// the area (a caller's record may leave words no member check reads at zero).
bool must_be_positive(std::size_t word)
{
    return word == 1;
}

}  // namespace

bool properties_sound(std::string_view properties)
{
    bool sound = true;
    std::size_t index = 0;
    // Every word a decimal number (the invalid word is none) that reads as
    // a finite one.
    for_each_parameter(properties, [&sound](std::string_view word) {
        sound = decimal_number(word) && reads_finite(word);
        return sound;
    });
    if (!sound)
        return false;
    for_each_parameter(properties, [&sound, &index](std::string_view word) {
        if (must_be_positive(index++))
            sound = read_double(word) > 0.0;
        return sound && index <= 1;
    });
    return sound;
}

namespace {

constexpr double shortest_length = 1.0e-3;  // mm

// The moment gradient factor Cb of the codes: 1 under uniform moment, the
// least any moment diagram gets, up to 2.3 for end moments bending the
// member in double curvature (the AS/NZS 4600:1996 formula's cap, and about
// what the 12.5·Mmax formula of AS/NZS 4600:2005 and AISI S100 gives it and
// fixed ends); 3 is the cap the 12.5·Mmax formula is given where it is
// capped. Beyond that no code's diagram reaches.
constexpr double least_cb = 1.0, greatest_cb = 3.0;

// The member words part of member_inputs_sound; `read`, when given, is what
// zf_number_list::read read of them without brackets as quotes.
bool member_words_sound(std::string_view member, const zf_number_list *read = nullptr)
{
    // Absent member words read as 0, as the member checks read them.
    zf_number_list own;
    if (!read || !read->plain()) {
        own.read(member);
        read = &own;
    }
    const zf_number_list &values = *read;
    if (!leading_words_decimal(member, 3, false))
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const double value = values.or_zero(i);
        if (!std::isfinite(value) || value < 0.0 || (i == 2 && !(value >= least_cb && value <= greatest_cb)))
            return false;
        // A length of 0 is a member braced throughout; one that is not 0 but
        // shorter than a micrometre overflows the buckling stresses.
        if (i < 2 && value > 0.0 && value < shortest_length)
            return false;
    }
    return true;
}

// Lengths beyond this (mm, a thousand kilometres) are run at it: the
// member's buckling stresses and capacities are nil either way, and
// vanishing stresses meet infinite ratios in the formulas.
constexpr double longest_length = 1.0e9;

// The member words the checks run: a member longer than the longest at it.
// Empty when the words are run as given (the common case). A member braced
// throughout (length 0) keeps its infinite buckling stresses: its column
// stress is the yield stress, and its lateral buckling stress too (an
// elastic moment of infinite stresses may come out as no number).
std::string bounded_lengths(std::string_view member, const zf_number_list &read)
{
    // Words other than plain numbers read as the splitter reads them.
    zf_number_list own;
    if (!read.plain())
        own.read(member);
    const zf_number_list &values = read.plain() ? read : own;
    const auto bounded = [](double length) { return length > longest_length; };
    if (!bounded(values.or_zero(0)) && !bounded(values.or_zero(1)))
        return {};
    zf_word_list words;
    split_parameter_list(member, words);
    words.resize(std::max<std::size_t>(words.size(), 3), "0");
    for (std::size_t i = 0; i < 2; ++i) {
        if (values.or_zero(i) > longest_length)
            words[i] = "1e9";
    }
    std::string out;
    for (const std::string &w : words) {
        out += w;
        out += ' ';
    }
    return out;
}

}  // namespace

double zf_moment_factor(double m_max, double m_quarter, double m_middle, double m_three_quarter)
{
    const double peak = std::fabs(m_max);
    const double sum = 2.5 * peak + 3 * std::fabs(m_quarter) + 4 * std::fabs(m_middle) + 3 * std::fabs(m_three_quarter);
    if (!(peak > 0) || !std::isfinite(sum))
        return least_cb;
    return std::clamp(12.5 * peak / sum, least_cb, greatest_cb);
}

bool member_inputs_sound(std::string_view member, std::string_view properties)
{
    return properties_sound(properties) && member_words_sound(member);
}

void invalidate_capacities(std::string &result)
{
    zf_word_list words;
    split_parameter_list(result, words);
    if (words.empty())
        return;
    std::string out = words.front() + ' ';
    for (std::size_t i = 1; i < words.size(); ++i) {
        out.append(invalid_capacity_word);
        out += ' ';
    }
    result = std::move(out);
}

zf_dispatch_status dispatch_design_code(std::string_view code, std::string_view shape, std::string_view dimensions,
                                        std::string_view member, const std::string &properties, std::string &result)
{
    return dispatch_design_code(code, shape, dimensions, member, properties, properties_sound(properties), result);
}

namespace {

// No steel is stronger (MPa): a larger yield stress or tensile strength
// overflows the capacities.
constexpr double strongest_steel = 1.0e5;

// Words of the dimension text, and whether the yield stress and tensile
// strength (words 5 and 6) are decimal numbers, finite and positive.
std::size_t dimension_words(std::string_view dimensions, bool &steel_sound)
{
    std::size_t count = 0;
    steel_sound = true;
    std::size_t pos = 0;
    while (pos < dimensions.size()) {
        while (pos < dimensions.size() && dimensions[pos] == ' ')
            ++pos;
        if (pos == dimensions.size())
            break;
        std::size_t end = dimensions.find(' ', pos);
        if (end == std::string_view::npos)
            end = dimensions.size();
        if (count == 5 || count == 6) {
            const std::string_view word = dimensions.substr(pos, end - pos);
            const double value = read_double(word);
            steel_sound = steel_sound && decimal_number(word) && value > 0.0 && value <= strongest_steel;
        }
        ++count;
        pos = end;
    }
    return count;
}

// The dimension words with the yield stress and tensile strength (words 5
// and 6) the code designs the steel with, when it designs it with less than
// the steel's own (AS/NZS 4600 on thin G550 sheet); empty when the words are
// run as given. Every member check of the family reads its steel from here,
// so none can be handed the nominal strengths.
std::string design_steel_dimensions(std::string_view code, std::string_view dimensions)
{
    zf_word_list words;
    split_parameter_list(dimensions, words);
    if (words.size() < 7)
        return {};
    const double t = read_double(words[4]), fy = read_double(words[5]), fu = read_double(words[6]);
    if (!(t > 0) || !(fy > 0) || !(fu > 0) || !std::isfinite(t) || fy > strongest_steel || fu > strongest_steel)
        return {};
    const zf_design_strengths s = design_strengths(code, t, fy, fu);
    if (s.fy == fy && s.fu == fu)
        return {};
    const auto shortest = [](double v) {
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return error == std::errc() ? std::string(buffer, end) : std::string("invalid");
    };
    words[5] = shortest(s.fy);
    words[6] = shortest(s.fu);
    std::string out;
    for (const std::string &w : words) {
        out += w;
        out += ' ';
    }
    return out;
}

}  // namespace

zf_dispatch_status dispatch_design_code(std::string_view code, std::string_view shape, std::string_view dimensions,
                                        std::string_view member, const std::string &properties, bool sound_properties,
                                        std::string &result, const zf_known_numbers *known)
{
    result.assign(no_capacity_result);
    zf_number_list member_numbers;  // read once for the check and the soundness test
    const zf_number_list *member_read = nullptr;
    // What the checks run: members beyond the longest at it. The soundness
    // test reads the words as given.
    member_numbers.read(member, false);
    const bool member_sound = member_words_sound(member, &member_numbers);
    const std::string bounded = member_sound ? bounded_lengths(member, member_numbers) : std::string();
    if (!bounded.empty()) {
        member = bounded;
        member_numbers.read(member, false);
    }
    // The steel the code designs with; the soundness tests below read the
    // words as given.
    const std::string design_dimensions = design_steel_dimensions(code, dimensions);
    const std::string_view run_dimensions = design_dimensions.empty() ? dimensions : design_dimensions;
    switch (code_family_of(code)) {
        case zf_family::aust1996:
            zf_run_aust1996().dispatch_shape(result, properties, shape, run_dimensions, member);
            break;
        case zf_family::brit1998:
            zf_run_brit1998().dispatch_shape(result, properties, shape, dimensions, member);
            break;
        case zf_family::ansi2001:
            zf_run_ansi2001().dispatch_shape(result, properties, code, shape, dimensions, member);
            break;
        case zf_family::euro3: zf_run_euro3().dispatch_shape(result, properties, shape, dimensions, member); break;
        case zf_family::aust2005: {
            member_read = &member_numbers;
            zf_known_numbers given = known ? *known : zf_known_numbers();
            given.member = member_read;
            if (!design_dimensions.empty())
                given.dimensions = nullptr;  // read again, at the design strengths
            zf_run_aust2005().dispatch_shape(result, properties, shape, run_dimensions, member, &given);
            break;
        }
    }
    if (result == no_capacity_result)
        return zf_dispatch_status::no_member_check;
    // Every family reads the yield stress and tensile strength, words 5 and 6.
    bool steel_sound = true;
    if (dimension_words(dimensions, steel_sound) < 7) {
        result.assign(no_capacity_result);
        throw zf_short_record();
    }
    // A capacity that came out negative or not finite is written as the
    // invalid word: the record is no answer, whatever its other words.
    if (sound_properties && steel_sound && member_sound && result.find(invalid_capacity_word) == std::string::npos)
        return zf_dispatch_status::ok;
    invalidate_capacities(result);
    return zf_dispatch_status::invalid_input;
}
