// The bath dialog: one height box over the picked rails.
#include "zf_list_bath.h"
#include "object_dialog_util.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "framing/object_dialogs/dialog_numbers.h"

namespace {

constexpr const char* kBathApp = "panel bath";

}  // namespace

zf_list_bath::zf_list_bath() : zf_object_dialog("zf_list_bath", 300, 150) {
  add_group("Bath Properties", 10, 8, 280, 92);
  add_label("Bath Rail Height", 24, 42, 120);
  add_state_edit(kHeight, 150, 38, 124);
  add_button(kOk, "Change", 40, 112);
  add_button(kCancel, "Close", 164, 112);
  bind_text(kHeight, height);
}

void zf_list_bath::run(const sds_name selection) { run_on<zf_list_bath>(selection); }

bool zf_list_bath::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  read_first_bath();
  flag_differing_baths();
  height = shown_length(height_as_read);
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_bath::read_first_bath() {
  sds_name first;
  std::string record;
  if (entity(0, first)) dialog_numbers::read_record(first, kBathApp, "the bath rail", record);
  height_as_read = dialog_numbers::field_text(record, 0, "the bath rail's record");
}

void zf_list_bath::flag_differing_baths() {
  flag_differing(kHeight, kBathApp, [](const std::string& record) {
    return dialog_numbers::field_text(record, 0, "the bath rail's record");
  });
}

void zf_list_bath::apply() {
  if (!changed(kHeight)) return;
  const std::optional<std::string> millimetres = typed_length(kHeight, "the bath rail height");
  if (!millimetres || *millimetres == height_as_read) return;
  const std::string record = *millimetres + " EOL";
  amend_each(kBathApp, kAmendOpeningPrompt, 1, [&record](const sds_name, const std::string&) { return record; });
}
