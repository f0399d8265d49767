#include "CompDoc.h"

#include "storage/StorageHandle.h"

namespace {

stg::Access ToAccess(TAccessMode m) {
  switch (m) {
    case amRead: return stg::Access::Read;
    case amWrite: return stg::Access::Write;
    case amReadWrite: break;
  }
  return stg::Access::ReadWrite;
}

stg::Share ToShare(TShareMode m) {
  switch (m) {
    case smExclusive: return stg::Share::Exclusive;
    case smDenyWrite: return stg::Share::DenyWrite;
    case smDenyRead: return stg::Share::DenyRead;
    case smDenyNone: break;
  }
  return stg::Share::DenyNone;
}

std::string Message(const char* operation, std::uint32_t status) {
  return std::string(operation) + ": " + stg::StatusText(status);
}

// The root storage's own opening: its failure says the file could not be opened at all.
void CheckRootOpen(std::uint32_t& LastError, std::uint32_t Status, const char* Operation) {
  LastError = Status;
  if (stg::Failed(Status)) throw ECDRootOpenError(Message(Operation, Status), Status, stg::StatusText(Status));
}

}  // namespace

bool ECompDocError::Damaged() const { return FStatus == stg::E_InvalidHeader || FStatus == stg::E_DocfileCorrupt; }

// ---- TStorage ---------------------------------------------------------------------------------

TStorage::TStorage(const std::string& Name, TStorage* ParentStorage, TAccessMode AccessMode, TTransactMode TransactMode,
                   bool CreateNew)
    : FName(Name), FParent(ParentStorage) {
  if (!ParentStorage) throw ECDStorageError("no parent storage speciified");
  if (Name.empty()) {
    if (CreateNew) return;
    throw ECDStorageError("no storage name given");
  }
  const char* op = CreateNew ? "storage create failed" : "storage open failed";
  stg::Storage& parent = ParentStorage->Open(op);
  const bool transacted = TransactMode == tmTransacted;
  Check(CreateNew ? parent.CreateStorage(Name, ToAccess(AccessMode), transacted, FThis)
                  : parent.OpenStorage(Name, ToAccess(AccessMode), transacted, FThis),
        op);
}

TStorage::~TStorage() = default;

void TStorage::Check(std::uint32_t Status, const char* Operation) {
  FLastError = Status;
  if (stg::Failed(Status)) throw ECDStorageError(Message(Operation, Status), Status, stg::StatusText(Status));
}

stg::Storage& TStorage::Open(const char* Operation) {
  if (!FThis) Check(stg::E_InvalidHandle, Operation);
  return *FThis;
}

void TStorage::Commit() { Check(Open("storage failed to commit").Commit(), "storage failed to commit"); }

void TStorage::Revert() { Check(Open("storage failed to revert").Revert(), "storage failed to revert"); }

void TStorage::CopyTo(TStorage& Dst) {
  const char* op = "failed copyto operation";
  stg::Storage& src = Open(op);
  if (!Dst.FThis) Check(stg::E_InvalidHandle, op);
  Check(src.CopyTo(*Dst.FThis), op);
}

void TStorage::CopyElement(const std::string& SrcName, const std::string& DstName, TStorage& Dst) {
  const char* op = "storage failed to copy/move";
  stg::Storage& src = Open(op);
  if (!Dst.FThis) Check(stg::E_InvalidHandle, op);
  Check(src.MoveElementTo(SrcName, *Dst.FThis, DstName, false), op);
}

void TStorage::MoveElement(const std::string& SrcName, const std::string& DstName, TStorage& Dst) {
  const char* op = "storage failed to copy/move";
  stg::Storage& src = Open(op);
  if (!Dst.FThis) Check(stg::E_InvalidHandle, op);
  Check(src.MoveElementTo(SrcName, *Dst.FThis, DstName, true), op);
}

void TStorage::DeleteElement(const std::string& Name) {
  Check(Open("failed to delete element").DestroyElement(Name), "failed to delete element");
}

void TStorage::RenameElement(const std::string& OldName, const std::string& NewName) {
  Check(Open("failed to rename element").RenameElement(OldName, NewName), "failed to rename element");
}

namespace {

void ListKind(const std::shared_ptr<stg::Storage>& handle, bool storages, std::vector<std::string>& list,
              std::uint32_t& lastError) {
  std::vector<stg::ElementInfo> elements;
  lastError = handle ? handle->List(elements) : stg::E_InvalidHandle;
  if (stg::Failed(lastError)) throw ECompDocError("failed enumeration");
  for (const auto& e : elements)
    if (e.isStorage == storages) list.push_back(e.name);
}

}  // namespace

void TStorage::ListStreams(std::vector<std::string>& StreamList) { ListKind(FThis, false, StreamList, FLastError); }

void TStorage::ListStorages(std::vector<std::string>& StorageList) { ListKind(FThis, true, StorageList, FLastError); }

std::string TStorage::GetName() {
  if (!FName.empty()) return FName;
  std::string name;
  Check(Open("storage stat failed").GetName(name), "storage stat failed");
  return name;
}

TClassID TStorage::ClassID() {
  stg::ClassId id{};
  Check(Open("fail to get CLSID").GetClassId(id), "fail to get CLSID");
  return id;
}

void TStorage::SetClassID(const TClassID& Id) {
  Check(Open("failed to set CLSID").SetClassId(Id), "failed to set CLSID");
}

TStorageTimes TStorage::Times() {
  stg::Times t;
  Check(Open("storage stat failed").GetTimes(t), "storage stat failed");
  return {t.creation, t.lastAccess, t.lastModify};
}

// ---- TRootStorage -----------------------------------------------------------------------------

TRootStorage::TRootStorage(const std::string& Name, TAccessMode AccessMode, TShareMode ShareMode,
                           TTransactMode TransactMode, bool CreateNew) {
  FName = Name;
  const bool transacted = TransactMode == tmTransacted;
  if (CreateNew) {
    Check(stg::CreateRoot(Name, ToAccess(AccessMode), ToShare(ShareMode), transacted, FThis),
          "root storage create failed");
    return;
  }
  if (Name.empty()) throw ECDStorageError("no storage name given");
  const std::uint32_t kind = stg::IsStorageFile(Name);
  if (kind == stg::S_False) CheckRootOpen(FLastError, stg::E_InvalidHeader, "not a storage file");
  CheckRootOpen(FLastError, kind, "root storage open failed");
  CheckRootOpen(FLastError, stg::OpenRoot(Name, ToAccess(AccessMode), ToShare(ShareMode), transacted, FThis),
                "root storage open failed");
}

std::unique_ptr<TRootStorage> TRootStorage::Convert(const std::string& Name, TAccessMode AccessMode,
                                                    TShareMode ShareMode, TTransactMode TransactMode) {
  if (Name.empty()) throw ECDStorageError("no storage name given");
  std::unique_ptr<TRootStorage> root(new TRootStorage());
  root->FName = Name;
  const std::uint32_t kind = stg::IsStorageFile(Name);
  if (kind == stg::S_Ok) {
    root->FLastError = stg::E_FileAlreadyExists;
    throw ECDStorageError("already a storage file");
  }
  if (kind != stg::S_False) root->Check(kind, "root storage convert failed");
  root->Check(
      stg::ConvertRoot(Name, ToAccess(AccessMode), ToShare(ShareMode), TransactMode == tmTransacted, root->FThis),
      "root storage convert failed");
  return root;
}

// ---- TStorageStream ---------------------------------------------------------------------------

TStorageStream::TStorageStream(const std::string& Name, TStorage* ParentStorage, TAccessMode AccessMode, bool CreateNew)
    : FName(Name), FParent(ParentStorage) {
  const char* op = CreateNew ? "stream create failed" : "stream open failed";
  if (!ParentStorage || !ParentStorage->Handle()) {
    Check(stg::E_InvalidHandle, op);
    return;
  }
  if (Name.empty()) {
    // Opening needs a name; a nameless stream to create is not something the format can hold.
    FLastError = stg::E_InvalidName;
    FLastMessage = CreateNew ? Message(op, FLastError) : "no stream name given";
    return;
  }
  stg::Storage& parent = *ParentStorage->Handle();
  Check(CreateNew ? parent.CreateStream(Name, ToAccess(AccessMode), FThis)
                  : parent.OpenStream(Name, ToAccess(AccessMode), FThis),
        op);
}

TStorageStream::~TStorageStream() = default;

bool TStorageStream::Check(std::uint32_t Status, const char* Operation) {
  FLastError = Status;
  FLastMessage = stg::Failed(Status) ? Message(Operation, Status) : std::string();
  return !stg::Failed(Status);
}

std::unique_ptr<TStorageStream> TStorageStream::CloneFrom(TStorageStream& CDStream) {
  std::unique_ptr<TStorageStream> s(new TStorageStream());
  s->FName = CDStream.FName;
  s->FParent = CDStream.FParent;
  s->Check(CDStream.FThis ? CDStream.FThis->Clone(s->FThis) : stg::E_InvalidHandle, "stream clone failed");
  return s;
}

std::int64_t TStorageStream::Read(void* Buffer, std::int64_t Count) {
  if (!FThis || Count <= 0) return 0;
  std::size_t done = 0;
  Check(FThis->Read(Buffer, static_cast<std::size_t>(Count), done), "stream read failed");
  return static_cast<std::int64_t>(done);
}

std::int64_t TStorageStream::Write(const void* Buffer, std::int64_t Count) {
  if (!FThis || Count <= 0) return 0;
  std::size_t done = 0;
  Check(FThis->Write(Buffer, static_cast<std::size_t>(Count), done), "stream write failed");
  return static_cast<std::int64_t>(done);
}

std::int64_t TStorageStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  if (!FThis) return -1;
  const stg::SeekOrigin o = Origin == TSeekOrigin::soBeginning ? stg::SeekOrigin::Begin
                            : Origin == TSeekOrigin::soCurrent ? stg::SeekOrigin::Current
                                                               : stg::SeekOrigin::End;
  std::uint64_t pos = 0;
  if (!Check(FThis->Seek(Offset, o, pos), "stream seek failed")) return -1;
  return static_cast<std::int64_t>(pos);
}

std::int64_t TStorageStream::GetSize() {
  if (!FThis) return 0;
  std::uint64_t size = 0;
  if (!Check(FThis->GetSize(size), "stream stat failed")) return 0;
  return static_cast<std::int64_t>(size);
}

bool TStorageStream::SetSize(std::int64_t NewSize) {
  if (!FThis) return false;
  if (NewSize < 0) return Check(stg::E_InvalidParameter, "stream size failed");
  return Check(FThis->SetSize(static_cast<std::uint64_t>(NewSize)), "stream size failed");
}

std::string TStorageStream::GetName() {
  if (!FName.empty()) return FName;
  std::string name;
  if (FThis) Check(FThis->GetName(name), "stream stat failed");
  return name;
}
