// "Webbed Beam Creation" (dialog 258), the form of c:jwb: a webbed beam type of the floor system,
// the joist's mark, length, quantity, raking angle, end joins, end types with their extensions
// and supports. "Create" builds the joist's sheet inside the drawing border (the sheet is
// cleared only once the record has been found buildable); "Inherit" takes the values of the
// joist on the sheet. The last record created is kept as "Last Wbeam".
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zj_wbeam : public module_dialog {
 public:
  static constexpr int kResource = 258;
  static constexpr int kSystem = 1006, kSelectSystem = 1027, kBeam = 1005, kSelectBeam = 1011, kMark = 1003,
                       kLength = 1017, kQuantity = 1018, kRake = 1010, kLeftJoin = 1002, kRightJoin = 1004,
                       kLeftEndButton = 1023, kRightEndButton = 1025, kLeftPicture = 1024, kRightPicture = 1032,
                       kLeftExtension = 1019, kRightExtension = 1015, kSupports = 1012, kCreate = 1, kInherit = 1007,
                       kClose = 2;

  zj_wbeam(const std::string& beam, std::string settings);
  static void run_jwb();

  // The fields from a webbed beam record.
  void load_beam(const std::string& beam);
  // The webbed beam record of the fields: texts that hold a blank are quoted, so that every
  // field keeps its place.
  std::string record_text() const;
  // Removes everything crossing the border's window but the border itself.
  static void clear_sheet();

  bool OnInitDialog() override;
  void OnOK() override;  // "Create"

  std::string system, beam, mark, length, quantity, rake, left_join, right_join, left_end, right_end, left_extension,
      right_extension, supports;
  std::string settings;
  int left_picture = 0, right_picture = 0;
  bool create = false;

 private:
  void refresh_end_types();
  void change_end(std::string& type);
  void select_beam();
  void select_system();
  void inherit();
};
