// The tabbed job settings sheet of c:xset: the Layouts, Loadings, Roof Battens, Labels and Options
// pages over the job's settings records. It reads the records once when it opens (drawing,
// registry, built-in default; nothing is written by reading), marks a changed page's tab with
// "*" and enables "Save", which stores every page's records; "Cancel" stores nothing.
#pragma once

#include <array>

#include "truss_set_pages.h"

class truss_set : public module_dialog {
 public:
  static constexpr int kSave = kOk, kTabs = 1040, kHelp = 1032, kPages = 5;

  truss_set();
  // c:xset.
  static void run_xset();

  bool OnInitDialog() override;
  void OnOK() override;
  // The page message: a page's index marks its tab; the Layouts page's new system, design code
  // and roof load refresh the pages that follow them. Always answers 1.
  int on_page_message(int code);
  void show_page(int index);
  bool changed(int index) const;
  truss_set_page& page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }

  truss_set1 layouts;
  truss_set2 loadings;
  truss_set3 battens;
  truss_set4 labels;
  truss_set5 options;

 private:
  void copy_shared_values();
  void set_tab_caption(int index);
  std::array<truss_set_page*, kPages> pages_;
  bool loaded_ = false;
};
