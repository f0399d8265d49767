// The settings sheet's first page: the panel drawing options of the job (wall system, frame
// model, widths, lengths, clusters and tolerances), its earthquake settings and its brace
// options. Every command reads the job's panel drawing options through read_panel_drawing_options.
#pragma once

#include <string>

#include "qset_page.h"

class zf_qset0 : public qset_page {
 public:
  zf_qset0();
  // The panel drawing options record: "panel trace" of the drawing, else of the registry; when
  // neither holds a valid one the sheet opens at this page and the record stored then is
  // answered. Field 0 is the wall system.
  static std::string read_panel_drawing_options();

  std::string system_name;
};
