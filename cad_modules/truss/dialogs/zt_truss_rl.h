// c:trl: the datum level (RL, "zt_rl") of selected truss lines, through the dialog "Change Truss
// Datum Level". Raising a pitched truss under a fixed roof plane shortens the span at which its
// top chord meets the bearing by S = 2 dRL / tan(pitch) (one side for a half, jack, hip or rafter):
// with "Adjust Span as Compensation" the span points move in by S/2 each, and a line end that
// stood at its span point moves with it, the gap bridged by an eave line and an end marker.
// Lowering moves only the span points. Each truss is compensated by the change of its own level;
// a truss without a pitch or span points keeps its span.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"

class zt_truss_rl : public module_dialog {
 public:
  static constexpr int kCurrentLevel = 1000, kNewLevel = 1001, kCurrentSpan = 1002, kProposedSpan = 1003,
                       kCompensate = 1034;

  zt_truss_rl();
  static void run_trl();

  bool OnInitDialog() override;
  void OnOK() override;  // "Change"
  void on_compensate();
  void on_change_new_level();
  void preview_span();

  static bool full_span(const std::string& type);

  owned_selection* trusses = nullptr;
  double current_level = 0, new_level = 0, current_span = 0, proposed_span = 0;
  bool compensate = true;
  int levels_changed = 0, spans_changed = 0;
  CReadOnlyEdit edits[4];

 private:
  void read_first_truss();
  void flag_differences();
  void exchange_numbers(bool save);
  void apply_levels();
  void apply_one(const sds_name truss);
  void rebuild_eave(const sds_name truss, int group, const sds_point end, const sds_point other, double half_change);

  std::string texts_[4];
  double height_ = 1;
};
