// The job status flags, the truss loading sets and the floor settings record on layer "0".
#include "job_status.h"

#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/unit_texts.h"

const char* const kBuiltInLoadingSet = "\"AS/NZS 4600:2005-S\" TILE 0.5 0 0.7 0 0 2000 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
const char* const kBuiltInFloorSettings =
    "FLOOR_DEFAULT \"Generic\" C20019 C20019 C20015  C20015 450 3300 1 1 1 1 0 2450 1 0.200 1.500 0.110 0.000 "
    "1.500 0 x x ENDDV";

namespace {

const char* const kBuiltInStatus = "0 0 0 0 0 0 0 EOL";

// The table record of layer "0", which every drawing has.
bool layer_zero(sds_name out) { return sds_tblobjname("LAYER", "0", out) == RTNORM; }

// The drawing's record of the application; false (the text unchanged, or emptied when the record
// is present but empty) when there is none. Given twice, it is refused naming it: which copy the
// job's steps were taken from would be chance.
bool drawing_record(const std::string& app, std::string& text) {
  sds_name layer;
  if (!layer_zero(layer)) return false;
  // The texts of the first application the pattern matches ("zt_load_*" names several).
  resbuf_owner names(sds_buildlist(RTSTR, app.c_str(), 0), sds_relrb);
  resbuf_owner list(sds_entgetx(layer, names.get()), sds_relrb);
  std::string current, first;
  std::vector<std::string> texts;
  bool in_xdata = false;
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype == -3) in_xdata = true;
    if (!in_xdata) continue;
    if (rb->restype == 1001) current = rb->resval.rstring ? rb->resval.rstring : "";
    if (rb->restype != 1000 || (!first.empty() && current != first)) continue;
    first = current;
    texts.push_back(rb->resval.rstring ? rb->resval.rstring : "");
  }
  if (texts.size() > 1)
    throw record_error(std::string(kLayerZeroEntity) + ": the \"" + first + "\" record is given twice");
  if (texts.empty()) return false;
  text = texts.front();
  return !text.empty();
}

void change_job_status_flags(const std::string& flags, const char* value) {
  sds_name layer;
  if (!layer_zero(layer)) return;
  std::string record;
  if (!drawing_record("panel Status", record)) {
    record = kBuiltInStatus;
  } else if (const std::vector<std::string> held = record_fields(record); held.size() < 8 || held[7] != "EOL") {
    // The seven flags without the end marker keep what they say, with the marker added; anything
    // else is no record of the steps and starts again from none done.
    bool seven = held.size() == 7;
    for (int i = 0; i < 7 && seven; ++i)
      seven = held[static_cast<std::size_t>(i)] == "0" || held[static_cast<std::size_t>(i)] == "1";
    record = seven ? record + " EOL" : kBuiltInStatus;
  }
  for (const std::string& flag : record_fields(flags)) {
    // The steps are the callers' own numbers ("3"), never a reader's input.
    double step = 0;
    read_number_text(flag, step);
    set_record_field(record, value, truncate_to_int(step));
  }
  set_xdata_text(layer, "panel Status", record);
}

}  // namespace

void clear_job_status_flags(const std::string& flags) { change_job_status_flags(flags, "0"); }

void set_job_status_flags(const std::string& flags) { change_job_status_flags(flags, "1"); }

std::string read_design_code() {
  std::string text = "\"AS/NZS 4600:2005-S\"";
  if (!drawing_record("zt_load_*", text)) read_setting("Zelttruss", "zt_load_*", text);
  if (trimmed(text).empty()) return {};  // a loading set kept empty names no design code
  return kept_record_of(text, "zt_load_*", "the job's loading set").field(0, "design code");
}

std::string read_load_settings_field(std::string& set) {
  std::string text = own_loading_set("zt_load_" + set);
  // The job's current set stands in: on the drawing the application name matches every loading set
  // it holds, and the first is taken, as it always was; checked as the named one is.
  if (text.empty() && drawing_record("zt_load_*", text))
    check_loading_set(kept_record_of(text, "zt_load_*", kLayerZeroEntity));
  if (text.empty() && read_setting("Zelttruss", "zt_load_*", text))
    check_loading_set(kept_record_of(text, "zt_load_*", "the truss settings (registry value \"zt_load_*\")"));
  if (text.empty()) text = kBuiltInLoadingSet;
  const std::string design_code =
      kept_record_of(text, "zt_load_" + set, "the job's loading set").field(0, "design code");
  set = text;
  return design_code;
}

void check_floor_settings(const kept_record& settings) {
  settings.require_fields(24);
  if (settings.field(23, "end marker") != "ENDDV")
    settings.refuse("has a field 23 (end marker, \"" + settings.field(23, "end marker") + "\") that is not \"ENDDV\"");
  static const struct {
    int field;
    const char* name;
  } kNumbers[] = {{6, "joist spacing"}, {7, "internal bearer spacing"}, {13, "floor datum"}, {15, "dead load"},
                  {16, "live load"},    {17, "ceiling load"},           {18, "snow load"},   {19, "design point load"}};
  for (const auto& n : kNumbers) settings.number(n.field, n.name);
}

// The drawing's record, else the registry's, each checked: a damaged one is refused, never passed
// over for the built-in record, which stands only where neither holds one (and is then kept on
// the drawing).
std::string read_floor_settings() {
  const kept_record drawing = read_layer_zero_record("zf_main");
  if (drawing.present) {
    check_floor_settings(drawing);
    return drawing.text;
  }
  std::string text;
  if (read_setting("Zeltfloor", "Zf_main", text) && !trimmed(text).empty()) {
    check_floor_settings(kept_record_of(text, "Zf_main", "the floor settings (registry value \"Zf_main\")"));
  } else {
    text = kBuiltInFloorSettings;
  }
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, "zf_main", text);
  return text;
}
