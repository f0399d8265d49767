#include "text_tools.h"

#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "drafting_helpers.h"
#include "tools/calculators/tools_settings.h"
#include "tools/dialogs/zf_replace.h"
#include "tools/dialogs/zu_text_edit.h"

namespace text_tools {

std::string replaced(const std::string& value, const std::string& old_text, const std::string& new_text) {
  if (old_text == "*") return new_text.empty() ? value : new_text;
  if (old_text.empty() || new_text.empty()) return value;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = value.find(old_text); at != std::string::npos; at = value.find(old_text, from)) {
    out += value.substr(from, at - from) + new_text;
    from = at + old_text.size();
  }
  return out + value.substr(from);
}

// Enter on an empty selection takes every text of the drawing; Escape does nothing.
void run_ctxt() {
  sds_printf("\nReturn for Global Selection or Select Text to Replace...\n");
  sds_name ss;
  int status = drafting::select_of_type(nullptr, "text", "", ss);
  if (status == RTERROR) status = drafting::select_of_type("X", "text", "", ss);
  if (status != RTNORM) return;
  std::string old_text = tools_settings::read_text(tools_settings::kReplaceOld);
  std::string new_text = tools_settings::read_text(tools_settings::kReplaceNew);
  if (zf_replace::ask(old_text, new_text)) {
    write_setting(tools_settings::kSection, tools_settings::kReplaceOld.name, old_text);
    write_setting(tools_settings::kSection, tools_settings::kReplaceNew.name, new_text);
    for (const auto& e : drafting::entities_of(ss)) {
      const sds_name ent = {e[0], e[1]};
      std::string value;
      get_entity_string(ent, value, 1);
      const std::string now = replaced(value, old_text, new_text);
      if (now != value) set_entity_string(ent, now, 1);
    }
  }
  sds_ssfree(ss);
  sds_redraw(nullptr, 1);
}

void run_ftxt() {
  sds_redraw(nullptr, 1);
  char found[512] = "";
  if (sds_getstring(1, "\nEnter String to Search For...", found) != RTNORM) return;
  const std::string wanted = upper(found);
  sds_name ss;
  if (drafting::select_of_type("X", "TEXT", "", ss) != RTNORM) return;
  for (const auto& e : drafting::entities_of(ss)) {
    const sds_name ent = {e[0], e[1]};
    std::string value;
    get_entity_string(ent, value, 1);
    if (upper(value).find(wanted) == std::string::npos) continue;
    sds_point at = {0, 0, 0};
    get_entity_point(ent, at, 10);
    sds_printf("\nFound Matching String...\n");
    mark_point(at, 1);
  }
  sds_ssfree(ss);
}

void run_de() {
  sds_name ent;
  sds_point pick;
  if (sds_entsel("Select Text to Edit...", ent, pick) == RTNORM) {
    std::string type, value;
    get_entity_string(ent, type, 0);
    get_entity_string(ent, value, 1);
    if (type == "TEXT" && zu_text_edit::edit(value)) set_entity_string(ent, value, 1);
  }
  sds_redraw(nullptr, 1);
}

}  // namespace text_tools
