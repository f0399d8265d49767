// The fields of a record as they are written, delimiters kept: a record rebuilt from some of its
// fields reads back exactly as the original did ("(90 41 11)" stays one field with its brackets).
#pragma once

#include <string>
#include <vector>

// Blank-separated fields; a field that opens with a double quote, a parenthesis, a square bracket
// or a bar runs to the matching closing character (or the end of the text).
std::vector<std::string> raw_record_fields(const std::string& record);

// The fields 0 to last_shared of a section or library record followed by the fields of the
// object's own record from last_shared + 1 to last (an "X" for a field the record lacks).
std::string record_with_own_tail(const std::string& section, const std::string& own, int last_shared, int last);

// The text without the given blank characters at either end ("" when it holds nothing else).
std::string trim_text(const std::string& text, const char* blanks = " \t");

// The whitespace-separated words of a text (a system file line, a list entry).
std::vector<std::string> text_words(const std::string& text);
