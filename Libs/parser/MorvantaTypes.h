#pragma once
// The program's own exception classes.
//
// EMorvantaException is raised for failures that the program detects itself;
// its message is word-wrapped at 45 columns (CR LF at a blank, a tab or a "-")
// so that it fits the message dialogs. EDoNotReportException marks an expected
// failure whose message is meant for the user and which the application's
// exception handling must not treat as a fault to be reported.
//
// The general exception of the platform is std::runtime_error: every exception
// class of the libraries derives from it.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

// Word-wraps Text so that no line is longer than MaxCol characters wherever a
// blank, a tab or a "-" allows a break. Breaks are CR LF; a blank or tab at a
// break is dropped, a "-" stays at the end of its line. Existing line breaks
// are kept and restart the column count. A word longer than MaxCol without a
// break character stays whole.
std::string WrapText(std::string_view Text, std::size_t MaxCol = 45);

// Fills the placeholders of a message text with already formatted arguments:
// "%s" (also "%d", "%u", "%x", "%f", "%g", "%e") takes the next argument,
// "%N:s" (any of those letters) takes argument N and continues after it,
// "%%" gives "%". Numbers are formatted by the caller (locale-free), so the
// letter only marks the placeholder. A placeholder without an argument
// raises std::invalid_argument.
std::string FormatText(std::string_view Format, std::initializer_list<std::string_view> Args);

class EMorvantaException : public std::runtime_error {
 public:
  explicit EMorvantaException(std::string_view Msg);
  // FormatText, then wrapped as the plain constructor does.
  static EMorvantaException CreateFmt(std::string_view Format, std::initializer_list<std::string_view> Args);
};

class EDoNotReportException : public EMorvantaException {
 public:
  explicit EDoNotReportException(std::string_view Msg);
  static EDoNotReportException CreateFmt(std::string_view Format, std::initializer_list<std::string_view> Args);
};
