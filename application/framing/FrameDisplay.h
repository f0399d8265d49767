// How plans and frames treat the plan entities that stand for frames (wall objects and panels)
// alike.
#pragma once

#include <functional>

class TConfiguration;
class TFrame;
class TObject2D;

class IFrameDisplay {
 public:
  virtual TObject2D* AsObject() = 0;
  virtual bool GetIsNewObject() = 0;
  virtual bool GetIsSelected() = 0;
  virtual void SetIsNewObject(bool Value) = 0;
  virtual void SetOnSelect(std::function<void(TObject2D&)> Event) = 0;
  virtual double BaseLength() = 0;
  // The frame's machine configuration; raises "*** No configuration found ***" without a frame.
  virtual TConfiguration* Configuration() = 0;
  virtual TFrame* GetFrame() = 0;
  // Replaces the frame reference (the old frame is not freed).
  virtual void SetFrame(TFrame* Frame) = 0;
  virtual void SetRebuildFrameStatus() = 0;
  virtual void SetSuppressID(bool Value) = 0;

 protected:
  ~IFrameDisplay() = default;
};

// The plan entities offer the same operations under this name too.
using IPlanObject = IFrameDisplay;
