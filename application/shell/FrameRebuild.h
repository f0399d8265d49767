// Rebuilding the frame shown in the build window, confirming it without a rebuild, and opening
// its script when the window shows it. The rebuild clears what the builder script placed before
// (or, when the user keeps hand-made changes, only that), runs the script in metric units on the
// "Construction" layer, maps the explicit tools, makes the machine operations and marks the frame
// built; whatever the script does, the user's layer, datum and unit setting come back.
#pragma once

#include <exception>

class TCmdCADView;
class TFrame;

// What the rebuild asks of the window that shows the frame.
class IFrameBuildView {
 public:
  virtual TFrame& ShownFrame() = 0;
  virtual TCmdCADView& FrameCAD() = 0;
  // The drawing was emptied: the window's base reference line went with it.
  virtual void ReferenceLineFreed() = 0;
  virtual void SetRebuildEnabled(bool Enabled) = 0;
  virtual void SetFrameOKEnabled(bool Enabled) = 0;
  // The "Modified" lamp: lit while the frame holds hand-made changes.
  virtual void ShowModified(bool Lit) = 0;
  // The frame's status changed: the frame list shows its new icon.
  virtual void FrameStatusChanged() = 0;

 protected:
  ~IFrameBuildView() = default;
};

// Rebuilds the shown frame, asking first whether hand-made changes are kept. When the script
// fails, the restoring steps still run, the frame is left needing a rebuild (a half-built frame
// is never marked built) and the error goes on to the caller.
void RebuildFrame(IFrameBuildView& View);

// Shows a failed build to the user once: errors the script engine already showed are not shown
// again.
void ShowBuildFailure(const std::exception_ptr& Failure);

// Marks the shown frame built without touching its drawing; the main window is told that the
// project changed.
void ConfirmFrameOK(IFrameBuildView& View);

// What the window does with the frame's script when it shows the frame: "Rebuild" stays disabled
// unless the script opens ("<new>" and "Auto" are not opened); an unbuilt frame is rebuilt at
// once. A failure is shown to the user, once; the window stays usable. "Frame OK" follows the
// frame's status.
void OpenShownFrame(IFrameBuildView& View);
