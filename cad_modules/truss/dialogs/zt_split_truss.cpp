// The truss layout split.
#include "zt_split_truss.h"

#include <numbers>

#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/sds.h"

using gui::TControlKind;

const char* const zt_split_truss::kCaptions[kBoxes] = {
    "Main Trusses",     "Saddle Trusses",          "Hip and Jack Rafters", "Gable Frames", "Outriggers",
    "Verandah Rafters", "Ceiling Joists and Ties", "Dimensions",           "Support Beams"};
const char* const zt_split_truss::kLayers[kBoxes] = {"TRUSS,MARKER,",  "TRUSS_SADDLE,", "TRUSS_JACK,TRUSS_HIP,",
                                                     "GABLE_FRAME,",   "OUTRIGGER,",    "TRUSS_VERANDAH,",
                                                     "TRUSS_TRIMMER,", "*DIM*,",        "*BEAM*,W_LABEL,"};

zt_split_truss::zt_split_truss() : module_dialog("zt_split_truss") {
  SetCaption("Zelt Series Software");
  SetClientSize(300, 330);
  add_control(TControlKind::GroupBox, -1, "Truss Layout Split Options").SetBounds(10, 8, 280, 270);
  for (int k = 0; k < kBoxes; ++k) {
    add_control(TControlKind::CheckBox, kFirstBox + k, kCaptions[k]).SetBounds(26, 32 + 26 * k, 250, 18);
    bind_check(kFirstBox + k, ticks[k]);
  }
  add_control(TControlKind::Button, kOk, "OK").SetBounds(30, 290, 100, 26).SetDefault();
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(170, 290, 100, 26);
}

void zt_split_truss::run_stl() {
  set_sysvar_integer("copymode", 1);
  zt_split_truss().run();
}

void zt_split_truss::run() {
  std::string stored;
  if (!read_setting("Zelttruss", "split option", stored)) stored = kDefaultOptions;
  auto dialog = gui::CreateForm<zt_split_truss>();
  dialog->options = stored;
  if (dialog->DoModal() == kOk)
    sds_prompt("\nSplitting of Truss Layout Complete...\n");
  else
    fail_command();  // cancelled: nothing split
}

bool zt_split_truss::OnInitDialog() {
  SetCaption(get_dialog_title());
  for (int k = 0; k < kBoxes; ++k) ticks[k] = k < static_cast<int>(options.size()) && options[k] == '1';
  show_values();
  return true;
}

void zt_split_truss::OnOK() {
  UpdateData(true);
  EndDialog(kOk);
  store_options();
  if (pick_borders()) copy_and_move();
}

void zt_split_truss::store_options() {
  options.clear();
  for (bool tick : ticks) options += tick ? '1' : '0';
  write_setting("Zelttruss", "split option", options);
}

std::string zt_split_truss::layer_list() const {
  std::string list;
  for (int k = 0; k < kBoxes; ++k)
    if (ticks[k]) list += kLayers[k];
  return list;
}

bool zt_split_truss::pick_borders() {
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  sds_name source, target_border;
  sds_point picked;
  bool both = sds_entsel("\nSelect Border for Source...", source, picked) == RTNORM &&
              sds_entsel("\nSelect Border for Target...", target_border, picked) == RTNORM;
  if (both) {
    double scale = 1;
    get_entity_point(source, c1, 10);
    get_entity_real(source, scale, 41);
    sds_polar(c1, 35.1621 * std::numbers::pi / 180, 49700 * scale, c2);
    get_entity_point(target_border, target, 10);
  }
  sds_command(RTSTR, "zoom", RTSTR, "p", 0);
  return both;
}

// "P" names the selection just made; an empty one would name an older selection of the host, so
// nothing is copied or moved then.
void zt_split_truss::copy_and_move() {
  sds_resbuf* lines = sds_buildlist(8, "Support_line,Roof_line,Roof_lines", 0);
  owned_selection support;
  if (support.select_with("W", lines, c1, c2) == RTNORM && !support.empty())
    sds_command(RTSTR, "copy", RTSTR, "P", RTSTR, "", RTPOINT, c1, RTPOINT, target, 0);
  sds_relrb(lines);
  const std::string list = layer_list();
  if (list.size() <= 1) return;
  sds_resbuf* layers = sds_buildlist(8, list.c_str(), 0);
  owned_selection moved;
  if (moved.select_with("W", layers, c1, c2) == RTNORM && !moved.empty())
    sds_command(RTSTR, "move", RTSTR, "P", RTSTR, "", RTPOINT, c1, RTPOINT, target, 0);
  sds_relrb(layers);
}
