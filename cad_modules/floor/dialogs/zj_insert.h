// "Available Connection Details" (dialog 223, c:jid): a connection detail drawing of the current
// floor system chosen by its description and inserted at the view centre at the typed scale (in
// the drawing's units), then dragged to its place. The scale is remembered as "Insert Scale" of
// section "Zeltfloor"; the form comes back after every insertion until it is closed.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zj_insert : public module_dialog {
 public:
  static constexpr int kResource = 223;
  static constexpr int kList = 1015, kScale = 1000;

  zj_insert(std::vector<std::string> names, std::vector<std::string> descriptions);
  static void run_jid();  // c:jid
  bool OnInitDialog() override;
  void OnOK() override;  // "Insert"

  std::string scale_text = "1.0", selected, chosen_name;
  CReadOnlyEdit scale_box;

  // Inserts the chosen drawing; nothing when none is chosen or the host cannot find its file.
  void insert_chosen() const;

 private:
  std::vector<std::string> names_, descriptions_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
