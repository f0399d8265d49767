// c:tvc: one check box per group of truss layout layers; ticking a box thaws the group's layers and
// clearing it freezes them at once, through the host's "layer" command. "Thaw All" thaws every layer
// and closes. A box shows ticked when a layer of its group is neither frozen nor locked, and pushed
// in (and clear) when the drawing has none of its layers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_layers : public module_dialog {
 public:
  static constexpr int kFirstBox = 1034, kBoxes = 8;

  struct layer_group {
    const char* caption;
    std::vector<const char*> switched, shown;  // in command order; those whose state is shown
  };
  static const std::array<layer_group, kBoxes> kGroups;

  zt_layers();
  static void run_tvc();
  bool OnInitDialog() override;
  void OnOK() override;  // "Thaw All"
  // 1 ticked, 0 clear, -1 none of the group's layers in the drawing.
  static int group_state(const layer_group& group);
  void switch_group(int box);

  std::array<bool, kBoxes> flags{};
  bool switched = false;  // a group switched while the dialog is open
};
