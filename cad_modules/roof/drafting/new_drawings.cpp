#include "new_drawings.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "host/sds.h"
#include "roof/drafting/borders.h"
#include "roof/drafting/roof_shell.h"

namespace zeltroof {

void new_drawing_from(const std::string& template_name, bool with_view) {
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("FileDia", 0);
  const bool opened = sds_command(RTSTR, "new", RTSTR, (get_block_path() + template_name).c_str(), 0) == RTNORM;
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("FileDia", 1);
  if (!opened) {
    // The host has named the template it could not find: no drawing was started.
    fail_command();
    return;
  }
  vd_tempdir();
  if (with_view) {
    set_lisp_string("vd_vn", "");
    sds_command(RTSTR, "view", RTSTR, "R", RTSTR, "1", 0);
  }
}

void run_vd_new() { new_drawing_from("icad.dwg", false); }
void run_vd_new6() { new_drawing_from("bor12.dwg", true); }
void run_vd_new9() { new_drawing_from("bor14.dwg", true); }
void run_vd_new12() { new_drawing_from("truss-12.dwg", true); }
void run_vd_new15() { new_drawing_from("truss-15.dwg", true); }
void run_vd_new18() { new_drawing_from("truss-18.dwg", true); }
void run_vd_new20() { new_drawing_from("truss-20.dwg", true); }
void run_vd_new25() { new_drawing_from("truss-25.dwg", true); }
void run_vd_new3() { new_drawing_from("truss-30.dwg", true); }

std::string read_roof_system() {
  std::string system = job_text("zr_system");
  if (system.empty() && !read_setting("Zeltroof", "zr_system", system)) system = "Generic";
  return system.empty() ? "Generic" : system;
}

bool load_detail_list(const std::string& system, std::vector<std::string>& names, std::vector<std::string>& files) {
  // A file cut short or damaged lists no details, and a detail record short of its name or drawing
  // lists none after it: the user is told the file, the line and the record.
  std::string path, error;
  if (!library_file_path(system, "da10", path, error)) {
    sds_prompt(("\n" + error + "...\n").c_str());
    return true;
  }
  const record_file_text file = read_library_file(path);
  if (!file.opened || tell_unsound(file)) return true;
  // A detail given twice under one name would insert whichever drawing the list found first: the
  // user is told both lines, and the command fails. A line short of its name is told below.
  std::vector<library_record> named;
  for (const library_record& record : library_records(file, {"DD"}))
    if (record_field_count(record.text) >= 2) named.push_back(record);
  if (!records_once(named, {1}, error)) {
    sds_prompt(("\n" + error + "...\n").c_str());
    fail_command();
    return false;
  }
  for (library_record record : library_records(file, {"DD"})) {
    if (record.text.size() > 509) record.text.resize(509);
    if (!has_fields(record, 3, error)) {
      sds_prompt(("\n" + error + "...\n").c_str());
      return true;
    }
    const kept_record r = kept_record_of(record.text, "DD", record.path + ", line " + std::to_string(record.line));
    names.push_back(r.field(1, "name"));
    files.push_back(r.field(2, "file"));
  }
  return true;
}

void insert_detail(const std::string& file) {
  int expert = 0;
  get_sysvar_integer("expert", expert);
  set_sysvar_integer("expert", 5);
  set_osmode(33);
  double scale = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(scale, lunits, luprec);
  char found[1024] = {};
  sds_point at;
  if (sds_findfile((get_block_path() + "Zeltroof\\" + file + ".dwg").c_str(), found) == RTNORM &&
      cancel_fails(sds_getpoint(nullptr, "\nSelect a Point for Insertion...", at)) == RTNORM)
    sds_command(RTSTR, "insert", RTSTR, found, RTPOINT, at, RTREAL, scale, RTREAL, scale, RTSTR, "0", 0);
  set_sysvar_integer("expert", expert);
}

}  // namespace zeltroof
