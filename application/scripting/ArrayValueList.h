// The array values dialog as builder scripts reach it while it is open: the dialog registers
// itself here when it opens and clears the entry when it closes, so the scripting layer can feed
// its list without knowing the dialog.
#pragma once

#include <string>

class IArrayValueList {
 public:
  // Appends a line with the text and stores it as a new element of the attribute.
  virtual void AddItem(const std::string& Text) = 0;
  virtual int ItemCount() const = 0;
  // Selects the line and removes it as the dialog's "Remove" button does.
  virtual void RemoveItem(int Index) = 0;

 protected:
  ~IArrayValueList() = default;
};

// The open array values dialog; null while none is open.
IArrayValueList*& OpenArrayDialog();
