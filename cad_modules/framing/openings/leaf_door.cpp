// Doors and robe doors sized by their leaf width.
#include "leaf_door.h"

#include <cctype>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/zf_qset.h"
#include "opening_settings.h"

namespace {

constexpr int kSideLiteField = 4, kDoorAutoOffset = 15, kRobeAutoOffset = 11;

const opening_policy kDoorPolicy = {opening_settings::kDoorApp,
                                    kDoorAutoOffset,
                                    "Passage Align",
                                    "Passage Offset",
                                    "Passage Quantity",
                                    0,
                                    30,
                                    "Error in Robe Data...",
                                    "Sorry Openings Do Not Fit..."};
const opening_policy kRobePolicy = {opening_settings::kRobeApp,
                                    kRobeAutoOffset,
                                    "Robe Align",
                                    "Robe Offset",
                                    "Robe Quantity",
                                    0,
                                    1,
                                    "Error in Robe Data...",
                                    "Sorry Openings Do Not Fit...",
                                    true};

bool is_setup(const char* answer) { return (answer[0] == 's' || answer[0] == 'S') && answer[1] == '\0'; }

}  // namespace

// ---- leaf_door ----

leaf_door::leaf_door(const opening_policy& policy, const family& fam, const door_kind& kind)
    : opening_placement(policy), family_(fam), kind_(kind) {}

void leaf_door::load_opening_settings() {
  if (family_.missing_tail)
    settings_ = opening_settings::load_with_tail_in_memory(family_.settings_app, family_.settings_default,
                                                           policy_.auto_offset_field, family_.missing_tail);
  else
    settings_ = opening_settings::load(family_.settings_app, family_.settings_default);
  read_drawing_units();
}

int leaf_door::load_prompt_defaults() {
  opening_placement::load_prompt_defaults();
  if (leaf_.size() >= 2) return RTNORM;  // kept from the earlier passes of this command
  quantity_ = 2, offset_mm_ = 66, leaf_ = family_.default_leaf;
  read_setting(panel_records::kRegistrySection, family_.code_key, leaf_);
  read_count_defaults();
  return RTNORM;
}

int leaf_door::ask_size() {
  if (ask_leaf_width() != RTNORM) return RTCAN;
  compute_width();
  return RTNORM;
}

int leaf_door::ask_leaf_width() {
  const std::string shown = format_length_text(leaf_, lunits_, luprec_);
  const std::string tail = std::string(kind_.kind_text) + "...< " + shown + " >...";
  char answer[SDS_MAX_INPUT] = "";
  if (asked(sds_getstring(0, ("\n'S' for Setup or Enter Leaf Width for " + tail).c_str(), answer)) == RTCAN)
    return RTCAN;
  if (is_setup(answer)) {
    zf_qset::show_page(family_.settings_page);
    load_opening_settings();
    answer[0] = '\0';
    if (asked(sds_getstring(0, ("\nEnter Leaf Width for " + tail).c_str(), answer)) == RTCAN) return RTCAN;
  }
  const std::string typed = answer;
  double typed_mm = 0;
  if (!typed.empty() && sds_distof(typed.c_str(), lunits_, &typed_mm) != RTNORM) {
    // Never the leading digits of what was typed: the leaf stays as it was.
    sds_prompt(("\nThe Leaf Width Must Be a Number..." + typed + "...\n").c_str());
    return RTNORM;
  }
  if (typed_mm > 0 && typed.size() > 1) {
    leaf_ = imperial_text_to_metric(lunits_, typed, luprec_);
    write_setting(panel_records::kRegistrySection, family_.code_key, leaf_);
  }
  return RTNORM;
}

// The leaf width as stored (the user's setting of the family), read whole.
double leaf_door::leaf_millimetres() const {
  return number_or_refuse(leaf_, std::string("the leaf width (registry value \"") + family_.code_key + "\")",
                          "the width");
}

void leaf_door::compute_width() {
  auto field = [&](int n) { return opening_settings::field(settings_, n); };
  double mm = leaf_millimetres() * kind_.leaf_multiple + field(kind_.width_factor_field);
  if (kind_.side_lites > 0) mm += field(kSideLiteField) * kind_.side_lites;
  width_ = mm * factor_;
}

opening_values leaf_door::record_values() const {
  const std::string head = kept_field(settings_, kind_.head_field);
  const std::string leaf = format_real(leaf_millimetres() * factor_, 2, lunits_ == 2 ? 0 : 1);
  return {family_.record_kind, kind_.label_prefix + leaf + kind_.label_code, head, head, "5"};
}

namespace {

const leaf_door::family& door_family() {
  static const leaf_door::family f = {
      opening_settings::kDoorApp, opening_settings::kDoorDefault, " 100", "Passage Code", "820", "Passage Settings", 2};
  return f;
}

const leaf_door::family& robe_family() {
  static const leaf_door::family f = {
      opening_settings::kRobeApp, opening_settings::kRobeDefault, nullptr, "Robe Code", "720", "Robe Settings", 3};
  return f;
}

}  // namespace

// ---- zf_pdoor ----

const door_kind zf_pdoor::kPd = {"Single Internal Door", 5, 6, "", "Pd", 1};
const door_kind zf_pdoor::kEd = {"Single External Door", 1, 2, "", "Ed", 1};
const door_kind zf_pdoor::kPdd = {"Double Internal Door", 5, 7, "2x", "Pd", 2};
const door_kind zf_pdoor::kEdc = {"Double External Door", 1, 3, "2x", "Ed", 2};
const door_kind zf_pdoor::kCs = {"Single Cav Slider", 8, 9, "", "Cs", 2};
const door_kind zf_pdoor::kCsd = {"Double Cav Slider", 8, 10, "2x", "Cs", 4};
const door_kind zf_pdoor::kFs = {"Single FOW Slider", 12, 13, "", "Fs", 1};
const door_kind zf_pdoor::kFsd = {"Double FOW Slider", 12, 14, "2x", "Fs", 2};
const door_kind zf_pdoor::kEda = {"Single External + Sidelite", 1, 2, "", "Ed+Sl", 1, 1};
const door_kind zf_pdoor::kEdb = {"Single External + Sidelites", 1, 2, "", "Ed+Sl's", 1, 2};
const door_kind zf_pdoor::kEdd = {"Double External + Sidelites", 1, 3, "2x", "Ed+Sl's", 2, 2};

zf_pdoor::zf_pdoor(const door_kind& kind) : leaf_door(kDoorPolicy, door_family(), kind) {}

void zf_pdoor::run(const door_kind& kind) {
  zf_pdoor command(kind);
  command.run_opening_command();
}

// ---- zf_rdoor ----

const door_kind zf_rdoor::kR1 = {"Single Hinged Robe", 1, 2, "", "Hr", 1};
const door_kind zf_rdoor::kR2 = {"Double Hinged Robe", 1, 3, "2x", "Hr", 2};
const door_kind zf_rdoor::kR3 = {"Triple Hinged Robe", 1, 4, "3x", "Hr", 3};
const door_kind zf_rdoor::kS2 = {"Double Slide Robe", 5, 6, "2x", "Sr", 2};
const door_kind zf_rdoor::kS3 = {"Triple Slide Robe", 5, 7, "3x", "Sr", 3};
const door_kind zf_rdoor::kS4 = {"Quad Slide Robe", 5, 8, "4x", "Sr", 4};

zf_rdoor::zf_rdoor(const door_kind& kind) : leaf_door(kRobePolicy, robe_family(), kind) {}

void zf_rdoor::run(const door_kind& kind) {
  zf_rdoor command(kind);
  command.run_opening_command();
}
