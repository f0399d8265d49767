#pragma once
// What a back-end provides: a view per form, the common dialogs, message
// boxes, the clipboard store and the printers. The Qt back-end shows real
// windows; the headless back-end (Headless.h) answers from a test's queue.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"

namespace gui {

class TForm;

// A form's on-screen counterpart.
class IFormView {
 public:
  virtual ~IFormView();
  virtual void Changed(TControl& c, TProp p) = 0;
  virtual void Added(TControl& c) = 0;
  virtual void Removing(TControl& c) = 0;
  virtual void ShowWindow(bool visible) = 0;
  // The form has shown (after its OnShow; before a modal form's run).
  virtual void Shown() {}
  // Runs until EndModal is called (the form's modal result is then set).
  virtual void ExecModal() = 0;
  virtual void EndModal() = 0;
  // Real places after layout; the declared bounds when the view has none.
  virtual std::optional<TRect> ClientRect(const TControl& c) = 0;
  virtual std::optional<TPoint> ClientToScreen(const TControl& c, TPoint p) = 0;
  virtual void Popup(TControl& menu, TPoint screen) = 0;
  // The form now shows in the place of a control of another form (null: in a window of its own).
  virtual void Dock(TControl* target) { (void)target; }
};

enum class TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = std::uint16_t;
inline constexpr TMsgDlgButtons mbYes = 1;
inline constexpr TMsgDlgButtons mbNo = 2;
inline constexpr TMsgDlgButtons mbOK = 4;
inline constexpr TMsgDlgButtons mbCancel = 8;
inline constexpr TMsgDlgButtons mbAbort = 16;
inline constexpr TMsgDlgButtons mbRetry = 32;
inline constexpr TMsgDlgButtons mbIgnore = 64;
inline constexpr TMsgDlgButtons mbAll = 128;
inline constexpr TMsgDlgButtons mbNoToAll = 256;
inline constexpr TMsgDlgButtons mbYesToAll = 512;
inline constexpr TMsgDlgButtons mbHelp = 1024;
inline constexpr TMsgDlgButtons mbClose = 2048;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

struct TMessageRequest {
  std::string Caption;
  std::string Text;
  TMsgDlgType Type = TMsgDlgType::mtInformation;
  TMsgDlgButtons Buttons = mbOK;
  int DefaultResult = mrNone;  // mrNone: the first button
  bool TopMost = false;        // above every other window
  bool Foreground = false;     // brought to the front with the keyboard, even from behind another program
};

struct TFileRequest {
  bool Save = false;
  std::string Title;
  std::string Filter;      // "Text files|*.txt|All files|*.*"
  int FilterIndex = 1;     // 1-based, as chosen
  std::string DefaultExt;  // without the dot; added to a name typed without one
  std::string InitialDir;
  std::string FileName;            // in: proposed name; out: chosen path
  std::vector<std::string> Files;  // out, with MultiSelect
  bool MultiSelect = false;
  bool OverwritePrompt = true;
  bool FileMustExist = true;
};

// The system's print dialog: which printer, how many copies, which pages.
struct TPrintRequest {
  bool SetupOnly = false;  // printer setup: no copies or pages
  int Copies = 1;
  int FromPage = 0, ToPage = 0;  // 0: all pages
  int MinPage = 1, MaxPage = 1;
  bool Landscape = false;
};

struct TPrinterInfo {
  std::string Name;
  std::string Driver;
  std::string Port;
};

// The system clipboard: byte blocks by registered format name.
class IClipboardStore {
 public:
  virtual ~IClipboardStore();
  virtual void Set(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& formats) = 0;
  virtual std::optional<std::vector<std::uint8_t>> Get(const std::string& format) = 0;
  virtual bool Has(const std::string& format) = 0;
};

// Installed printers and the current one's settings block (our own encoding of
// paper, orientation, copies, colour, duplex and resolution).
class IPrinters {
 public:
  virtual ~IPrinters();
  virtual std::vector<TPrinterInfo> List() = 0;
  virtual int Current() = 0;  // -1 when none
  virtual std::vector<std::uint8_t> Settings() = 0;
  virtual bool Select(int index, const std::vector<std::uint8_t>& settings) = 0;
};

class IBackend {
 public:
  virtual ~IBackend();
  virtual std::unique_ptr<IFormView> CreateView(TForm& form) = 0;
  virtual int MessageBox(const TMessageRequest& request) = 0;
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  virtual bool FileDialog(TFileRequest& request) = 0;
  virtual bool SelectFolder(const std::string& title, std::string& folder) = 0;
  virtual bool ColorDialog(TColor& color) = 0;
  virtual bool FontDialog(TFont& font) = 0;
  virtual IClipboardStore& Clipboard() = 0;
  virtual IPrinters& Printers() = 0;
  virtual void Beep() = 0;
  virtual void ProcessMessages() = 0;
  virtual bool ApplicationMinimized() = 0;
  virtual int ScreenPixelsPerInch() = 0;
  // The size of the (primary) screen in pixels: what a window may fill when maximised.
  virtual TSize ScreenSize() = 0;
  virtual bool PrintDialog(TPrintRequest& request) = 0;
  // The mouse pointer: the shape over the whole application (crDefault: each
  // control's own) and its place on the screen.
  virtual TCursor ScreenCursor() = 0;
  virtual void SetScreenCursor(TCursor cursor) = 0;
  virtual TPoint CursorPos() = 0;
  virtual void SetCursorPos(TPoint screen) = 0;
  // Timers: the callback runs every interval until stopped; ids are never 0.
  virtual int StartTimer(int intervalMs, std::function<void()> onTimer) = 0;
  virtual void StopTimer(int id) = 0;
  // Waits until something happens (input, a timer) or maxMs pass, handling it:
  // the heart of loops that wait for the user inside a command.
  virtual void WaitForEvents(int maxMs) = 0;
  // Milliseconds on a steady clock (the headless clock moves only when told).
  virtual std::int64_t TickCount() = 0;
  // An exception escaped an event handler: shown as the application shows one
  // it did not handle, an error box with the exception's message; the program goes on.
  virtual void ShowException(const std::exception_ptr& error);
};

// The back-end in use. Until one is installed, a headless back-end without a
// driver is used: it shows nothing and refuses every dialog.
IBackend& Backend();
// Installs a back-end (not owned) and returns the previous one (nullptr for the default).
IBackend* SetBackend(IBackend* backend);

}  // namespace gui
