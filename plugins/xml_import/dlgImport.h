// "XML Import": opens an XML import file, lists its project and plans, and imports a new project
// or only the checked plans.
#pragma once

#include "forms/InternationalForm.h"

class IPluginInterface;
class THandler;
class TImporter;
namespace ImportObjects {
class TProject;
}

class TdlgImport : public TInternationalForm {
 public:
  TdlgImport(THandler& Handler, TImporter& Importer);
  static void Execute(THandler& Handler, TImporter& Importer);

  ImportObjects::TProject* Project = nullptr;
  bool SelectPBFlag = false;

 private:
  void ButtonClick(gui::TControl& Sender);
  void Open();
  void SelectAll();
  void Import();
  void BuildPlans(bool CheckedOnly);
  // The plans to be built (all, or the checked ones) against the machines of the project.
  void CheckMachines(IPluginInterface& Plugin, bool CheckedOnly);
  // Frees the objects read and empties the list: nothing is left to import.
  void Discard();
  THandler& FHandler;
  TImporter& FImporter;
};
