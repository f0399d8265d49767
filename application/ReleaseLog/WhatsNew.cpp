#include "ReleaseLog/WhatsNew.h"

#include <filesystem>
#include <stdexcept>

#include "config/AppSettings.h"
#include "forms/WindowPosition.h"
#include "gui/Dialogs.h"
#include "gui/HtmlView.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

using namespace gui;

namespace {

const char* const kPlace = "Whats New Window";

}  // namespace

std::string ReleaseLogFileName() { return AppDir() + "ReleaseLog/ReleaseLog.html"; }

TdlgWhatsNew::TdlgWhatsNew() : TInternationalForm("dlgWhatsNew", "What's New") {
  SetPosition(TFormPosition::poOwnerFormCenter);
  SetClientSize(768, 443);
  auto& bevel = Add(TControlKind::Panel, "Bevel1").SetAlign(TAlign::alClient);
  bevel.Add(TControlKind::HtmlView, "browserLog").SetAlign(TAlign::alClient);
  auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
  row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault().SetCancel();
  OnShow = [this](TControl&) {
    try {
      RestoreWindowFromIni(*this, SystemIni(), kPlace);
    } catch (...) {
      CloseSystemIni();
      throw;
    }
    CloseSystemIni();
  };
}

TdlgWhatsNew::~TdlgWhatsNew() {
  if (!IsCreated()) return;
  try {
    // A window closed while minimised comes back as a normal one.
    const bool minimised = WindowState() == TWindowState::wsMinimized || ApplicationMinimized();
    SaveWindowToIni(*this, SystemIni(), kPlace);
    if (minimised) SystemIni().WriteInteger(kPlace, "State", 0);
  } catch (...) {
    // The placement is not worth an error while the window goes.
  }
  CloseSystemIni();
}

void TdlgWhatsNew::FormCreate() {
  // The page is the notes' own text in English.
  AddToIgnore("browserLog");
  TInternationalForm::FormCreate();
}

bool TdlgWhatsNew::Execute(const std::string& FileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) return false;
  auto dlg = CreateForm<TdlgWhatsNew>();
  Navigate(dlg->Find("browserLog"), FileName);
  dlg->ShowModal();
  return true;
}

bool ShowWhatsNewAfterUpgrade(const TVersionEx& Running, bool Show) {
  const std::string previous = SystemIni().ReadString("frmMain", "Previously Installed Version", "1.0.0.0");
  bool upgraded = true;
  try {
    upgraded = Running.GreaterThan(previous);
  } catch (const std::runtime_error&) {
    // A stored value that is no version (edited by hand) is replaced by the running one.
  }
  if (!upgraded) return false;
  SystemIni().WriteString("frmMain", "Previously Installed Version", Running.GetVersionS());
  CloseSystemIni();
  return Show && TdlgWhatsNew::Execute();
}
