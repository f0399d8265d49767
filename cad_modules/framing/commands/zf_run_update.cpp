#include "zf_run_update.h"

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/wall_system_file.h"
#include "host/sds.h"
#include "selection.h"

namespace {

constexpr int kBuildOptionsField = 19, kServiceHolesField = 13;

struct record_update {
  const char* app;
  int field;
  const std::string& value;
};

// Sets one field of a record the entity already has; a record it lacks is not made.
void update_record(const sds_name ent, const record_update& u) {
  std::string record;
  if (!command_helpers::kept_text(ent, u.app, "the entity", record)) return;
  set_record_field(record, u.value, u.field);
  set_xdata_text(ent, u.app, record);
}

// The first record of a pair decides whether the second is touched at all.
void update_pair(const sds_name ent, const record_update& first, const record_update& second) {
  if (!has_xdata(ent, first.app)) return;
  update_record(ent, first);
  update_record(ent, second);
}

}  // namespace

void zf_run_update::run_updateall() {
  zf_run_update update;
  update.update_all_panels();
}

// The total reported is every entity selected, wall panels and detail texts alike, whether or not
// its values were already those of the build settings.
int zf_run_update::update_all_panels() {
  owned_selection all;
  int updated = 0;
  if (all.select("X", "trace,text", "panel trace,detail tdata") == RTNORM) {
    sds_name first;
    if (all.at(0, first)) {
      std::string record;
      if (command_helpers::kept_text(first, "panel trace", "the panel", record)) system_name_ = kept_field(record, 0);
      if (command_helpers::kept_text(first, "detail tdata", "the sheet's label", record))
        system_name_ = kept_field(record, 0);
    }
    build_settings_ = first_record(system_name_, {"BUILD_SETTINGS"});
    // Without the line every record would be cut short at an empty field: change nothing.
    if (build_settings_.empty()) {
      sds_prompt(("\nNo BUILD_SETTINGS Found for System " + system_name_ + "...Nothing Updated...\n").c_str());
      return -1;
    }
    std::string options = kept_field(build_settings_, kBuildOptionsField);
    std::string holes = kept_field(build_settings_, kServiceHolesField);
    // An empty value would cut the records short as well; take what the settings pages take.
    if (options.empty()) options = "0000";
    if (holes.empty()) holes = "0";
    updated = int(all.count());
    for (long i = 0; i < all.count(); ++i) {
      sds_name ent;
      if (!all.at(i, ent)) continue;
      update_pair(ent, {"panel trace", 7, options}, {"panel code", 11, holes});
      update_pair(ent, {"detail tdata", 7, options}, {"detail cdata", 11, holes});
    }
  }
  sds_prompt(("\nUpdated a Total of " + format_integer(updated, 2, 0) + " Panels...\n").c_str());
  return updated;
}
