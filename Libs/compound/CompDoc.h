// Compound documents: the storages and streams of a compound file as objects.
//
// TRootStorage is the file, TStorage a storage inside it, TStorageStream a stream inside a
// storage that serves wherever a byte stream is expected (in particular under the object stream).
// Storage failures raise ECDStorageError ("<operation>: <reason>", with the status; a file that
// cannot be opened at all ECDRootOpenError); stream failures never leave
// TStorageStream: the status stays in LastError and reads and writes move 0 bytes.
#pragma once

#include "system/ByteStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace stg {
class Storage;
class Stream;
}  // namespace stg

enum TAccessMode { amRead, amWrite, amReadWrite };
enum TShareMode { smExclusive, smDenyWrite, smDenyRead, smDenyNone };
enum TTransactMode { tmDirect, tmTransacted };

// File times: 100-nanosecond intervals since 1601-01-01 UTC; 0 when not recorded.
struct TStorageTimes {
  std::uint64_t Creation = 0;
  std::uint64_t LastAccess = 0;
  std::uint64_t LastModify = 0;
};

using TClassID = std::array<std::uint8_t, 16>;

class ECompDocError : public std::runtime_error {
 public:
  // What is the whole message; Status the storage status that failed (0 where none did, such as
  // a name not given), Reason its text.
  explicit ECompDocError(const std::string& What, std::uint32_t Status = 0, std::string Reason = {})
      : std::runtime_error(What), FStatus(Status), FReason(std::move(Reason)) {}
  std::uint32_t Status() const { return FStatus; }
  // Why it failed, without the operation: the status's text, else the whole message.
  std::string Reason() const { return FReason.empty() ? std::string(what()) : FReason; }
  // The file's content is at fault (no compound file's header, or its structure broken), not the
  // way to it.
  bool Damaged() const;

 private:
  std::uint32_t FStatus;
  std::string FReason;
};
class ECDStorageError : public ECompDocError {
 public:
  using ECompDocError::ECompDocError;
};
// The file itself could not be opened as a compound file: missing, locked, not allowed, or (see
// Damaged) no compound file or a damaged one.
class ECDRootOpenError : public ECDStorageError {
 public:
  using ECDStorageError::ECDStorageError;
};
class ECDStreamError : public ECompDocError {
 public:
  using ECompDocError::ECompDocError;
};

class TStorage {
 public:
  // Opens (or with CreateNew creates, replacing an element of that name) the storage Name inside
  // ParentStorage, always exclusive. With CreateNew and an empty name nothing is opened.
  TStorage(const std::string& Name, TStorage* ParentStorage, TAccessMode AccessMode, TTransactMode TransactMode,
           bool CreateNew);
  // Releases the storage; an uncommitted transacted storage loses its changes.
  virtual ~TStorage();
  TStorage(const TStorage&) = delete;
  TStorage& operator=(const TStorage&) = delete;

  void Commit();
  void Revert();
  // Copies all streams and storages of this storage into Dst.
  void CopyTo(TStorage& Dst);
  void CopyElement(const std::string& SrcName, const std::string& DstName, TStorage& Dst);
  void MoveElement(const std::string& SrcName, const std::string& DstName, TStorage& Dst);
  void DeleteElement(const std::string& Name);
  void RenameElement(const std::string& OldName, const std::string& NewName);
  // Append the names of the streams (storages) directly inside this storage.
  void ListStreams(std::vector<std::string>& StreamList);
  void ListStorages(std::vector<std::string>& StorageList);

  std::string GetName();
  std::string Name() { return GetName(); }
  TStorage* ParentStorage() const { return FParent; }
  std::uint32_t LastError() const { return FLastError; }
  TClassID ClassID();
  void SetClassID(const TClassID& Id);
  TStorageTimes Times();

  // The open storage, for the elements opened inside it; null when nothing is open.
  const std::shared_ptr<stg::Storage>& Handle() const { return FThis; }

 protected:
  TStorage() = default;
  // Records the status; a failure raises ECDStorageError "<Operation>: <reason>".
  void Check(std::uint32_t Status, const char* Operation);
  stg::Storage& Open(const char* Operation);

  std::string FName;
  TStorage* FParent = nullptr;
  std::shared_ptr<stg::Storage> FThis;
  std::uint32_t FLastError = 0;
};

class TRootStorage : public TStorage {
 public:
  // With CreateNew creates the file Name, replacing an existing one; an empty Name makes a
  // temporary compound file that is deleted when released. Without CreateNew opens the file.
  TRootStorage(const std::string& Name, TAccessMode AccessMode, TShareMode ShareMode, TTransactMode TransactMode,
               bool CreateNew);
  // Turns an ordinary file into a compound file whose stream "CONTENTS" holds the old content.
  static std::unique_ptr<TRootStorage> Convert(const std::string& Name, TAccessMode AccessMode, TShareMode ShareMode,
                                               TTransactMode TransactMode);

 private:
  TRootStorage() = default;
};

class TStorageStream : public TStream {
 public:
  // Opens (or with CreateNew creates, replacing a stream of that name) the stream Name in
  // ParentStorage, exclusive and direct. Failures leave no open stream and the status in LastError.
  TStorageStream(const std::string& Name, TStorage* ParentStorage, TAccessMode AccessMode, bool CreateNew);
  ~TStorageStream() override;
  // A second stream object on the same stream with its own position.
  static std::unique_ptr<TStorageStream> CloneFrom(TStorageStream& CDStream);

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t GetSize() override;
  // Cuts or extends the stream; false on failure (status in LastError).
  bool SetSize(std::int64_t NewSize);

  bool IsOpen() const { return FThis != nullptr; }
  std::string GetName();
  std::string Name() { return GetName(); }
  TStorage* ParentStorage() const { return FParent; }
  std::uint32_t LastError() const { return FLastError; }
  // The message of the last failure ("stream open failed: <reason>"), empty after success.
  const std::string& LastErrorMessage() const { return FLastMessage; }

 private:
  TStorageStream() = default;
  bool Check(std::uint32_t Status, const char* Operation);

  std::string FName;
  TStorage* FParent = nullptr;
  std::shared_ptr<stg::Stream> FThis;
  std::uint32_t FLastError = 0;
  std::string FLastMessage;
};
