// The commands that take entities out of the drawing (erase, the Delete key,
// layer clear, cut) and the clipboard exchange of entities (copy, paste). A
// removal is one undo step holding the removed entities; the clipboard
// carries the selection as one object stream of a list of entities under the
// view's clipboard format.
#pragma once

#include "AddCommand.h"
#include "Plotwell/Entities.h"

class TDeleteCommandBase : public TUndoableCADCommand {
 public:
  TDeleteCommandBase(std::string_view CommandText, TCmdCADView& View, gui::TAction& anAction);
  void Cancel() override;
  void Undo(TUndoRedoMementoBase& Info) override;
  void Redo(TUndoRedoMementoBase& Info) override;

 protected:
  // "1 object deleted" or "%d objects deleted" and the like, for the count.
  static std::string CountText(int Count, const char* One, const char* Many);
  // What the command took out of the drawing, until Cancel records it as one step.
  TRemovedEntities FRemoved;
};

class TEraseCommand : public TDeleteCommandBase {
 public:
  TEraseCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "ERASE"; }
  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;
};

class TLayerClearCommand : public TDeleteCommandBase {
 public:
  TLayerClearCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "LAYER_CLEAR"; }
  void ActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  // Removes every entity on the named layer (the dialog's answer).
  void ClearLayer(std::string_view LayerName);
};

class TDeleteCommand : public TDeleteCommandBase {
 public:
  TDeleteCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "ERASE"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  // For callers outside the view: removes the listed entities as one step.
  void DeleteObjects(const TDCollectionView& aObjectsToDelete);

 private:
  void Report(int Count);
};

class TCutCommand : public TDeleteCommandBase {
 public:
  TCutCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "CUT"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
};

class TCopyCommand : public TCADCommand {
 public:
  TCopyCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "COPY"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
};

class TPasteCommand : public TAddCommand {
 public:
  TPasteCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "PASTE"; }
  bool GetUsableFromCommandLine() override { return false; }
  void ActionExecute(TObject* Sender) override;
  // Reads the clipboard's data of the format into the drawing, selects the
  // new entities and lists them in aCollection when given; answers how many.
  // Data that is not a list of entities raises EMorvantaException and adds
  // nothing.
  int Paste(unsigned Format, TDCollectionView* aCollection);
};
