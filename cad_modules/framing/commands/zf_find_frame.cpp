#include "zf_find_frame.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "framing/settings/record_fields.h"

#include <algorithm>
#include <cctype>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "host/sds.h"
#include "selection.h"

namespace {

// The label field alone, or with the prefix that labelling keeps beside the number.
bool label_is(const sds_name ent, const char* app, int field, int prefix_field, const std::string& label) {
  std::string record;
  if (!command_helpers::kept_text(ent, app, "the entity", record)) return false;
  std::string number = upper(kept_field(record, field));
  return number == label || upper(kept_field(record, prefix_field)) + number == label;
}

}  // namespace

void zf_find_frame::run_pff() {
  char answer[512] = "";
  if (cancel_fails(sds_getstring(0, "\nEnter Wall Number to Find...", answer)) != RTNORM || answer[0] == '\0') return;
  if (!find_label(answer)) fail_command();  // said: "No Panel Found..."
}

// Labels are compared without letter case, so a label stored in lower case is found too.
bool zf_find_frame::find_label(const std::string& typed) {
  owned_selection items;
  items.select("X", "trace", "panel code,panel beam");
  std::string label = upper(typed);
  for (long i = 0; i < items.count(); ++i) {
    sds_name ent;
    if (!items.at(i, ent)) continue;
    if (label_is(ent, "panel code", 6, 5, label) || label_is(ent, "panel beam", 7, 14, label)) {
      mark_entity(ent, 3);
      sds_prompt("\nWall Panel Found...\n");
      return true;
    }
  }
  sds_prompt("\nNo Panel Found...\n");
  return false;
}
