// Additional supports of a drawn truss (c:tas): a support symbol drawn at a point picked on a
// chord, carrying its restraint code ("zt_support"), which the analysis and the recheck read back
// as a support. The kind of support is the registry value "support type" ("0" pinned, "1" roller
// free in x, "2" roller free in y; "1" when missing), which the "Support Options" form sets. The
// roller free in y holds the truss along x only and carries no vertical load: the command says so
// when it draws one.
#pragma once

#include <functional>
#include <string>

#include "host/sds.h"
#include "truss/drawing/truss_details.h"

class truss_asupport {
 public:
  static constexpr const char* kSetting = "support type";

  // The command; `show_options` shows the "Support Options" form modally and answers true for OK.
  void run_tas(const std::function<bool()>& show_options);

  static std::string read_support_type();
  // "FFR" for "0", "RFR" for "1", else "FRR".
  static std::string restraint_code(const std::string& type);
  // On a drawing of the current model the pick moves onto the edge of the chord under it; false
  // (after "Sorry...No chord members found...") when there is none.
  bool snap_to_chord();
  // The symbol of the type at the pick; nothing for a type other than "0", "1" and "2".
  void draw_symbol();

  sds_point pick = {0, 0, 0};
  std::string support_type;
  truss_details details;
};
