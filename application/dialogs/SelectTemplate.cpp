// The template choice dialogs.
#include "SelectTemplate.h"

#include <algorithm>
#include <cctype>

#include "framing/Frame.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "scripting/ApplicationState.h"

using namespace gui;

namespace {

// A list box filling the dialog above its OK and Cancel buttons; a double click presses OK.
void DeclareChoice(TForm& Form) {
  Form.SetBorderStyle(TBorderStyle::bsDialog).SetClientSize(320, 300).SetLayout(TLayoutStyle::lsAbsolute);
  Form.Add(TControlKind::ListBox, "lbSelect").SetBounds(8, 8, 304, 246);
  Form.Add(TControlKind::Button, "btnOK")
      .SetCaption("OK")
      .SetModalResult(mrOk)
      .SetDefault()
      .SetBounds(152, 264, 75, 26);
  Form.Add(TControlKind::Button, "btnCancel")
      .SetCaption("Cancel")
      .SetModalResult(mrCancel)
      .SetCancel()
      .SetBounds(237, 264, 75, 26);
  Form.Find("lbSelect").OnDblClick = [&Form](TControl&) { Form.SetModalResult(mrOk); };
}

bool TextLess(const std::string& A, const std::string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](unsigned char X, unsigned char Y) {
    return std::tolower(X) < std::tolower(Y);
  });
}

}  // namespace

TdlgSelectFrame::TdlgSelectFrame() : TInternationalForm("dlgSelectFrame", "Select Frame as template") {
  DeclareChoice(*this);
  OnShow = [this](TControl&) { Fill(); };
}

// The list is sorted by its text, as the frames' names are read.
void TdlgSelectFrame::Fill() {
  FLines.clear();
  if (Plan) {
    Plan->AddFramesToList(FLines, Frame);
  } else if (TProject* P = AppState().ActiveProject) {
    for (TPlan* Each : P->Plans()) Each->AddFramesToList(FLines, Frame);
  }
  std::stable_sort(FLines.begin(), FLines.end(),
                   [](const auto& A, const auto& B) { return TextLess(A.first, B.first); });
  TControl& List = Find("lbSelect");
  List.ClearItems();
  for (const auto& [Text, F] : FLines) List.AddItem(Text, F);
  if (List.ItemCount() > 0) List.SetItemIndex(0);
}

TFrame* TdlgSelectFrame::Execute(TPlan* aPlan, const TFrame* aFrameToLeaveOut) {
  auto Dlg = CreateForm<TdlgSelectFrame>();
  Dlg->Plan = aPlan;
  Dlg->Frame = aFrameToLeaveOut;
  const int Result = Dlg->ShowModal();
  const TControl& List = Dlg->Find("lbSelect");
  const int At = List.ItemIndex();
  if (Result != mrOk || At < 0 || At >= List.ItemCount()) return nullptr;
  return static_cast<TFrame*>(List.Item(At).Data);
}

TdlgSelectPlan::TdlgSelectPlan() : TInternationalForm("dlgSelectPlan", "Select Plan as template") {
  DeclareChoice(*this);
}

TPlan* TdlgSelectPlan::Execute(const std::vector<TPlan*>& aPlans) {
  auto Dlg = CreateForm<TdlgSelectPlan>();
  Dlg->FPlans = aPlans;
  TControl& List = Dlg->Find("lbSelect");
  for (TPlan* P : aPlans) List.AddItem(P->Text, P);
  if (List.ItemCount() > 0) List.SetItemIndex(0);
  if (Dlg->ShowModal() != mrOk) return nullptr;
  const int At = List.ItemIndex();
  if (At >= 0 && At < List.ItemCount()) Dlg->FPlan = static_cast<TPlan*>(List.Item(At).Data);
  return Dlg->FPlan;
}
