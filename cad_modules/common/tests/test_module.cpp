// A small module for the host tests: a command table run through the module frame.
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/text/text_functions.h"

namespace {

// Two picks, then a line through the host's command and a record on it.
void draw_panel() {
  set_osmode(33);
  sds_point a, b;
  if (sds_getpoint(nullptr, "\nStart of panel: ", a) != RTNORM) return;
  if (sds_getpoint(a, "\nEnd of panel: ", b) != RTNORM) return;
  set_osmode(0);
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  set_xdata_on_last_entity("panel code", "A 2400 \"x y\" EOL");
}

void greet() {
  char name[SDS_MAX_INPUT];
  if (sds_getstring(1, "\nName: ", name) == RTNORM) sds_printf("\nHello %s...\n", name);
}

// Numbers written by the host's own formatting, and the colour dialog answered by the script.
void numbers_and_colour() {
  std::string width = format_real_zero_padded(7, 3, 0);
  sds_printf("\nPadded %s, flag %s, real %s\n", width.c_str(), flag_to_text(2).c_str(), format_real(2.5, 2, 2).c_str());
  int colour = 0;
  int status = choose_colour_index(colour);
  sds_printf("\nColour %d status %d\n", colour, status);
}

void lisp_side() { sds_retvoid(); }

// Changes the snaps and ortho mode, then reads a record beyond its end.
void short_record() {
  set_osmode(5);
  set_sysvar_integer("orthomode", 1);
  throw record_error("A take-off record of 3 fields, 25 needed");
}

const command_entry kRows[] = {{"c:tpanel", draw_panel},    {"C:TGREET", greet},
                               {"t_lisp", lisp_side},       {"c:tnumbers", numbers_and_colour},
                               {"c:tlater", not_built_yet}, {"c:tshort", short_record}};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, 6, " Test Module Loaded...\n", frame_variant::standard, nullptr};
  return d;
}
