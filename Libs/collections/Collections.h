#pragma once
// Object collections and the object stream.
//
// TDCollection is the growable array in which the model keeps the objects it
// owns (held by std::unique_ptr); TDCollectionView is the same list of objects
// that belong to someone else. TSortedCollection keeps owned items ordered by a
// key. TDStream writes and reads objects of registered classes to and from a
// byte stream: a 16-bit type id, in referencing streams a 32-bit reference id,
// then the class's own body.
//
// Registering classes
// -------------------
// Each library offers one explicit registration function that registers its
// classes in the order of the table of type ids and first calls the
// registration functions of the libraries it builds on, e.g.
//
//   void RegisterPlotwellTypes() {       // in the library's own source
//     static bool Done = false;
//     if (Done) return;
//     Done = true;
//     RegisterCollectionsTypes();
//     static const TStreamRec RCoord2D{5000, &typeid(TCoord2D),
//                                      &LoadObject<TCoord2D>, &StoreObject<TCoord2D>};
//     RegisterType(RCoord2D);
//     ...
//   }
//
// Programs call the registration functions of the libraries they link before
// they read or write any stream; a test calls those of the classes it streams.
// Registration is explicit (no static initialisers) so that nothing is lost
// when a static library is linked, and the order of the records is fixed.
// StreamTypeIds.h names the id of every persistent class.
// RegisterCollectionsTypes is also called by every TDStream constructor, so
// types 50, 51 and 52 always come first.
//
// Texts are UTF-8 std::string throughout; the stream converts to and from the
// stored code pages (Windows-1252, UTF-16LE).
//
// Reading outside data
// --------------------
// Every read of TDStream is checked: reading past the end, a negative length,
// a count larger than what is left, an unknown type id, a misplaced stream
// header or objects nested too deeply raise EGetPutError. Load routines read
// their fields through the checked readers (ReadValue, ReadBool, the string
// forms), check every count with CheckCount before they size anything by it,
// and take objects with:
//   - GetOwned / GetOwnedAs<T>: the object becomes the caller's (collections,
//     owned members, the top-level object of a stream); an object that a
//     referencing stream hands out for ownership a second time is refused, so a
//     corrupt stream cannot make two owners free one object;
//   - GetAs<T>: a link that does not own (nil allowed); the class is checked.
// Get itself is the raw operation: the caller owns a fresh object, not one the
// stream returned as a reference to an object read before.

#include "system/ByteStream.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TStream;
class TDStream;

// The root of every object that lives in a collection or goes through the
// object stream.
class TObject {
 public:
  virtual ~TObject() = default;
};

// Index and overflow errors of the collections: Code() is the run-time error
// number, 213 for an index outside the valid range, 214 when the array cannot
// grow; Info() the index.
class ECollectionError : public std::runtime_error {
 public:
  ECollectionError(int Code, int Info);
  int Code() const { return FCode; }
  int Info() const { return FInfo; }

 private:
  int FCode;
  int FInfo;
};

// Errors of the object stream ("TDStream - No Object VMT found", "TDStream -
// No Object ID found", corrupt or truncated data, collections too large to
// store).
class EGetPutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// TDCollection

// Walks a collection's items as plain pointers, whether the collection owns
// them or not.
template <class Slot>
class TItemIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TObject*;
  using difference_type = std::ptrdiff_t;
  using pointer = TObject* const*;
  using reference = TObject*;

  TItemIterator() = default;
  explicit TItemIterator(const Slot* P) : FP(P) {}
  TObject* operator*() const { return Raw(*FP); }
  TObject* operator[](difference_type N) const { return Raw(FP[N]); }
  TItemIterator& operator++() { return ++FP, *this; }
  TItemIterator operator++(int) { return TItemIterator(FP++); }
  TItemIterator& operator--() { return --FP, *this; }
  TItemIterator operator--(int) { return TItemIterator(FP--); }
  TItemIterator& operator+=(difference_type N) { return FP += N, *this; }
  TItemIterator& operator-=(difference_type N) { return FP -= N, *this; }
  TItemIterator operator+(difference_type N) const { return TItemIterator(FP + N); }
  friend TItemIterator operator+(difference_type N, TItemIterator I) { return I + N; }
  TItemIterator operator-(difference_type N) const { return TItemIterator(FP - N); }
  difference_type operator-(const TItemIterator& Other) const { return FP - Other.FP; }
  auto operator<=>(const TItemIterator&) const = default;

 private:
  static TObject* Raw(TObject* P) { return P; }
  static TObject* Raw(const std::unique_ptr<TObject>& P) { return P.get(); }
  const Slot* FP = nullptr;
};

// The owning collection: every item is the collection's own, held by a
// std::unique_ptr. Adding an item hands it over; removing one hands it back
// (AtRemove, Remove); AtFree, Release, FreeAll and the destructor free items.
// Lists that only refer to objects someone else owns are TDCollectionView.
class TDCollection : public TObject {
 public:
  static constexpr int MaxCollectionSize = 536870911;
  static constexpr int MaxStoredCount = 65535;
  using iterator = TItemIterator<std::unique_ptr<TObject>>;

  TDCollection(int ALimit, int ADelta);
  // Load: count, limit and delta, then the items through TDCollection's own
  // GetItem. A descendant that overrides GetItem constructs with (0, 0) and
  // calls LoadFrom in its own constructor.
  explicit TDCollection(TDStream& S);
  // Frees every item through FreeItem. A descendant that overrides FreeItem
  // calls FreeAll in its own destructor, so that its FreeItem is the one used.
  ~TDCollection() override;
  TDCollection(const TDCollection&) = delete;
  TDCollection& operator=(const TDCollection&) = delete;

  int Count() const { return int(FItems.size()); }
  int Limit() const { return FLimit; }
  int Delta() const { return FDelta; }
  void SetDelta(int ADelta) { FDelta = ADelta; }

  TObject* At(int Index) const {
    if (Index < 0 || Index >= Count()) return OutOfRange(Index);
    return FItems[std::size_t(Index)].get();
  }
  TObject* First() const { return At(0); }
  TObject* Last() const { return At(Count() - 1); }
  // Puts Item at Index and hands back the item that was there.
  std::unique_ptr<TObject> AtPut(int Index, std::unique_ptr<TObject> Item);
  bool Contains(const TObject* Item) const { return IndexOf(Item) != -1; }
  // Removes Item and hands it back; nil when it is not in the collection.
  std::unique_ptr<TObject> Remove(const TObject* Item);
  // Frees Item when it is in the collection; nothing otherwise.
  void Release(const TObject* Item);
  void FreeAll();
  // Removes the nil items, keeping the order of the others.
  void Pack();
  // Swaps the items at I and J.
  void Exchange(int I, int J);
  // The item after (before) anItem; past the end the first (last) item when
  // Connected, else nil; nil when anItem is not in the collection.
  TObject* GetNext(const TObject* anItem, bool ConnectedCollection) const;
  TObject* GetPrev(const TObject* anItem, bool ConnectedCollection) const;

  template <class F>
  TObject* FirstThat(F&& Test) const {
    for (TObject* Item : *this)
      if (Test(Item)) return Item;
    return nullptr;
  }
  template <class F>
  TObject* LastThat(F&& Test) const {
    for (int I = Count() - 1; I >= 0; --I)
      if (Test(FItems[std::size_t(I)].get())) return FItems[std::size_t(I)].get();
    return nullptr;
  }
  template <class F>
  void ForEach(F&& Action) const {
    for (std::size_t I = 0; I < FItems.size(); ++I) Action(FItems[I].get());
  }
  iterator begin() const { return iterator(FItems.data()); }
  iterator end() const { return iterator(FItems.data() + FItems.size()); }

  // Removes the item at Index and hands it back.
  virtual std::unique_ptr<TObject> AtRemove(int Index);
  virtual void AtFree(int Index);
  // Takes Item; when an error is raised the item is freed.
  virtual void AtInsert(int Index, std::unique_ptr<TObject> Item);
  virtual std::unique_ptr<TObject> GetItem(TDStream& S);
  // Raises ECollectionError 212 - Code (Code -1: index, -2: overflow).
  virtual void Error(int Code, int Info);
  virtual int IndexOf(const TObject* Item) const;
  virtual void Insert(std::unique_ptr<TObject> Item);
  virtual void PutItem(TDStream& S, const TObject* Item) const;
  virtual void SetLimit(int ALimit);
  // Count, limit and delta as 16-bit values, then PutItem for every item.
  // More than 65,535 items cannot be expressed: EGetPutError is raised before
  // the count is written, instead of a wrapped count that would lose items.
  virtual void Store(TDStream& S) const;

 protected:
  void LoadFrom(TDStream& S);
  // Every item the collection frees passes here (AtFree, Release, FreeAll);
  // it dies when the call returns.
  virtual void FreeItem(std::unique_ptr<TObject> Item);

 private:
  // Error(-1, Index), then nil for an Error that returns.
  TObject* OutOfRange(int Index) const;

  std::vector<std::unique_ptr<TObject>> FItems;  // positions 0 .. Count - 1
  int FLimit = 0;
  int FDelta = 0;
};

// An item a collection handed back, as the class its owner knows it to be.
template <class T>
std::unique_ptr<T> OwnedAs(std::unique_ptr<TObject> Item) {
  return std::unique_ptr<T>(static_cast<T*>(Item.release()));
}

// ---------------------------------------------------------------------------
// TDCollectionView

// A list of objects that belong to someone else: selections, hit lists, the
// entities a command works on, lines sharing another entity's coordinates.
// It owns nothing: removing items, emptying it and destroying it leave the
// items alone. Stored, it is the plain collection of its items (the clipboard
// form of a selection) and reads back as a TDCollection.
class TDCollectionView : public TObject {
 public:
  using iterator = TItemIterator<TObject*>;

  TDCollectionView() = default;
  // ALimit and ADelta: the growth hints written with the items.
  TDCollectionView(int ALimit, int ADelta);

  int Count() const { return int(FItems.size()); }
  // ECollectionError 213 outside 0 .. Count - 1.
  TObject* At(int Index) const;
  TObject* First() const { return At(0); }
  TObject* Last() const { return At(Count() - 1); }
  void AtPut(int Index, TObject* Item);
  bool Contains(const TObject* Item) const { return IndexOf(Item) != -1; }
  int IndexOf(const TObject* Item) const;
  void Insert(TObject* Item) { AtInsert(Count(), Item); }
  void AtInsert(int Index, TObject* Item);
  // Removes Item; nothing when it is not in the list.
  void Delete(const TObject* Item);
  void AtDelete(int Index);
  void DeleteAll() { FItems.clear(); }
  // Removes the nil items, keeping the order of the others.
  void Pack();
  // As TDCollection's.
  TObject* GetNext(const TObject* anItem, bool ConnectedCollection) const;
  TObject* GetPrev(const TObject* anItem, bool ConnectedCollection) const;

  template <class F>
  TObject* FirstThat(F&& Test) const {
    for (TObject* Item : FItems)
      if (Test(Item)) return Item;
    return nullptr;
  }
  template <class F>
  TObject* LastThat(F&& Test) const {
    for (auto I = FItems.rbegin(); I != FItems.rend(); ++I)
      if (Test(*I)) return *I;
    return nullptr;
  }
  template <class F>
  void ForEach(F&& Action) const {
    for (std::size_t I = 0; I < FItems.size(); ++I) Action(FItems[I]);
  }
  iterator begin() const { return iterator(FItems.data()); }
  iterator end() const { return iterator(FItems.data() + FItems.size()); }

  // This list refers to the same items as Source, in its order.
  template <class C>
  void CloneFrom(const C& Source) {
    FItems.assign(Source.begin(), Source.end());
  }
  // As TDCollection's.
  void Store(TDStream& S) const;

 private:
  std::vector<TObject*> FItems;
  int FLimit = 0;
  int FDelta = 0;
};

// ---------------------------------------------------------------------------
// TSortedCollection

class TSortedCollection : public TDCollection {
 public:
  TSortedCollection(int ALimit, int ADelta);
  // Load: the base form, then Duplicates.
  explicit TSortedCollection(TDStream& S);

  bool Duplicates = false;  // equal keys allowed

  // Negative, zero or positive as Key1 sorts before, with or after Key2.
  virtual int Compare(const void* Key1, const void* Key2) const = 0;
  // The key of an item; the item itself unless overridden.
  virtual const void* KeyOf(const TObject* Item) const;
  // Binary search: true when Key is present; Index is its position (the
  // leftmost of equal keys with Duplicates) or where it would be inserted.
  virtual bool Search(const void* Key, int& Index) const;
  // The base form, then Duplicates as one byte.
  void Store(TDStream& S) const override;

  int IndexOf(const TObject* Item) const override;
  // Inserts at the key's place; an item whose key is present is freed
  // instead unless Duplicates.
  void Insert(std::unique_ptr<TObject> Item) override;
  // The identity search of TDCollection.
  int InheritedIndexOf(const TObject* Item) const { return TDCollection::IndexOf(Item); }

 protected:
  void LoadFrom(TDStream& S);
};

// ---------------------------------------------------------------------------
// Stream type registry

// One record per registered class; the registry keeps a pointer to it, so
// records are static.
struct TStreamRec {
  std::uint16_t TypeId;                                // never 0
  const std::type_info* ObjectClass;                   // the exact class written
  TObject* (*LoadProc)(TDStream& S);                   // absent: cannot be read
  void (*StoreProc)(const TObject& Obj, TDStream& S);  // writes the body
};

// Appends Rec (no check for duplicates: reading finds the first record with a
// type id, writing the first with a class).
void RegisterType(const TStreamRec& Rec);
const TStreamRec* FindStreamRec(std::uint16_t TypeId);
const TStreamRec* FindStreamRec(const std::type_info& ObjectClass);
// Registers TDCollection (50), TObservableCollection (51) and TDStream (52).
void RegisterCollectionsTypes();

template <class T>
TObject* LoadObject(TDStream& S) {
  return new T(S);
}
template <class T>
void StoreObject(const TObject& Obj, TDStream& S) {
  static_cast<const T&>(Obj).T::Store(S);
}

// ---------------------------------------------------------------------------
// TDStream

class TDStream : public TObject {
 public:
  static constexpr std::uint16_t StreamTypeId = 52;
  static constexpr int MaxNesting = 512;

  // Takes ownership of aStream. EnableGetPutID makes Put write a referencing
  // stream; reading recognises one by its header record either way.
  TDStream(std::unique_ptr<TStream> aStream, bool EnableGetPutID);
  ~TDStream() override;

  TStream& Stream() { return *FStream; }
  bool EnableGetPutID() const { return FEnableGetPutID; }
  bool IsReferencable() const { return FIsReferencable; }
  std::int32_t GetPutID() const { return FGetPutID; }

  // Raw values: straight to the underlying stream, returning its byte count.
  std::int64_t Read(void* Buffer, std::int64_t Count);
  std::int64_t Write(const void* Buffer, std::int64_t Count);

  // Checked forms: exactly Count bytes or EGetPutError.
  void ReadBuffer(void* Buffer, std::int64_t Count);
  void WriteBuffer(const void* Buffer, std::int64_t Count);
  template <class T>
  T ReadValue() {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>,
                  "read Booleans with ReadBool, enumerations through their underlying type");
    T Value;
    if (!FMemory || !FMemory->ReadExact(&Value, sizeof Value)) ReadBuffer(&Value, sizeof Value);
    return Value;
  }
  template <class T>
  void WriteValue(const T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBuffer(&Value, sizeof Value);
  }
  bool ReadBool() { return ReadValue<std::uint8_t>() != 0; }
  void WriteBool(bool Value) { WriteValue<std::uint8_t>(Value ? 1 : 0); }

  // Bytes left between the position and the end of the underlying stream.
  std::int64_t Remaining();
  // Raises EGetPutError unless 0 <= Count and Count items of at least
  // MinBytesEach bytes fit in what is left.
  void CheckCount(std::int64_t Count, std::int64_t MinBytesEach);

  void Put(const TObject* Obj);
  TObject* Get();
  std::unique_ptr<TObject> GetOwned();
  template <class T>
  T* GetAs() {
    return static_cast<T*>(GetMatching(&IsA<T>, false));
  }
  template <class T>
  std::unique_ptr<T> GetOwnedAs() {
    return std::unique_ptr<T>(static_cast<T*>(GetMatching(&IsA<T>, true)));
  }
  // Tells the stream that a Load routine freed an object it had read, so that
  // a later reference to it is not resolved to the freed object.
  void Forget(const TObject* Obj);

  // Short string: length byte, up to 255 Windows-1252 bytes.
  void WriteStr(std::string_view S);
  void WriteStr(const std::string* S);  // nil: the single byte 0
  std::string ReadStr();
  // Unicode string: signed 32-bit count of UTF-16 code units, then UTF-16LE.
  void WriteUnicodeStr(std::string_view S);
  void ReadUnicodeStr(std::string& S);
  std::string ReadUnicodeStr();
  // ANSI string: signed 32-bit byte count, then Windows-1252 bytes; a count
  // below 1 reads as the empty string.
  void AnsiWriteStr(std::string_view S);
  std::string AnsiReadStr();
  // String list: signed 32-bit count, then count Unicode strings.
  void WriteStringList(const std::vector<std::string>& List);
  void WriteStringList(const std::vector<std::string>* List);  // nil: count 0
  void ReadStringList(std::vector<std::string>& AppendTo);
  std::vector<std::string> ReadStringList();

  // The registration of the stream's own header record (type id 52).
  static TObject* Load(TDStream& S);
  void Store(TDStream& S) const;

 private:
  TDStream();  // the throw-away object read from a header record
  template <class T>
  static bool IsA(const TObject* Obj) {
    // Most objects read are of the very class asked for: that test is far cheaper than the cast.
    return typeid(*Obj) == typeid(T) || dynamic_cast<const T*>(Obj) != nullptr;
  }
  TObject* GetMatching(bool (*Test)(const TObject*), bool Owned);
  TObject* GetRecord(bool& Fresh);
  void Claim(TObject* Obj);
  [[noreturn]] void Fail(const std::string& Msg);

  struct TState;
  std::unique_ptr<TStream> FStream;
  // FStream when it is a plain memory stream: values are then read without a call through the
  // stream's interface (a project reads millions of them).
  TMemoryStream* FMemory = nullptr;
  std::unique_ptr<TState> FState;
  std::int32_t FGetPutID = 0;
  bool FEnableGetPutID = false;
  bool FIsReferencable = false;
  bool FNotFirst = false;
  int FDepth = 0;
};
