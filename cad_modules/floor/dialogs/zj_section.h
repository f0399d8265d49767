// The sectional properties library (c:jas): the PROPERTIES records of the current floor system,
// with the section's picture for its type.
#pragma once

#include <string>

#include "floor/dialogs/library_form.h"

class zj_section : public library_form {
 public:
  static constexpr int kResource = 140;
  static constexpr int kName = 1000, kType = 1001, kTypeButton = 1010, kColour = 1024, kColourButton = 1025,
                       kPartNumber = 1026, kAdd = 1, kDelete = 3, kClose = 2;
  static const form_kind kKind;
  static const char* const kTypes[9];
  // The edit of each field 1 to 23 of the record.
  static const int kFieldIds[23];

  zj_section(std::string settings, const std::string& record);
  static void run_jas();
  // Add/Update is the default button, and the dialog stays open.
  void OnOK() override;

  section_form form;

 protected:
  std::string form_record(entry_refusal& refusal) const override { return section_record_text(form, refusal); }
  // Field by field: the form's bindings hold its texts.
  void load_record(const std::string& record) override;
  void after_load() override { show_section_picture(form.fields[1], false); }
};
