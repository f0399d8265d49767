// Print surfaces of the page printer on the GUI layer: a print job on a printer, and a PDF file.
#pragma once

#include <memory>
#include <string>

#include "common/report/report_printer.h"

// A PDF document of the given page size in millimetres, written when the document ends.
std::unique_ptr<print_surface> make_pdf_surface(const std::string& path, double width_mm, double height_mm,
                                                int dots_per_inch = 600);
// A print job on the current printer; null when it cannot start.
std::unique_ptr<print_surface> make_printer_surface(const std::string& title);
