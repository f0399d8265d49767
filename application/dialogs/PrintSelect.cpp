/*
 * Keeps one set of report bits for the whole program and moves it between check boxes, callers and
 * the settings file. Two tables tie each bit to its settings key and to its check box, and the
 * loops over them do all the conversion. Execute, Load and Save all work on the set behind
 * PrintSelection.
 */
#include "dialogs/PrintSelect.h"

#include <utility>

#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {

const char* const Section = "Print Options";
const std::pair<const char*, TPrintSelect> Keys[] = {
    {"psMaterial", psMaterial}, {"psThumbnails", psSelectThumbnails}, {"psFrames", psFrames}, {"psClean", psClean}};
// The order here must match the captions in the constructor, which pairs the two by index; a
// swapped entry would put a caption on the wrong bit.
const std::pair<const char*, TPrintSelect> Boxes[] = {{"cbPlanMaterial", psMaterial},
                                                      {"cbPlanThumbnails", psSelectThumbnails},
                                                      {"cbClean", psClean},
                                                      {"cbAllFrames", psFrames}};

}  // namespace

TPrintSelectSet& PrintSelection() {
  static TPrintSelectSet set = 0;
  return set;
}

TdlgPrintSelect::TdlgPrintSelect() : TInternationalForm("dlgPrintSelect", "Select reports") {
  SetBorderStyle(TBorderStyle::bsDialog).SetPosition(TFormPosition::poScreenCenter).SetClientSize(300, 200);
  SetLayout(TLayoutStyle::lsAbsolute);
  const char* captions[] = {"Plan material usage", "Plan thumbnails", "Clean thumbnails", "Print all frame drawings"};
  for (int i = 0; i < 4; ++i)
    Add(TControlKind::CheckBox, Boxes[i].first).SetCaption(captions[i]).SetBounds(12, 10 + 24 * i, 276, 20);
  Add(TControlKind::Label, "lblNote")
      .SetCaption("Selecting all frame drawings bypasses the preview and prints directly to the printer")
      .SetBounds(12, 108, 276, 40);
  Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault().SetBounds(132, 162, 75, 26);
  Add(TControlKind::Button, "btnCancel")
      .SetCaption("Cancel")
      .SetModalResult(mrCancel)
      .SetCancel()
      .SetBounds(213, 162, 75, 26);
}

TPrintSelectSet TdlgPrintSelect::Execute() {
  TdlgPrintSelect form;
  // A set of 5, for example, is psMaterial plus psFrames and checks cbPlanMaterial and
  // cbAllFrames.
  for (const auto& [name, bit] : Boxes) form.Find(name).SetChecked((PrintSelection() & bit) != 0);
  // Zero is also what OK returns with no box checked, so a caller cannot tell the two apart; only
  // OK changes the stored choice.
  if (form.ShowModal() != mrOk) return 0;
  TPrintSelectSet set = 0;
  for (const auto& [name, bit] : Boxes)
    if (form.Find(name).Checked()) set |= bit;
  PrintSelection() = set;
  return set;
}

void TdlgPrintSelect::Load(const TUtf8Ini& Reg) {
  // Cleared first because the loop only adds bits; a key missing from the file therefore means
  // off.
  PrintSelection() = 0;
  for (const auto& [key, bit] : Keys)
    if (Reg.ReadBool(Section, key, false)) PrintSelection() |= bit;
}

void TdlgPrintSelect::Save(TUtf8Ini& Reg) {
  // False is written as well, so a choice switched off replaces an earlier true.
  for (const auto& [key, bit] : Keys) Reg.WriteBool(Section, key, (PrintSelection() & bit) != 0);
}
