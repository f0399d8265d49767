// Automatic detailing (c:rad) and roof copy (c:rcr). c:rad draws, along every selected roof line,
// the cappings, gutters and fascias its type calls for, as the kinds ticked in the auto detail
// dialog (151) allow; lines that received nothing are marked. c:rcr copies the roof lines framed
// by one drawing border into further borders at the same place relative to each.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

inline constexpr int kDetailKinds = 8;

// The flashing definitions a roof line carrying these applications receives under the flags
// ("1" a kind is on, read by position; missing positions are off), in drawing order.
std::vector<std::string> detail_specs(const std::vector<std::string>& line_types, const std::string& flags);

class zr_autodetail : public module_dialog {
 public:
  static constexpr int kResource = 151, kSetup = 3, kBullnoseHips = 1033, kBullnoseBarges = 1035;
  zr_autodetail();
  bool OnInitDialog() override;
  void DoDataExchange(bool save) override;
  std::string flags;  // the "auto_detail" text
  static void run_rad();

 private:
  bool ticks_[kDetailKinds] = {};
};

struct zr_copy_roof {
  static void run_rcr();
};

}  // namespace zeltroof
