#include "selection.h"

#include "common/drawing/entity_helpers.h"

int pick_entity_or_text(const std::string& prompt, sds_name ent, sds_point pick, std::string& typed) {
  sds_initget(128, nullptr);
  int rc = sds_entsel(prompt.c_str(), ent, pick);
  if (rc == RTKWORD) {
    char text[SDS_MAX_INPUT] = "";
    sds_getinput(text);
    typed = text;
  }
  return rc;
}

std::string entity_handle(const sds_name ent) {
  std::string handle;
  get_entity_string(ent, handle, 5);
  return handle;
}
