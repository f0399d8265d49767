#include "roof_model.h"

#include "common/data_records.h"
#include "host/sds.h"

namespace zeltroof {

namespace {

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string bar_record(const component_record& r) {
  return "|" + r.kind + "|" + r.item + "|" + r.part + "|" + r.appended + "|" + r.unit + "|" + r.quantity + "|" +
         r.length + "|" + r.tag + "|";
}

std::string blank_record(const component_record& r) {
  return " " + r.kind + " " + quoted(r.item) + " " + quoted(r.part) + " " + quoted(r.appended) + " " + r.unit + " " +
         r.quantity + " " + r.length + " " + r.tag + " ";
}

component_record read_component_record(const std::string& text) {
  return {get_record_field(text, 0), get_record_field(text, 1), get_record_field(text, 2), get_record_field(text, 3),
          get_record_field(text, 4), get_record_field(text, 5), get_record_field(text, 6), get_record_field(text, 7)};
}

bool read_drawing_value(const std::string& app, std::string& out) {
  sds_name layer;
  std::string text;
  if (!layer_zero(layer) || !get_xdata_text(layer, text, 1000, app) || text.empty()) return false;
  out = text;
  return true;
}

void write_drawing_value(const std::string& app, const std::string& text) {
  sds_name layer;
  if (layer_zero(layer)) set_xdata_text(layer, app, text);
}

}  // namespace zeltroof
