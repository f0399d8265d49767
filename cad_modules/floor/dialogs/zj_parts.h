// The parts library (c:jap): the FIXING records of the current floor system, each known by its
// code and its name together.
#pragma once

#include <string>

#include "floor/dialogs/library_form.h"

class zj_parts : public library_form {
 public:
  static constexpr int kResource = 221;
  static constexpr int kCode = 1000, kName = 1001, kQuantity = 1002, kUnit = 1003, kRounding = 1004, kPartNumber = 1012,
                       kAdd = 4, kDelete = 5, kClose = 2;
  static const form_kind kKind;

  zj_parts(std::string settings, const std::string& record);
  static void run_jap();

  part_form form;

 protected:
  std::string form_record(entry_refusal& refusal) const override { return part_record_text(form, refusal); }
  void load_record(const std::string& record) override { form = part_form_of(record); }
  std::vector<std::string> keys_of_entry(const std::string& entry) const override { return part_key_of_entry(entry); }
};
