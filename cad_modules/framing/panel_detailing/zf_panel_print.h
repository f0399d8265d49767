// Printed panel sheets: one landscape page per selected line of the detailing list, in list order,
// as the document "Panel Details". The print object sizes a sheet of ISO proportions around the
// panel, maps it onto the printable page (y upward, origin at the bottom left), draws the border,
// the title strip ("Sheet n of N", drawing, client, job), the panel title, diagonal, description
// and joins, and the "Total Parts List" with the assembly weight; the page loop then draws the
// panel's frame on it in black: dimension texts, notes, failures, members with the section marks
// under the studs, and parts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/report/report_printer.h"

namespace gui {
class TDeviceContext;
}
class zf_panel_build;

class zf_panel_print {
 public:
  static constexpr const char* kDocument = "Panel Details";
  static constexpr const char* kFace = "Arial";

  // ---- Page data, set before each sheet ----
  gui::TDeviceContext* dc = nullptr;        // the printer's, attached by the caller
  std::vector<std::string> material_lines;  // fields 1 name, 2 length mm, 3 kg/m, 4 count
  std::vector<std::string> part_lines;      // field 0 part name, field 1 quantity
  double units_factor = 1.0;                // 1 in millimetres, else the sheet is in inches
  double panel_height = 0, panel_length = 0;
  int sheet_number = 1, sheet_count = 1;
  int lunits = 2, luprec = 0;      // how lengths are written
  int sheet_kind = 0;              // 0 a wall sheet, 1 a joist sheet
  int quantity = 1;                // identical assemblies on this sheet; below 1 counts as 1
  std::string job_record;          // fields 0 company, 1 client, 2 job
  std::string description_record;  // its field 14 is the centre title of a wall sheet
  std::string diagonal;            // already written as a length
  std::string panel_name, left_join, right_join;

  // ---- The sheet, as the frame leaves it ----
  double unit = 1;                           // u: the sheet's unit of length, in logical units
  double sheet_width = 0, sheet_height = 0;  // W and H, logical
  double base_height = 0;                    // y of the panel's base
  double margin_unit = 0;                    // x of the panel's start
  std::vector<double> column_widths;         // 1, name, length, count, total (in units u)
  double assembly_weight = 0;                // kg of one assembly, as printed

  // The whole sheet but the frame: sizing, mapping, border, title strip, titles and parts list.
  void print_sheet();
  void size_sheet();
  void map_sheet_to_page();
  void draw_border();
  void draw_title_strip();
  void draw_panel_title();
  void draw_diagonal();
  void draw_description();
  void draw_joins();
  void draw_parts_list();
  void total_materials();
  void total_parts();
  void measure_parts_columns();
  void draw_parts_table();

  // ---- Printing from the detailing dialog ----
  // Where the document goes: by default a print job on the printer the print dialog chose; tests
  // hand in a PDF file. A null surface means the document could not be started.
  using output = std::function<std::unique_ptr<print_surface>(const std::string& document)>;
  static void set_output(output o);

  // The "Print" button: the print dialog, then one page per selected line (build.lines and
  // build.selected). The buttons are turned off from the confirmed dialog to the end of the
  // document. Answers the pages printed; 0 when nothing was selected, the dialog was cancelled or
  // the document could not be started.
  int print_panels(zf_panel_build& build, const std::function<void(bool on)>& enable_buttons);
  // The pages of a started document: each selected line's panel laid out and printed.
  int print_pages(zf_panel_build& build, print_surface& surface);
  // The page of the panel just laid out: the sheet, then the frame on it.
  void print_page(zf_panel_build& build);

 private:
  int u(double n) const;  // n units u, truncated, in logical units
  void text_in_band(double x, double y0, double y1, const std::string& text, unsigned align);
  void text_on_band(double x, const std::string& text, unsigned align);
  void print_frame(zf_panel_build& build);
  void print_members(zf_panel_build& build);
  double px_ = 0, py_ = 0;
};
