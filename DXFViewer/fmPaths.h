// The ordered list of folders searched for SHX fonts. Folders that do not exist are drawn grey.
#pragma once

#include <string>
#include <vector>

#include "forms/InternationalForm.h"

class TfmPaths : public TInternationalForm {
 public:
  TfmPaths();
  // Edits the ";"-separated list in place; true on OK. The AutoCAD button is always offered.
  static bool GetPathsExcute(std::string& Paths, bool AutoCADButton);

  void SetPaths(const std::string& Paths);
  std::string Paths() const;  // every entry followed by ";"

 private:
  void Entries(const std::vector<std::string>& List, int Selected);
  std::vector<std::string> List() const;
  void EditChanged(bool Enable);
  void AddEntry();
  void ReplaceEntry();
  void DeleteEntry();
  void DeleteInvalid();
  void MoveDown();
  void AddAutoCADPaths();
};
