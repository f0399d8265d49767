// Commands of the CAD view. Every interactive operation (drawing a line,
// zooming, deleting) is a command object: the view holds at most one active
// command and feeds it clicks, cursor moves, typed text and action input; the
// command answers through a small state machine of its own. ICADCommand is how
// the view, the command registry and the undo manager reach a command;
// TCADCommand holds the command's names, its tool action, its typed parameters
// and the flags that tell the view what input the command wants.
#pragma once

#include "Plotwell/Object2D.h"
#include "collections/Collections.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TCADCommand;
class TCmdCADView;
class TCoord2D;
class TUndoRedoMementoBase;

namespace gui {
class TAction;
}

// What kind of input a StateExecute call carries.
enum class TInfoType : std::uint8_t {
  itKeyboard,     // typed text
  itMouseClick,   // a click in the drawing or a typed point
  itMouseMove,    // a cursor move
  itActionInput,  // Enter, space bar or right click with no usable text
};

// A reference to an object with an intrusive reference count (AddRef and
// Release); the object frees itself when the last reference goes.
template <class T>
class TIntfRef {
 public:
  TIntfRef() = default;
  TIntfRef(std::nullptr_t) {}
  TIntfRef(T* P) : FPtr(P) {
    if (FPtr) FPtr->AddRef();
  }
  TIntfRef(const TIntfRef& Other) : TIntfRef(Other.FPtr) {}
  template <class U>
  TIntfRef(const TIntfRef<U>& Other) : TIntfRef(Other.Get()) {}
  TIntfRef(TIntfRef&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
  TIntfRef& operator=(TIntfRef Other) noexcept {
    std::swap(FPtr, Other.FPtr);
    return *this;
  }
  ~TIntfRef() {
    if (FPtr) FPtr->Release();
  }
  T* Get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  T& operator*() const { return *FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  friend bool operator==(const TIntfRef& A, const TIntfRef& B) { return A.FPtr == B.FPtr; }
  friend bool operator==(const TIntfRef& A, const T* B) { return A.FPtr == B; }

 private:
  T* FPtr = nullptr;
};

class ICADCommand {
 public:
  virtual void AddRef() = 0;
  virtual void Release() = 0;

  // Starts the command (bound to its action's execute event). Sender is the
  // object the command is started for (the text of the edit text command),
  // nil when the user started it.
  virtual void ActionExecute(TObject* Sender) = 0;
  virtual TCADCommand& AsObject() = 0;
  virtual void Cancel() = 0;
  // Checks typed text against the current parameter: see TCADCommand.
  virtual int CheckOptions(std::string_view AShortCut) = 0;
  virtual gui::TAction* GetAction() = 0;
  virtual bool GetExecuteAnyTime() = 0;
  // The registry key, upper case ("LINE", "ZOOM_WINDOW").
  virtual std::string GetKey() = 0;
  virtual std::string GetName() = 0;
  virtual bool GetNeedChars() = 0;
  virtual bool GetNeedClick() = 0;
  virtual bool GetNeedCursorPos() = 0;
  virtual bool GetNeedPaint() = 0;
  virtual bool GetNeedSpaceChar() = 0;
  virtual bool GetUsableFromCommandLine() = 0;
  virtual bool GetUsingDrag() = 0;
  virtual bool GetUsingFence() = 0;
  virtual bool GetUsingGetPoint() = 0;
  virtual bool GetUsingMove() = 0;
  virtual std::string GetShortName() = 0;
  // Typed (upper-cased) text names this command.
  virtual bool Matches(std::string_view ACommand) = 0;
  // Draws the command's transient graphics with the view's drawer.
  virtual void Paint() = 0;
  virtual std::string ParametersString() = 0;
  virtual std::string ParameterOptionsString() = 0;
  virtual bool SetCurrentParam(std::string_view AShortCut) = 0;
  // One input step. CursorPos is the cross-hair position in world units for
  // clicks and the cursor position in pixels for moves and typed input.
  virtual void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                            TInfoType Info) = 0;

 protected:
  ~ICADCommand() = default;
};

using ICADCommandRef = TIntfRef<ICADCommand>;

// The undo half of a command whose steps the undo manager can reverse.
class IUndoableCADCommand {
 public:
  virtual void Undo(TUndoRedoMementoBase& Info) = 0;
  virtual void Redo(TUndoRedoMementoBase& Info) = 0;

 protected:
  ~IUndoableCADCommand() = default;
};

// The undoable interface of a command, or nil.
IUndoableCADCommand* AsUndoable(ICADCommand* Command);

// One typed parameter of a command (chosen on the command line by its shortcut).
struct RCommandParameter {
  std::string Name;            // as passed to AddParameter, shortcut part included
  std::string TranslatedName;  // first "|" part of the translated name
  std::string Caption;         // name and shortcut in brackets
  std::string Shortcut;
  std::string ParamData;  // current value as text
  bool NeedString = false;
  bool NeedInt = false;
  bool NeedFloat = false;
  std::vector<std::string> Options;
  std::vector<std::string> OptionShortcuts;
  std::vector<std::string> OptionCaptions;
};

class TCADCommand : public ICADCommand {
 public:
  // CommandText: "LONG|SHORT|caption" (translated here); its caption becomes
  // the action's hint and the action's execute event starts the command.
  TCADCommand(std::string_view CommandText, TCmdCADView* View, gui::TAction* anAction, bool anExecuteAnyTime);
  virtual ~TCADCommand();
  TCADCommand(const TCADCommand&) = delete;
  TCADCommand& operator=(const TCADCommand&) = delete;

  // The caption made from the "|" parts of a command or parameter text; the
  // shortcut is set from them (emptied when there is none).
  static std::string MakeCaption(const std::vector<std::string>& Parts, std::string& Shortcut);

  // ---- ICADCommand -----------------------------------------------------------
  void AddRef() override { ++FRefCount; }
  void Release() override;
  void ActionExecute(TObject* Sender) override;
  TCADCommand& AsObject() override { return *this; }
  void Cancel() override {}
  int CheckOptions(std::string_view AShortCut) override;
  gui::TAction* GetAction() override { return Action; }
  bool GetExecuteAnyTime() override { return ExecuteAnyTime; }
  std::string GetName() override { return FLongCommand; }
  bool GetNeedChars() override { return NeedChars; }
  bool GetNeedClick() override { return NeedClick; }
  bool GetNeedCursorPos() override { return NeedCursorPos; }
  bool GetNeedPaint() override { return NeedPaint; }
  bool GetNeedSpaceChar() override { return NeedSpaceChar; }
  bool GetUsableFromCommandLine() override { return true; }
  bool GetUsingDrag() override { return UsingDrag; }
  bool GetUsingFence() override { return UsingFence; }
  bool GetUsingGetPoint() override { return UsingGetPoint; }
  bool GetUsingMove() override { return UsingMove; }
  std::string GetShortName() override { return FShortCommand; }
  bool Matches(std::string_view ACommand) override;
  void Paint() override;
  std::string ParametersString() override;
  std::string ParameterOptionsString() override;
  bool SetCurrentParam(std::string_view AShortCut) override;
  void StateExecute(const RSnapResult&, const TCoord2D&, std::string_view, TInfoType) override {}

  // Appends a parameter ("Size|S"); Options: "Name|Shortcut" entries separated
  // by ";". Returns its index.
  int AddParameter(std::string_view Name, std::string_view Options = {});
  // The parameter chosen by SetCurrentParam, or nil.
  RCommandParameter* CurrentParameter();
  // Text typed while the parameters are shown: a parameter's shortcut chooses it
  // and shows its options (true); anything else shows the input error (false).
  bool ChooseParameter(std::string_view Chars);
  // The view takes clicks as insertion points, snapping on, and repaints.
  void StartInserting();
  // The opening of a command with typed parameters: the command takes typed text (no clicks),
  // each parameter shows the value given in order, and the command line shows the parameters.
  void OpenTypedParameters(const std::vector<std::string>& Values);
  // The command line shows the parameters and their values.
  void ShowParameters();
  // The command stops being the view's active command and its action is no longer checked.
  void EndCommand();

  int RefCount() const { return FRefCount; }

  // ---- fields ------------------------------------------------------------------
  std::string FLongCommand;
  std::string FShortCommand;
  gui::TAction* Action = nullptr;                      // not owned
  TCmdCADView* CmdCAD = nullptr;                       // not owned
  std::unique_ptr<TDCollectionView> EntityCollection;  // the entities the command works on
  bool ExecuteAnyTime = false;
  bool NeedChars = false;
  bool NeedClick = false;
  bool NeedCursorPos = false;
  bool NeedSpaceChar = false;
  bool NeedPaint = false;
  std::vector<RCommandParameter> Parameters;
  bool UsingMove = false;
  bool UsingDrag = false;
  bool UsingFence = false;
  bool UsingGetPoint = false;

 protected:
  // The view's "Command: %s" line for this command.
  std::string CommandText() const;

 private:
  void ExecuteFromAction();
  int FRefCount = 0;
  int FCurrentParameter = -1;
  // Shared with the action's execute handler, which does nothing once the
  // command is gone.
  std::shared_ptr<TCADCommand*> FBinding;
};

// Base of the commands whose steps go onto the undo stack. With FMultiObject a
// step is one TMultiObjMemento, otherwise one memento per entity.
class TUndoableCADCommand : public TCADCommand, public IUndoableCADCommand {
 public:
  using TCADCommand::TCADCommand;
  bool MultiObject() const { return FMultiObject; }

 protected:
  bool FMultiObject = false;
};

// A new command held by a reference (its count starts at one reference).
template <class C, class... A>
TIntfRef<C> MakeCommand(A&&... Args) {
  return TIntfRef<C>(new C(std::forward<A>(Args)...));
}

// Text helpers shared by the commands.
std::string TrimText(std::string_view S);
std::string UpperText(std::string_view S);
bool SameTextNoCase(std::string_view A, std::string_view B);
// Whole-text integer with optional sign; false for anything else.
bool TextToInt(std::string_view Text, int& Value);
