// The edit control for lengths and other real numbers.
#include "EditReal.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "config/AppSettings.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"

using namespace gui;

namespace {

void ReplaceFirst(std::string& Text, std::string_view What, const std::string& With) {
  if (const auto P = Text.find(What); P != std::string::npos) Text.replace(P, What.size(), With);
}

}  // namespace

std::string FixedText(double V, int Decimals) {
  char Buffer[64];
  const auto [End, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, V, std::chars_format::fixed, Decimals);
  if (Ec != std::errc()) return "0";
  return std::string(Buffer, End);
}

TEditReal::TEditReal(TControl& Edit) : FEdit(Edit) {
  FEdit.OnKeyPress = [this](TControl& Sender, char32_t& Key) { KeyPress(Sender, Key); };
}

bool TEditReal::Imperial() const { return !NoImperial && UseImperial(); }

void TEditReal::SetValue(float V) {
  FValue = V;
  FEdit.SetText(ValueToStr(V));
}

void TEditReal::Loaded() { FEdit.SetText(ValueToStr(FValue)); }

std::string TEditReal::ValueToStr(float V) const {
  if (Imperial()) return MMToImpStr(V);
  return FixedText(V, SigDP);
}

std::optional<double> TEditReal::TextToValue(const std::string& Text) const {
  if (Imperial()) {
    bool Ok = false;
    const double V = ImpStrToMM(Text, Ok);
    if (!Ok) return std::nullopt;
    return V;
  }
  std::string_view T = Text;
  while (!T.empty() && T.front() == ' ') T.remove_prefix(1);
  while (!T.empty() && T.back() == ' ') T.remove_suffix(1);
  if (T.size() > 1 && T.front() == '+' && T[1] != '-') T.remove_prefix(1);
  double V = 0;
  const auto [End, Ec] = std::from_chars(T.data(), T.data() + T.size(), V);
  if (T.empty() || Ec != std::errc() || End != T.data() + T.size() || !std::isfinite(V)) return std::nullopt;
  return V;
}

bool TEditReal::Valid() {
  const std::optional<double> V = TextToValue(FEdit.Text());
  const bool NoRange = Min == 0 && Max == 0;
  if (V) {
    const float F = static_cast<float>(*V);
    if (std::isfinite(F) && (NoRange || (F >= Min && F <= Max))) {
      FValue = F;
      return true;
    }
  }
  // Text that was not a number is refused also without a range: taking it would store a
  // value the user never typed.
  std::string Text;
  if (Imperial()) {
    if (V) {
      Text = Translate("Value must be in the range %s to %s");
      ReplaceFirst(Text, "%s", MMToImpStr(Min));
      ReplaceFirst(Text, "%s", MMToImpStr(Max));
    } else {
      Text = Translate("Input must be in feet and inches") + "\n" + Translate("eg: 1'4-4/32\"");
    }
  } else if (!V && NoRange) {
    Text = Translate("Input must be a number");
  } else {
    Text = Translate("Value must be in the range %1.*f to %1.*f");
    ReplaceFirst(Text, "%1.*f", FixedText(Min, SigDP));
    ReplaceFirst(Text, "%1.*f", FixedText(Max, SigDP));
  }
  MessageDlg(Text, TMsgDlgType::mtError, mbCancel);
  if (FEdit.Usable()) FEdit.SetFocus();
  return false;
}

void TEditReal::KeyPress(TControl&, char32_t& Key) {
  static constexpr std::u32string_view Allowed = U"\b\"'+-./0123456789Ee";
  if (Allowed.find(Key) != std::u32string_view::npos) return;
  Key = 0;
  Beep();
}
