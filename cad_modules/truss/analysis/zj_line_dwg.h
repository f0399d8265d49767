// The result diagrams of an analysed truss (c:tal): a window drawing the truss of the analysis
// input file as lines coloured by each member's worst percentage, its supports, its member or node
// numbers or its deflected shape twenty times magnified, the truss id, the drawing name and the
// two statuses; printed on one landscape page in black (failed members thick). Everything comes
// from the files of the last run in the temporary folder: "trussin.txt" with its two status lines,
// "trussdisp.txt" and "trussworst.tmp". Entries missing from a shorter file count as 0 (codes as
// a node without support); a truss of no width is scaled by its height.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"

class zj_line_dwg : public module_dialog {
 public:
  static constexpr int kRedraw = 32802, kPrint = 316, kShowMembers = 260, kShowNodes = 259, kShowDeflection = 315,
                       kShowCalculations = 317, kExit = 32785, kDiagram = 1000;

  zj_line_dwg();
  bool OnInitDialog() override;

  // The files of the run.
  bool read_input_lines();  // false, with the reason said, when a line is too long
  void read_displacement_file();
  void read_worst_file();
  void parse_input_lines();
  void make_deflected_shape();

  std::vector<std::string> line_list, failed_members, node_codes;
  std::string title_line, status_line, mode = "Member";  // "Member", "Node" or "Deflection"
  std::vector<double> node_x, node_y, deflected_x, deflected_y, worst;
  std::vector<int> member_a, member_b;  // 1-based node numbers

  // The window: the whole diagram in the client area of the given size.
  void paint(gui::TDeviceContext& dc, int width, int height);
  // Where a member is drawn on the screen: its colour and pen width by its worst percentage.
  static void member_pen(double percentage, gui::TColor& colour, int& width);

  // "Print": the print dialog, then one landscape page in black on the chosen printer (tests hand
  // in a surface of their own). False when cancelled or the document could not start.
  using output = std::function<std::unique_ptr<print_surface>(const std::string& document)>;
  static void set_output(output o);
  bool print_diagram();
  // The page in dots of 600 per inch on paper of the given size in tenths of a millimetre.
  static constexpr int kPageDotsPerInch = 600;
  void print_page(gui::TDeviceContext& dc, int paper_length, int paper_width);

 private:
  struct fit {
    double scale = 1;
    int x_offset = 0, y_base = 0;
  };
  fit fit_to(int width, int height) const;
  gui::TPoint node_at(const fit& f, int node) const;  // 0-based node, shifted coordinates
  gui::TPoint deflected_at(const fit& f, int node) const;
  // Each member whose nodes exist, at its nodes' places or their deflected places.
  void each_member(const fit& f, bool deflected,
                   const std::function<void(std::size_t, gui::TPoint, gui::TPoint)>& draw) const;
  bool has_node(int node) const { return node >= 1 && node <= static_cast<int>(node_x.size()); }
  void draw_supports(gui::TDeviceContext& dc, const fit& f, int half_width, int depth) const;
  std::string title_text() const;
  std::string status_text(int field) const;
  void view(const std::string& new_mode);
};

// Opens the window over the host's main window after a run; "Sorry...That was a Non Engineered
// Truss..." when the input file has fewer than 6 lines (false then).
bool show_result_diagram();
