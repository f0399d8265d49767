// The pages the main truss dialog's print makes, counted before it prints: the print laid out as it
// prints, its pages counted and nothing drawn, its texts measured on the canvas of a surface of the
// paper it is to lie on (the PDF print's A4), so that the tables that run over a page count as the
// pages they take.
#pragma once

#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "truss/model/truss_globals.h"

// Every truss of the list is built again on the way: the caller builds the one it shows afterwards.
// `current_load_case` is the one the dialog shows, from 1.
int count_print_pages(truss_globals& t, print_surface& measure, const std::vector<int>& trusses,
                      const std::string& options, int current_load_case);
