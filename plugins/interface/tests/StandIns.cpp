// Stand-ins of the detailing application for plug-in tests.
#include "StandIns.h"

#include <charconv>

#include "gui/Controls.h"
#include "utf8ini/Utf8Ini.h"

namespace standin {

std::string Num(double v) {
  if (v == 0) v = 0;  // no "-0" in logs
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {
std::string Flag(bool b) { return b ? "true" : "false"; }
std::string Points(const TPointArray& pts) {
  std::string s = "[";
  for (std::size_t i = 0; i < pts.size(); ++i) s += (i ? "; " : "") + Num(pts[i][0]) + " " + Num(pts[i][1]);
  return s + "]";
}
std::string Join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : ", ") + p;
  return s;
}
}  // namespace

TStatus TRecordingMorvanta::Record(const std::string& name, const std::string& args) {
  Log.push_back(name + "(" + args + ")");
  if (FailOn.count(name)) {
    FError = name + " failed";
    return 1;
  }
  return S_OK_STATUS;
}

std::vector<std::string> TRecordingMorvanta::Calls(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& e : Log)
    if (e.compare(0, name.size() + 1, name + "(") == 0) out.push_back(e);
  return out;
}

TStatus TRecordingMorvanta::NewProject(const std::string& N, const std::string& C, const std::string& J) {
  const TStatus status = Record("NewProject", Join({N, C, J}));
  if (OnNewProject && status == S_OK_STATUS) OnNewProject();
  return status;
}
TStatus TRecordingMorvanta::NewPlan(const std::string& K, const std::string& N, double E) {
  return Record("NewPlan", Join({K, N, Num(E)}));
}
TStatus TRecordingMorvanta::NewFrame(const std::string& N, std::uint8_t K, double X1, double Y1, double X2, double Y2,
                                     double P, double E, std::uint32_t& Frame) {
  Frame = CurrentFrame = ++LastFrame;
  return Record("NewFrame", Join({N, std::to_string(K), Num(X1), Num(Y1), Num(X2), Num(Y2), Num(P), Num(E)}));
}
TStatus TRecordingMorvanta::Set_ClipRef(std::int32_t V) { return Record("Set_ClipRef", std::to_string(V)); }
TStatus TRecordingMorvanta::Set_SuppressID(bool F) { return Record("Set_SuppressID", Flag(F)); }
TStatus TRecordingMorvanta::Set_ProtectTemplate(bool F) { return Record("Set_ProtectTemplate", Flag(F)); }
TStatus TRecordingMorvanta::PlaceFace(const std::string& N, const std::string& L, const TPointArray& P) {
  return Record("PlaceFace", Join({N, L, Points(P)}));
}
TStatus TRecordingMorvanta::PlaceFaceEx(const std::string& N, const std::string& L, const TPointArray& P, bool InPlan,
                                        bool Closed) {
  return Record("PlaceFaceEx", Join({N, L, Points(P), Flag(InPlan), Flag(Closed)}));
}
TStatus TRecordingMorvanta::ApplyClipDelta() { return Record("ApplyClipDelta", ""); }
TStatus TRecordingMorvanta::PlacePlate(const std::string& N, double X1, double Y1, double X2, double Y2) {
  return Record("PlacePlate", Join({N, Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::PlaceFlippedPlate(const std::string& N, double X1, double Y1, double X2, double Y2) {
  return Record("PlaceFlippedPlate", Join({N, Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::PlaceStud(const std::string& N, double X1, double Y1, double X2, double Y2) {
  return Record("PlaceStud", Join({N, Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::PlaceFlippedStud(const std::string& N, double X1, double Y1, double X2, double Y2) {
  return Record("PlaceFlippedStud", Join({N, Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::Box() { return Record("Box", ""); }
TStatus TRecordingMorvanta::Reinforce(float O, float L, bool T) {
  return Record("Reinforce", Join({Num(O), Num(L), Flag(T)}));
}
TStatus TRecordingMorvanta::PlaceExplicitTool(const std::string& N, double X1, double Y1, double X2, double Y2) {
  return Record("PlaceExplicitTool", Join({N, Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& L, bool InPlan) {
  return Record("PlaceLineEx", Join({Num(X1), Num(Y1), Num(X2), Num(Y2), L, Flag(InPlan)}));
}
TStatus TRecordingMorvanta::PlaceLabelEx(const std::string& T, double X, double Y, double S, double A,
                                         const std::string& L, bool InPlan) {
  return Record("PlaceLabelEx", Join({T, Num(X), Num(Y), Num(S), Num(A), L, Flag(InPlan)}));
}
TStatus TRecordingMorvanta::SaveProject(const std::string& F) { return Record("SaveProject", F); }
TStatus TRecordingMorvanta::OpenProject(const std::string& F) { return Record("OpenProject", F); }
TStatus TRecordingMorvanta::Get_StickWidth(double& W) {
  W = StickWidth;
  return Record("Get_StickWidth", "");
}
TStatus TRecordingMorvanta::Export(const std::string& F) { return Record("Export", F); }
TStatus TRecordingMorvanta::PlaceServiceHoles(double X1, double Y1, double X2, double Y2) {
  return Record("PlaceServiceHoles", Join({Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::PlaceBoltHoles(double X1, double Y1, double X2, double Y2) {
  return Record("PlaceBoltHoles", Join({Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::SelectConfiguration(std::int32_t K, const std::string& F) {
  return Record("SelectConfiguration", Join({std::to_string(K), F}));
}
TStatus TRecordingMorvanta::PlaceLabel(const std::string& T, double X, double Y, double S, double A) {
  return Record("PlaceLabel", Join({T, Num(X), Num(Y), Num(S), Num(A)}));
}
TStatus TRecordingMorvanta::Get_TextWidth(const std::string& T, std::int32_t S, double& W) {
  W = TextWidth;
  return Record("Get_TextWidth", Join({T, std::to_string(S)}));
}
TStatus TRecordingMorvanta::Set_CurrentLayer(const std::string& N) { return Record("Set_CurrentLayer", N); }
TStatus TRecordingMorvanta::PlaceLine(double X1, double Y1, double X2, double Y2) {
  return Record("PlaceLine", Join({Num(X1), Num(Y1), Num(X2), Num(Y2)}));
}
TStatus TRecordingMorvanta::ExportRFD(const std::string& D, bool& Done) {
  Done = false;
  return Record("ExportRFD", D);
}
TStatus TRecordingMorvanta::OpenPlan(std::uint32_t P) { return Record("OpenPlan", std::to_string(P)); }
TStatus TRecordingMorvanta::PlaceCircle(double X, double Y, double R, const std::string& L, bool InPlan) {
  return Record("PlaceCircle", Join({Num(X), Num(Y), Num(R), L, Flag(InPlan)}));
}
TStatus TRecordingMorvanta::Get_CurrentFrame(std::uint32_t& F) {
  F = CurrentFrame;
  return Record("Get_CurrentFrame", "");
}
TStatus TRecordingMorvanta::Set_CurrentFrame(std::uint32_t F) {
  CurrentFrame = F;
  return Record("Set_CurrentFrame", std::to_string(F));
}
TStatus TRecordingMorvanta::PlaceLabelCentered(const std::string& T, double X, double Y, double S, double A,
                                               const std::string& L, bool InPlan) {
  return Record("PlaceLabelCentered", Join({T, Num(X), Num(Y), Num(S), Num(A), L, Flag(InPlan)}));
}
TStatus TRecordingMorvanta::Get_SettingsDir(std::string& F) {
  F = "settings/";
  return Record("Get_SettingsDir", "");
}
TStatus TRecordingMorvanta::ChamferStart() { return Record("ChamferStart", ""); }
TStatus TRecordingMorvanta::ChamferEnd() { return Record("ChamferEnd", ""); }
TStatus TRecordingMorvanta::Get_AutoExtend(bool& F) {
  F = AutoExtend;
  return Record("Get_AutoExtend", "");
}
TStatus TRecordingMorvanta::Set_AutoExtend(bool F) {
  AutoExtend = F;
  return Record("Set_AutoExtend", Flag(F));
}

// ---- plug-in interface

TStandInPlugin::TStandInPlugin(const std::string& folder)
    : FIni(std::make_unique<TUtf8Ini>(folder + "/settings.ini")) {}
TStandInPlugin::~TStandInPlugin() = default;

void TStandInPlugin::AddToMenu(const TAddMenuData& R) { AddToPopupMenu(R.Where, R); }

void TStandInPlugin::AddToPopupMenu(const std::string& PopupName, const TAddMenuData& R) {
  std::erase_if(Menu, [&](const TMenuRecord& m) { return m.Path == PopupName && m.Data.Text == R.Text; });
  Menu.push_back({PopupName, R});
}

void TStandInPlugin::ClickMenu(const std::string& text) {
  for (auto& m : Menu)
    if (m.Data.Text == text) {
      auto handler = m.Data.Handler;  // a handler may replace the menu
      handler(nullptr);
      return;
    }
  throw std::logic_error("no menu item " + text);
}

std::shared_ptr<gui::TForm> TStandInPlugin::GetSelectDlg(TSelectionTreeInterfaceCallbackProc EnumProc, TValidSelection,
                                                         bool, bool DisplayExportOrder) {
  Cancel = false;
  std::shared_ptr<gui::TForm> dlg = gui::CreateForm<TSelectDlg>(*this, std::move(EnumProc), DisplayExportOrder);
  FSelectDlg = dlg;
  return dlg;
}

void TStandInPlugin::GetSelectDlgProgressData(TProgressData& Data) {
  const auto dlg = FSelectDlg.lock();
  if (!dlg) return;
  Data.ProgressBar = &dlg->Find("pbProgress");
  Data.Cancel = &Cancel;
}

std::string TStandInPlugin::ReadIniString(const std::string& S, const std::string& K, const std::string& D) {
  return FIni->ReadString(S, K, D);
}
void TStandInPlugin::WriteIniString(const std::string& S, const std::string& K, const std::string& V) {
  FIni->WriteString(S, K, V);
  FIni->UpdateFile();
}
int TStandInPlugin::ReadIniInt(const std::string& S, const std::string& K, int D) { return FIni->ReadInteger(S, K, D); }
void TStandInPlugin::WriteIniInt(const std::string& S, const std::string& K, int V) {
  FIni->WriteInteger(S, K, V);
  FIni->UpdateFile();
}
bool TStandInPlugin::ReadIniBool(const std::string& S, const std::string& K, bool D) { return FIni->ReadBool(S, K, D); }
void TStandInPlugin::WriteIniBool(const std::string& S, const std::string& K, bool V) {
  FIni->WriteBool(S, K, V);
  FIni->UpdateFile();
}

// ---- selection dialog

TSelectDlg::TSelectDlg(TStandInPlugin& owner, TSelectionTreeInterfaceCallbackProc proc, bool displayOrder)
    : gui::TForm("dlgSelect", "Select"), FOwner(owner), FProc(std::move(proc)) {
  using gui::TControlKind;
  Add(TControlKind::RadioGroup, "rgExportOrder").SetCaption("Export Order");
  Find("rgExportOrder").SetItems({"Default", "Plates first", "Studs first"});
  Find("rgExportOrder").SetItemIndex(0);
  Find("rgExportOrder").SetVisible(displayOrder);
  Add(TControlKind::ProgressBar, "pbProgress");
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnExport").SetCaption("Export").SetModalResult(gui::mrOk);
  row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(gui::mrCancel);
  Find("btnExport").OnClick = [this](gui::TControl&) { Export(); };
  Find("btnCancel").OnClick = [this](gui::TControl&) { FOwner.Cancel = true; };
}

void TSelectDlg::Export() {
  std::vector<IPluginItem*> items;
  for (const auto& e : FOwner.SelectItems)
    if (e.Enumerate) items.push_back(e.Item);
  Find("pbProgress").SetRange(0, double(items.size()));
  const auto order = static_cast<TExportOrder>(std::max(0, Find("rgExportOrder").ItemIndex()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    ++Enumerated;
    if (!FProc(items[i], items.size() >= 2 && i + 1 < items.size(), order)) break;
  }
}

// ---- items

RStickData TTestStick::StickData() {
  if (OnRead) OnRead();
  return Data;
}

TTestStick& TTestFrame::AddStick(const std::string& name, const std::string& type, std::int32_t section) {
  auto owned = std::make_unique<TTestStick>();
  TTestStick* s = owned.get();
  s->Data.Name = name;
  s->Data.StickType = type;
  s->Data.SectionID = section;
  s->Data.Length = 2400;
  Sticks.Insert(std::move(owned));
  return *s;
}

RFrameData TTestFrame::FrameData() {
  RFrameData D = Data;
  D.Sticks = &Sticks;
  return D;
}

}  // namespace standin
