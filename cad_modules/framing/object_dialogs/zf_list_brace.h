// The brace dialog: the first picked brace's kind, length, quantity and its contributions to the
// panel's bracing in X and Y; expanded (the title bar's maximise box), the capacities behind them.
// Only a strap brace's quantity can change ("T": single or double), and "Change" writes it to the
// picked braces' design records with the brace colour of the quantity.
#pragma once

#include <string>

#include "zf_object_dialog.h"

class zf_list_brace : public zf_object_dialog {
 public:
  static constexpr int kResource = 211;
  static constexpr int kType = 1000, kLength = 1002, kRacking = 1003, kX = 1004, kY = 1005, kQuantity = 1006,
                       kOverturning = 1007, kOverall = 1008, kCompression = 1009, kJoint = 1010, kHolddown = 1011,
                       kToggle = 1031, kGroup = 1097, kXLabel = 1048, kYLabel = 1049;
  // Client sizes of the two views.
  static constexpr int kWidth = 300, kCollapsedHeight = 202, kExpandedHeight = 364;

  zf_list_brace();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  void expand_view();
  void collapse_view();
  void toggle_quantity();
  bool expanded() const { return expanded_; }
  double force_factor() const { return force_factor_; }

  std::string type = "Unknown", length = "Unknown", racking = "Unknown", x = "Unknown", y = "Unknown",
              quantity = "Single", overturning = "Unknown", compression, joint, holddown, overall;

 private:
  void read_brace_type();
  void set_force_units();
  void apply_bracing_units();
  void read_brace_data();
  // Racking and overturning of q braces, the smaller of the two and the contributions from it.
  void show_resistances(double q);
  void show_capacity_rows(bool show);
  void amend_brace(const sds_name ent, const std::string& code, int colour);

  double force_factor_ = 0.001;
  bool expanded_ = false;
  std::string brace_record_, data_record_;
};
