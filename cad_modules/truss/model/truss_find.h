// Locating a truss of the main dialog's list in the drawing: every truss label text showing its
// label (a TEXT carrying "zt_label" whose text is the label, letter case and blanks counting) gets
// a temporary yellow marker, gone at the next redraw.
#pragma once

#include <string>

class truss_find {
 public:
  // The number of label texts marked.
  int locate(const std::string& label) const;
};
