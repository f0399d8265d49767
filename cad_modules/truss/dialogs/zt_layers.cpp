// The truss layer visibility dialog.
#include "zt_layers.h"

#include "common/module_frame.h"
#include "common/registry_key.h"
#include "host/sds.h"

using gui::TControlKind;

const std::array<zt_layers::layer_group, zt_layers::kBoxes> zt_layers::kGroups = {{
    {"Show/Hide Roof Lines", {"roof_line", "roof_lines"}, {"roof_line", "roof_lines"}},
    {"Show/Hide Support Lines", {"support_line"}, {"support_line"}},
    {"Show/Hide Accessories",
     {"roof_brace", "outrigger", "Truss_trimmer"},
     {"TRUSS_TRIMMER", "OUTRIGGER", "ROOF_BRACE"}},
    {"Show/Hide Dimensions", {"dim"}, {"dim"}},
    {"Show/Hide Saddle Trusses", {"TRUSS_SADDLE"}, {"TRUSS_SADDLE"}},
    {"Show/Hide Hip and Jack Rafters", {"truss_jack", "Truss_hip"}, {"TRUSS_JACK", "TRUSS_HIP"}},
    {"Show/Hide Main Trusses", {"TRUSS"}, {"TRUSS"}},
    {"Show/Hide Do Not Scale Notice", {"SCALE"}, {"SCALE"}},
}};

zt_layers::zt_layers() : module_dialog("zt_layers") {
  SetCaption("Zelt Series Software");
  SetClientSize(300, 304);
  add_control(TControlKind::GroupBox, -1, "Truss Visual Management").SetBounds(10, 8, 280, 242);
  for (int k = 0; k < kBoxes; ++k) {
    const int id = kFirstBox + k;
    add_control(TControlKind::CheckBox, id, kGroups[k].caption).SetBounds(26, 32 + 26 * k, 250, 18);
    bind_check(id, flags[k]);
    on_user(id, notification::clicked, [this, k] { switch_group(k); });
  }
  add_control(TControlKind::Button, kOk, "Thaw All").SetBounds(30, 264, 100, 25).SetDefault(false);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(170, 264, 100, 25).SetDefault();
}

void zt_layers::run_tvc() {
  auto dialog = gui::CreateForm<zt_layers>();
  // Closed having switched nothing: the layers as they were, the command ended by its user.
  if (dialog->DoModal() != kOk && !dialog->switched) fail_command();
}

int zt_layers::group_state(const layer_group& group) {
  bool any = false, visible = false;
  for (const char* name : group.shown) {
    sds_resbuf* layer = sds_tblsearch("LAYER", name, 0);
    if (!layer) continue;
    any = true;
    for (sds_resbuf* rb = layer; rb; rb = rb->rbnext)
      if (rb->restype == 70 && (rb->resval.rint == 0 || rb->resval.rint == 64)) visible = true;
    sds_relrb(layer);
  }
  return !any ? -1 : visible ? 1 : 0;
}

bool zt_layers::OnInitDialog() {
  SetCaption(get_dialog_title());
  flags.fill(false);
  for (int k = 0; k < kBoxes; ++k) {
    const int state = group_state(kGroups[k]);
    flags[k] = state == 1;
    if (state < 0) control(kFirstBox + k).SetPushed(true);
  }
  show_values();
  return true;
}

void zt_layers::switch_group(int box) {
  UpdateData(true);
  sds_resbuf* list = sds_buildlist(RTSTR, "layer", 0);
  sds_resbuf* tail = list;
  for (const char* name : kGroups[box].switched) {
    tail->rbnext = sds_buildlist(RTSTR, flags[box] ? "T" : "F", RTSTR, name, 0);
    tail = tail->rbnext->rbnext;
  }
  tail->rbnext = sds_buildlist(RTSTR, "", 0);
  sds_cmd(list);
  sds_relrb(list);
  switched = true;
  show_values();
}

void zt_layers::OnOK() {
  sds_command(RTSTR, "layer", RTSTR, "T", RTSTR, "*", RTSTR, "", 0);
  EndDialog(kOk);
}
