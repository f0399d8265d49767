/*
 * Assigns lambdas to the slots of the object ModelServices() returns, so model code calling a slot
 * reaches the matching dialog or translation function. Installing again replaces the slots.
 */
#include "GuiModelServices.h"

#include "Plotwell/Object2D.h"
#include "Plotwell/dialogs/ObjectProperties.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"

namespace {

gui::TMsgDlgType DialogType(TMessageKind Kind) {
  switch (Kind) {
    case TMessageKind::Warning: return gui::TMsgDlgType::mtWarning;
    case TMessageKind::Error: return gui::TMsgDlgType::mtError;
    // Plain messages have branched off to ShowMessage before this is called.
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
  // The flag is ignored, and a result other than Yes counts as a refusal.
  s.Confirm = [](std::string_view Question, bool) {
    return gui::MessageDlg(Question, gui::TMsgDlgType::mtConfirmation, gui::mbYesNo) == gui::mrYes;
  };
  s.Translate = [](std::string_view Text) { return gui::Translate(Text); };
  s.InputQuery = [](std::string_view Caption, std::string_view Prompt, std::string& Value) {
    return gui::InputQuery(Caption, Prompt, Value);
  };
  s.ShowObjectProperties = [](TObject2D& Entity) {
    // Both callbacks hold the entity by reference, so it must outlive the dialog's use of them.
    TdlgObjectProperties::Execute(
        Entity, [&Entity](IObjectProperties& p) { Entity.ApplyProperties(p); },
        [&Entity](IObjectProperties& p) { Entity.CreatePropertyDialog(p); });
  };
}
