// Settings records resolved from the drawing, then the registry, then the built-in text.
#include "settings_store.h"

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "host/sds.h"

namespace {

constexpr const char* kWallSection = "Zeltwall";

bool find_layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

}  // namespace

record_test eol_at_field(int n) {
  return [n](const std::string& text) {
    const std::vector<std::string> fields = record_fields(text);
    return n >= 0 && n < static_cast<int>(fields.size()) && fields[static_cast<std::size_t>(n)] == "EOL";
  };
}

bool any_record(const std::string&) { return true; }

settings_record load_settings_record(const std::string& name, const std::string& built_in, const record_test& valid,
                                     const std::string& section) {
  settings_record record;
  sds_name layer;
  bool have_layer = find_layer_zero(layer);
  std::string text;
  // The drawing's one record of the name; given twice it is refused, never read as its first copy.
  // An empty one (a page that held nothing) is none, as it always was.
  bool on_drawing = false;
  if (have_layer) {
    const std::vector<std::string> texts = get_xdata_texts(layer, name);
    if (texts.size() > 1)
      throw record_error(std::string(kLayerZeroEntity) + ": the \"" + name + "\" record is given twice");
    on_drawing = texts.size() == 1 && !texts.front().empty();
    if (on_drawing) text = texts.front();
  }
  bool found = on_drawing || read_setting(section, name, text);
  record.origin = on_drawing ? settings_origin::drawing : settings_origin::registry;
  if (found && valid(text)) {
    record.text = text;
  } else {
    record.text = built_in;
    record.origin = settings_origin::built_in;
  }
  // Copy what the drawing lacks; a damaged drawing record is kept until the page saves.
  if (have_layer && !on_drawing) set_xdata_text(layer, name, record.text);
  return record;
}

void put_on_drawing(const std::string& name, const std::string& text) {
  sds_name layer;
  if (find_layer_zero(layer)) set_xdata_text(layer, name, text);
}

bool save_settings_record(const std::string& name, const std::string& text, const std::string& section) {
  put_on_drawing(name, text);
  return write_setting(section, name, text) == 1;
}

std::string read_zeltwall_value(const std::string& name, const std::string& built_in) {
  std::string text = built_in;
  read_setting(kWallSection, name, text);
  return text;
}
