// Until the settings sheet lands: the two calls the code dialogs make into it.
#pragma once
#include <string>
struct zf_qset {
  static void run_qset();
  static void show_page(int page);
};
struct zf_qset0 {
  static std::string read_panel_drawing_options();
};
