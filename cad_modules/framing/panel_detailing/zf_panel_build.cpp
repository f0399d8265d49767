// The panel build: the new drawing, the working layers, the panel lookup and the loop over the
// selected lines.
#include "zf_panel_build.h"

#include "framing/settings/wall_system_file.h"

#include <cctype>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "framing/panel_detailing/detail_helpers.h"
#include "framing/panel_detailing/detail_records.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

const char* const kFrozenLayers[] = {"opening_window", "opening_text", "panel_stud",
                                     "brace",          "old_wall",     "panel_array"};
constexpr int kFrozen = 1, kLocked = 4;

bool layer_record(const char* name, sds_name out) { return sds_tblobjname("LAYER", name, out) == RTNORM; }

}  // namespace

zf_panel_build::zf_panel_build() = default;
zf_panel_build::~zf_panel_build() = default;

int zf_panel_build::line_quantity(const std::string& line) {
  const std::size_t bracket = line.find('[');
  if (bracket == std::string::npos) return 1;
  std::size_t i = bracket + 1;
  long long n = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && n < 1000000)
    n = n * 10 + (line[i++] - '0');
  return n < 1 ? 1 : static_cast<int>(n);
}

void zf_panel_build::set_working_layers() {
  saved_layers_.clear();
  const auto set_flag = [this](const char* name, int flag) {
    sds_name layer;
    int old = 0;
    if (!layer_record(name, layer) || get_entity_integer(layer, old, 70) != RTNORM) return;
    saved_layers_[name] = old;
    set_entity_integer(layer, flag, 70);
  };
  set_flag("w_label", kLocked);
  for (const char* name : kFrozenLayers) set_flag(name, kFrozen);
}

void zf_panel_build::restore_working_layers() {
  for (const auto& [name, flag] : saved_layers_) {
    sds_name layer;
    if (layer_record(name.c_str(), layer)) set_entity_integer(layer, flag, 70);
  }
  saved_layers_.clear();
}

int zf_panel_build::select_panels() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline,trace,line,insert,circle", -3, 1001,
                                     "panel *,zt_ty,zeltfloor,zt_eave,vd_ref_*,support_line", 0);
  const int found = sds_ssget("X", nullptr, nullptr, filter, selection);
  sds_relrb(filter);
  selection_length = 0;
  if (found == RTNORM) sds_sslength(selection, &selection_length);
  return found;
}

bool zf_panel_build::start_panel_drawing() {
  const std::string job = build_job_details();
  std::string before;
  get_sysvar_string("dwgname", before);
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("FileDia", 0);
  const std::string tmpl = get_block_path() + "icad.dwg";
  const int made = sds_command(RTSTR, "new", RTSTR, tmpl.c_str(), 0);
  set_sysvar_integer("cmdecho", 0);
  set_sysvar_integer("FileDia", 1);
  if (made != RTNORM) return false;
  border.job_record = job;
  write_job_data(job);
  return true;
}

void zf_panel_build::write_job_data(const std::string& job) {
  sds_name layer;
  if (!layer_record("0", layer)) return;
  const std::pair<const char*, int> apps[] = {{"vd_company", 0}, {"vd_client", 1},   {"vd_job", 2},
                                              {"vd_address", 5}, {"vd_address1", 6}, {"vd_drawn", 7}};
  const kept_record details = built_record(job, "job details");
  for (const auto& [app, field] : apps) set_xdata_text(layer, app, details.field(field, app));
}

void zf_panel_build::stamp_release_versions() {
  sds_name layer;
  if (!layer_record("0", layer)) return;
  const std::string version = read_release_version();
  for (const char* app : {"zeltfloor version", "zeltroof version", "zeltwall version", "zelttruss version"})
    set_xdata_text(layer, app, version);
}

void zf_panel_build::apply_displacement(int index, sds_point a, sds_point b) const {
  const std::size_t i = static_cast<std::size_t>(index);
  const double dx = end_x.at(i) - start_x.at(i), dy = end_y.at(i) - start_y.at(i);
  a[0] += dx;
  a[1] += dy;
  b[0] += dx;
  b[1] += dy;
}

int zf_panel_build::load_panel(const std::string& name) {
  panel.request = name;
  panel.selection[0] = selection[0];
  panel.selection[1] = selection[1];
  panel.selection_length = selection_length;
  panel.units_mode = units_mode;
  panel.precision = precision;
  panel.u = unit_factor;
  return panel.run(0);
}

bool zf_panel_build::build_panels() {
  // Frames made from a damaged wall system would reach the machine files: nothing is built.
  if (const std::string refusal = wall_systems_refusal(selection); !refusal.empty()) {
    sds_prompt(("\n" + refusal + "...\nNothing was built...\n").c_str());
    fail_command();
    return false;
  }
  sds_prompt("\nBuilding Panels...Please Wait...\n");
  border.start_build();
  if (!start_panel_drawing()) {
    restore_working_layers();
    sds_alert(
        "The panel drawing could not be started from the template \"icad.dwg\" of the block folder.\n"
        "Nothing was built.");
    return false;
  }
  register_detail_applications();
  stamp_release_versions();
  int total = 0, not_built = 0;
  std::string not_built_names;
  for (std::size_t i = 0; i < lines.size() && i < selected.size(); ++i) total += selected[i] ? 1 : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= selected.size() || !selected[i]) continue;
    const std::string name = built_record(lines[i], "panel list line").field(0, "panel name");
    const int index = load_panel(name);
    // A panel that could not be made gets no sheet: an empty frame would pass for a built one.
    if (!panel.not_built.empty()) {
      ++not_built;
      not_built_names += (not_built_names.empty() ? "" : " ") + name;
      continue;
    }
    quantity = line_quantity(lines[i]);
    prepare_sheet(total);
    draw_member_traces();
    draw_parts();
    draw_dimension_texts();
    draw_panel_label(index);
    draw_diagonal_text();
    draw_join_texts();
    draw_note_texts();
    draw_failure_texts();
    draw_redline_text();
    draw_cutting_list();
  }
  restore_sheet_units();
  // The machine output names the frames it has no sheet of.
  sds_name layer;
  if (!not_built_names.empty() && layer_record("0", layer)) {
    sds_regapp(panel_records::kFramesNotBuilt);
    set_xdata_text(layer, panel_records::kFramesNotBuilt, not_built_names);
  }
  if (not_built > 0) {
    sds_prompt(("\nBuilding Panels NOT Complete..." + std::to_string(not_built) + " Panel(s) Not Built...\n").c_str());
    fail_command();
    return false;
  }
  sds_prompt("\nBuilding Panels Now Complete...\n");
  return true;
}

void zf_panel_build::restore_sheet_units() {
  if (unit_factor == 1.0) {
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("ltscale", 250);
  } else {
    set_sysvar_integer("lunits", 4);
    set_sysvar_integer("luprec", 6);
    set_sysvar_real("ltscale", 10);
  }
}
