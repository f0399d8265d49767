// The settings sheet: one modal dialog with a tab for each of its eight pages. The command
// "c:qset" opens it at the first page; other commands open it at the page they need. A page
// marked changed carries "*" in its tab caption and is saved by "Save".
#pragma once

#include <array>

#include "zf_qset0.h"
#include "zf_qset1.h"
#include "zf_qset2.h"
#include "zf_qset3.h"
#include "zf_qset4.h"
#include "zf_qset5.h"
#include "zf_qset6.h"
#include "zf_qset7.h"

class zf_qset : public module_dialog {
 public:
  static constexpr int kSave = kOk, kTabs = 1040, kResource = 345, kPages = 8;

  explicit zf_qset(int initial_page = 0);

  // "c:qset": the sheet at page 0.
  static void run_qset();
  // Opens the sheet modally at the page (0-7; any other shows no page until a tab is chosen).
  static void show_page(int page);

  bool OnInitDialog() override;
  void OnOK() override;
  // The page-changed message: a page's index marks its tab, qset_page::kSystemChanged carries
  // page 0's new system to pages 5 and 6. Always answers 1.
  int on_page_changed(int what);
  // Places page i in the page area and hides the others; the tab follows.
  void show(int index);
  bool changed(int index) const;
  qset_page& page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }

  zf_qset0 page0;
  zf_qset1 page1;
  zf_qset2 page2;
  zf_qset3 page3;
  zf_qset4 page4;
  zf_qset5 page5;
  zf_qset6 page6;
  zf_qset7 page7;

 private:
  void copy_system_name();
  std::array<qset_page*, kPages> pages_;
  int initial_page_;
  bool loaded_ = false;
};
