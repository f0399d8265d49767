// The Labels page of the job settings sheet: the user's truss label prefixes.
#include <cstdlib>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss_set_pages.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

const int truss_set4::kPrefixIds[30] = {1000, 1001, 1012, 1006, 1007, 1013, 1009, 1002, 1008, 1023,
                                        1010, 1011, 1024, 1015, 1014, 1003, 1004, 1005, 1018, 1019,
                                        1020, 1021, 1022, 1027, 1028, 1025, 1026, 1029, 1016, 1031};

namespace {

const char* const kCaptions[30] = {
    "Standard Truss",    "Standard Girder",   "Radial Truss",      "Saddle Truss",       "Gable Truss",
    "Truncated Truss",   "Dutch Truss",       "Half Dutch Truss",  "Trunc Girder Truss", "Trunc Saddle Truss",
    "Trunc Gable Truss", "Half Truss",        "Half Trunc Truss",  "Half Girder Truss",  "Half Saddle Truss",
    "Half Gable Truss",  "Half Trunc Girder", "Half Trunc Saddle", "Half Trunc Gable",   "Gable Frame",
    "Parrallel Truss",   "Verandah Rafter",   "Jack Rafter",       "Hip Rafter",         "RH Hip Rafter",
    "LH Hip Rafter",     "Ceiling Rafter",    "Ceiling Trimmer",   "Gable Outrigger",    "Roof Brace"};
constexpr const char* kDefault =
    "N GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 0 0 Vs EOL";

bool is_flag(const std::string& f) { return f == "0" || f == "1"; }

}  // namespace

void truss_set4::build() {
  for (int i = 0; i < 30; ++i) {
    const int x = 8 + (i / 10) * 176, y = 6 + (i % 10) * 28;
    add_label(kCaptions[i], x, y, 112);
    add_value(TControlKind::Edit, kPrefixIds[i]).SetBounds(x + 116, y, 50, 21);
    bind_text(kPrefixIds[i], prefixes[i]);
  }
  add_label("Valley Support", 184, 6 + 10 * 28, 112);
  add_value(TControlKind::Edit, kValleySupport).SetBounds(300, 6 + 10 * 28, 50, 21);
  bind_text(kValleySupport, valley_support);
  add_value(TControlKind::CheckBox, kContinuous, "Continuous Numbering").SetBounds(8, 330, 200, 20);
  bind_check(kContinuous, continuous);
  add_value(TControlKind::CheckBox, kNoCommon, "No Common Collection").SetBounds(240, 330, 200, 20);
  bind_check(kNoCommon, no_common);
  for (int id : kPrefixIds) on_change(id);
  for (int id : {kValleySupport, kContinuous, kNoCommon}) on_change(id);
}

// The record of this page has the valley support prefix and "EOL"; the prefix dialog's shorter
// record (no valley support) keeps its prefixes, with the default valley support, rather than
// losing them to the defaults.
void truss_set4::read_prefix_record() {
  std::string stored;
  if (read_setting("zelttruss", "truss prefix", stored) && !stored.empty()) prefix_record = stored;
  if (later_field(prefix_record, 33) == "EOL") return;
  const bool short_form = is_flag(later_field(prefix_record, 30)) && is_flag(later_field(prefix_record, 31)) &&
                          (later_field(prefix_record, 32).empty() || later_field(prefix_record, 32) == "EOL");
  if (short_form) {
    std::string r;
    for (int i = 0; i < 32; ++i)
      r += record_field(prefix_record, "prefix record", "the truss settings dialog", i, "value") + " ";
    prefix_record = r + "Vs EOL";
    set_colour(kValleySupport, kRed);
  } else {
    prefix_record = kDefault;
    for (int id : kPrefixIds) set_colour(id, kRed);
    set_red({kValleySupport, kContinuous, kNoCommon});
  }
  mark_changed();
}

void truss_set4::load_prefixes() {
  UpdateData(true);
  read_prefix_record();
  for (int i = 0; i < 30; ++i)
    prefixes[i] = record_field(prefix_record, "prefix record", "the truss settings dialog", i, "value");
  valley_support = record_field(prefix_record, "prefix record", "the truss settings dialog", 32, "valley support");
  continuous = record_integer(prefix_record, "prefix record", "the truss settings dialog", 30, "continuous") != 0;
  no_common = record_integer(prefix_record, "prefix record", "the truss settings dialog", 31, "no common") != 0;
  show_values();
}

bool truss_set4::built_record(std::string& record) const {
  record.clear();
  for (const std::string& p : prefixes)
    record += later_field(p, 0) + " ";  // a prefix left empty leaves the record short: not saved
  record += std::string(continuous ? "1" : "0") + " " + (no_common ? "1" : "0") + " ";
  record += later_field(valley_support, 0) + " EOL";
  return later_field(record, 33) == "EOL" && later_field(record, 34).empty();
}

void truss_set4::save_prefixes() {
  std::string record;
  if (built_record(record)) write_setting("zelttruss", "truss prefix", record);
}
