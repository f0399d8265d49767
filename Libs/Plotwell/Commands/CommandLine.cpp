#include "CommandLine.h"

#include "CADCommand.h"
#include "Plotwell/Coord2D.h"
#include "gui/Controls.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"

namespace {

constexpr int DefaultHistoryLines = 30;

// Bytes of the last UTF-8 character of S (0 for an empty text).
std::size_t LastCharBytes(std::string_view S) {
  std::size_t n = 0;
  while (n < S.size()) {
    ++n;
    if ((static_cast<unsigned char>(S[S.size() - n]) & 0xC0) != 0x80) break;
  }
  return n;
}

}  // namespace

std::string LocationText(double Value) {
  const double v = DecimalRounder(2, Value);
  if (ImperialText().Active()) return MMToImpStr(v);
  return FormatFixed(v, 2);
}

TCommandLine::TCommandLine(IOwnsCommandLine& aOwner, gui::TControl& aCommandLine, gui::TControl& aHistory)
    : FCommandLine(aCommandLine), FFixedText(aCommandLine.Caption()), FHistory(aHistory), FOwner(aOwner) {
  SetFixedText(FFixedText);
}

void TCommandLine::ShowLine(std::string Line) { FCommandLine.SetCaption(std::move(Line)); }

std::string TCommandLine::GetText() const {
  std::string line = FCommandLine.Caption();
  if (!FFixedText.empty())
    if (const auto at = line.find(FFixedText); at != std::string::npos) line.erase(at, FFixedText.size());
  return line;
}

void TCommandLine::SetText(std::string_view Value) {
  ShowLine(FFixedText);
  AddToCommandLine(Value);
}

void TCommandLine::SetFixedText(std::string_view Value) {
  FFixedText = TrimText(Value) + " ";
  ShowLine(FFixedText);
}

void TCommandLine::AddToCommandLine(std::string_view aString) {
  for (char c : aString) {
    if (c == '\r') {
      FOwner.OnActionInput(TActionInput::aiEnter);
    } else if (c == ' ' && !FOwner.SpaceCharIsActionInput()) {
      FOwner.OnActionInput(TActionInput::aiSpace);
    } else {
      ShowLine(FCommandLine.Caption() + c);
    }
  }
}

void TCommandLine::DeleteChar() {
  const std::string& line = FCommandLine.Caption();
  if (line.size() <= FFixedText.size()) return;
  ShowLine(line.substr(0, line.size() - LastCharBytes(line)));
}

void TCommandLine::CommandToHistory() {
  InsertLine(FCommandLine.Caption());
  ShowLine(std::string());
  if (OnCommandToHistory) {
    const std::string top = HistoryTop();
    if (const auto colon = top.find(':'); colon != std::string::npos)
      OnCommandToHistory(*this, top.substr(std::min(top.size(), colon + 2)));
  }
  const int limit = FHistoryItemsToStore ? FHistoryItemsToStore : DefaultHistoryLines;
  if (FHistory.ItemCount() > limit) FHistory.DeleteItem(limit);
  ShowLine(FFixedText);
}

void TCommandLine::ClearAllHistory() { FHistory.ClearItems(); }

void TCommandLine::ClearHistoryAt(int aIndex) {
  if (aIndex >= 0 && aIndex < FHistory.ItemCount()) FHistory.DeleteItem(aIndex);
}

std::string TCommandLine::HistoryTop() const {
  return FHistory.ItemCount() > 0 ? FHistory.Item(0).Caption : std::string();
}

void TCommandLine::SetHistoryTop(std::string_view Value) { InsertLine(Value); }

void TCommandLine::InsertLine(std::string_view Line) {
  gui::TItem item;
  item.Caption = Line;
  FHistory.InsertItem(0, std::move(item));
}

int TCommandLine::HistoryCount() const { return FHistory.ItemCount(); }

std::string TCommandLine::HistoryLine(int aIndex) const {
  return aIndex >= 0 && aIndex < FHistory.ItemCount() ? FHistory.Item(aIndex).Caption : std::string();
}

std::string TCommandLine::ErrorText(std::string_view Text) { return FormatText(gui::Translate("Error: %s"), {Text}); }

void TCommandLine::DisplayError(std::string_view aMessage) {
  SetHistoryTop(ErrorText(aMessage));
  ShowLine(FFixedText);
}

void TCommandLine::DisplayInputError(std::string_view aInvalidCommand) {
  DisplayError(FormatText(gui::Translate("\"%s\" is not valid input"), {aInvalidCommand}));
}

void TCommandLine::DisplayLocation(const RPoint2D& aPoint, std::string_view StartString) {
  const RPoint2D d = aPoint - FOwner.GetDatum();
  const std::string text = FormatText("%s, %s", {LocationText(d.X), LocationText(d.Y)});
  SetHistoryTop(StartString.empty() ? FFixedText + text : std::string(StartString) + text);
}

void TCommandLine::DisplayLocation(const TCoord2D& aPoint, std::string_view StartString) {
  DisplayLocation(aPoint.CoordToPoint(), StartString);
}

void TCommandLine::DisplayValue(double aValue, std::string_view StartString) {
  const double v = DecimalRounder(2, aValue);
  const std::string text = ImperialText().Active() ? MMToImpStr(v) : FloatToStr(v);
  SetHistoryTop(StartString.empty() ? FFixedText + text : std::string(StartString) + text);
}
