// The property form of the project: its name, client and job number, shown while the project's
// node of the project tree is selected.
#pragma once

#include "gui/Forms.h"

#include <string>

class TProjectProperties : public gui::TForm {
 public:
  TProjectProperties();
  void SetNameLabel(const std::string& Value);
  void SetClientLabel(const std::string& Value);
  void SetJobNumLabel(const std::string& Value);
};
