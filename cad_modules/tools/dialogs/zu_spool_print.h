// "Spool Printing Options" (c:pria): the printer, paper, orientation, plot style table ("pen
// library"), copies and three choices; the buttons say what to print once the form has closed:
// picked borders, a picked window, the current display, or the lettered or numbered views (GO).
// "Print Layouts" and "Print Details" are one choice between the two.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"

class zu_spool_print : public zf_dialog {
 public:
  static constexpr int kResource = 145;
  static constexpr int kPrinter = 1000, kCopies = 1001, kPaper = 1002, kOrientation = 1003, kPenLibrary = 1044;
  static constexpr int kChoosePrinter = 1022, kExplodeTrace = 1025, kPrintLayouts = 1028, kPrintDetails = 1029;
  static constexpr int kSelect = 1018, kWindow = 1020, kZelt = 1021, kCadPrint = 1023;

  enum class action { none, select, window, zelt, go, cad_print };

  // pen_libraries: the plot style tables of the print folder, without ".ctb".
  explicit zu_spool_print(std::vector<std::string> pen_libraries = {});
  bool OnInitDialog() override;
  void OnOK() override;

  std::string printer, paper, orientation, copies, pen_library;
  bool print_layouts = false, explode_trace = false, print_details = false;
  // Run at start-up after the values are read back: the pen library checked and the layouts or
  // details chosen from the drawing.
  std::function<void(zu_spool_print&)> on_start;
  action chosen = action::none;

 private:
  void close_with(action a);
  void choose_printer();
  std::vector<std::string> pen_libraries_;
};
