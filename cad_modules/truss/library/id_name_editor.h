// The editors of the library records named by a data ID (field 1) and a name (field 2): the layout
// parts and the fasteners. Each shows the records of its section as "<data ID>     <name>", shows
// one record in its fields, and on Add replaces the record of the typed data ID and name (or adds
// one) directly below the section header; Delete removes the record of the typed pair. Every list,
// Add and Delete reads the file afresh; the system can be switched to another file of the library.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "truss/library/da6_library.h"

class id_name_editor : public module_dialog {
 public:
  static constexpr int kAdd = kOk;  // "Add/Update", the default button; it does not close the dialog
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  id_name_editor(std::string name, da6_section section, int system_id, int list_id, int delete_id);

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void list_records();
  void find_record();
  // True for a line of the record named by the data ID and name in the fields.
  bool is_edited(const std::string& line) const;
  virtual void show_record() = 0;
  virtual void clear_fields() = 0;
  virtual std::string compose() const = 0;
  // kWritable, or kIncomplete after the alert.
  virtual int validate() = 0;

  void on_add();
  void on_delete();
  void on_pick();
  void on_system_dropdown();
  void on_system_change();

  std::string system, current, data_id, name;

 protected:
  virtual void read_units() {}
  virtual bool sorted_list() const { return false; }  // else in file order
  // The alert of an incomplete record: empty fields, a data ID with a blank, or a quote inside a
  // quoted field (it would end the field early and shift every later one).
  int refuse_unless(bool complete, std::initializer_list<const std::string*> quoted);

 private:
  da6_section section_;
  int system_id_, list_id_;
};
