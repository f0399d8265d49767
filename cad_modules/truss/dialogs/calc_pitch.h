// The pitch calculator of the job settings: a roof pitch in degrees from a run and a rise, shown
// on a diagram with the slope length. The last run and rise transferred are kept in the registry
// ("truss angle"), so it opens with them.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "gui/canvas/Canvas.h"

class calc_pitch : public module_dialog {
 public:
  static constexpr int kDiagram = 1097, kRun = 1000, kRise = 1001, kPitch = 1002;

  calc_pitch();

  bool OnInitDialog() override;
  void OnOK() override;  // "Transfer"
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }
  // The diagram onto any canvas of the frame's size.
  void paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame) const;

  std::string run, rise, pitch;

 private:
  void compute();
  std::map<int, CReadOnlyEdit> looks_;
};

// The pitch the designer transfers, or the text given when the calculator is closed.
std::string run_pitch_calculator(const std::string& pitch);
