// A module for the end-to-end tests: "zfpanel" asks for a panel name and a file, builds the panel
// of that name from every entity of the drawing with the member creation, writes its dump to the
// file, and puts a label TEXT carrying the panel's detail records into the drawing.
#include <string>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "framing/panel_detailing/detail_records.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

// One object for the whole session, as the detailing dialog keeps one: the held system lines and
// the material entries carry over from command to command.
zf_panel_create& panel() {
  static zf_panel_create p;
  return p;
}

void add_label(const zf_panel_create& p) {
  sds_point at = {0, -1000, 0};
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 8, "panel_dims", 10, at, 40, 100.0, 1, "label", 0);
  sds_entmake(text);
  sds_relrb(text);
  sds_name label;
  if (sds_entlast(label) != RTNORM) return;
  register_detail_applications();
  const sds_point none = {0, 0, 0};
  write_label_records(label, label_records(p, none, p.u));
}

void build_panel() {
  char name[SDS_MAX_INPUT] = "", file[SDS_MAX_INPUT] = "";
  if (sds_getstring(0, "\nPanel name: ", name) != RTNORM || sds_getstring(1, "\nDump file: ", file) != RTNORM) return;
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return;
  long n = 0;
  sds_sslength(all, &n);
  zf_panel_create& p = panel();
  p.request = name;
  p.selection[0] = all[0];
  p.selection[1] = all[1];
  p.selection_length = n;
  p.run(0);
  write_module_text(file, p.dump());
  if (p.panel_quantity > 0) add_label(p);
  sds_ssfree(all);
}

const command_entry kRows[] = {{"c:zfpanel", build_panel}};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, 1, " Panel Probe Loaded...\n", frame_variant::standard, nullptr};
  return d;
}
