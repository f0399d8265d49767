#include "zf_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

constexpr char quote = '"';

// The text that the word splitter walks: backslashes dropped, adjacent
// quote pairs opened up, optionally brackets turned into quotes, one blank
// appended. Pairs are replaced left to right without overlap, so three
// quotes give one opened pair and a single quote.
std::string prepare_record(std::string_view record, bool brackets_as_quotes)
{
    std::string text;
    text.reserve(record.size() + 8);
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\\')
            continue;
        text += record[i];
    }
    std::string opened;
    opened.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == quote && i + 1 < text.size() && text[i + 1] == quote) {
            opened += "\" \"";
            ++i;
        } else {
            opened += text[i];
        }
    }
    if (brackets_as_quotes)
        std::replace_if(
            opened.begin(), opened.end(), [](char c) { return c == '(' || c == ')'; }, quote);
    opened += ' ';
    return opened;
}

// Walks the prepared text word by word and calls `add` with each word;
// stops early when `add` returns false.
template <class Add>
void walk_words(const std::string &text, Add add)
{
    std::size_t pos = 0;
    while (text.size() - pos > 1) {
        if (text[pos] != quote) {
            std::size_t blank = text.find(' ', pos);
            if (blank == std::string::npos)
                blank = text.size();
            std::string_view word(text.data() + pos, blank - pos);
            pos = std::min(blank + 1, text.size());
            if (!word.empty() && !add(word))
                return;
            continue;
        }
        std::size_t closing = text.find(quote, pos + 1);
        if (closing == std::string::npos) {
            // An unclosed quote stands for an empty word; only the quote goes.
            pos += 1;
            if (!add(std::string_view()))
                return;
            continue;
        }
        std::string_view word(text.data() + pos + 1, closing - pos - 1);
        // The closing quote and the one character after it are consumed.
        pos = std::min(closing + 2, text.size());
        if (!add(word))
            return;
    }
}

bool is_c_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Magnitude of a decimal number that does not fit a double: infinity when
// its leading digit stands at or above the units place after the exponent
// is applied, zero otherwise.
double out_of_range_value(std::string_view text)
{
    std::size_t i = 0;
    long long lead = 0;  // decimal exponent of the first non-zero digit, plus 1
    bool seen_point = false, seen_nonzero = false;
    long long zeros_after_point = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !seen_point) {
            seen_point = true;
        } else if (is_digit(c)) {
            if (c != '0')
                seen_nonzero = true;
            if (!seen_point && seen_nonzero)
                lead = std::min(lead + 1, 1LL << 40);
            if (seen_point && !seen_nonzero)
                zeros_after_point = std::min(zeros_after_point + 1, 1LL << 40);
        } else {
            break;
        }
    }
    if (!seen_nonzero)
        return 0.0;
    if (lead == 0)
        lead = -zeros_after_point;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negative = text[j++] == '-';
        for (; j < text.size() && is_digit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1LL << 40);
        if (negative)
            exponent = -exponent;
    }
    return lead + exponent > 0 ? HUGE_VAL : 0.0;
}

// The unsigned part of a number after its sign; `found` tells whether any
// number was there.
double read_magnitude(std::string_view text, bool &found)
{
    found = true;
    const char *first = text.data();
    const char *last = first + text.size();
    double value = 0.0;
    bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        auto [ptr, ec] = std::from_chars(first + 2, last, value, std::chars_format::hex);
        (void)ptr;
        if (ec == std::errc::result_out_of_range) {
            // Hexadecimal overflow or underflow: decide by the binary exponent's sign.
            std::size_t p = text.find_first_of("pP");
            return (p != std::string_view::npos && p + 1 < text.size() && text[p + 1] == '-') ? 0.0 : HUGE_VAL;
        }
        return ec == std::errc() ? value : 0.0;  // "0x" without digits reads as the 0 before it
    }
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        found = false;  // a second sign: no number
        return 0.0;
    }
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        return out_of_range_value(text);
    found = ec == std::errc();
    return found ? value : 0.0;
}

}  // namespace

void split_parameter_list(std::string_view record, zf_word_list &list)
{
    list.clear();
    if (record.empty())
        return;
    std::string text = prepare_record(record, true);
    walk_words(text, [&list](std::string_view word) {
        list.emplace_back(word);
        return true;
    });
}

std::string get_list_word(std::string_view record, int index)
{
    if (record.empty())
        return std::string();
    if (index < 0)
        throw zf_short_record();
    std::string text = prepare_record(record, false);
    std::string found;
    int at = 0;
    walk_words(text, [&](std::string_view word) {
        if (at++ < index)
            return true;
        found.assign(word);
        return false;
    });
    return found;
}

std::string format_double(int decimals, double value)
{
    std::string text;
    append_value(text, decimals, value);
    text.pop_back();
    return text;
}

void append_value(std::string &text, int decimals, double value)
{
    // Fixed notation of a double needs at most 309 integer digits, a sign and
    // a point besides the decimals; the decimals are held to what exact
    // rounding can still change.
    constexpr int max_decimals = 1100;
    decimals = std::clamp(decimals, 0, max_decimals);
    char buffer[320 + max_decimals];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        end = buffer;
    text.append(buffer, end);
    text += ' ';
}

double read_double(std::string_view word)
{
    std::size_t i = 0;
    while (i < word.size() && is_c_space(word[i]))
        ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    bool found = false;
    const double value = read_magnitude(word.substr(i), found);
    return negative && found ? -value : value;
}

int read_int(std::string_view word)
{
    std::size_t i = 0;
    while (i < word.size() && is_c_space(word[i]))
        ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    long long value = 0;
    for (; i < word.size() && is_digit(word[i]); ++i)
        value = std::min(value * 10 + (word[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

double list_number(const zf_word_list &list, std::size_t index)
{
    if (index >= list.size())
        throw zf_short_record();
    return read_double(list[index]);
}
