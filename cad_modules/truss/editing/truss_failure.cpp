#include "truss_failure.h"

#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/registry_key.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "truss/editing/edit_helpers.h"

void truss_failure::run_tsf() {
  sds_redraw(nullptr, 1);
  truss_failure command;
  command.mark_failures();
}

int truss_failure::mark_failures() {
  int count = 0;
  owned_selection texts;
  if (texts.select("X", "TEXT", "zt_status,engineer data") == RTNORM)
    for (long i = 0; i < texts.count(); ++i) {
      sds_name text;
      std::string record;
      if (!texts.at(i, text)) continue;
      // The analysis status wins over the engineering one; either given twice is refused.
      record = truss_edit::kept_text(text, "zt_status", "the status text");
      if (!has_xdata(text, "zt_status")) record = truss_edit::kept_text(text, "engineer data", "the status text");
      if (record.empty() || (record[0] != 'F' && record[0] != 'S')) continue;
      mark_entity(text, 1);
      ++count;
    }
  texts.release();
  report_failures(count);
  return count;
}

void truss_failure::report_failures(int count) {
  if (count < 1) {
    sds_prompt("\nNo truss failures found...\n");
    return;
  }
  gui::MessageBox("A failure on some trusses were detected...\nPlease rectify before continuing...", get_dialog_title(),
                  gui::MB_OKCANCEL | gui::MB_ICONSTOP | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
}
