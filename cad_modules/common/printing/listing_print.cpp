// The listing printout.
#include "listing_print.h"

#include "common/report/report_printer.h"

void print_report_lines(const std::vector<std::string>& lines, int size, const std::array<int, 4>& margins) {
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.start_document();
  const int slot = printer.add_font("Courier", size, 16);
  printer.set_margins(margins[0], margins[1], margins[2], margins[3]);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_page();
  for (const std::string& l : lines) printer.print_line(slot, l, 0, 0);
  printer.end_page();
  printer.end_document();
}
