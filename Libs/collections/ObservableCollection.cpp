#include "ObservableCollection.h"

TObservableCollection::~TObservableCollection() { FreeAll(); }

void TObservableCollection::AtInsert(int Index, std::unique_ptr<TObject> Item) {
  TObject* Added = Item.get();
  TDCollection::AtInsert(Index, std::move(Item));
  if (OnItemAdded) OnItemAdded(this, Added, Index);
}

std::unique_ptr<TObject> TObservableCollection::AtRemove(int Index) {
  if (!EventsSuppressed && OnItemRemoved) OnItemRemoved(this, At(Index), Index);
  return TDCollection::AtRemove(Index);
}

void TObservableCollection::AtFree(int Index) {
  if (OnItemRemoved) OnItemRemoved(this, At(Index), Index);
  bool Was = EventsSuppressed;
  EventsSuppressed = true;
  try {
    TDCollection::AtFree(Index);
  } catch (...) {
    EventsSuppressed = Was;
    throw;
  }
  EventsSuppressed = Was;
}

void TObservableCollection::FreeItem(std::unique_ptr<TObject> Item) {
  // FreeAll frees from the last item down: the item was at the position after the last one left.
  if (!EventsSuppressed && OnItemRemoved) OnItemRemoved(this, Item.get(), Count());
}
