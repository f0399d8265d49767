// The printout of a fixed-pitch report listing: the print dialog, then every line in "Courier"
// (10 and 16 points unless a report gives its own size) with margins of 50 (top, bottom, right) and
// 75 (left) points unless given (top, bottom, left, right), one point between lines and the
// modules' page footer; nothing is printed when the dialog is cancelled.
#pragma once

#include <array>
#include <string>
#include <vector>

void print_report_lines(const std::vector<std::string>& lines, int size = 10,
                        const std::array<int, 4>& margins = {50, 50, 75, 50});
