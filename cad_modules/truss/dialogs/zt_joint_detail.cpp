// The joint and detail drawing insertion form.
#include "zt_joint_detail.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/detail_drawings.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailed_members.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

// The system of the drawing's first truss entity, else the job settings' system.
std::string drawing_system() {
  owned_selection trussed;
  sds_name ent;
  if (trussed.select("X", "", "zt_sy") == RTNORM && trussed.at(0, ent)) {
    // Given twice, which copy names the system would be chance: refused naming the truss.
    const std::string system = truss_dialogs::kept_text(ent, "zt_sy", "the truss");
    if (!system.empty()) return system;
  }
  return record_field(zelttruss::read_job_truss_settings(), "zt_main", "the joint detail dialog", 1, "value");
}

// The y scale of the first "bor7" border, else 1.
double border_scale() {
  owned_selection borders;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "insert", 2, "bor7", 0);
  const int status = borders.select_with("X", filter);
  sds_relrb(filter);
  double scale = 1;
  sds_name ent;
  if (status == RTNORM && borders.at(0, ent)) get_entity_real(ent, scale, 42);
  return scale;
}

}  // namespace

zt_joint_detail::zt_joint_detail() : module_dialog("zt_joint_detail") {
  SetCaption("Zelt Series Software");
  SetClientSize(260, 250);
  add_control(TControlKind::GroupBox, -1, "Insert Truss Joint Detail").SetBounds(10, 8, 240, 196);
  add_control(TControlKind::ListBox, kList).SetBounds(22, 28, 216, 164);
  add_control(TControlKind::Button, kOk, "OK").SetBounds(30, 214, 80, 25);
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(150, 214, 80, 25);
  bind_selected_string(kList, chosen);
  on_user(kList, notification::double_clicked, [this] { OnOK(); });
}

void zt_joint_detail::run_tjd() { gui::CreateForm<zt_joint_detail>()->run(1); }
void zt_joint_detail::run_tdd() { gui::CreateForm<zt_joint_detail>()->run(2); }

void zt_joint_detail::run(int kind) {
  system = drawing_system();
  scale = border_scale();
  names.clear();
  files.clear();
  const std::string key = kind == 1 ? "JOINT DETAIL" : "DWG DETAIL";
  for (const std::string& line : detailing::system_lines(system, 509))
    if (detailing::begins(line, key)) {
      names.push_back(record_field(line, line_keyword(line), "the joint detail dialog", 2, "value"));
      files.push_back(record_field(line, line_keyword(line), "the joint detail dialog", 3, "value"));
    }
  const std::size_t offers = names.size();
  for (std::size_t shown = 0; shown < offers; ++shown) {
    auto dialog = gui::CreateForm<zt_joint_detail>();
    dialog->system = system;
    dialog->names = names;
    if (dialog->DoModal() != kOk) break;
    // "OK" without a listed entry inserts nothing and offers the list again.
    const int at = dialog->chosen.empty() ? 9999 : find_string_in_array(names, dialog->chosen);
    if (at == 9999) continue;
    file_part = files[static_cast<std::size_t>(at)];
    names.erase(names.begin() + at);
    files.erase(files.begin() + at);
    insert_detail_drawing();
  }
  names.clear();
  files.clear();
}

bool zt_joint_detail::OnInitDialog() {
  SetCaption(get_dialog_title());
  std::vector<std::string> shown;
  for (const std::string& name : names)
    if (name.size() > 2) shown.push_back(name);
  std::sort(shown.begin(), shown.end());  // a sorted list box
  control(kList).SetItems(shown);
  if (!shown.empty()) chosen = shown.front();
  show_values();
  return true;
}

void zt_joint_detail::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
}

// EXPERT is put back as it was: the insertion only quiets the host's redefinition question.
void zt_joint_detail::insert_detail_drawing() const {
  const std::string name = system + "_" + file_part;
  if (!drawing_name_refusal(name).empty()) return;
  const std::string path = get_block_path() + name + ".dwg";
  set_osmode(1);
  sds_point at = {0, 0, 0};
  char found[SDS_MAX_PATH] = "";
  if (sds_getpoint(nullptr, "\nSelect Location for Detailed Drawing...", at) == RTNORM &&
      sds_findfile(path.c_str(), found) == RTNORM) {
    int expert = 0;
    get_sysvar_integer("expert", expert);
    set_sysvar_integer("expert", 5);
    sds_command(RTSTR, "insert", RTSTR, found, RTPOINT, at, RTREAL, scale, RTREAL, scale, RTSTR, "0", 0);
    set_sysvar_integer("expert", expert);
  }
  set_osmode(0);
}
