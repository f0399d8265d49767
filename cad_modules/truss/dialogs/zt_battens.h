// The batten and valley settings of c:rbset: which battens lie over the trusses (or the ceiling)
// of one usage, in which lengths, laps and spacings, and which supports run along the valleys.
// Save, Restore Default and Save As Default write at once and leave the dialog open.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_battens : public module_dialog {
 public:
  static constexpr int kSystem = 1026, kUsage = 1109, kFirstType = 1125, kNextType = 1127, kSafetyType = 1110,
                       kFirstValley = 1111, kNextValley = 1112, kSave = 1032, kMore = 1033;
  // Menu 278.
  static constexpr int kRestoreDefault = 279, kSaveAsDefault = 292, kEditBattens = 32810;
  // Batten fields 2 to 7, 9 and 10, then valley fields 2 to 5.
  static constexpr int kBattenLengths[8] = {1044, 1055, 1041, 1042, 1043, 1052, 1061, 1062};
  static constexpr int kValleyLengths[4] = {1047, 1058, 1045, 1046};

  zt_battens();
  // c:rbset: the battens and valleys of the job's roof load.
  static void run_batten_settings();

  bool OnInitDialog() override;
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  std::string system, usage, load_spec, batten_record, valley_record;
  std::string types[3];    // first, next, safety batten
  std::string valleys[2];  // first, next valley support
  std::string lengths[12];

 private:
  void read_records();
  void show_records();
  void write_records();
  void all_red();
  void fill_list(int id);
  void on_menu(int command);
  std::string length_text(const std::string& mm) const;
  std::string mm_of(const std::string& shown, const std::string& stored) const;
  std::string stored_length(int i) const;

  std::map<int, CReadOnlyEdit> looks_;
  gui::TControl* menu_ = nullptr;
  double unit_factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  bool saved_ = false;  // Save, Save As Default or Restore Default wrote the job's records
  bool again_ = false;  // Add/Edit Battens: the dialog opens again after the editor
};
