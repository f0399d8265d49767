// Archways: the width prompt and the archway's record.
#include "zf_arch.h"

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "opening_settings.h"

namespace {

constexpr int kArchHeadField = 11, kArchAutoOffsetField = 15;

const opening_policy kArchPolicy = {
    opening_settings::kDoorApp, kArchAutoOffsetField,          "Arch Align", "Arch Offset", "Arch Quantity", 0, 35,
    "Error in Arch Data...",    "Sorry Openings Do Not Fit..."};

}  // namespace

void zf_arch::run() {
  zf_arch command;
  command.run_opening_command();
}

zf_arch::zf_arch() : opening_placement(kArchPolicy) {}

void zf_arch::load_opening_settings() {
  settings_ = opening_settings::load(opening_settings::kDoorApp, opening_settings::kDoorDefault);
  read_drawing_units();
}

int zf_arch::load_prompt_defaults() {
  opening_placement::load_prompt_defaults();
  if (width_mm_ > 50) return RTNORM;  // set in an earlier pass of this command
  quantity_ = 2, offset_mm_ = 66, width_mm_ = 900, width_text_ = "900";
  read_setting(panel_records::kRegistrySection, "Arch Code", width_text_);
  read_count_defaults();
  read_setting_real(panel_records::kRegistrySection, "Arch Width", width_mm_);
  return RTNORM;
}

int zf_arch::ask_size() {
  if (ask_arch_width() == RTCAN) return RTCAN;
  width_ = width_mm_ * factor_;
  return RTNORM;
}

int zf_arch::ask_arch_width() {
  set_osmode(33);
  double answer = 0;
  const int rc = asked(sds_getdist(
      nullptr, ("\nEnter Opening Width...< " + metric_to_unit_text(width_mm_, lunits_, luprec_) + " >...").c_str(),
      &answer));
  set_osmode(0);
  if (rc == RTNORM) {
    width_mm_ = answer / factor_;
    write_setting(panel_records::kRegistrySection, "Arch Width", format_real(width_mm_, 2, 0));
  }
  width_text_ = format_real(width_mm_ * factor_, 2, lunits_ == 2 ? 0 : 1);
  write_setting(panel_records::kRegistrySection, "Arch Code", width_text_);
  return rc;
}

opening_values zf_arch::record_values() const {
  const std::string head = kept_field(settings_, kArchHeadField);
  return {"Passage Settings", width_text_ + "Ar", head, head, "0"};
}
