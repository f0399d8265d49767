// The library editors' form: one kind of record of the current floor system's file, listed by
// name, loaded into the form by a double click, stored with Add/Update (the form's record also
// remembered in the registry) and deleted by its list entry, each written at once and read back.
// The form opens on the record saved last, else on the built-in one.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "floor/library/library_editor.h"

class library_form : public module_dialog {
 public:
  static constexpr int kSystemLabel = 1019, kList = 1033, kPicture = 1023;

  struct form_kind {
    const char* dialog;  // "zj_member"
    const floor_record_kind* records;
    const char* remembered_value;  // "last member"
    const char* built_in;          // the record the form opens on when none is remembered
    const char* system_suffix;     // after the system's name in the label
  };
  library_form(const form_kind& kind, std::string settings);

  // The record the form opens on: the registry's, else the built-in one.
  static std::string remembered_record(const form_kind& kind);
  // The caption, the list of the file's records and the form's values.
  bool OnInitDialog() override;
  int picture = 0;  // the section picture shown, 0 for none

 protected:
  // The form's entries as a record; empty, naming the entry in `refusal`, when one is refused.
  virtual std::string form_record(entry_refusal& refusal) const = 0;
  // A record's fields into the form's entries.
  virtual void load_record(const std::string& record) = 0;
  // The key fields named by a list entry.
  virtual std::vector<std::string> keys_of_entry(const std::string& entry) const { return {entry}; }
  virtual void after_load() {}

  void declare(int add, int remove);
  void add_update();
  void remove();
  void pick();
  void fill_list();
  // The type's picture; a type without one leaves the picture as it was.
  void show_section_picture(const std::string& type, bool webbed);
  void add_picture(int x, int y, int w, int h);

  const form_kind& kind_;
  std::string settings_, system_label_, selected_;
  library_editor editor_;
};
