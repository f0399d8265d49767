// Lengths and tolerances: the maximum lengths, allowances and laps the sheeting, batten, flashing
// and capping commands cut their pieces by. Two records of numbers, A (20) and B (24), read from
// the drawing, else the user's settings, else the roof system file's "TOA" and "TOB" lines; shown
// and edited in the lengths and tolerances dialog (131) of c:rtol.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

class zr_tolerance : public module_dialog {
 public:
  static constexpr int kResource = 131, kDefaults = 1040, kC1 = 1049, kC2 = 1050;
  // The boxes of the records' fields: record A's 20, then record B's 24.
  static const int kBoxes[44];

  zr_tolerance();
  ~zr_tolerance() override;

  void read_tol_a() { read_tol(0); }
  void read_tol_b() { read_tol(1); }
  void load_tolerances();
  // The two records joined by one blank: the 44 values the flashing commands address by position.
  std::string joined() const { return record[0] + " " + record[1]; }
  // Field n of record A (0) or B (1) by the one number rule: one that is no number throws
  // record_error naming the record and the field.
  double number(int which, int n) const;
  // The form on the records read; false (said on the command line) when it was cancelled or the
  // records could not be read. c:rtol fails then; the settings form's button goes on.
  bool run();
  static void run_rtol();

  std::string record[2];
  std::string values[44];

  void DoDataExchange(bool save) override;
  void OnOK() override;
  void save_tolerances() const;
  void reload_defaults();
  void fields_from_records();
  void fields_from_records_of(const zr_tolerance& reader);
  // The first box whose text is not a number, with its name, or -1: a blank or an empty box
  // would move every later value of its record.
  int first_bad_box(std::string& name) const;

 private:
  void read_tol(int which);
};

}  // namespace zeltroof
