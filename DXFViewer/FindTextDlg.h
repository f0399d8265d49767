// The "Find text" dialog: the text to look for, how to mark it and whether to find all.
#pragma once

#include <functional>
#include <string>

#include "TextSearch.h"
#include "forms/InternationalForm.h"

class TForm3 : public TInternationalForm {
 public:
  // Search answers whether something was found (the viewer's FindText).
  using TSearch = std::function<bool(const std::string& S, TSelectionMode Selection, bool FindAll)>;
  explicit TForm3(TSearch Search);
  // Shows the dialog; true when a search found something.
  static bool Execute(TSearch Search);

 private:
  void DoFind();
  TSearch FSearch;
};
