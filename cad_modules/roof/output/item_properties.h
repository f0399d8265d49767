// The roof item material properties (c:rli, dialog 142): the picked item's component record and
// colour shown and amended; "Update" rewrites the record (its component code kept, so later
// take-offs still find the item's parts), the colour and the item's label.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "host/sds.h"

namespace zeltroof {

// The applications of the records an item may carry, as one host application list.
inline constexpr const char* kItemRecordApps =
    "zr_cbatten,zr_soffit,zr_downpipe,zr_hip,zr_roof_sheet,zr_valley,zr_gutter,zr_fascia,zr_ridge,zr_barge,"
    "zr_apron,zr_soaker,zr_bn_*";

// The label's new text: its first word, the quantity, "/" and the length.
std::string relabelled(const std::string& label, const std::string& quantity, const std::string& length);

class zr_listing : public module_dialog {
 public:
  static constexpr int kResource = 142, kItem = 1000, kPart = 1002, kColour = 1005, kChooseColour = 1026,
                       kQuantity = 1008, kLength = 1009, kUnit = 1010, kAppended = 1012;
  zr_listing();
  static void run_rli();

  // Reads the item whose main entity the handle names; false when there is none.
  bool read_item(const std::string& handle);
  // The record as "Update" writes it: fields 0 to 6 from the values, the component code kept.
  std::string record() const;
  void write_back();

  void OnOK() override;

  sds_name main = {0, 0};
  std::string application, handle, code;
  std::string item, part, colour, unit, quantity, length, appended;

 private:
  void choose_colour();
};

}  // namespace zeltroof
