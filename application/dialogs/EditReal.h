// The edit control for lengths and other real numbers: millimetres as a decimal number, or feet
// and inches when the program runs in imperial units, checked against an optional range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gui/Controls.h"

enum class TIPState : std::uint8_t { ipFeet, ipWholeInches, ipInches, ipDenominator, ipDivisor, ipDone };

// Binds to an edit control of a form; the control stays the form's, this object keeps the value.
class TEditReal {
 public:
  explicit TEditReal(gui::TControl& Edit);
  TEditReal(const TEditReal&) = delete;
  TEditReal& operator=(const TEditReal&) = delete;

  gui::TControl& Control() const { return FEdit; }

  float Value() const { return FValue; }
  void SetValue(float V);  // stores it and shows its text
  // After the form is built: shows the text of the stored value.
  void Loaded();

  // Reads the text; a value understood and inside Min..Max (no range when both are 0) becomes
  // Value. Anything else is refused with an error box and the control takes the focus.
  bool Valid();

  std::string ValueToStr(float V) const;
  // The text read as feet and inches in imperial units, else as a decimal number; nullopt when
  // it was not understood.
  std::optional<double> TextToValue(const std::string& Text) const;

  float Min = 0;
  float Max = 0;
  std::uint8_t SigDP = 2;
  bool NoImperial = false;
  TIPState State = TIPState::ipFeet;

 private:
  bool Imperial() const;
  void KeyPress(gui::TControl& Sender, char32_t& Key);

  gui::TControl& FEdit;
  float FValue = 0;
};

// The number with Decimals decimals and a point, whatever the locale.
std::string FixedText(double V, int Decimals);
