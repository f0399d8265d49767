// The printout of a fixed-pitch report listing: the print dialog, then every line in "Courier"
// (10 and 16 points) with margins of 50 (top, bottom, right) and 75 (left) points, one point
// between lines and the modules' page footer; nothing is printed when the dialog is cancelled.
#pragma once

#include <string>
#include <vector>

void print_report_lines(const std::vector<std::string>& lines);
