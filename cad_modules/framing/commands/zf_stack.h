// Truck stacking: the chosen wall panels are grouped into packs no longer than the maximum pack
// length (longest panel first, then the longest that still fits), the packs are ordered (long
// single panels first, then the mixed packs by their total length) and drawn as stacks of bars
// with their labels at a picked point. The same class is the stacking options dialog, whose
// record "stacking option" of "Zeltwall" holds the pack length and stack height in millimetres,
// the number of stacks and the height method.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "host/sds.h"
#include "selection.h"

class zf_stack : public zf_dialog {
 public:
  static constexpr int kLength = 1000, kHeight = 1001, kStacks = 1002, kUseHeight = 1003;
  static constexpr const char* kDefaultOptions = "7500 1800 2 1";

  struct panel {
    double length = 0;  // whole millimetres
    std::string label;  // "panel code" field 5 and field 6 with at least 4 digits: "A0012"
  };
  using pack = std::vector<panel>;

  zf_stack();
  static void run_pst();  // c:pst

  void stack_panels();
  void load_stacking_options();
  void apply_options();  // the dialog's texts and the units for `options`
  int select_panels();
  void collect_panel_keys();
  void build_packs();
  void order_packs();
  // False, with a message, when the options or the panel width give no positive count.
  bool compute_packs_per_stack();
  void draw_stacks();

  // The options dialog over the host's window for this object's options; the caller reloads.
  void show_options_dialog();
  bool OnInitDialog() override;
  void OnOK() override { on_save(); }
  void update_read_only_edits();
  void on_use_height();
  void on_save();

  // The working state, open to the tests of the packing.
  std::vector<panel> keys;
  std::vector<pack> packs;
  double panel_width = 0;  // millimetres, from the last panel read
  double packs_per_stack = 0;
  std::string options;
  sds_point base = {0, 0, 0};

 private:
  panel take_longest_panel();
  bool add_longest_fitting_panel(pack& p, double& remaining);
  void draw_panel_label(const sds_point at, const std::string& label);
  void draw_panel_bar(const sds_point at, double length);  // millimetres
  void advance_stack(int& count, sds_point stack_base);
  void attach_labels();
  double number_of(int field) const;

  std::string length_text_, height_text_, stacks_text_;
  bool use_height_ = true;
  double factor_ = 1, text_height_ = 0;
  int lunits_ = 2, luprec_ = 4;
  owned_selection selection_;
  std::string label_list_;
};

// "A0012" as it is shown: the letters, then the number without leading zeros ("A12").
std::string shown_label(const std::string& label);
