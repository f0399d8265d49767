// The builder automation object: the features of the frame's script record (adding, changing,
// deleting, finding the one a stick would lie over), list indexes of the script's enumerated
// lists, the open array values dialog and the template manager.
#include "ArrayValueList.h"
#include "ScriptInterface.h"
#include "ScriptManager.h"
#include "TemplateManager.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameEntities.h"
#include "framing/Script.h"
#include "framing/Stick.h"
#include "gui/Translation.h"

using automation::Variant;

namespace {

// Top, left, bottom and right of a feature's "Extents" answer.
TBox ExtentBox(const Variant& V) {
  const automation::SafeArray* A = V.deref().isArray() ? V.deref().arrayValue() : nullptr;
  if (!A || A->dimensions() != 1 || A->size() < 4) throw EVBScriptException(gui::Translate("Bad extent data"));
  double Side[4];
  for (int I = 0; I < 4; ++I) {
    try {
      const Variant& E = A->data()[I].deref();
      Side[I] = automation::toDouble(Variant(automation::toString(E)));
    } catch (const std::exception&) {
      throw EVBScriptException(gui::Translate("Bad extent data"));
    }
  }
  return TBox::Create(Side[1], Side[0], Side[3], Side[2]);
}

}  // namespace

// The index of the first feature whose extents overlap a stud from Start to End; the stud is
// never placed, but its point texts move LastPoint as placing does.
int TScriptInterface::StickOverFeature(std::u16string_view Start, std::u16string_view End) {
  TFrame* F = Frame();
  if (!Ctx.ScriptEntities || !F) return -1;
  RSnapResult Snap;
  const std::unique_ptr<TObject2D> Stud = NewEntity(TBuildType::btStud, "", Start, End, {}, 0, 0, Snap);
  if (!Stud) return -1;
  Stud->EndSnap(Snap, true);
  TScriptManager* M = FrameScriptManager();
  if (!F->Script || !M) return -1;
  // The stud's rectangle, without its label.
  const TBox Box = static_cast<const TStick&>(*Stud).BareExtent();
  for (int I = 0; I < F->Script->Features->Count(); ++I) {
    const TVBClass* Feature = F->Script->Feature(I);
    if (!Feature->FDispatch) continue;
    const Variant R = M->Call(*Feature->FDispatch, "Extents");
    if (R.deref().isEmpty()) continue;
    if (ExtentBox(R).Overlaps(Box)) return I;
  }
  return -1;
}

void TScriptInterface::AddFeature(const std::string& FeatureName, const std::string& FeatureType) {
  TFrame* F = Frame();
  if (F && F->Script) F->Script->AddFeature(FeatureType, FeatureName);
}

// The first feature of that class and name takes the value, and all its values go to the script.
void TScriptInterface::ChangeAttribute(const Variant& FeatureName, const Variant& FeatureType,
                                       const std::string& AttributeName, const std::string& AttributeValue) {
  TFrame* F = Frame();
  if (!F || !F->Script) return;
  const std::string Name = automation::toString(FeatureName.deref()).toUtf8();
  const std::string Type = automation::toString(FeatureType.deref()).toUtf8();
  for (int I = 0; I < F->Script->Features->Count(); ++I) {
    TVBClass* Feature = F->Script->Feature(I);
    if (Feature->FVBClassName != Type || Feature->FName != Name) continue;
    Feature->SetAttribute(AttributeName, AttributeValue);
    for (auto& [Key, A] : Feature->Attributes) A->Update();
    return;
  }
}

void TScriptInterface::DeleteFeature(const std::string& FeatureName, const std::string& FeatureType) {
  TFrame* F = Frame();
  if (!F || !F->Script) return;
  if (TVBClass* Feature = F->Script->GetFeature(FeatureType, FeatureName)) F->Script->DeleteFeature(*Feature);
}

// The list index of an enumerated list of the builder or a feature, found by its script object.
int TScriptInterface::GetListIndex(const automation::Dispatch* IClass, const std::string& Attribute) {
  const TScript* S = CurrentScript();
  if (!S || !IClass) return -1;
  const TVBClass* Class = S->Builder && S->Builder->FDispatch.get() == IClass ? S->Builder.get() : nullptr;
  for (int I = 0; !Class && I < S->Features->Count(); ++I)
    if (S->Feature(I)->FDispatch.get() == IClass) Class = S->Feature(I);
  const TVBAttribute* A = Class ? Class->Attribute(Attribute) : nullptr;
  return A && A->IsArray() && A->FIsEnumeratedList ? A->ListIndex : -1;
}

void TScriptInterface::AddStringToArrayList(const std::string& Text) {
  if (IArrayValueList* L = OpenArrayDialog()) L->AddItem(Text);
}

void TScriptInterface::DeleteAllArrayValues() {
  IArrayValueList* L = OpenArrayDialog();
  // A list that does not shrink would hold the script here for ever.
  for (int N = L ? L->ItemCount() : 0; N > 0 && L->ItemCount() == N; --N) L->RemoveItem(N - 1);
}

Variant TScriptInterface::TemplateManager() { return Variant(NewTemplateManagerObject(Ctx.CurrentFrameDisplay).get()); }
