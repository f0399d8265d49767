// Autosave recovery: lists the host's automatic save files ("savefilepath", ending "savefile"),
// restores the chosen one as a drawing in a target folder without overwriting, sets the host's
// save interval ("savetime", 0 = off) and deletes the automatic save files after asking.
#pragma once

#include <string>

#include "common/dialogs/read_only_edit.h"
#include "common/dialogs/zf_dialog.h"

class zf_autosave : public zf_dialog {
 public:
  static constexpr int kFiles = 1033, kTarget = 1000, kBrowse = 1001, kDeleteAll = 1031, kInterval = 1012;

  zf_autosave();
  static void run_qas();  // c:qas

  bool OnInitDialog() override;
  void OnOK() override { on_restore(); }
  void fill_autosave_list();
  void on_select_file();
  void on_restore();
  void on_browse_folder();
  void on_interval_change();
  void on_delete_all();

 private:
  void add_tool_tips();
  std::string target_folder_, interval_text_, selected_;
  CReadOnlyEdit interval_edit_;
};
