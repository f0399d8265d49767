// A run with nobody to answer (-CloseWhenIdle): the program's message boxes are written to
// standard error with their caption and take their default answer, and an error box or an
// exception that escaped a handler marks the run as failed, so that a script that starts the
// program learns of it by its exit status instead of waiting for an OK nobody can click. Every
// other call goes to the back-end it is put over.
#pragma once

#include <iosfwd>

#include "gui/Backend.h"

class TUnattendedBackend final : public gui::IBackend {
 public:
  // Over (not owned) is the back-end that draws; Log is standard error unless given.
  explicit TUnattendedBackend(gui::IBackend& Over, std::ostream* Log = nullptr);

  // An error was told: the run must end with status 1.
  bool Failed() const { return FFailed; }

  int MessageBox(const gui::TMessageRequest& request) override;
  void ShowException(const std::exception_ptr& error) override;

  std::unique_ptr<gui::IFormView> CreateView(gui::TForm& form) override { return FOver.CreateView(form); }
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    return FOver.InputQuery(caption, prompt, value);
  }
  bool FileDialog(gui::TFileRequest& request) override { return FOver.FileDialog(request); }
  bool SelectFolder(const std::string& title, std::string& folder) override {
    return FOver.SelectFolder(title, folder);
  }
  bool ColorDialog(gui::TColor& color) override { return FOver.ColorDialog(color); }
  bool FontDialog(gui::TFont& font) override { return FOver.FontDialog(font); }
  gui::IClipboardStore& Clipboard() override { return FOver.Clipboard(); }
  gui::IPrinters& Printers() override { return FOver.Printers(); }
  void Beep() override { FOver.Beep(); }
  void ProcessMessages() override { FOver.ProcessMessages(); }
  bool ApplicationMinimized() override { return FOver.ApplicationMinimized(); }
  int ScreenPixelsPerInch() override { return FOver.ScreenPixelsPerInch(); }
  gui::TSize ScreenSize() override { return FOver.ScreenSize(); }
  bool PrintDialog(gui::TPrintRequest& request) override { return FOver.PrintDialog(request); }
  gui::TCursor ScreenCursor() override { return FOver.ScreenCursor(); }
  void SetScreenCursor(gui::TCursor cursor) override { FOver.SetScreenCursor(cursor); }
  gui::TPoint CursorPos() override { return FOver.CursorPos(); }
  void SetCursorPos(gui::TPoint screen) override { FOver.SetCursorPos(screen); }
  int StartTimer(int intervalMs, std::function<void()> onTimer) override {
    return FOver.StartTimer(intervalMs, std::move(onTimer));
  }
  void StopTimer(int id) override { FOver.StopTimer(id); }
  void WaitForEvents(int maxMs) override { FOver.WaitForEvents(maxMs); }
  std::int64_t TickCount() override { return FOver.TickCount(); }

 private:
  gui::IBackend& FOver;
  std::ostream* FLog;
  bool FFailed = false;
};
