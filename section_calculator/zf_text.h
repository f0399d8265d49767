// Text records of the section calculator: splitting, word access, number
// reading and writing. All of it is independent of the process locale.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A record held fewer words than a calculation step reads. Thrown by the
// word readers; the exports turn it into their failure status.
class zf_short_record : public std::exception {
public:
    const char *what() const noexcept override { return "record has too few words"; }
};

using zf_word_list = std::vector<std::string>;

// Splits a record into its words: backslashes dropped, brackets read as
// quotes, a quoted group kept as one word. The list is emptied first.
void split_parameter_list(std::string_view record, zf_word_list &list);

// Calls `visit` with each word of a record as split_parameter_list splits
// it, until `visit` returns false; no word is copied.
void for_each_parameter(std::string_view record, const std::function<bool(std::string_view)> &visit);

// Word `index` (0-based) of a record, brackets not treated as quotes. Empty
// for an empty record or an index past the last word; a negative index on a
// non-empty record throws zf_short_record.
std::string get_list_word(std::string_view record, int index);

// `value` in fixed-point notation with `decimals` decimals, as the C
// library's "%.Nf" writes it in the C locale ("inf", "nan" included).
std::string format_double(int decimals, double value);

// A word read as the C library's text-to-double conversion reads it in the
// C locale: leading white space skipped, the longest number prefix taken,
// 0 when there is none.
double read_double(std::string_view word);

// Whether read_double reads the word as a finite number, mostly without
// reading it.
bool reads_finite(std::string_view word);

// True when every word of the record reads as a finite number, known
// without reading them: nothing but digits, points, signs and white space,
// and no word of 300 characters or more. False says nothing.
bool plain_finite_numbers(std::string_view record);

// Whether a word is a decimal number as a whole, the one rule every record
// word that holds a number is held to: an optional sign, digits with a point
// among or after them, an optional exponent. The number reader takes more
// ("5S0" as 5, "7mm" as 7, "0x7" as 7), which no caller wrote as a number.
bool decimal_number(std::string_view word);

// Whether each of the first `count` words of a record (as the splitter
// splits it, or with `brackets_as_quotes` false as get_list_word does) is a
// decimal number; words the record lacks are not looked at.
bool leading_words_decimal(std::string_view record, std::size_t count, bool brackets_as_quotes = true);

// A word read as the C library's text-to-integer conversion reads it;
// values beyond the int range are held at its limits.
int read_int(std::string_view word);

// Word `index` of a list read as a number; throws zf_short_record when the
// list has no such word.
double list_number(const zf_word_list &list, std::size_t index);

// The words of a record read as numbers, each word once: what read_double
// reads of each word the splitter gives, in order.
class zf_number_list {
public:
    // Reads the words as split_parameter_list splits them or, with
    // `brackets_as_quotes` false, as get_list_word does. Emptied first.
    void read(std::string_view record, bool brackets_as_quotes = true);
    // Whether the last read found nothing but plain numbers between blanks:
    // the list is then the same whichever way brackets are taken.
    bool plain() const { return plain_; }
    void clear()
    {
        size_ = 0;
        more_.clear();
        plain_ = false;
    }
    void push_back(double value)
    {
        if (size_ >= first_.size())
            return push_more(value);
        first_[size_++] = value;
    }
    std::size_t size() const { return size_; }
    // Word i; throws zf_short_record past the last word.
    double at(std::size_t i) const
    {
        if (i >= size_)
            throw zf_short_record();
        return i < first_.size() ? first_[i] : more_[i - first_.size()];
    }
    // Word i, or 0 past the last word (as a missing word reads).
    double or_zero(std::size_t i) const { return i < size_ ? at(i) : 0.0; }

private:
    void push_more(double value);

    std::array<double, 24> first_{};  // as many words as the longest records hold
    std::vector<double> more_;
    std::size_t size_ = 0;
    bool plain_ = false;
};

inline double list_number(const zf_number_list &list, std::size_t index)
{
    return list.at(index);
}

// Appends `value` with `decimals` decimals and one blank.
void append_value(std::string &text, int decimals, double value);

// The same, and gives back what read_double reads of the word written.
double append_value_read(std::string &text, int decimals, double value);
