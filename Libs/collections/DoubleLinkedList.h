#pragma once
// A small doubly linked list, plain or circular, of TListItem objects.
// The list frees items only in Delete, Clear and FreeItem; destroying the list
// frees none of them.

#include "Collections.h"

#include <functional>
#include <string>

class TListItem : public TObject {
 public:
  TListItem* Next = nullptr;
  TListItem* Prev = nullptr;
};

class TDoubleLinkedList : public TObject {
 public:
  explicit TDoubleLinkedList(bool Circular) : FIsCircular(Circular) {}

  int Count() const { return FCount; }
  bool IsCircular() const { return FIsCircular; }
  TListItem* Head() const { return ListHead; }
  TListItem* Tail() const { return ListTail; }

  void Append(TListItem* Item);
  // Links Item before or after Target; nothing on an empty list.
  void Insert(TListItem* Item, TListItem* Target, bool Before);
  // Unlinks and frees Item; nothing on an empty list.
  void Delete(TListItem* Item);
  void Clear();
  TListItem* Next(TListItem* Item) const { return Item->Next; }
  TListItem* Prev(TListItem* Item) const { return Item->Prev; }
  // The item at the 1-based ListIndex; nil when there is none.
  TListItem* Seek(int ListIndex);
  // Calls Proc for each item from the head to the end, or in a circular list
  // until the head comes round again.
  void Iterate(const std::function<void(TListItem*)>& IterateProc);
  virtual void FreeItem(TListItem* Item);

  // Shows the messages of failures caught in Iterate, Seek, Delete and Clear
  // (message box of the application; standard error until one is set).
  static void SetMessageHandler(void (*Handler)(const std::string& Msg));

 private:
  void CloseRing();
  void Report(const char* Msg);

  int FCount = 0;
  bool FIsCircular = false;
  TListItem* ListHead = nullptr;
  TListItem* ListTail = nullptr;
};
