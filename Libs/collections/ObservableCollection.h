#pragma once
// A collection that reports additions and removals to two handlers.

#include "Collections.h"

#include <functional>

using TCollectionChangedEvent = std::function<void(TObject* Sender, TObject* aItem, int aIndex)>;

class TObservableCollection : public TDCollection {
 public:
  TObservableCollection(int ALimit, int ADelta) : TDCollection(ALimit, ADelta) {}
  explicit TObservableCollection(TDStream& S) : TDCollection(S) {}
  ~TObservableCollection() override;

  bool EventsSuppressed = false;
  TCollectionChangedEvent OnItemAdded;
  TCollectionChangedEvent OnItemRemoved;

  std::unique_ptr<TObject> AtRemove(int Index) override;
  void AtFree(int Index) override;
  void AtInsert(int Index, std::unique_ptr<TObject> Item) override;

 protected:
  void FreeItem(std::unique_ptr<TObject> Item) override;
};
