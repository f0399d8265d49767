// The engineering report diagrams of the main truss dialog's print (landscape pages in the sheet
// frame of the truss sheets): for every selected truss, regenerated first, an optional design
// summary page and, for every printed load case, the node, member, deflection, bending, shear,
// axial and load diagrams its print options ask for (flags 2 to 9; 17 every load case). The pages
// are numbered 1 to their own total in the title block.
#pragma once

#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/engineering/report/truss_print.h"

class truss_eprint {
 public:
  // The load case the main dialog shows, from 1.
  void print_report(truss_globals& t, print_surface& surface, const std::vector<int>& trusses,
                    const std::string& options, int current_load_case);
  void prepare_load_cases(const truss_globals& t, const std::string& options);
  // The pages of the print into page.sheet_count, for their numbering.
  void count_pages(truss_globals& t, const std::vector<int>& trusses, const std::string& options);

  std::vector<int> load_cases;
  int load_case = 0, label_height = 0;
  truss_print page;
  truss_build generator;

 private:
  struct drawing;
  using layer = void (truss_eprint::*)(drawing&);
  void print_page(truss_globals& t, print_surface& surface, int index, const std::string& title,
                  const std::vector<layer>& layers);
  int text_height(gui::TDeviceContext& dc, int size);
  void draw_member_lines(drawing& d);
  void draw_supports(drawing& d);
  void print_node_numbers(drawing& d);
  void print_member_numbers(drawing& d);
  void print_reactions(drawing& d);
  void draw_deflected_shape(drawing& d);
  void draw_bending_shapes(drawing& d);
  void print_bending_values(drawing& d);
  void draw_shear_shapes(drawing& d);
  void print_axial_values(drawing& d);
  void draw_distributed_loads(drawing& d);
  void draw_nodal_loads(drawing& d);
  void print_reaction_envelope(drawing& d);
  void print_member_ratios(drawing& d);
  void print_load_case_list(drawing& d);
  void print_job_block(drawing& d);
  void print_loads_block(drawing& d);
  void print_title(drawing& d);
  void print_header(drawing& d);
  void print_summary_header(drawing& d);
  void print_reaction_notes(drawing& d);
  void print_summary_reaction_notes(drawing& d);
  void print_deflection_notes(drawing& d);
  void print_bending_notes(drawing& d);
  void print_shear_notes(drawing& d);
  void print_axial_notes(drawing& d);
  void print_notes(drawing& d, const std::vector<std::string>& lines);
};
