#pragma once
// Message boxes, input queries and the common dialogs, shown by the back-end
// in use. Callers wrap long texts themselves where the system does so.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "Backend.h"

namespace gui {

// The title of message boxes of type mtCustom and of MessageBox without a caption.
void SetApplicationTitle(std::string title);
const std::string& ApplicationTitle();

// A message box with the type's caption ("Warning", "Error", "Information",
// "Confirm", translated) unless one is given; returns the mr* of the button chosen
// (mrCancel when closed without a choice).
int MessageDlg(std::string_view text, TMsgDlgType type, TMsgDlgButtons buttons, std::string_view caption = {});
void ShowMessage(std::string_view text);

// The desktop message box flags and answers of dialog-based modules.
inline constexpr unsigned MB_OK = 0;
inline constexpr unsigned MB_OKCANCEL = 1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 2;
inline constexpr unsigned MB_YESNOCANCEL = 3;
inline constexpr unsigned MB_YESNO = 4;
inline constexpr unsigned MB_RETRYCANCEL = 5;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_SETFOREGROUND = 0x10000;
inline constexpr unsigned MB_TOPMOST = 0x40000;
inline constexpr unsigned MB_DEFBUTTON1 = 0;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

// A one-line input dialog; value is changed only when confirmed.
bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value);
std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue);

// Open and save dialogs; request.FileName (and Files) hold the choice.
bool ExecuteFileDialog(TFileRequest& request);
// The folder browser; folder holds the start and, when confirmed, the choice.
bool SelectFolder(std::string_view title, std::string& folder);
bool ChooseColor(TColor& color);
bool ChooseFont(TFont& font);

// The system's print dialog (or printer setup with request.SetupOnly).
bool ExecutePrintDialog(TPrintRequest& request);

// Prints the form's picture as its window shows it, on one page of the current printer, scaled
// to fit; false when no printer took the job or no back-end draws forms. The back-end that draws
// forms installs the printing routine.
bool PrintFormImage(TForm& form, std::string_view title);
using TFormImagePrinter = std::function<bool(TForm& form, std::string_view title)>;
void SetFormImagePrinter(TFormImagePrinter printer);

// The text an exception shows to the user: its message, given a closing full
// stop when it ends in a letter or digit.
std::string ExceptionMessage(const std::exception_ptr& error);
// Shows an exception that escaped an event handler (call it in a catch block).
// The runtime does so wherever the user's input, a timer or idle time runs
// handlers, so that one failing handler never ends the program.
void HandleException(const std::exception_ptr& error = std::current_exception());

void Beep();
void ProcessMessages();
bool ApplicationMinimized();

}  // namespace gui
