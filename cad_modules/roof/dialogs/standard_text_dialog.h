// c:zt: the standard text dialog (161): a category, one of its texts, Insert; texts added and
// deleted, categories edited, without leaving it.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

class zr_qtext : public module_dialog {
 public:
  static constexpr int kResource = 161, kCategory = 1000, kTexts = 1033, kNewText = 1002, kAddText = 1003,
                       kAddCategory = 32771, kDeleteText = 32772, kExit = 32773;
  zr_qtext(std::vector<std::string>& lines, std::string category, std::string text);
  bool OnInitDialog() override;
  void OnOK() override;  // Insert
  std::string category, text;

 private:
  void reload();
  void fill_texts();
  void add_text();
  void add_category();
  void delete_text();
  std::vector<std::string>& lines_;
  std::string new_text_;
};

void run_zt();

}  // namespace zeltroof
