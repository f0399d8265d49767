// The analysis results of one truss as line diagrams in the main dialog's preview, on a device
// context mapped to the truss's millimetres (y up): 0 "Summary", 1 "Node", 2 "Member",
// 3 "Deflection", 4 "Bending", 5 "Shear", 6 "Axial", 7 "Load". Everything comes from the truss
// record as the analysis left it; nothing is written to the drawing. A truss that is not analysed
// (engineer code "N" or "S") shows its members and supports only.
#pragma once

#include <string>

#include "gui/canvas/DeviceContext.h"
#include "truss/drawing/truss_fabrication.h"
#include "truss/model/truss_globals.h"

class truss_linedwg {
 public:
  // Truss f of the dialog's list, the load case of the caption ("Load Case " and its number),
  // the diagram (a negative index draws the summary).
  void draw_diagram(const truss_globals& t, gui::TDeviceContext& dc, int f, const std::string& caption, int index);

  int diagram = 0, load_case = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // the clip box, logical
  truss_fabrication fabrication;

 private:
  struct frame;
  void draw_members(const frame& d, bool any_case) const;
  void draw_supports(const frame& d) const;
  void draw_header(const frame& d) const;
  void draw_node_numbers(const frame& d) const;
  void draw_member_numbers(const frame& d) const;
  void draw_reactions(const frame& d, bool envelope) const;
  // Between x `from` and `to` (the whole width when both are 0), below the header row, or below
  // `below` where its widest line does not fit between them.
  void draw_reaction_legend(const frame& d, bool envelope, double from = 0, double to = 0, double below = 0) const;
  void draw_member_ratios(const frame& d) const;
  void draw_load_case_list(const frame& d) const;
  // The blocks of the summary: the job block answers its right edge, the loads block its left
  // edge; both answer their bottom through `bottom`.
  double draw_job_block(const frame& d, double& bottom) const;
  double draw_loads_block(const frame& d, double& bottom) const;
  void draw_deflected_shape(const frame& d) const;
  void draw_deflection_legend(const frame& d) const;
  void draw_bending_shapes(const frame& d) const;
  void draw_bending_values(const frame& d) const;
  void draw_shear_shapes(const frame& d) const;
  void draw_axial_values(const frame& d) const;
  void draw_distributed_loads(const frame& d) const;
  void draw_nodal_loads(const frame& d) const;
  void draw_legend(const frame& d, const std::vector<std::string>& lines, double from = 0, double to = 0,
                   double below = 0) const;
};
