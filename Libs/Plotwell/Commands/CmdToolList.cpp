#include "CmdToolList.h"

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

void TCmdToolList::AddTo(TDictionary& Dictionary, ICADCommand* aCommand) {
  const std::string key = aCommand->GetKey();
  if (Dictionary.count(key)) throw EDuplicateCommandKey("Duplicates not allowed: " + key);
  Dictionary.emplace(key, ICADCommandRef(aCommand));
}

void TCmdToolList::Add(ICADCommand* aCommand) {
  if (!aCommand) return;
  if (!aCommand->GetUsableFromCommandLine()) {
    AddTo(FAdditionalTools, aCommand);
    return;
  }
  ICADCommand* known = ValidCommand(aCommand->GetName());
  if (!known) known = ValidCommand(aCommand->GetShortName());
  if (known)
    gui::ShowMessage(WrapText(FormatText(
        gui::Translate("Command: %s is trying to be added but Command: %s which has already been inserted has "
                       "the same shortcut"),
        {aCommand->GetName(), known->GetName()})));
  AddTo(FTools, aCommand);
}

void TCmdToolList::Replace(ICADCommand* newCommand) {
  if (!newCommand) return;
  TDictionary& d = newCommand->GetUsableFromCommandLine() ? FTools : FAdditionalTools;
  d[newCommand->GetKey()] = ICADCommandRef(newCommand);
}

void TCmdToolList::Delete(std::string_view aKey) {
  if (auto it = FTools.find(aKey); it != FTools.end()) {
    FTools.erase(it);
    return;
  }
  if (auto it = FAdditionalTools.find(aKey); it != FAdditionalTools.end()) FAdditionalTools.erase(it);
}

ICADCommand* TCmdToolList::GetItem(std::string_view Key) const {
  if (auto it = FAdditionalTools.find(Key); it != FAdditionalTools.end()) return it->second.Get();
  if (auto it = FTools.find(Key); it != FTools.end()) return it->second.Get();
  return nullptr;
}

ICADCommand* TCmdToolList::ValidCommand(std::string_view aCommand) const {
  for (const auto& [key, command] : FTools)
    if (command->Matches(aCommand)) return command.Get();
  return nullptr;
}
