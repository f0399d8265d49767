// Answers to dialogs and message boxes for a session without a person at the screen: the GUI
// layer's headless driver asks the host for them, and the host takes them from its script.
// Script lines "<msgbox Yes>" answer a message box, "<dialog text>" a dialog (the text is the
// GUI driver's to read), "<file path>" an open or save dialog ("<file>" cancels it), "<folder path>" a folder
// browser ("<folder>" cancels it), "<print path.pdf>" a print dialog whose pages then go to that PDF file, or
// "<print COPIES>" a number of copies on the current printer ("<print>" cancels it). An answer is taken only when the
// next line of the script is one of that kind; otherwise nothing is taken and the caller treats the dialog as
// unanswered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

class AnswerProvider {
 public:
  virtual ~AnswerProvider() = default;
  virtual std::optional<std::string> message_box_answer(std::string_view text, std::string_view caption) = 0;
  virtual std::optional<std::string> dialog_answer(std::string_view dialog) = 0;
  // The path chosen in an open or save dialog of that title; empty when the script cancels it.
  virtual std::optional<std::string> file_answer(std::string_view title) = 0;
  // The print dialog's answer: a PDF file its pages go to, or a number of copies; empty when the
  // script cancels it ("<print>").
  virtual std::optional<std::string> print_answer(std::string_view what) = 0;
  // The folder chosen in a folder browser of that title; empty when the script cancels it.
  virtual std::optional<std::string> folder_answer(std::string_view title) = 0;
};

// The provider over the current session's input.
AnswerProvider& host_answers();

}  // namespace host
