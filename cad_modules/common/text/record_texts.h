// Record, list and command-line texts of the modules: a record line split into fields,
// sorted lists without repeats, tallies for the bills and usage reports, named values on the
// command line and a timer on the host clock for trial runs.
#pragma once

#include <string>
#include <vector>

// Fields are blank-separated; double quotes or parentheses enclose a field with blanks, and an
// empty quoted field is one blank.
void split_quoted_fields(const std::string& line, std::vector<std::string>& fields);
void sort_unique_strings(std::vector<std::string>& items);  // byte order, exact repeats dropped
// A typed text made fit for a one-line, double-quoted record field: line breaks and tabs become
// blanks and double quotes single quotes.
std::string record_text(const std::string& typed);
std::string text_before_dash(const std::string& text);  // empty without a dash
// Field 1 of what follows the first "-", every "@" read as a blank; "0" when there is none.
std::string text_after_at(const std::string& text);
// Counts text in the parallel lists: its count goes up by one when the list holds it (letter
// case ignored), else it is appended with the count 1.
void tally_text(std::vector<std::string>& texts, const std::string& text, std::vector<double>& counts);
// The same with an amount: the text's total grows by it, or the text is appended with it.
void tally_amount(std::vector<std::string>& texts, const std::string& text, double amount, std::vector<double>& totals);
// Appends " <count>" to each text; the count list must be as long as the text list.
void append_counts_to_texts(std::vector<std::string>& texts, const std::vector<double>& counts);
void print_named_value(const std::string& name, const std::string& value);
int print_result(const std::string& text);  // 5100
void start_timer(double& seconds);          // seconds since midnight on the host clock
double print_elapsed_time(double start);
