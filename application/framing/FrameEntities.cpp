/*
 * Rebuilds a frame's derived data and turns it into a drawing or a machine file. Drawing and
 * exporting both number the sticks first and then make their operations; an export needs both
 * steps done because its records read the numbers and the operations. The record makers at the end
 * read a stick and its reinforcing piece without changing them, so they give the state left by the
 * last GenerateOperations.
 */
#include "FrameEntities.h"

#include "FrameObject.h"
#include "ToolOperations.h"
#include "ToolingCalculator.h"
#include "gui/Translation.h"
#include "output/RFMObject.h"
#include "project/JobInfo.h"

IFrame::~IFrame() = default;

TFrameEntities::TFrameEntities(int aLimit, int aDelta, TCADDraw* aCAD, IFrame* aOwnerFrame)
    : TPlanEntities(aLimit, aCAD, aDelta), OwnerFrame(aOwnerFrame) {}

void TFrameEntities::Draw() {
  GenerateIDs();
  GenerateOperations();
  TPlanEntities::Draw();
}

void TFrameEntities::GenerateOperations() {
  for (TObject* o : *this)
    if (auto* s = dynamic_cast<TFrameObject*>(o)) s->InvalidateOperations();
  // One shapes object serves the whole second loop, so it has to outlive each CreateOperations
  // call made there.
  TFrameShapes shapes;
  for (int i = 0; i < Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(At(i))) s->CreateOperations(&shapes);
}

TFrameObject* TFrameEntities::GetLeftMostStick() const {
  TFrameObject* best = nullptr;
  for (TObject* o : *this) {
    auto* s = dynamic_cast<TFrameObject*>(o);
    if (s && (!best || s->Extent().Left < best->Extent().Left)) best = s;
  }
  return best;
}

bool TFrameEntities::HasExportedStick() const {
  for (TObject* o : *this)
    if (auto* s = dynamic_cast<TFrameObject*>(o); s && !s->NoExport()) return true;
  return false;
}

void TFrameEntities::ExportRFM(TDStream& S, std::uint16_t aQty, bool /*AltExport*/, IFrame* Clonee) {
  TDCollection records(400, 400);
  // Clonee replaces only the name part of the header; the title still comes from OwnerFrame. A
  // missing frame leaves its part empty, and the slash is written all the same.
  IFrame* named = Clonee ? Clonee : OwnerFrame;
  const std::string title = OwnerFrame ? OwnerFrame->TitleText() : std::string();
  const std::string full = named ? named->FullName() : std::string();
  records.Insert(std::make_unique<TJobInfo>(title + "/" + full));
  GenerateIDs();
  GenerateOperations();
  for (int i = 0; i < Count(); ++i) {
    auto* s = dynamic_cast<TFrameObject*>(At(i));
    if (!s || s->NoExport()) continue;
    records.Insert(s->MakeRFMObject(aQty));
    // The piece exists only after CreateOperations has made it. Under a default configuration a
    // stick can be marked reinforced and still yield null here, and then only its own record goes
    // out.
    if (s->Reinforced())
      if (std::unique_ptr<TRFMObject> r = s->MakeRForceRFMObject(aQty)) records.Insert(std::move(r));
  }
  S.Put(&records);
}

// ---- machine output records of a stick ----------------------------------------------------------------

namespace {
std::string PrintedName(const TFrameObject& S, std::string Name) { return S.GetFlipped() ? "|" + Name : Name; }
bool SuppressedIDs(const TFrameObject& S) {
  const TFrameEntities* owner = S.GetOwner();
  return owner && (owner->Flags & flgSuppressID);
}
void AddPunches(const TFrameObject& Owner, const TFrameObject& From, TRFMObject& R) {
  // Owner is the stick the punches are worked out against, From the one whose operations are read.
  // They differ for a reinforcing piece.
  for (TObject* op : From.Operations()) static_cast<const TOperation*>(op)->MakePunchOPs(Owner, *R.PunchOPs);
}
std::uint16_t Times(std::uint16_t Quantity, int Factor) {
  // The product is taken as int and capped: 40000 doubled gives 65535, where a 16-bit result would
  // wrap to 14464.
  const int q = int(Quantity) * Factor;
  return std::uint16_t(q > 65535 ? 65535 : q);
}
}  // namespace

std::unique_ptr<TRFMObject> TFrameObject::MakeRFMObject(std::uint16_t Quantity) const {
  auto r = std::make_unique<TRFMObject>(PrintedName(*this, FName), std::uint16_t(RefNum()), SuppressedIDs(*this),
                                        !IsPlate());
  r->SetLength(Length());
  r->Quantity = Times(Quantity, FBoxed ? 2 : 1);
  AddPunches(*this, *this, *r);
  return r;
}

std::unique_ptr<TRFMObject> TFrameObject::MakeRForceRFMObject(std::uint16_t Quantity) const {
  if (!FReinforcing) return nullptr;
  const std::string name = FName + " (" + gui::Translate("Reinforcing") + ")";
  auto r =
      std::make_unique<TRFMObject>(PrintedName(*this, name), std::uint16_t(RefNum()), SuppressedIDs(*this), !IsPlate());
  r->SetLength(FRForceLength);
  r->Quantity = Quantity;
  AddPunches(*this, *FReinforcing, *r);
  return r;
}
