// The list-selection dialog: the user picks one item from a list of names (a member system, a
// section, a loading set, a design standard).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "module_dialog.h"

// What a module's own list chooser differs in: its dialog class name, resource number, group
// caption and the shortest item it lists.
struct list_chooser_form {
  const char* name = "zj_options";
  int resource = 150;
  const char* group = "Available Options";
  std::size_t shortest = 1;
};

class zj_options : public module_dialog {
 public:
  static constexpr int kResource = 150, kList = 1033;

  zj_options();
  explicit zj_options(const list_chooser_form& form);
  // 1 with the chosen text in out when the user confirmed; 0 (out unchanged) when cancelled.
  int choose(const std::vector<std::string>& items, std::string& out, const std::string& preselected);

  // The items and the preselected text the dialog shows when it opens.
  void prepare(const std::vector<std::string>& items, const std::string& preselected);
  bool OnInitDialog() override;

 private:
  void fill_list();
  void on_list_double_click();
  std::vector<std::string> items_;
  std::string preselected_, selection_;
  std::size_t shortest_ = 1;
};

int choose_from_list(const std::vector<std::string>& items, std::string& out, const std::string& preselected);
// The same in a module's own form (items shorter than its shortest are not listed).
int choose_from_list(const list_chooser_form& form, const std::vector<std::string>& items, std::string& out,
                     const std::string& preselected);
