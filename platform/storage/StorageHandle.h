// Open storages and streams of a compound file, with the open modes and the transaction rules of
// structured storage: a transacted storage works on its own copy until Commit hands it to its
// parent (or, for the root, writes the file); Revert throws the copy away and invalidates every
// element opened below it. Direct storages and all streams change their parent's view at once; a
// direct root writes its file on Commit and when it is released.
//
// Every operation returns a Status; nothing throws.
#pragma once

#include "CfbTree.h"
#include "StorageStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stg {

enum class Access { Read, Write, ReadWrite };
enum class Share { Exclusive, DenyWrite, DenyRead, DenyNone };
enum class SeekOrigin { Begin, Current, End };

struct Times {
  FileTime creation = 0;
  FileTime lastAccess = 0;
  FileTime lastModify = 0;
};

struct ElementInfo {
  std::string name;
  bool isStorage = false;
  std::uint64_t size = 0;
};

struct FileContext;
class Storage;
class Stream;
using StoragePtr = std::shared_ptr<Storage>;
using StreamPtr = std::shared_ptr<Stream>;

// S_Ok for a compound file, S_False for another file, a failure when it cannot be read.
Status IsStorageFile(const std::string& path);
Status OpenRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out);
// Creates the file anew, replacing one of that name: a direct root at once, a transacted root
// when it first commits (until then an old file of that name stays as it was). An empty path makes a
// temporary compound file that is deleted when the root is released.
Status CreateRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out);
// Turns an ordinary file into a compound file whose stream "CONTENTS" holds the old content.
Status ConvertRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out);

class Storage : public std::enable_shared_from_this<Storage> {
 public:
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  Status OpenStorage(const std::string& name, Access access, bool transacted, StoragePtr& out);
  Status CreateStorage(const std::string& name, Access access, bool transacted, StoragePtr& out);
  Status OpenStream(const std::string& name, Access access, StreamPtr& out);
  Status CreateStream(const std::string& name, Access access, StreamPtr& out);

  Status Commit();
  Status Revert();

  Status CopyTo(Storage& dst);
  Status MoveElementTo(const std::string& name, Storage& dst, const std::string& newName, bool move);
  Status DestroyElement(const std::string& name);
  Status RenameElement(const std::string& oldName, const std::string& newName);
  Status List(std::vector<ElementInfo>& out);

  // The name the storage records: the element name, or the file path for a root.
  Status GetName(std::string& name) const;
  Status GetClassId(ClassId& id) const;
  Status SetClassId(const ClassId& id);
  Status GetTimes(Times& times) const;

  bool IsRoot() const { return !parent_; }

 private:
  friend class Stream;
  friend struct RootMaker;
  Storage() = default;

  Status Check(bool write) const;
  bool IsOpenBelow(const std::string& name) const;
  void InvalidateOpen(const std::string& name);
  void Invalidate();
  void Changed();
  Status OpenChildStorage(const std::string& name, Access access, bool transacted, bool create, StoragePtr& out);
  Status OpenChildStream(const std::string& name, Access access, bool create, StreamPtr& out);
  Status Flush();

  std::shared_ptr<FileContext> file_;
  StoragePtr parent_;  // kept alive while this storage is open
  std::string name_;   // element name, or the file path for a root
  Access access_ = Access::Read;
  bool transacted_ = false;
  bool reverted_ = false;
  NodePtr node_;  // the working view: an own copy when transacted
  NodePtr base_;  // a transacted root's last committed tree
  std::vector<std::weak_ptr<Storage>> openStorages_;
  std::vector<std::weak_ptr<Stream>> openStreams_;
};

class Stream {
 public:
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  Status Read(void* buffer, std::size_t count, std::size_t& done);
  Status Write(const void* buffer, std::size_t count, std::size_t& done);
  Status Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t& newPosition);
  Status SetSize(std::uint64_t size);
  Status GetSize(std::uint64_t& size) const;
  // A second stream object on the same stream with its own position.
  Status Clone(StreamPtr& out);
  Status GetName(std::string& name) const;

 private:
  friend class Storage;
  Stream() = default;
  Status Check(bool write) const;

  StoragePtr parent_;
  std::string name_;
  Access access_ = Access::Read;
  bool reverted_ = false;
  NodePtr node_;
  std::uint64_t position_ = 0;
};

}  // namespace stg
