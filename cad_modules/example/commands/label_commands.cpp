/*
 * Joins the prompts, the label text and the dialog: both commands share one session-long prefix,
 * which place_label reads and choose_prefix replaces after OK.
 */
#include "label_commands.h"

#include <string>

#include "example/dialogs/label_dialog.h"
#include "example/labels/label_text.h"
#include "host/sds.h"

namespace example {

namespace {

// The prefix lasts for the session, as the module's other settings do.
std::string& current_prefix() {
  static std::string prefix = "W";
  return prefix;
}

}  // namespace

void place_label() {
  sds_point at;
  if (sds_getpoint(nullptr, "\nLabel position: ", at) != RTNORM) return;
  int number = 0;
  if (sds_getint("\nLabel number: ", &number) != RTNORM) return;
  std::string text = format_label(current_prefix(), number);
  // The stored prefix starts as "W" and changes only after the dialog has accepted it, so an empty
  // text here means a number out of range.
  if (text.empty()) {
    sds_printf("\nThe label number must be between 0 and 999.");
    return;
  }
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 100.0, 1, text.c_str(), 0);
  if (sds_entmake(list) != RTNORM) sds_printf("\nThe label could not be made.");
  // The list still belongs to this function after sds_entmake, so it is released after success and
  // failure alike.
  sds_relrb(list);
}

void choose_prefix() {
  std::string prefix = current_prefix();
  if (TdlgLabelPrefix::Choose(prefix)) current_prefix() = prefix;
}

}  // namespace example
