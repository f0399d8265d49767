// The truss label prefixes dialog.
#include "zt_prefix.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/job_records.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

const char* const kLabels[30] = {
    "Standard Truss",    "Standard Girder",   "Radial Truss",      "Saddle Truss",       "Gable Truss",
    "Truncated Truss",   "Dutch Truss",       "Half Dutch Truss",  "Trunc Girder Truss", "Trunc Saddle Truss",
    "Trunc Gable Truss", "Half Truss",        "Half Trunc Truss",  "Half Girder Truss",  "Half Saddle Truss",
    "Half Gable Truss",  "Half Trunc Girder", "Half Trunc Saddle", "Half Trunc Gable",   "Gable Frame",
    "Parrallel Truss",   "Verandah Rafter",   "Jack Rafter",       "Hip Rafter",         "RH Hip Rafter",
    "LH Hip Rafter",     "Ceiling Rafter",    "Ceiling Trimmer",   "Gable Outrigger",    "Roof Brace"};

}  // namespace

zt_prefix::zt_prefix() : module_dialog("zt_prefix") {
  SetCaption("Zelt Series Software");
  SetClientSize(560, 356);
  add_control(TControlKind::GroupBox, -1, "Truss Prefix Options").SetBounds(11, 10, 538, 298);
  for (int k = 0; k < 30; ++k) {
    const int column = k / 10, row = k % 10, x = 22 + 178 * column, y = 32 + 24 * row;
    add_control(TControlKind::Label, -1, kLabels[k]).SetBounds(x, y + 3, 112, 16);
    add_control(TControlKind::Edit, kFirstPrefix + k).SetBounds(x + 114, y, 50, 21);
    bind_text(kFirstPrefix + k, prefixes[k]);
  }
  add_control(TControlKind::CheckBox, kContinuous, "Continuous Numbering").SetBounds(22, 278, 200, 18);
  add_control(TControlKind::CheckBox, kNoCommon, "No Common Collection").SetBounds(236, 278, 200, 18);
  bind_check(kContinuous, continuous_numbering);
  bind_check(kNoCommon, no_common_collection);
  add_control(TControlKind::Button, kOk, "Save").SetBounds(40, 320, 90, 25);
  add_control(TControlKind::Button, kDefaults, "Defaults").SetBounds(235, 320, 90, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(430, 320, 90, 25);
  on_user(kDefaults, notification::clicked, [this] {
    UpdateData(true);
    prefix_record = zelttruss::kDefaultPrefixes;
    show_record();
    show_values();
  });
}

void zt_prefix::run_prefix_labels() {
  auto dialog = gui::CreateForm<zt_prefix>();
  dialog->prefix_record = zelttruss::load_prefix_labels();
  dialog->DoModal();
}

void zt_prefix::show_record() {
  for (int k = 0; k < 30; ++k)
    prefixes[k] = record_field(prefix_record, "prefix record", "the prefix labels dialog", k, "value");
  continuous_numbering =
      record_field(prefix_record, "prefix record", "the prefix labels dialog", 30, "continuous numbering") == "1";
  no_common_collection =
      record_field(prefix_record, "prefix record", "the prefix labels dialog", 31, "no common collection") == "1";
}

bool zt_prefix::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_record();
  show_values();
  return true;
}

// A prefix that is empty or holds a blank would move the flags out of their fields: nothing is
// stored then.
void zt_prefix::OnOK() {
  module_dialog::OnOK();
  // The settings sheet's record goes on with the valley support prefix it holds and its "EOL".
  const bool sheet_form = later_field(prefix_record, 33) == "EOL";
  const std::string valley_support =
      record_field(prefix_record, "prefix record", "the prefix labels dialog", 32, "valley support");
  std::string record;
  for (const std::string& p : prefixes) record += p + " ";
  record += flag_to_text(continuous_numbering ? 1 : 0) + " " + flag_to_text(no_common_collection ? 1 : 0);
  prefix_record = record;
  if (!zelttruss::prefix_record_valid(record) || !later_field(record, 32).empty()) {
    sds_alert("Sorry...The Data Format is Incorrent...\nCurrent Settings Will Not Be Saved...");
    return;
  }
  if (sheet_form) record += " " + valley_support + " EOL";
  write_setting("zelttruss", "truss prefix", record);
}
