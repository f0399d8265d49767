// The import dialog of the XML import.
#include "dlgImport.h"

#include "ImportObjects.h"
#include "Main_XML_Meridian.h"
#include "SetupDlg.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginHelpers.h"

using gui::TControlKind;

namespace {
constexpr gui::TColor LightGreen = 0xC0FFC0;
}

TdlgImport::TdlgImport(THandler& H, TImporter& I)
    : TInternationalForm("dlgImport", "XML Import"), FHandler(H), FImporter(I) {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  auto& info = Add(TControlKind::GroupBox, "gbProject").SetCaption("Project Information");
  for (auto [name, label] :
       {std::pair{"leProjectName", "Name:"}, {"leClient", "Client:"}, {"leJobNumber", "Job Number:"}}) {
    auto& e = info.Add(TControlKind::Edit, name).SetLabel(label).SetTabStop(false);
    e.SetReadOnly(true);
    e.SetColor(LightGreen);
  }
  auto& plans = Add(TControlKind::GroupBox, "gbPlans").SetCaption("Available Plans");
  plans.Add(TControlKind::CheckListBox, "clbPlans");
  plans.Add(TControlKind::Button, "btnSelectAll").SetCaption("Select All");
  Find("btnSelectAll").OnClick = [this](gui::TControl&) { SelectAll(); };
  Add(TControlKind::RadioGroup, "rgImportOption").SetCaption("Import Method");
  Find("rgImportOption").SetItems({"Create new project", "Import selected plans only"});
  Find("rgImportOption").SetItemIndex(0);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOpen").SetCaption("Open").SetTag(3);
  row.Add(TControlKind::Button, "ImportBtn").SetCaption("Import").SetTag(0);
  row.Add(TControlKind::Button, "btnSetup").SetCaption("Setup").SetTag(1);
  row.Add(TControlKind::Button, "CancelBtn").SetCaption("Cancel").SetTag(2).SetModalResult(gui::mrCancel).SetCancel();
  Find("ImportBtn").SetEnabled(false);
  for (const char* b : {"btnOpen", "ImportBtn", "btnSetup", "CancelBtn"})
    Find(b).OnClick = [this](gui::TControl& s) { ButtonClick(s); };
}

void TdlgImport::Execute(THandler& H, TImporter& I) {
  auto dlg = gui::CreateForm<TdlgImport>(H, I);
  dlg->ShowModal();
}

void TdlgImport::ButtonClick(gui::TControl& Sender) {
  switch (Sender.Tag()) {
    case 0: Import(); break;
    case 1: TSetupDlg::Execute(FHandler, FImporter); break;
    case 3: Open(); break;
    default: break;
  }
}

void TdlgImport::Discard() {
  FImporter.Clear();
  Project = nullptr;
  Find("clbPlans").ClearItems();
  for (const char* e : {"leProjectName", "leClient", "leJobNumber"}) Find(e).SetText("");
  Find("ImportBtn").SetEnabled(false);
}

void TdlgImport::Open() {
  gui::TFileRequest r;
  r.DefaultExt = "xml";
  r.Filter = gui::Translate("xml files (*.xml)|*.XML");
  r.FileName = FHandler.LastFile;
  if (!gui::ExecuteFileDialog(r)) return;
  FHandler.LastFile = r.FileName;
  FHandler.ApplyTo(FImporter);
  bool ok = false;
  try {
    ok = FImporter.ImportFile(r.FileName);
  } catch (...) {
    Discard();  // the list must not keep objects that the failed reading freed
    throw;
  }
  if (!ok) {
    Discard();
    gui::MessageDlg(FormatText(gui::Translate("Error creating import objects%sCheck XML file contents"), "\r\n"),
                    gui::TMsgDlgType::mtError, gui::mbOK);
    return;
  }
  auto& list = Find("clbPlans");
  list.ClearItems();
  for (std::size_t i = 1; i < FImporter.ImportList.size(); ++i)
    list.AddItem(FImporter.ImportList[i].Text, FImporter.ImportList[i].Object.get());
  Project = FImporter.Project;
  Find("leProjectName").SetText(Project->Name);
  Find("leClient").SetText(Project->Client);
  Find("leJobNumber").SetText(Project->JobNumber);
  Find("ImportBtn").SetEnabled(true);
}

void TdlgImport::SelectAll() {
  auto& list = Find("clbPlans");
  Find("btnSelectAll").SetCaption(gui::Translate(SelectPBFlag ? "Select All" : "Deselect All"));
  for (int i = 0; i < list.ItemCount(); ++i) list.SetItemChecked(i, !SelectPBFlag);
  SelectPBFlag = !SelectPBFlag;
}

void TdlgImport::BuildPlans(bool CheckedOnly) {
  auto& list = Find("clbPlans");
  try {
    for (int i = 0; i < list.ItemCount(); ++i)
      if (!CheckedOnly || list.Item(i).Checked)
        static_cast<TImportObject*>(list.Item(i).Data)->Build(*FHandler.PluginInterface, *FHandler.CADInterface);
  } catch (const std::runtime_error&) {
    // A failure ends the building of the remaining plans; what was built stays.
  }
}

void TdlgImport::CheckMachines(IPluginInterface& Plugin, bool CheckedOnly) {
  auto& list = Find("clbPlans");
  for (int i = 0; i < list.ItemCount(); ++i)
    if (!CheckedOnly || list.Item(i).Checked)
      if (const auto* plan = dynamic_cast<const ImportObjects::TPlan*>(static_cast<TImportObject*>(list.Item(i).Data)))
        plan->CheckMachines(Plugin);
}

void TdlgImport::Import() {
  // Making the new project starts the plug-in again for it, which hands the handler a new
  // automation object and plug-in interface: the import keeps those it began with alive.
  const std::shared_ptr<IMorvanta> cad = FHandler.CADInterface;
  const PPluginInterface plugin = FHandler.PluginInterface;
  IMorvanta& CAD = *cad;
  bool previous = false;
  CheckStatus(CAD, CAD.Get_AutoExtend(previous));
  CheckStatus(CAD, CAD.Set_AutoExtend(FHandler.AutoExtend));
  const bool newProject = Find("rgImportOption").ItemIndex() == 0;
  try {
    if (newProject) Project->Build(*plugin, CAD);
    // The frames go onto the machines of the project they are built into (the new one's once it
    // is made): a frame designed in a section its machine does not roll is refused before any
    // plan is built.
    CheckMachines(*FHandler.PluginInterface, !newProject);
  } catch (...) {
    CAD.Set_AutoExtend(previous);
    Discard();
    throw;
  }
  BuildPlans(!newProject);
  CheckStatus(CAD, CAD.Set_AutoExtend(previous));
  Discard();
  SetModalResult(gui::mrOk);
}
