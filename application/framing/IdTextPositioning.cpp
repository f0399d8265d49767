#include "IdTextPositioning.h"

#include "Stick.h"
#include "ToolOperations.h"

double TDimplePosition::GetTextPosition(double TextLength) const {
  if (!Fits(TextLength)) return -1;
  return Position - Delta + (Delta - TextLength) / 2;
}

int TIDPositionCollection::Compare(const void* Key1, const void* Key2) const {
  const double a = static_cast<const TDimplePosition*>(Key1)->Position;
  const double b = static_cast<const TDimplePosition*>(Key2)->Position;
  return a > b ? 1 : a < b ? -1 : 0;
}

TIDPositioner::TIDPositioner(const TStick& anOwner, const TDCollection& Operations)
    : Owner(&anOwner), Positions(std::make_unique<TIDPositionCollection>(10, 20)) {
  for (TObject* item : Operations) {
    const auto* op = static_cast<const TOperation*>(item);
    if (op->IsDimple() || op->IsWebHole() || op->IsBoltHole()) Add(anOwner.PointFromStart(op->Start_Position.Coord));
  }
  Add(anOwner.Length());
  double previous = 0;
  for (int i = 0; i < Positions->Count(); ++i) {
    TDimplePosition* p = Positions->Item(i);
    p->Delta = p->Position - previous;
    previous = p->Position;
  }
}

void TIDPositioner::Add(double Position) {
  auto p = std::make_unique<TDimplePosition>(Position);
  int index = 0;
  if (Positions->Search(p.get(), index)) return;
  Positions->AtInsert(index, std::move(p));
}

double TIDPositioner::GetTextPosition(double TextLength) const {
  for (int i = 0; i < Positions->Count(); ++i) {
    const TDimplePosition* p = Positions->Item(i);
    if (p->Fits(TextLength)) return p->GetTextPosition(TextLength);
  }
  return -(TextLength + 50);
}

double TIDPositioner::GetTextPosition(const TStick& anOwner, const TDCollection& Operations, double TextLength) {
  return TIDPositioner(anOwner, Operations).GetTextPosition(TextLength);
}
