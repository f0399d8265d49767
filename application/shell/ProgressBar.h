// A small window with a hint and a progress bar, shown while a long task (building many frames)
// runs on the GUI thread.
#pragma once

#include <string>

#include "forms/InternationalForm.h"

class TfrmProgressBar : public TInternationalForm {
 public:
  TfrmProgressBar();

  // The bar runs from 0 to Count.
  void SetRange(int Count);
  // The hint above the bar and the bar's place; the window is brought to the front and painted.
  void Step(const std::string& Hint, int Position);
  int Position() const;
  const std::string& Hint() const;
};
