// The dialogs of a builder script's array settings: the array values dialog edits the elements
// of a one-dimensional array (adding, removing, editing, picking them in the drawing), and while
// it is open builder scripts feed its list; the vertices dialog shows the rows of a two-column
// array.
#pragma once

#include <string>

#include "forms/InternationalForm.h"
#include "scripting/ArrayValueList.h"

class TVBAttribute;
class TVBClass;

class TdlgArrayValues : public TInternationalForm, public IArrayValueList {
 public:
  TdlgArrayValues();
  ~TdlgArrayValues() override;

  // True when closed with OK; an enumerated list then takes the selected line as its index.
  static bool Execute(TVBAttribute& anAttribute, TVBClass* anOwner);

  // The buttons the attribute and its class allow, the lines, the script's "PreArrayShow";
  // the dialog becomes the open array dialog.
  void Prepare(TVBAttribute& anAttribute, TVBClass* anOwner);

  // Appends a line, selects it and stores its value as the element at that line.
  void AddItem(const std::string& Text) override;
  int ItemCount() const override;
  // Selects the line and removes it as "Remove" does.
  void RemoveItem(int Index) override;

  // Asks for a value; an empty answer counts as "0". False when the user cancels.
  static bool GetArrayValue(std::string& Text);
  // The element's stored text for a typed one: feet and inches become millimetres for lengths.
  std::string ConvertString(const std::string& Text) const;
  // What line Index shows.
  std::string LineText(int Index) const;

  TVBAttribute* Attribute = nullptr;
  TVBClass* OwnerClass = nullptr;

 private:
  void AddClick();
  void RemoveClick();
  void EditClick();
  void PickClick();
  void SetButtons();
  void CallPreArrayShow();
  bool ImperialLengths() const;
};

class TdlgShowVertices : public TInternationalForm {
 public:
  TdlgShowVertices();

  // Shows the rows as "x : y"; true when closed with OK.
  static bool Execute(TVBAttribute& anAttribute, TVBClass* anOwner);
  void Fill(TVBAttribute& anAttribute);

  TVBAttribute* Attribute = nullptr;
  TVBClass* OwnerClass = nullptr;
};
