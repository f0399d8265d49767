// The command line below the drawing: a one-line prompt followed by what the
// user types, and the history list of past lines (newest first). Enter and the
// space bar become action input for the owner (the CAD view).
#pragma once

#include "Plotwell/Primitives.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TCoord2D;

namespace gui {
class TControl;
}

enum class TActionInput : std::uint8_t { aiSpace, aiEnter, aiRightClick };

class IOwnsCommandLine {
 public:
  virtual RPoint2D GetDatum() = 0;
  virtual void OnActionInput(TActionInput aActionInput) = 0;
  // True when a typed space belongs to the text (the active command's NeedSpaceChar).
  virtual bool SpaceCharIsActionInput() = 0;

 protected:
  ~IOwnsCommandLine() = default;
};

class TCommandLine {
 public:
  using TCommandEvent = std::function<void(TCommandLine& Sender, const std::string& aCommand)>;

  // aCommandLine: a label showing prompt and typed text; aHistory: a list box.
  TCommandLine(IOwnsCommandLine& aOwner, gui::TControl& aCommandLine, gui::TControl& aHistory);

  // The typed text: the line without the first occurrence of the prompt.
  std::string GetText() const;
  // Shows the prompt, then types Value (line breaks and spaces act as typed).
  void SetText(std::string_view Value);
  const std::string& FixedText() const { return FFixedText; }
  // The prompt (trimmed, plus one space); typed text is discarded.
  void SetFixedText(std::string_view Value);

  void AddToCommandLine(std::string_view aString);
  // Removes the last typed character, never one of the prompt.
  void DeleteChar();
  // The whole line becomes the newest history line; see the source for the event.
  void CommandToHistory();
  void ClearAllHistory();
  void ClearHistoryAt(int aIndex);
  std::string HistoryTop() const;
  void SetHistoryTop(std::string_view Value);
  int HistoryCount() const;
  std::string HistoryLine(int aIndex) const;

  static std::string ErrorText(std::string_view Text);
  void DisplayError(std::string_view aMessage);
  void DisplayInputError(std::string_view aInvalidCommand);
  void DisplayLocation(const RPoint2D& aPoint, std::string_view StartString = {});
  void DisplayLocation(const TCoord2D& aPoint, std::string_view StartString = {});
  void DisplayValue(double aValue, std::string_view StartString = {});

  // 0 (unset) keeps 30 lines.
  std::uint8_t FHistoryItemsToStore = 0;
  TCommandEvent OnCommandToHistory;

 private:
  void ShowLine(std::string Line);
  void InsertLine(std::string_view Line);
  gui::TControl& FCommandLine;
  std::string FFixedText;
  gui::TControl& FHistory;
  IOwnsCommandLine& FOwner;
};

// Length text for the user: feet and inches in imperial mode, otherwise the
// value rounded to 2 decimals in fixed ("%f") form.
std::string LocationText(double Value);
