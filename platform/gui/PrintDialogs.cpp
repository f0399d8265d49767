#include "PrintDialogs.h"

#include <filesystem>
#include <system_error>

#include "Dialogs.h"
#include "Forms.h"
#include "Translation.h"

namespace gui {

namespace {

TPrinterSetupRoutine& SetupRoutine() {
  static TPrinterSetupRoutine routine;
  return routine;
}

TPrintPreviewRoutine& PreviewRoutine() {
  static TPrintPreviewRoutine routine;
  return routine;
}

TFolderChoiceRoutine& FolderRoutine() {
  static TFolderChoiceRoutine routine;
  return routine;
}

std::string WithPath(std::string text, const std::string& path) {
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

IPageTarget::~IPageTarget() = default;
void IPageTarget::NewPage(TPageOrientation) { NewPage(); }

bool ExecutePrinterSetup(const TPrinterSetupRequest& request) {
  if (SetupRoutine()) return SetupRoutine()(request);
  if (request.Panel) request.Panel->ShowModal();
  TPrintRequest r;
  r.SetupOnly = true;
  return ExecutePrintDialog(r);
}

void SetPrinterSetupRoutine(TPrinterSetupRoutine routine) { SetupRoutine() = std::move(routine); }

void ShowPrintPreview(const TPreviewRequest& request) {
  if (PreviewRoutine() && request.Paint) PreviewRoutine()(request);
}

void SetPrintPreviewRoutine(TPrintPreviewRoutine routine) { PreviewRoutine() = std::move(routine); }

void SetFolderChoiceRoutine(TFolderChoiceRoutine routine) { FolderRoutine() = std::move(routine); }

bool SelectFolderCreating(std::string_view title, std::string& folder) {
  std::string chosen = folder;
  const bool ok = FolderRoutine() ? FolderRoutine()(std::string(title), chosen) : SelectFolder(title, chosen);
  if (!ok || chosen.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(chosen, error)) {
    if (fs::exists(chosen, error)) {
      MessageDlg(WithPath(Translate("\"%s\" is not a folder."), chosen), TMsgDlgType::mtError, mbOK);
      return false;
    }
    if (MessageDlg(WithPath(Translate("The folder \"%s\" does not exist. Create it?"), chosen),
                   TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
      return false;
    if (!fs::create_directories(chosen, error) && !fs::is_directory(chosen)) {
      MessageDlg(WithPath(Translate("The folder \"%s\" cannot be created."), chosen) + "\n" + error.message(),
                 TMsgDlgType::mtError, mbOK);
      return false;
    }
  }
  folder = chosen;
  return true;
}

}  // namespace gui
