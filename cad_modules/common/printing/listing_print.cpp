// The listing printout.
#include "listing_print.h"

#include "common/report/report_printer.h"

void print_report_lines(const std::vector<std::string>& lines) {
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.start_document();
  const int slot = printer.add_font("Courier", 10, 16);
  printer.set_margins(50, 50, 75, 50);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_page();
  for (const std::string& l : lines) printer.print_line(slot, l, 0, 0);
  printer.end_page();
  printer.end_document();
}
