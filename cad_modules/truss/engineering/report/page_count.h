// The pages the main truss dialog's print makes, counted before it prints: the print laid out as it
// prints, its pages counted and nothing drawn, its texts measured on the canvas of a surface of the
// paper it is to lie on (the PDF print's A4), so that the tables that run over a page count as the
// pages they take.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "truss/model/truss_globals.h"

// Every truss of the list is built again on the way: the caller builds the one it shows afterwards.
// `current_load_case` is the one the dialog shows, from 1. `ask` readies each of the count's
// builders as the print's are (the plan's questions about the truss built), so that a truss
// counts the load cases it prints.
class truss_engineering;
int count_print_pages(truss_globals& t, print_surface& measure, const std::vector<int>& trusses,
                      const std::string& options, int current_load_case,
                      const std::function<void(truss_engineering&)>& ask = {});
