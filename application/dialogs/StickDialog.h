// The stick properties dialog of the build window: name, length, kind and layer of one stick, its
// export and double-dimple switches, explicit chamfers and how it is strengthened (boxed, boxed
// ends, reinforced with the reinforcing piece's place). With several sticks selected it offers only
// what the build window copies to all of them. Ctrl+Alt+right click on its first page lists how
// the stick's intersections with the frame's other sticks were classified.
#pragma once

#include "forms/TabbedDialog.h"

#include <memory>

class TEditReal;
class TFrameObject;

class TdlgStick : public TdlgTabbed {
 public:
  explicit TdlgStick(TFrameObject& Stick);
  ~TdlgStick() override;

  void Get() override;
  void Apply() override;
  bool CloseQuery() override;

  TFrameObject& Stick() const { return FStick; }
  TEditReal& ReinforcingOffset() const { return *FOffset; }
  TEditReal& ReinforcingLength() const { return *FLength; }

  // Set by the caller when several sticks are selected.
  bool ByGroup = false;

 protected:
  void DoShow() override;

 private:
  void DeclareMainPage();
  void StrengthenOptionsClick();
  void ChangeObjectLayerClick();
  void ShowIntersections();
  bool OffsetLengthOK();
  bool ReinforcingOK();
  bool CanBox() const;
  // Places the groups below each other after some rows were hidden, and sizes the window.
  void Arrange();
  void UpdateCaption();

  TFrameObject& FStick;
  std::unique_ptr<TEditReal> FOffset, FLength;
};
