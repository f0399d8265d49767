// The panel integrity check: reference marks, raised and zero-length items, panels not coded,
// not labelled, too long, too large to transport, not touching or overlapping others, openings
// and braces across joints, doubtful loads and engineering failures in the current view. Each
// fault is marked on the screen and counted; the counts become one report in a message box.
#pragma once

#include <optional>
#include <string>

#include "host/sds.h"
#include "selection.h"

class zf_integrity {
 public:
  static constexpr const char* kAllOn = "111111111111";

  static void run_pic();  // c:pic
  // The whole check on a fresh object; also run by the wall object list dialogs.
  void run_checks();

  const std::string& report() const { return report_; }
  // The message-box icon of a report: the error icon when it holds a critical line.
  static unsigned report_icon(const std::string& report);

 private:
  void read_integrity_settings();
  bool ask_options();
  bool select_panels();
  void read_system_name();
  void read_transport_limit();
  std::string view_of_point(const sds_point point) const;
  void check_reference_marks();
  void check_flat_and_length();
  void check_panels();
  void check_coded(const sds_name panel);
  void check_labelled(const sds_name panel);
  void check_max_length(const sds_name panel);
  void check_transport(const sds_name panel);
  void report_panel_counts();
  void check_loads();
  void count_engineering_failures();
  void show_report() const;
  bool flag(int position) const { return position < static_cast<int>(flags_.size()) && flags_[position] == '1'; }
  void add_count(const char* lead, int count, const char* text);

  // Tests between panels.
  void check_end_touching(const sds_point a, const sds_point b, const sds_point d, const sds_name panel);
  void check_overlap(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                     const sds_name panel);
  void check_across_joins();
  bool crosses_long_side(const sds_point from, const sds_point to, const sds_name other, sds_point hit) const;
  void count_crossed_joins(const sds_point from, const sds_point to, int& count);

  double unit_factor_ = 1.0;
  std::optional<double> transport_limit_;
  std::string transport_refusal_;  // why the wall system file gave no limit, naming it
  int truss_status_ = RTCAN, joist_status_ = RTCAN;
  std::string flags_ = kAllOn, report_, system_name_;
  owned_selection panels_, marks_;
  int not_coded_ = 0, not_labelled_ = 0, over_length_ = 0, over_transport_ = 0, not_touching_ = 0, overlapping_ = 0,
      openings_ = 0, braces_ = 0, panel_count_ = 0;
};
