/*
 * Implements handles on storages and streams over an in-memory tree that is loaded when a root is
 * opened and written back as a whole. Handles of one file share a FileContext with its path, lock
 * and dirty flag. A direct storage or a stream points at the very node in its parent's tree, while
 * a transacted storage edits a deep copy that Commit puts into the parent. Children hold their
 * parent strongly and parents list children weakly, so a root is released only after the handles
 * below it, and Revert and DestroyElement can still reach open handles to mark them dead.
 */
#include "StorageHandle.h"

#include "CfbFile.h"
#include "system/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace stg {

// What all open elements of one compound file share.
struct FileContext {
  std::string path;
  bool temporary = false;
  bool writable = false;
  bool dirty = false;
  Share share = Share::Exclusive;
  int lockFd = -1;

  ~FileContext() {
    if (lockFd >= 0) ::close(lockFd);
    if (temporary) ::unlink(path.c_str());
  }

  // Other openers (in this process or another) see the sharing mode through an advisory lock.
  Status Lock() {
    if (share == Share::DenyNone) return S_Ok;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return StatusFromErrno(errno, E_AccessDenied);
    // A writer that locks does so exclusively, whatever it is ready to share. Two readers with
    // DenyWrite can hold LOCK_SH together, and such a writer then gets E_ShareViolation at once,
    // since LOCK_NB does not wait.
    const bool exclusive = writable || share == Share::Exclusive || share == Share::DenyRead;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      ::close(fd);
      return E_ShareViolation;
    }
    if (lockFd >= 0) ::close(lockFd);
    lockFd = fd;
    return S_Ok;
  }

  // After the file was replaced by a new one, the lock moves to the new file.
  void Relock() {
    if (share == Share::DenyNone) return;
    // flock belongs to the opened file, not to its path, so after a replacement the old descriptor
    // guards a file that the path no longer names. lockFd is cleared to leave closing it to the
    // last line.
    const int old = lockFd;
    lockFd = -1;
    Lock();
    if (old >= 0) ::close(old);
  }
};

struct RootMaker {
  static StoragePtr Make(std::shared_ptr<FileContext> file, NodePtr tree, Access access, bool transacted) {
    StoragePtr s(new Storage());
    s->file_ = std::move(file);
    s->name_ = s->file_->path;
    s->access_ = access;
    s->transacted_ = transacted;
    if (transacted) {
      s->base_ = tree;
      s->node_ = DeepCopy(*tree);
    } else {
      s->node_ = tree;
    }
    return s;
  }
};

namespace {

bool Writes(Access a) { return a != Access::Read; }

std::shared_ptr<FileContext> NewContext(const std::string& path, Access access, Share share) {
  auto f = std::make_shared<FileContext>();
  f->path = path;
  f->writable = Writes(access);
  f->share = share;
  return f;
}

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? t : "/tmp";
}

NodePtr EmptyTree() {
  auto root = NewStorageNode("Root Entry");
  root->created = root->modified = 0;
  return root;
}

bool Contains(const Node& tree, const Node* target) {
  if (&tree == target) return true;
  return std::any_of(tree.children.begin(), tree.children.end(),
                     [&](const NodePtr& c) { return Contains(*c, target); });
}

// Merges src, a copy that nothing else holds, into dst: its elements move over rather than being
// copied a second time.
void Merge(Node& dst, Node& src) {
  dst.clsid = src.clsid;
  for (auto& c : src.children) {
    NodePtr existing = FindChild(dst, c->name);
    // Only a storage meeting a storage is merged; any other clash replaces the old element, as
    // when a stream arrives where a storage of that name stands.
    if (c->isStorage && existing && existing->isStorage)
      Merge(*existing, *c);
    else
      InsertChild(dst, std::move(c));
  }
  src.children.clear();
  dst.modified = CurrentFileTime();
}

template <typename T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::weak_ptr<T>& w) { return w.expired(); }),
             list.end());
}

}  // namespace

// ---- roots ----------------------------------------------------------------------------------

Status IsStorageFile(const std::string& path) { return CheckSignature(path); }

Status OpenRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out) {
  out.reset();
  if (path.empty()) return E_InvalidName;
  // Saving puts a new file in the place of the old one, which needs rights on the folder rather
  // than on the file, so the file's own write permission has to be tested here.
  if (Writes(access) && ::access(path.c_str(), W_OK) != 0) return StatusFromErrno(errno, E_AccessDenied);
  auto file = NewContext(path, access, share);
  // Locking comes before loading, so that an opener honouring the lock cannot replace the file in
  // between. On an early return the FileContext destructor gives the lock up.
  if (Status s = file->Lock(); s != S_Ok) return s;
  NodePtr tree;
  if (Status s = LoadCompoundFile(path, tree); s != S_Ok) return s;
  out = RootMaker::Make(std::move(file), std::move(tree), access, transacted);
  return S_Ok;
}

Status CreateRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out) {
  out.reset();
  if (!Writes(access)) return E_InvalidFlag;
  std::string target = path;
  const bool temporary = path.empty();
  if (temporary) {
    target = TempFolder() + "/~stg-XXXXXX.tmp";
    const int fd = ::mkostemps(target.data(), 4, O_CLOEXEC);
    if (fd < 0) return StatusFromErrno(errno, E_WriteFault);
    ::close(fd);
  }
  auto file = NewContext(target, access, share);
  // Set before the next step that can fail, so that an early return deletes the file just made.
  file->temporary = temporary;
  // A file that someone holds open against us must not be replaced.
  const bool exists = !temporary && ::access(target.c_str(), F_OK) == 0;
  if (exists)
    if (Status s = file->Lock(); s != S_Ok) return s;
  NodePtr tree = EmptyTree();
  if (transacted && exists) {
    // A transacted root replaces the old file only when it commits; until then it only makes sure
    // that a new file can be made there.
    if (int err = sys::CheckFolderWritable(target); err != 0) return StatusFromErrno(err, E_WriteFault);
  } else if (Status s = SaveCompoundFile(target, *tree); s != S_Ok) {
    return s;
  }
  file->Relock();
  out = RootMaker::Make(std::move(file), std::move(tree), access, transacted);
  return S_Ok;
}

Status ConvertRoot(const std::string& path, Access access, Share share, bool transacted, StoragePtr& out) {
  out.reset();
  if (path.empty()) return E_InvalidName;
  Status sig = CheckSignature(path);
  if (sig == S_Ok) return E_FileAlreadyExists;
  if (sig != S_False) return sig;
  std::vector<std::uint8_t> bytes;
  if (int err = sys::ReadWholeFile(path, bytes, MaxStreamSize); err != 0) return StatusFromErrno(err, E_ReadFault);
  NodePtr tree = EmptyTree();
  NodePtr contents = NewStreamNode("CONTENTS");
  contents->data.Assign(std::move(bytes));
  InsertChild(*tree, contents);
  // A direct writer converts the file at once; a transacted one when it commits.
  if (Writes(access) && !transacted)
    if (Status s = SaveCompoundFile(path, *tree); s != S_Ok) return s;
  // The lock is taken after the save, because the save puts a new file at path that a lock on the
  // old one would not cover. With read access only the tree in memory is converted.
  auto file = NewContext(path, access, share);
  if (Status s = file->Lock(); s != S_Ok) return s;
  // Until a transacted conversion is committed, reverting leaves the old content in place.
  out = RootMaker::Make(std::move(file), std::move(tree), access, transacted);
  return S_Ok;
}

// ---- storages -------------------------------------------------------------------------------

Storage::~Storage() {
  // A temporary file goes with its root: writing it out first would only waste the time.
  if (!parent_ && !transacted_ && file_ && file_->writable && file_->dirty && !reverted_ && !file_->temporary) Flush();
}

// A dead handle reports E_Reverted before its access mode counts. Read access is not tested here:
// a write-only storage passes Check(false), and the copying methods refuse it themselves.
Status Storage::Check(bool write) const {
  if (reverted_) return E_Reverted;
  if (write && !Writes(access_)) return E_AccessDenied;
  return S_Ok;
}

// Dead handles do not count, so after DestroyElement the name can be created and opened again
// while an old handle still exists.
bool Storage::IsOpenBelow(const std::string& name) const {
  for (const auto& w : openStorages_)
    if (auto s = w.lock(); s && !s->reverted_ && SameName(s->name_, name)) return true;
  for (const auto& w : openStreams_)
    if (auto s = w.lock(); s && !s->reverted_ && SameName(s->name_, name)) return true;
  return false;
}

void Storage::InvalidateOpen(const std::string& name) {
  for (const auto& w : openStorages_)
    if (auto s = w.lock(); s && SameName(s->name_, name)) s->Invalidate();
  for (const auto& w : openStreams_)
    if (auto s = w.lock(); s && SameName(s->name_, name)) s->reverted_ = true;
}

// Works down the whole subtree, because the nodes there are being dropped. Shared pointers keep
// them alive, so without the mark open handles would go on editing data that can no longer reach
// the file.
void Storage::Invalidate() {
  reverted_ = true;
  for (const auto& w : openStorages_)
    if (auto s = w.lock()) s->Invalidate();
  for (const auto& w : openStreams_)
    if (auto s = w.lock()) s->reverted_ = true;
  openStorages_.clear();
  openStreams_.clear();
}

void Storage::Changed() {
  node_->modified = CurrentFileTime();
  file_->dirty = true;
}

// Call it on a root only: node_ becomes the whole file. A failed save leaves dirty set, so a later
// commit tries again.
Status Storage::Flush() {
  Status s = SaveCompoundFile(file_->path, *node_);
  if (s != S_Ok) return s;
  file_->dirty = false;
  file_->Relock();
  return S_Ok;
}

Status Storage::OpenChildStorage(const std::string& name, Access access, bool transacted, bool create,
                                 StoragePtr& out) {
  out.reset();
  if (Status s = Check(create || Writes(access)); s != S_Ok) return s;
  if (!IsValidElementName(name)) return E_InvalidName;
  Prune(openStorages_);
  Prune(openStreams_);
  if (IsOpenBelow(name)) return E_AccessDenied;
  NodePtr target = FindChild(*node_, name);
  if (create) {
    target = NewStorageNode(name);
    InsertChild(*node_, target);
    Changed();
  } else if (!target || !target->isStorage) {
    return E_FileNotFound;
  }
  StoragePtr s(new Storage());
  s->file_ = file_;
  s->parent_ = shared_from_this();
  s->name_ = target->name;
  s->access_ = access;
  s->transacted_ = transacted;
  s->node_ = transacted ? DeepCopy(*target) : target;
  openStorages_.push_back(s);
  out = std::move(s);
  return S_Ok;
}

Status Storage::OpenStorage(const std::string& name, Access access, bool transacted, StoragePtr& out) {
  return OpenChildStorage(name, access, transacted, false, out);
}

Status Storage::CreateStorage(const std::string& name, Access access, bool transacted, StoragePtr& out) {
  return OpenChildStorage(name, access, transacted, true, out);
}

Status Storage::OpenChildStream(const std::string& name, Access access, bool create, StreamPtr& out) {
  out.reset();
  if (Status s = Check(create || Writes(access)); s != S_Ok) return s;
  if (!IsValidElementName(name)) return E_InvalidName;
  Prune(openStorages_);
  Prune(openStreams_);
  if (IsOpenBelow(name)) return E_AccessDenied;
  NodePtr target = FindChild(*node_, name);
  if (create) {
    target = NewStreamNode(name);
    InsertChild(*node_, target);
    Changed();
  } else if (!target || target->isStorage) {
    return E_FileNotFound;
  }
  StreamPtr s(new Stream());
  s->parent_ = shared_from_this();
  s->name_ = target->name;
  s->access_ = access;
  s->node_ = target;
  openStreams_.push_back(s);
  out = std::move(s);
  return S_Ok;
}

Status Storage::OpenStream(const std::string& name, Access access, StreamPtr& out) {
  return OpenChildStream(name, access, false, out);
}

Status Storage::CreateStream(const std::string& name, Access access, StreamPtr& out) {
  return OpenChildStream(name, access, true, out);
}

// Take a direct root, a direct storage in it and a transacted one inside that: committing the
// innermost replaces its node in the middle one and then writes the file. Under a transacted root
// the change would wait for the root's own Commit.
Status Storage::Commit() {
  if (Status s = Check(false); s != S_Ok) return s;
  if (!Writes(access_)) return S_Ok;
  if (!parent_) {
    // A transacted root is written even when nothing is marked dirty, since CreateRoot and
    // ConvertRoot may have left its tree unsaved.
    if (!transacted_ && !file_->dirty) return S_Ok;
    if (Status s = Flush(); s != S_Ok) return s;
    // Renewed only after the file is written, so that after a failed Flush a Revert still returns
    // to the previous base.
    if (transacted_) base_ = DeepCopy(*node_);
    return S_Ok;
  }
  if (!transacted_) return S_Ok;
  if (Status s = parent_->Check(true); s != S_Ok) return s;
  InsertChild(*parent_->node_, DeepCopy(*node_));
  parent_->Changed();
  // Through direct storages the change reaches a direct root, which writes it through.
  Storage* up = parent_.get();
  while (up->parent_ && !up->transacted_) up = up->parent_.get();
  if (!up->parent_ && !up->transacted_) return up->Flush();
  return S_Ok;
}

Status Storage::Revert() {
  if (Status s = Check(false); s != S_Ok) return s;
  if (!transacted_) return S_Ok;
  // Handles opened below point into the copy about to be dropped, so they are marked dead first.
  // This handle itself stays usable.
  for (const auto& w : openStorages_)
    if (auto s = w.lock()) s->Invalidate();
  for (const auto& w : openStreams_)
    if (auto s = w.lock()) s->reverted_ = true;
  openStorages_.clear();
  openStreams_.clear();
  if (!parent_) {
    node_ = DeepCopy(*base_);
    return S_Ok;
  }
  // If the parent has no storage of this name, the handle starts again from an empty one, which
  // enters the parent only on Commit.
  NodePtr current = FindChild(*parent_->node_, name_);
  node_ = current && current->isStorage ? DeepCopy(*current) : NewStorageNode(name_);
  return S_Ok;
}

Status Storage::CopyTo(Storage& dst) {
  if (Status s = Check(false); s != S_Ok) return s;
  if (access_ == Access::Write) return E_AccessDenied;
  if (Status s = dst.Check(true); s != S_Ok) return s;
  // The snapshot is complete before dst changes, so copying into a storage below this one does not
  // pick up its own output. Merge also needs a private copy, as it empties its source.
  NodePtr snapshot = DeepCopy(*node_);
  // All names are tested before the first change, so a refusal leaves dst as it was. Deeper
  // handles need no test, as they keep the handle above them open.
  for (const auto& c : snapshot->children)
    if (dst.IsOpenBelow(c->name)) return E_AccessDenied;
  Merge(*dst.node_, *snapshot);
  dst.Changed();
  return S_Ok;
}

Status Storage::MoveElementTo(const std::string& name, Storage& dst, const std::string& newName, bool move) {
  if (Status s = Check(move); s != S_Ok) return s;
  if (access_ == Access::Write) return E_AccessDenied;
  if (Status s = dst.Check(true); s != S_Ok) return s;
  NodePtr src = FindChild(*node_, name);
  if (!src) return E_FileNotFound;
  if (!IsValidElementName(newName)) return E_InvalidName;
  if (&dst == this && SameName(name, newName)) return E_AccessDenied;
  if (Contains(*src, dst.node_.get())) return E_AccessDenied;
  if (move && IsOpenBelow(name)) return E_AccessDenied;
  if (FindChild(*dst.node_, newName)) return E_FileAlreadyExists;
  // Every refusal lies above this point, so a failed call changes neither storage.
  NodePtr copy = DeepCopy(*src);
  copy->name = newName;
  InsertChild(*dst.node_, copy);
  dst.Changed();
  if (move) {
    RemoveChild(*node_, name);
    Changed();
  }
  return S_Ok;
}

Status Storage::DestroyElement(const std::string& name) {
  if (Status s = Check(true); s != S_Ok) return s;
  if (!FindChild(*node_, name)) return E_FileNotFound;
  InvalidateOpen(name);
  RemoveChild(*node_, name);
  Changed();
  return S_Ok;
}

Status Storage::RenameElement(const std::string& oldName, const std::string& newName) {
  if (Status s = Check(true); s != S_Ok) return s;
  if (!IsValidElementName(newName)) return E_InvalidName;
  NodePtr node = FindChild(*node_, oldName);
  if (!node) return E_FileNotFound;
  // "readme" to "README" is the same name, so FindChild would find the element itself; the first
  // test lets such a change of case through.
  if (!SameName(oldName, newName) && FindChild(*node_, newName)) return E_AccessDenied;
  if (IsOpenBelow(oldName)) return E_AccessDenied;
  // The name is the sort key, so the node leaves the list before it changes and goes back in at
  // its new place. Changed in place, it could break the order that the binary search in FindChild
  // relies on.
  RemoveChild(*node_, oldName);
  node->name = newName;
  InsertChild(*node_, node);
  Changed();
  return S_Ok;
}

Status Storage::List(std::vector<ElementInfo>& out) {
  if (Status s = Check(false); s != S_Ok) return s;
  out.clear();
  for (const auto& c : node_->children) out.push_back({c->name, c->isStorage, c->isStorage ? 0 : c->data.Size()});
  return S_Ok;
}

Status Storage::GetName(std::string& name) const {
  if (Status s = Check(false); s != S_Ok) return s;
  name = name_;
  return S_Ok;
}

Status Storage::GetClassId(ClassId& id) const {
  if (Status s = Check(false); s != S_Ok) return s;
  id = node_->clsid;
  return S_Ok;
}

Status Storage::SetClassId(const ClassId& id) {
  if (Status s = Check(true); s != S_Ok) return s;
  node_->clsid = id;
  Changed();
  return S_Ok;
}

Status Storage::GetTimes(Times& times) const {
  if (Status s = Check(false); s != S_Ok) return s;
  times = {node_->created, 0, node_->modified};
  if (parent_) return S_Ok;
  // A root's times are those of its file.
  struct statx st {};
  if (::statx(AT_FDCWD, file_->path.c_str(), 0, STATX_BTIME | STATX_ATIME | STATX_MTIME, &st) != 0)
    return StatusFromErrno(errno, E_ReadFault);
  auto ft = [](const statx_timestamp& ts) {
    return static_cast<FileTime>(ts.tv_sec) * 10000000ull + ts.tv_nsec / 100 + 116444736000000000ull;
  };
  // Not every file system records a birth time; stx_mask tells whether one was filled in, and
  // otherwise the node's created value stands.
  if (st.stx_mask & STATX_BTIME) times.creation = ft(st.stx_btime);
  times.lastAccess = ft(st.stx_atime);
  times.lastModify = ft(st.stx_mtime);
  return S_Ok;
}

// ---- streams --------------------------------------------------------------------------------

Status Stream::Check(bool write) const {
  if (reverted_) return E_Reverted;
  if (write && access_ == Access::Read) return E_AccessDenied;
  if (!write && access_ == Access::Write) return E_AccessDenied;
  return S_Ok;
}

Status Stream::Read(void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  if (Status s = Check(false); s != S_Ok) return s;
  const auto& data = node_->data.View();
  // Reading at or past the end succeeds with done 0. From position 8 of 10 bytes, a request for 5
  // copies 2 and moves on to 10.
  if (position_ >= data.size()) return S_Ok;
  done = static_cast<std::size_t>(std::min<std::uint64_t>(count, data.size() - position_));
  if (done > 0) std::memcpy(buffer, data.data() + position_, done);
  position_ += done;
  return S_Ok;
}

Status Stream::Write(const void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  if (Status s = Check(true); s != S_Ok) return s;
  if (count == 0) return S_Ok;
  // The subtraction cannot wrap because position_ is tested first. At position_ 0x7FFFFFF0 there
  // is room for 15 bytes, so 16 are refused as a whole.
  if (position_ > MaxStreamSize || count > MaxStreamSize - position_) return E_MediumFull;
  // Edit, not View: the bytes may still be shared with base_ or with a tree committed earlier,
  // which must keep the old content.
  auto& data = node_->data.Edit();
  const std::uint64_t end = position_ + count;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // A gap left by Seek fills with zeros: with 4 bytes and position_ 6, bytes 4 and 5 become 0 and
  // the data starts at 6.
  if (position_ >= data.size()) {
    // Appending, as a whole stream written at once does: no zero fill before the copy.
    data.resize(static_cast<std::size_t>(position_));
    data.insert(data.end(), bytes, bytes + count);
  } else {
    if (end > data.size()) data.resize(static_cast<std::size_t>(end));
    std::memcpy(data.data() + position_, bytes, count);
  }
  position_ = end;
  done = count;
  parent_->file_->dirty = true;
  return S_Ok;
}

Status Stream::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t& newPosition) {
  if (reverted_) return E_Reverted;
  std::int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(position_);
  if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(node_->data.Size());
  // base is never negative, so only a positive offset can overflow, and that is tested without
  // adding. A position past the end is allowed; the stream does not grow until it is written.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset)) return E_InvalidFunction;
  position_ = static_cast<std::uint64_t>(base + offset);
  newPosition = position_;
  return S_Ok;
}

Status Stream::SetSize(std::uint64_t size) {
  if (Status s = Check(true); s != S_Ok) return s;
  if (size > MaxStreamSize) return E_MediumFull;
  // Growth fills with zeros. position_ stays, so after shrinking it may lie past the end, where
  // Read returns nothing and Write fills the gap.
  node_->data.Edit().resize(static_cast<std::size_t>(size));
  parent_->file_->dirty = true;
  return S_Ok;
}

Status Stream::GetSize(std::uint64_t& size) const {
  if (reverted_) return E_Reverted;
  size = node_->data.Size();
  return S_Ok;
}

Status Stream::Clone(StreamPtr& out) {
  out.reset();
  if (reverted_) return E_Reverted;
  StreamPtr s(new Stream());
  s->parent_ = parent_;
  s->name_ = name_;
  s->access_ = access_;
  s->node_ = node_;
  s->position_ = position_;
  // Registered like any opened stream, so that Revert and DestroyElement reach the clone too. Both
  // share node_, so each sees what the other writes.
  parent_->openStreams_.push_back(s);
  out = std::move(s);
  return S_Ok;
}

Status Stream::GetName(std::string& name) const {
  if (reverted_) return E_Reverted;
  name = name_;
  return S_Ok;
}

}  // namespace stg
