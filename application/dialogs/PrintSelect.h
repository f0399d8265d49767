// The choice of reports to print: plan material usage, plan thumbnails (optionally clean), all
// frame drawings. The choice is kept for the whole program and in the settings file.
#pragma once

#include <cstdint>

#include "forms/InternationalForm.h"

class TUtf8Ini;

enum TPrintSelect : std::uint8_t { psMaterial = 1, psSelectThumbnails = 2, psFrames = 4, psClean = 8 };
using TPrintSelectSet = std::uint8_t;  // a set of TPrintSelect bits

// The program-wide choice.
TPrintSelectSet& PrintSelection();

class TdlgPrintSelect : public TInternationalForm {
 public:
  TdlgPrintSelect();
  // Shows the program-wide choice; OK makes the checked boxes the choice and returns it, Cancel
  // returns the empty set and keeps the choice.
  static TPrintSelectSet Execute();
  // "Print Options": "psMaterial", "psThumbnails", "psFrames", "psClean".
  static void Load(const TUtf8Ini& Reg);
  static void Save(TUtf8Ini& Reg);
};
