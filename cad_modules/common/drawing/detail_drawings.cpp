// Detail drawings in a module's folder below the block folder.
#include "common/drawing/detail_drawings.h"

#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "system/Folders.h"

std::string drawing_name_refusal(const std::string& name) {
  if (name.empty()) return "no drawing is named";
  if (std::string refused = file_name_refusal(name); !refused.empty()) return refused;
  if (name.find('"') != std::string::npos) return "the name holds a double quote";
  return {};
}

std::string detail_drawing_path(const std::string& folder, const std::string& name) {
  return get_block_path() + folder + "\\" + name + ".dwg";
}

void make_detail_folder(const std::string& folder) {
  sys::ForceDirectories(module_file_path(get_block_path() + folder));
}

bool pick_detail(sds_name selection, sds_point base) {
  sds_prompt("\nSelect Entities to Include in Detail...\n");
  if (sds_ssget(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) return false;
  if (sds_getpoint(nullptr, "\nSelect Insertion Point for Detail...", base) == RTNORM) return true;
  sds_ssfree(selection);
  return false;
}

bool write_detail_drawing(const std::string& folder, const std::string& name, const sds_name selection,
                          const sds_point base, double factor) {
  const std::string refused = drawing_name_refusal(name);
  if (!refused.empty()) {
    sds_printf("\nSorry...Drawing name \"%s\" refused: %s...\n", name.c_str(), refused.c_str());
    return false;
  }
  set_sysvar_integer("filedia", 0);
  int result = sds_command(RTSTR, "scale", RTPICKS, selection, RTSTR, "", RTPOINT, base, RTREAL, 1.0 / factor, 0);
  if (result == RTNORM)
    result = sds_command(RTSTR, "wblock", RTSTR, detail_drawing_path(folder, name).c_str(), RTSTR, "", RTPOINT, base,
                         RTPICKS, selection, RTSTR, "", 0);
  set_sysvar_integer("filedia", 1);
  return result == RTNORM;
}

void delete_detail_drawing(const std::string& folder, const std::string& name) {
  if (!drawing_name_refusal(name).empty()) return;
  // The host keeps its drawings as DXF under the ".dwg" name's stem.
  const std::string path = detail_drawing_path(folder, name);
  delete_module_file(path);
  delete_module_file(path.substr(0, path.size() - 4) + ".dxf");
}
