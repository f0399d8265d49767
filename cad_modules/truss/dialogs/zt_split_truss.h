// c:stl: a truss layout drawn inside one sheet border carried onto a second border. The support and
// roof lines inside the source border are copied, and the truss layers ticked in the dialog (143)
// are moved, by the displacement between the two borders' insertion points. The ticks are kept
// in "split option", one "1" or "0" per box.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "host/sds.h"

class zt_split_truss : public module_dialog {
 public:
  static constexpr int kFirstBox = 1034, kBoxes = 9;
  static constexpr const char* kDefaultOptions = "111111111111111111";
  static const char* const kCaptions[kBoxes];
  static const char* const kLayers[kBoxes];

  zt_split_truss();
  static void run_stl();
  void run();
  bool OnInitDialog() override;
  void OnOK() override;

  void store_options();
  std::string layer_list() const;
  bool pick_borders();
  void copy_and_move();

  std::string options = kDefaultOptions;
  bool ticks[kBoxes] = {};
  sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, target = {0, 0, 0};
  bool ended_ok = false;
};
