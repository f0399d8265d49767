#include "GuiModelServices.h"

#include "Plotwell/Object2D.h"
#include "gui/Dialogs.h"

namespace {

gui::TMsgDlgType DialogType(TMessageKind Kind) {
  switch (Kind) {
    case TMessageKind::Warning: return gui::TMsgDlgType::mtWarning;
    case TMessageKind::Error: return gui::TMsgDlgType::mtError;
    default: return gui::TMsgDlgType::mtInformation;
  }
}

}  // namespace

void InstallGuiModelServices() {
  TModelServices& s = ModelServices();
  s.ShowMessage = [](std::string_view Text, TMessageKind Kind) {
    if (Kind == TMessageKind::Plain)
      gui::ShowMessage(Text);
    else
      gui::MessageDlg(Text, DialogType(Kind), gui::mbOK);
  };
  s.Confirm = [](std::string_view Question, bool) {
    return gui::MessageDlg(Question, gui::TMsgDlgType::mtConfirmation, gui::mbYesNo) == gui::mrYes;
  };
}
