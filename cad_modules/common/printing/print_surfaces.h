// Print surfaces of the page printer on the GUI layer: a print job on a printer, and a PDF file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/report/report_printer.h"
#include "gui/PrintDialogs.h"

// A PDF document of the given page size in millimetres, written when the document ends; null when
// the file cannot be started (its folder missing or not writable). Its pages lie as the size is
// given until set_page_orientation turns them.
std::unique_ptr<print_surface> make_pdf_surface(const std::string& path, double width_mm, double height_mm,
                                                int dots_per_inch = 600);
// A print job on the current printer; null when it cannot start. Its first page lies as the printer
// is set up unless an orientation is given.
std::unique_ptr<print_surface> make_printer_surface(const std::string& title,
                                                    std::optional<gui::TPageOrientation> first_page = std::nullopt);
// The printer the print dialog chose: one that prints to a file (driver "pdf", the file its port,
// as a scripted session's printer is) gets the pages as an A4 PDF document, any other a print job;
// the first page lies as the printer is set up unless an orientation is given.
std::unique_ptr<print_surface> make_chosen_surface(const std::string& title,
                                                   std::optional<gui::TPageOrientation> first_page = std::nullopt);
// The file the print dialog chose to print to (the current printer's port when it prints to a
// file); empty for a printer.
std::string chosen_pdf_file();
// How the pages the surface starts from now on lie, on the same paper, so that one PDF or print job
// holds portrait and landscape pages; page_width and page_height follow the page. False when the
// surface cannot turn them: one not made here, or a print job before its first page (whose
// orientation make_printer_surface takes).
bool set_page_orientation(print_surface& surface, gui::TPageOrientation orientation);
