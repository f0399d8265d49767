// The trussed eave of a truss: a small eave frame hung below the outer end of its top chord, kept as
// one record of four fields, the drop-off C (vertical), the offsets A (at the top chord) and B (at
// the support), whole millimetres, and "1" or "0" for the lateral support ("450 100 50 1"). A
// drop-off of "0" is no trussed eave. Dialog 210 shows and edits the record in the drawing's units;
// each save is also the new registry default "zt_dropoff". Records carried inside a take-off record
// come in parentheses, which edit_truss_eave_of_line takes off.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_truss_eave : public module_dialog {
 public:
  static constexpr int kDropOff = 1000, kOffsetA = 1001, kOffsetB = 1002, kLateral = 1034, kPicture = 311;

  zt_truss_eave();

  // Holds this object's units and shows a second dialog on the record, its parentheses removed (also
  // when it is closed without saving). 1 after "Save" with the new record, else 0.
  int edit_truss_eave_of_line(std::string& record);

  bool OnInitDialog() override;
  void OnOK() override;  // "Save": the record in whole millimetres, stored as the default
  void show_record();
  void store_record();
  const CReadOnlyEdit& state(int id) const;

  int units_mode = 2, units_prec = 0;
  double units_factor = 1;
  std::string record;
  bool lateral_support = false;
  std::string text_c, text_a, text_b;
  CReadOnlyEdit edit_a, edit_b, edit_c;

 private:
  CReadOnlyEdit& look(int id);
  void edited(int id);
};

namespace zelttruss {

// Dialog 210 on the record in the units given (factor from millimetres to drawing units, linear
// units mode and places). 1 after "Save", the record replaced; 0 after "Close", the record unchanged.
int edit_truss_eave(std::string& record, double factor, int units_mode, int units_prec);

}  // namespace zelttruss
