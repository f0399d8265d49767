// The member library (c:jam): the MEMBER records of the current floor system, with the section's
// picture for its type.
#pragma once

#include <string>

#include "floor/dialogs/library_form.h"

class zj_member : public library_form {
 public:
  static constexpr int kResource = 260;
  static constexpr int kName = 1000, kType = 1001, kHeight = 1002, kActualWidth = 1003, kDraftingWidth = 1004,
                       kWeight = 1006, kMaxLength = 1007, kColour = 1008, kTypeButton = 1010, kPartNumber = 1012,
                       kBearerClearance = 1013, kJoistClearance = 1014, kOrientations = 1015, kEndBearer = 1016,
                       kColourButton = 1021, kSideBearer = 1022, kInternalBearer = 1024, kJoist = 1025, kAdd = 4,
                       kDelete = 5, kClose = 2;
  static const form_kind kKind;
  static const char* const kTypes[8];

  zj_member(std::string settings, const std::string& record);
  static void run_jam();

  member_form form;

 protected:
  std::string form_record(entry_refusal& refusal) const override;
  void load_record(const std::string& record) override { form = member_form_of(record); }
  void after_load() override { show_section_picture(form.type, true); }

 private:
  void choose_type();
  void choose_colour();
};
