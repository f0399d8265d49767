#include "zf_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr char quote = '"';
// Powers of ten that doubles hold exactly.
constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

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
void walk_prepared(const std::string &text, Add add)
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

// Walks a record word by word as the prepared form of it would be walked.
// A record without backslashes, quotes or (when they count as quotes)
// brackets prepares to itself and a blank: its words are read in place.
template <class Add>
void walk_words(std::string_view record, bool brackets_as_quotes, Add add)
{
    const bool prepare = std::any_of(record.begin(), record.end(), [brackets_as_quotes](char c) {
        return c == '\\' || c == quote || (brackets_as_quotes && (c == '(' || c == ')'));
    });
    if (prepare) {
        walk_prepared(prepare_record(record, brackets_as_quotes), add);
        return;
    }
    std::size_t pos = 0;
    while (pos < record.size()) {
        std::size_t blank = record.find(' ', pos);
        if (blank == std::string_view::npos)
            blank = record.size();
        if (blank > pos && !add(record.substr(pos, blank - pos)))
            return;
        pos = blank + 1;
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

// Digits with at most one point, read from `at` up to the first other
// character, which `at` is left on. With no more than 19 digits and no more
// than 2^53 as an integer they read exactly: the digits and the power of
// ten are both exact doubles, and one division rounds as a full conversion
// does. False for any other run of digits (or none).
bool scan_plain_decimal(const char *&at, const char *end, double &value)
{
    std::uint64_t digits = 0;  // wraps past 19 digits, which are refused
    const char *const first = at;
    while (at != end && is_digit(*at))
        digits = digits * 10 + static_cast<std::uint64_t>(*at++ - '0');
    const std::size_t whole = static_cast<std::size_t>(at - first);
    std::size_t decimals = 0;
    if (at != end && *at == '.') {
        const char *const fraction = ++at;
        while (at != end && is_digit(*at))
            digits = digits * 10 + static_cast<std::uint64_t>(*at++ - '0');
        decimals = static_cast<std::size_t>(at - fraction);
    }
    if (whole + decimals == 0 || whole + decimals > 19 || digits > (std::uint64_t(1) << 53))
        return false;
    value = static_cast<double>(digits) / exact_powers[decimals];
    return true;
}

// A word that is nothing but a plain decimal, read as scan_plain_decimal
// reads it.
bool read_plain_decimal(std::string_view text, double &value)
{
    const char *at = text.data();
    const char *const end = at + text.size();
    return scan_plain_decimal(at, end, value) && at == end;
}

// A record of words that are each a plain decimal, an optional minus before
// it, between single or repeated blanks: the common record, read in one pass
// as the word splitter and read_double would read it. A word of these
// characters that is no plain decimal ("-", "12345678901234567890") is read
// in full. False (list partly filled) at any other character: the record
// then needs the general splitter.
bool read_plain_record(std::string_view record, zf_number_list &list)
{
    const char *at = record.data();
    const char *const end = at + record.size();
    while (at != end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        const char *const word = at;
        const bool negative = *at == '-';
        at += negative ? 1 : 0;
        double value = 0.0;
        const bool plain = scan_plain_decimal(at, end, value);
        if (at != end && *at != ' ') {
            if (*at != '-' && *at != '.' && !is_digit(*at))
                return false;
            // A second sign or point: what read_double makes of the word.
            while (at != end && *at != ' ')
                ++at;
            list.push_back(read_double(std::string_view(word, static_cast<std::size_t>(at - word))));
            continue;
        }
        if (plain)
            list.push_back(negative ? -value : value);
        else
            list.push_back(read_double(std::string_view(word, static_cast<std::size_t>(at - word))));
    }
    return true;
}

// Writes the two digits of `pair` (below 100) before `at`.
char *put_pair(char *at, std::uint64_t pair)
{
    static constexpr char digits[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "4041424344454647484950515253545556575859606162636465666768697071727374757677787980"
        "81828384858687888990919293949596979899";
    at -= 2;
    at[0] = digits[2 * pair];
    at[1] = digits[2 * pair + 1];
    return at;
}

// Fixed notation of a value whose scaled magnitude (value times ten to the
// decimals) stays below 2^52, the common case, without the general exact
// conversion: the scaled value is the rounded product plus its exact error,
// which decides the nearest integer, ties going to the even one as the
// general conversion rounds. Appends it and one blank, and sets `read_back`
// to what read_double reads of it: the word is at most 16 digits with one
// point, so it reads as its digits (the rounded integer) over the power of
// ten, negated after a minus sign. False (nothing written) for any other
// value.
bool append_small_fixed(std::string &text, int decimals, double value, double &read_back)
{
    if (decimals < 0 || decimals > 15 || !std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    const double scale = exact_powers[decimals];
    const double product = magnitude * scale;
    if (!(product < 0x1p52))
        return false;
    std::uint64_t nearest = 0;
    if (decimals == 0) {
        // Whole numbers: adding 2^52 leaves no bit below the units, so the
        // sum is rounded to the nearest whole number, ties to even, and the
        // subtraction is exact. The word reads back as that number.
        read_back = (magnitude + 0x1p52) - 0x1p52;
        nearest = static_cast<std::uint64_t>(read_back);
    } else {
        const double error = std::fma(magnitude, scale, -product);
        nearest = static_cast<std::uint64_t>(product);               // the floor: product is not negative
        const double rest = product - static_cast<double>(nearest);  // exact below 2^52
        if (rest >= 0.25) {
            // |error| is at most half an ulp of a product below 2^52, a quarter,
            // so below a rest of a quarter the scaled value stays under a half.
            const double above_half = (rest - 0.5) + error;  // rest - 0.5 is exact; the sum keeps its sign
            if (above_half > 0.0 || (above_half == 0.0 && (nearest & 1) != 0))
                ++nearest;
        }
        read_back = static_cast<double>(nearest) / scale;
    }
    if (std::signbit(value))
        read_back = -read_back;
    char digits[26];
    char *end = digits + sizeof digits;
    char *at = end - 1;
    *at = ' ';
    int left = decimals;
    for (; left >= 2; left -= 2) {
        at = put_pair(at, nearest % 100);
        nearest /= 100;
    }
    if (left > 0) {
        *--at = static_cast<char>('0' + nearest % 10);
        nearest /= 10;
    }
    if (decimals > 0)
        *--at = '.';
    while (nearest >= 100) {
        at = put_pair(at, nearest % 100);
        nearest /= 100;
    }
    if (nearest >= 10)
        at = put_pair(at, nearest);
    else
        *--at = static_cast<char>('0' + nearest);
    if (std::signbit(value))
        *--at = '-';
    text.append(at, static_cast<std::size_t>(end - at));
    return true;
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
    if (read_plain_decimal(text, value))
        return value;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        return out_of_range_value(text);
    found = ec == std::errc();
    return found ? value : 0.0;
}

}  // namespace

void for_each_parameter(std::string_view record, const std::function<bool(std::string_view)> &visit)
{
    walk_words(record, true, visit);
}

void split_parameter_list(std::string_view record, zf_word_list &list)
{
    list.clear();
    if (record.empty())
        return;
    list.reserve(24);  // as many words as the longest records hold, in one allocation
    walk_words(record, true, [&list](std::string_view word) {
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
    std::string found;
    int at = 0;
    walk_words(record, false, [&](std::string_view word) {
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
    append_value_read(text, decimals, value);
}

double append_value_read(std::string &text, int decimals, double value)
{
    double read_back = 0.0;
    if (append_small_fixed(text, decimals, value, read_back))
        return read_back;
    // Fixed notation of a double needs at most 309 integer digits, a sign and
    // a point besides the decimals; the decimals are held to what exact
    // rounding can still change.
    constexpr int max_decimals = 1100;
    decimals = std::clamp(decimals, 0, max_decimals);
    char buffer[321 + max_decimals];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        end = buffer;
    read_back = read_double(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    *end++ = ' ';
    text.append(buffer, static_cast<std::size_t>(end - buffer));
    return read_back;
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

bool plain_finite_numbers(std::string_view record)
{
    // No letter means no exponent, infinity or not-a-number, and fewer than
    // 300 characters cannot reach the largest double.
    static constexpr auto allowed = [] {
        std::array<bool, 256> table{};
        for (const char c : std::string_view("0123456789.+- \t\n\v\f\r"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    bool plain = true;
    for (const char c : record)
        plain &= allowed[static_cast<unsigned char>(c)];
    if (!plain)
        return false;
    for (std::size_t start = 0; record.size() - start >= 300;) {
        const std::size_t blank = record.find(' ', start);
        if (blank == std::string_view::npos || blank - start >= 300)
            return false;
        start = blank + 1;
    }
    return true;
}

bool reads_finite(std::string_view word)
{
    return plain_finite_numbers(word) || std::isfinite(read_double(word));
}

bool decimal_number(std::string_view w)
{
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < w.size() && is_digit(w[i]))
        ++i, ++digits;
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && is_digit(w[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < w.size() && is_digit(w[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == w.size();
}

bool leading_words_decimal(std::string_view record, std::size_t count, bool brackets_as_quotes)
{
    if (count == 0)
        return true;
    std::size_t seen = 0;
    bool decimal = true;
    walk_words(record, brackets_as_quotes, [&](std::string_view word) {
        decimal = decimal_number(word);
        return decimal && ++seen < count;
    });
    return decimal;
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

void zf_number_list::read(std::string_view record, bool brackets_as_quotes)
{
    clear();
    if (read_plain_record(record, *this)) {
        plain_ = true;
        return;
    }
    clear();
    walk_words(record, brackets_as_quotes, [this](std::string_view word) {
        // A plain decimal, signed or not, as read_double reads it, without
        // its general steps.
        const bool negative = word.starts_with('-');
        double value = 0.0;
        if (read_plain_decimal(word.substr(negative ? 1 : 0), value))
            push_back(negative ? -value : value);
        else
            push_back(read_double(word));
        return true;
    });
}

void zf_number_list::push_more(double value)
{
    more_.push_back(value);
    ++size_;
}

double list_number(const zf_word_list &list, std::size_t index)
{
    if (index >= list.size())
        throw zf_short_record();
    return read_double(list[index]);
}
