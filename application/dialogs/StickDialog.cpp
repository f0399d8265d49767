// The stick properties dialog.
#include "StickDialog.h"

#include "EditReal.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/dialogs/LayerDialogs.h"
#include "SelectedIntersections.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/FrameObject.h"
#include "framing/PlatesStuds.h"
#include "framing/ToolingClassifier.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/MorvantaTypes.h"
#include "system/CodePage.h"

using namespace gui;

namespace {

enum TStrengthen { stNone, stBoxed, stBoxedEnds, stTight, stLoose };
const std::vector<std::string> kStrengthenItems = {"None", "Boxed", "Boxed Ends", "Reinforced - Tight",
                                                   "Reinforced - Loose"};

constexpr int kRow = 24;          // one check box row of "General Options"
constexpr int kRadioItem = 22;    // one item of the strengthen options
constexpr int kGap = 6;           // between the groups
constexpr int kPageChrome = 104;  // tabs and the button row around the first page

}  // namespace

TdlgStick::TdlgStick(TFrameObject& Stick) : TdlgTabbed("dlgStick", "Stick Properties"), FStick(Stick) {
  RefObject = &Stick;
  DeclareMainPage();
  WatchChanges(MainPage());
  Find("rgStrengthen").OnClick = [this](TControl&) { StrengthenOptionsClick(); };
}

TdlgStick::~TdlgStick() = default;

void TdlgStick::DeclareMainPage() {
  TControl& P = MainPage();
  P.SetLayout(TLayoutStyle::lsAbsolute);
  const std::pair<const char*, int> Labels[] = {{"Name:", 12}, {"Length:", 40}, {"Type:", 62}, {"Layer:", 84}};
  int N = 0;
  for (const auto& [Text, Top] : Labels)
    P.Add(TControlKind::Label, "lblCaption" + std::to_string(++N)).SetCaption(Text).SetBounds(10, Top, 60, 18);
  P.Add(TControlKind::Edit, "ebName").SetBounds(80, 9, 200, 22);
  P.Add(TControlKind::Label, "lblLengthValue").SetBounds(80, 40, 200, 18);
  P.Add(TControlKind::Label, "lblTypeValue").SetBounds(80, 62, 200, 18);
  P.Add(TControlKind::Label, "lblLayerName").SetBounds(80, 84, 100, 18);
  P.Add(TControlKind::Button, "btnChangeObjectLayer").SetCaption("Change Layer").SetBounds(185, 80, 105, 25).OnClick =
      [this](TControl&) { ChangeObjectLayerClick(); };
  auto& General = P.Add(TControlKind::GroupBox, "gbGeneralOptions").SetCaption("General Options");
  General.SetLayout(TLayoutStyle::lsAbsolute).SetBounds(10, 112, 280, 20 + 4 * kRow + 8);
  General.Add(TControlKind::CheckBox, "cbNoExport")
      .SetCaption("No export")
      .SetHint("Check if this part is not to be exported to rollformer");
  General.Add(TControlKind::CheckBox, "cbUseDoubleDimples")
      .SetCaption("Use double dimples")
      .SetHint("Check if this part is to use double dimples");
  General.Add(TControlKind::CheckBox, "cbChamferStart").SetCaption("Chamfer Start");
  General.Add(TControlKind::CheckBox, "cbChamferEnd").SetCaption("Chamfer End");
  auto& Strengthen = P.Add(TControlKind::RadioGroup, "rgStrengthen").SetCaption("Strengthen Options");
  Strengthen.SetItems(kStrengthenItems);
  Strengthen.SetItemIndex(0);
  auto& RForce = P.Add(TControlKind::GroupBox, "gbRForce").SetCaption("Reinforcing Details");
  RForce.SetLayout(TLayoutStyle::lsAbsolute).SetEnabled(false);
  RForce.Add(TControlKind::Label, "lblReinforcingOffset").SetCaption("Offset:").SetBounds(10, 24, 60, 18);
  RForce.Add(TControlKind::Edit, "erReinforcingOffset").SetBounds(80, 21, 110, 22).SetEnabled(false);
  RForce.Add(TControlKind::Label, "lblReinforcingLength").SetCaption("Length:").SetBounds(10, 52, 60, 18);
  RForce.Add(TControlKind::Edit, "erReinforcingLength").SetBounds(80, 49, 110, 22).SetEnabled(false);
  FOffset = std::make_unique<TEditReal>(Find("erReinforcingOffset"));
  FLength = std::make_unique<TEditReal>(Find("erReinforcingLength"));
  // Ctrl+Alt+right click on the page lists the stick's intersections.
  P.OnMouseDown = [this](TControl&, TMouseButton Button, TShiftState Shift, int, int) {
    if (Button == TMouseButton::mbRight && (Shift & (ssCtrl | ssAlt | ssShift)) == (ssCtrl | ssAlt))
      ShowIntersections();
  };
  Arrange();
}

bool TdlgStick::CanBox() const {
  const TConfiguration* C = FStick.Configuration();
  return C && C->Boxable(FStick);
}

void TdlgStick::Get() {
  const TConfiguration* C = FStick.Configuration();
  Find("ebName").SetText(FStick.Name());
  Find("lblLengthValue").SetCaption(UseImperial() ? MMToImpStr(FStick.Length()) : FixedText(FStick.Length(), 1));
  FOffset->SetValue(static_cast<float>(FStick.RForceOffset()));
  FLength->SetValue(static_cast<float>(FStick.RForceLength()));
  Find("cbNoExport").SetChecked(FStick.NoExport());
  TControl& Double = Find("cbUseDoubleDimples");
  Double.SetVisible(FStick.SectionInfo().DoubleDimples);
  Double.SetChecked(FStick.DoubleDimple());
  Find("lblTypeValue").SetCaption(Translate(dynamic_cast<const TStud*>(&FStick) ? "Stud" : "Plate"));
  Find("lblLayerName").SetCaption(FStick.LayerName());

  const bool Chamfer = C && C->ToolList_Active.Contains("Chamfer");
  for (const char* Name : {"cbChamferStart", "cbChamferEnd"}) Find(Name).SetVisible(Chamfer);
  if (Chamfer) {
    Find("cbChamferStart").SetChecked(FStick.GetChamferStart());
    Find("cbChamferStart").SetEnabled(!FStick.ChamferStartLocked());
    Find("cbChamferEnd").SetChecked(FStick.GetChamferEnd());
    Find("cbChamferEnd").SetEnabled(!FStick.ChamferEndLocked());
  }

  TControl& Strengthen = Find("rgStrengthen");
  std::vector<std::string> Items = kStrengthenItems;
  int Selected = stNone;
  const bool Boxable = CanBox();
  Find("gbRForce").SetVisible(!ByGroup && Boxable);
  if (ByGroup || !Boxable) {
    Items.resize(3);
  } else {
    const bool Doubles = C && C->DoubleDimples(FStick);
    if (!Doubles) {
      Items.resize(4);
      Items[stTight] = "Reinforced";
    }
    if (FStick.Boxed())
      Selected = stBoxed;
    else if (FStick.BoxedEnds())
      Selected = stBoxedEnds;
    else if (FStick.Reinforced() && FStick.RForceTight())
      Selected = stTight;
    else if (!FStick.Reinforced())
      Selected = stNone;
    else
      Selected = Doubles ? stLoose : stTight;
  }
  for (std::string& I : Items) I = Translate(I);
  Strengthen.SetItems(Items);
  if (!ByGroup && Boxable && !(C && C->OnEdge())) Strengthen.Item(stBoxedEnds).Enabled = false;
  Strengthen.SetItemIndex(Selected);
  Strengthen.SetEnabled(Boxable);
  const bool Reinforcing = Selected == stTight || Selected == stLoose;
  for (const char* Name : {"gbRForce", "erReinforcingOffset", "erReinforcingLength"})
    Find(Name).SetEnabled(Reinforcing);
  Arrange();
  TdlgTabbed::Get();
}

void TdlgStick::Arrange() {
  TControl& General = Find("gbGeneralOptions");
  int Top = 20;
  for (const char* Name : {"cbNoExport", "cbUseDoubleDimples", "cbChamferStart", "cbChamferEnd"}) {
    TControl& Box = Find(Name);
    if (!Box.Visible()) continue;
    Box.SetBounds(10, Top, 250, 20);
    Top += kRow;
  }
  General.SetBounds(10, 112, 280, Top + 8);
  TControl& Strengthen = Find("rgStrengthen");
  const int StrengthenTop = General.Top() + General.Height() + kGap;
  Strengthen.SetBounds(10, StrengthenTop, 280, 24 + Strengthen.ItemCount() * kRadioItem);
  int Bottom = Strengthen.Top() + Strengthen.Height();
  TControl& RForce = Find("gbRForce");
  // A hidden group still counts for the page's extent: it waits behind the options instead.
  RForce.SetBounds(10, RForce.Visible() ? Bottom + kGap : Strengthen.Top(), 280, 82);
  if (RForce.Visible()) Bottom = RForce.Top() + RForce.Height();
  SetClientSize(330, Bottom + 10 + kPageChrome);
}

void TdlgStick::Apply() {
  TConfiguration* C = FStick.Configuration();
  TControl& Name = Find("ebName");
  if (!EnvironmentOptions().UseUnicodeMachineFiles) Name.SetText(AnsiToUtf8(EnforceAscii(Name.Text(), true)));
  FStick.SetName(Name.Text());
  UpdateCaption();
  FStick.SetDoubleDimple(Find("cbUseDoubleDimples").Checked());
  FStick.SetNoExport(Find("cbNoExport").Checked());
  if (Find("cbChamferStart").Visible()) {
    FStick.SetExplicitChamferStart(Find("cbChamferStart").Checked());
    FStick.SetExplicitChamferEnd(Find("cbChamferEnd").Checked());
  }
  if (CanBox() && OffsetLengthOK() && ReinforcingOK()) {
    TControl& Strengthen = Find("rgStrengthen");
    const int Selected = Strengthen.ItemIndex();
    FStick.SetBoxed(Selected == stBoxed);
    FStick.SetBoxedEnds(false);
    FStick.SetReinforced(Selected == stTight || Selected == stLoose);
    FStick.SetRForceTight(Selected == stTight || (Selected == stLoose && C && C->Dimple2(FStick) == 0));
    if (Selected == stBoxedEnds) {
      if (C && C->OnEdge()) {
        FStick.SetBoxedEnds(true);
      } else {
        Strengthen.SetItemIndex(stNone);
        MessageDlg(WrapText(Translate("This option is only available for InPlane OnEdge truss configurations")),
                   TMsgDlgType::mtWarning, mbOK);
      }
    }
    if (!ByGroup) {
      FStick.SetRForceOffset(FOffset->Value());
      FStick.SetRForceLength(FLength->Value());
    }
  }
  TdlgTabbed::Apply();
}

bool TdlgStick::CloseQuery() {
  if (ModalResult() == mrOk && !ByGroup && CanBox() && !(OffsetLengthOK() && ReinforcingOK())) return false;
  return TdlgTabbed::CloseQuery();
}

void TdlgStick::DoShow() {
  TdlgTabbed::DoShow();
  UpdateCaption();
  if (ByGroup) Change(*this);  // OK and Apply copy the settings even without edits
}

void TdlgStick::UpdateCaption() { SetCaption(FormatText("%s - %s", {Translate("Stick Properties"), FStick.Name()})); }

void TdlgStick::StrengthenOptionsClick() {
  Change(*this);
  const int Selected = Find("rgStrengthen").ItemIndex();
  const bool Reinforcing = Selected == stTight || Selected == stLoose;
  for (const char* Name : {"gbRForce", "erReinforcingOffset", "erReinforcingLength"})
    Find(Name).SetEnabled(Reinforcing);
}

bool TdlgStick::OffsetLengthOK() {
  if (!Find("gbRForce").Enabled()) return true;
  return FOffset->Valid() && FLength->Valid();
}

bool TdlgStick::ReinforcingOK() {
  if (!Find("gbRForce").Enabled()) return true;
  if (FOffset->Value() + FLength->Value() < FStick.Length()) return true;
  MessageDlg(WrapText(Translate("The reinforcing section extends past the end of the stick.")), TMsgDlgType::mtError,
             mbOK, Translate("Invalid reinforcing"));
  FOffset->SetValue(static_cast<float>(FStick.RForceOffset()));
  FLength->SetValue(static_cast<float>(FStick.RForceLength()));
  return false;
}

void TdlgStick::ChangeObjectLayerClick() {
  TfrmLayerDeletion::Execute(Layers(), Translate("Select layer to change to"), [this](TfrmLayerDeletion& Chooser) {
    TLayer* Layer = Layers().LayerByName(Chooser.ChosenName());
    if (!Layer) return;
    auto* Drawing = dynamic_cast<TEntities*>(FStick.Owner());
    std::vector<TObject2D*> Selected;
    if (Drawing) {
      const std::unique_ptr<TDCollectionView> View = Drawing->BuildSelectedCollection();
      for (TObject* O : *View) Selected.push_back(static_cast<TObject2D*>(O));
    }
    bool All = false;
    if (Selected.size() >= 2)
      All = MessageDlg(WrapText(Translate("More than one entity is selected. Do you want all of the selected "
                                          "entities to change layer?")),
                       TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    if (All)
      for (TObject2D* E : Selected) E->SetLayer(Layer);
    else
      FStick.SetLayer(Layer);
    if (Drawing) Drawing->Changed();
  });
  Find("lblLayerName").SetCaption(FStick.LayerName());
}

void TdlgStick::ShowIntersections() {
  auto View = CreateForm<TdlgSelectedIntersections>();
  View->SetCaption(FormatText(Translate("%s Intersections"), {FStick.Name()}));
  if (auto* Drawing = dynamic_cast<TEntities*>(FStick.Owner()))
    for (TObject* O : *Drawing) {
      auto* Other = dynamic_cast<TFrameObject*>(O);
      if (!Other || Other == &FStick) continue;
      const RClassification Data = FStick.ClassifyIntersection(*Other);
      if (!Data.Connectee) continue;
      View->AddPage(FormatText("%s - %s", {FStick.Name(), Other->Name()}), Data,
                    TToolingClassifier::ClassifyIntersectionType(Data));
    }
  View->ShowModal();
}
