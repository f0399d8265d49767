#include "shell/Export3D.h"

#include "config/AppSettings.h"
#include "dialogs/ProjectTreeView.h"
#include "dialogs/SelectDlg.h"
#include "forms/FileNameUtils.h"
#include "framing/Frame.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "output/VRMLExport.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "system/Process.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Substitute(std::string Text, const std::string& Value) {
  if (const std::size_t at = Text.find("%s"); at != std::string::npos) Text.replace(at, 2, Value);
  return Text;
}

}  // namespace

void Export3D(TProject& Project, gui::TControl& ProjectTree, const std::string& ProjectFolder) {
  std::error_code ec;
  // A saved project's files go beside it; an untitled one's where the last export went.
  const bool beside = !ProjectFolder.empty() && fs::is_directory(ProjectFolder, ec);
  std::string folder = beside ? ProjectFolder : ProgramSettings().VRMLDir;
  if (!fs::is_directory(folder, ec)) {
    gui::MessageDlg(
        WrapText(Substitute(gui::Translate("Directory \"%s\" does not exist. Please select another folder."), folder)),
        gui::TMsgDlgType::mtWarning, gui::mbOK);
    folder = fs::current_path(ec).string();
  }
  const std::string chosen = SelectDirectoryExe(gui::Translate("Select VRML output directory"), folder);
  if (chosen.empty()) return;
  ProgramSettings().VRMLDir = chosen;
  auto dlg = gui::CreateForm<TSelectDlg>(
      ProjectTree, TValidSelection{vsPlan, vsAnyFrame},
      [&Project](const std::vector<gui::TTreeNode*>& Nodes) { Iterate3DSelection(Project, Nodes); });
  while (dlg->ShowModal() == gui::mrRetry) {
  }
}

void Iterate3DSelection(TProject& Project, const std::vector<gui::TTreeNode*>& Nodes) {
  std::vector<TProject_Object*> selected;
  for (gui::TTreeNode* n : Nodes) {
    TProject_Object* o = TProjectTreeView::ObjectOf(n);
    if ((n->Level() == 1 && dynamic_cast<TPlan*>(o)) || dynamic_cast<TFrame*>(o)) selected.push_back(o);
  }
  const std::string name = Project.ProjectName();
  WriteVRMLExport(VRMLExportFileName(ProgramSettings().VRMLDir, name), selected, name, VRMLExportOptionsFromSettings());
}

void View3D() {
  gui::TFileRequest r;
  r.Filter = "VRML Files|*.wrl";
  r.InitialDir = ProgramSettings().VRMLViewDir;
  if (!gui::ExecuteFileDialog(r)) return;
  const std::string folder = fs::path(r.FileName).parent_path().string();
  ProgramSettings().VRMLViewDir = folder;
  sys::StartProcess({"xdg-open", {r.FileName}, folder, false});
}
