// A page of named items (the features of one builder class): a sorted combo box with add and
// delete buttons over an inspector grid of the selected item's properties, and "Make default".
#pragma once

#include <functional>
#include <string>

#include "gui/Actions.h"
#include "gui/Controls.h"

class TGridSheet {
 public:
  // Events of the grid, with the selected item's object in place of the sender.
  using TItemCellEvent = std::function<void(void* Item, int Column, int Row)>;

  // Adds the page to the page control; its caption is the translated class name. Its controls
  // are named after the class ("gsService" the page, "CBoxService", "btnAddService", "IGridService", ...), so that a
  // form holds one sheet per class.
  TGridSheet(gui::TControl& PageControl, std::string VBClassName);
  TGridSheet(const TGridSheet&) = delete;
  TGridSheet& operator=(const TGridSheet&) = delete;

  gui::TControl& Sheet() const { return FSheet; }
  const std::string& VBClassName() const { return FVBClassName; }
  const std::string& VBClassAbbr() const { return FVBClassAbbr; }

  // The abbreviation followed by the smallest number from 1 that names no item yet.
  std::string NextID() const;
  // Adds an item named NextID with its object, selects it and tells OnAdd.
  void AddItem(void* Object = nullptr);
  // The selected item's object, or nullptr.
  void* GetCurrentObject() const;
  std::string GetCurrentCellValue() const;
  gui::TControl& GetGrid() const { return *IGrid; }
  gui::TControl& GetItems() const { return *CBox; }
  int ItemIndex() const { return CBox->ItemIndex(); }
  void SetItemIndex(int I);
  void SetRows(int N);
  bool UseCombo() const { return FUseCombo; }
  void SetUseCombo(bool B);
  void FocusCombo();

  void HandleAdd() { AddItem(); }
  void HandleDelete();

  gui::TNotifyEvent OnAdd, OnDelete, OnDefaults, OnFeatureNameChange;
  TItemCellEvent OnButtonClick, OnCellDraw, OnEndCellEdit;

  gui::TControl* CBox = nullptr;
  gui::TControl* btnAdd = nullptr;
  gui::TControl* btnDel = nullptr;
  gui::TControl* CPanel = nullptr;
  gui::TControl* btnDefaults = nullptr;
  gui::TControl* IGrid = nullptr;
  gui::TImageList Glyphs{16, 16};

 private:
  void Build(const std::string& Caption);
  void Select(int I);
  void CBoxEditing();
  void CBoxKeyDown(int& Key);
  // Puts a renamed line back in its sorted place.
  void Rename(int Index, std::string Name);
  void RepaintGrid();

  gui::TControl& FSheet;
  std::string FVBClassName;
  std::string FVBClassAbbr;
  int FIndex = -1;     // the line being renamed
  int FSelected = -1;  // the line chosen last (typing in the combo leaves none chosen)
  bool FUseCombo = true;
};
