#include "regeneration_records.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "framing/settings/panel_records.h"

namespace pr = panel_records;

std::string xdata_text(const sds_name ent, const char* app) {
  // Read by the one rule: a record given twice (or kept empty) is refused naming the entity, never
  // read as its first copy.
  const std::string name = has_xdata(ent, pr::kCode) ? describe_panel(ent) : describe_entity(ent, "the frame");
  return read_kept_record(ent, app, name, record_need::optional).text;
}

std::string panel_name(const sds_name ent) {
  const std::string code = xdata_text(ent, pr::kCode);
  // A panel without its code record is named by its handle.
  const kept_record r = held_record(code, pr::kCode, describe_entity(ent, "the panel"));
  const std::string label = code.empty()
                                ? std::string()
                                : r.field(pr::code::kLabel, "label") + r.field(pr::code::kLabelNumber, "label number");
  if (!label.empty() && label.find('?') == std::string::npos && label != "XX") return label;
  std::string handle;
  get_entity_string(ent, handle, 5);
  return "handle " + handle;
}

void prompt_not_updated(const std::string& what, const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  sds_prompt(("\n" + what + " Not Updated for " + std::to_string(names.size()) + " Panels: " + list + "...\n").c_str());
}

std::string text_from_field(const std::string& line, int n) {
  std::size_t pos = 0;
  for (int field = 0;; ++field) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) return "";
    if (field == n) return line.substr(pos);
    if (line[pos] == '"') {
      std::size_t close = line.find('"', pos + 1);
      pos = close == std::string::npos ? line.size() : close + 1;
    } else {
      std::size_t blank = line.find(' ', pos);
      pos = blank == std::string::npos ? line.size() : blank;
    }
  }
}

void set_entity_colour(const sds_name ent, int colour) {
  sds_resbuf* list = sds_entget(ent);
  if (!list) return;
  sds_resbuf* layer = nullptr;
  bool found = false;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 62) {
      rb->resval.rint = static_cast<short>(colour);
      found = true;
    }
    if (rb->restype == 8 && !layer) layer = rb;
  }
  if (!found && layer) {
    sds_resbuf* c = sds_buildlist(62, colour, 0);
    c->rbnext = layer->rbnext;
    layer->rbnext = c;
  }
  sds_entmod(list);
  sds_relrb(list);
}
