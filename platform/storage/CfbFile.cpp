#include "CfbFile.h"

#include "CfbDirectory.h"

#include "system/AtomicFile.h"

#include <gsf/gsf.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace stg {

namespace {

constexpr std::uint8_t Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Nesting deeper than this only occurs in a damaged or hostile file.
constexpr int MaxDepth = 256;

// The reader's own checks of a damaged file (an assertion on a sector beyond the file's end, say)
// are the library's words on standard error, ahead of the refusal the caller words itself. While
// this thread parses a file they are counted instead, and make the file one that is corrupt;
// anything else the library says goes where it always went.
thread_local int* LibraryComplaints = nullptr;

void OnLibraryMessage(const gchar* Domain, GLogLevelFlags Level, const gchar* Message, gpointer) {
  if (LibraryComplaints && (Level & G_LOG_LEVEL_CRITICAL)) {
    ++*LibraryComplaints;
    return;
  }
  g_log_default_handler(Domain, Level, Message, nullptr);
}

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    const auto levels = GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    for (const char* domain : {"libgsf", "libgsf:msole"}) g_log_set_handler(domain, levels, OnLibraryMessage, nullptr);
  });
}

// Counts what the library says on this thread while it lives.
class LibraryComplaintsCounted {
 public:
  LibraryComplaintsCounted() : FOuter(LibraryComplaints) { LibraryComplaints = &FCount; }
  ~LibraryComplaintsCounted() { LibraryComplaints = FOuter; }
  LibraryComplaintsCounted(const LibraryComplaintsCounted&) = delete;
  LibraryComplaintsCounted& operator=(const LibraryComplaintsCounted&) = delete;
  int Count() const { return FCount; }

 private:
  int* FOuter;
  int FCount = 0;
};

// Owns one GObject reference.
template <typename T>
struct GRef {
  T* p = nullptr;
  explicit GRef(T* q = nullptr) : p(q) {}
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
  ~GRef() {
    if (p) g_object_unref(p);
  }
};

struct GErr {
  GError* e = nullptr;
  ~GErr() {
    if (e) g_error_free(e);
  }
};

FileTime FromDateTime(GDateTime* dt) {
  if (!dt) return 0;
  const gint64 unixSeconds = g_date_time_to_unix(dt);
  const gint64 micro = g_date_time_get_microsecond(dt);
  const gint64 t = (unixSeconds + 11644473600ll) * 10000000ll + micro * 10;
  return t > 0 ? static_cast<FileTime>(t) : 0;
}

GDateTime* ToDateTime(FileTime t) {
  if (t < 116444736000000000ull) return nullptr;  // before 1970: not recorded
  const gint64 unixTenthMicros = static_cast<gint64>(t - 116444736000000000ull);
  return g_date_time_new_from_unix_utc(unixTenthMicros / 10000000);
}

struct LoadState {
  std::uint64_t fileSize = 0;
  std::uint64_t streamBytes = 0;
};

Status LoadChildren(GsfInfile* dir, Node& into, LoadState& st, int depth);

Status LoadStream(GsfInput* in, Node& node, LoadState& st) {
  const gsf_off_t size = gsf_input_size(in);
  // Streams cannot hold more than the file itself: a larger claim comes from a damaged file.
  if (size < 0 || static_cast<std::uint64_t>(size) > st.fileSize) return E_DocfileCorrupt;
  st.streamBytes += static_cast<std::uint64_t>(size);
  if (st.streamBytes > st.fileSize) return E_DocfileCorrupt;
  std::vector<std::uint8_t>& data = node.data.Edit();
  data.resize(static_cast<std::size_t>(size));
  if (size > 0 && !gsf_input_read(in, static_cast<size_t>(size), data.data())) return E_DocfileCorrupt;
  return S_Ok;
}

Status LoadChild(GsfInfile* dir, int index, Node& into, LoadState& st, int depth) {
  const char* name = gsf_infile_name_by_index(dir, index);
  GRef<GsfInput> child(gsf_infile_child_by_index(dir, index));
  if (!name || !child.p) return E_DocfileCorrupt;
  const bool isStorage = GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0;
  NodePtr node = isStorage ? NewStorageNode(name) : NewStreamNode(name);
  if (isStorage) {
    node->created = 0;
    node->modified = FromDateTime(gsf_input_get_modtime(child.p));
    if (GSF_IS_INFILE_MSOLE(child.p)) gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child.p), node->clsid.data());
    if (Status s = LoadChildren(GSF_INFILE(child.p), *node, st, depth + 1); s != S_Ok) return s;
  } else if (Status s = LoadStream(child.p, *node, st); s != S_Ok) {
    return s;
  }
  into.children.push_back(node);
  return S_Ok;
}

Status LoadChildren(GsfInfile* dir, Node& into, LoadState& st, int depth) {
  if (depth > MaxDepth) return E_DocfileCorrupt;
  const int n = gsf_infile_num_children(dir);
  for (int i = 0; i < n; ++i)
    if (Status s = LoadChild(dir, i, into, st, depth); s != S_Ok) return s;
  // Keep siblings in the format's enumeration order whatever order the reader gave.
  std::vector<NodePtr> kids;
  kids.swap(into.children);
  for (auto& k : kids) {
    if (FindChild(into, k->name)) return E_DocfileCorrupt;  // two elements of one name
    InsertChild(into, k);
  }
  return S_Ok;
}

Status WriteChildren(GsfOutfile* dir, const Node& node);

Status WriteChild(GsfOutfile* dir, const Node& child) {
  if (!IsValidElementName(child.name)) return E_InvalidName;
  GRef<GsfOutput> out(gsf_outfile_new_child(dir, child.name.c_str(), child.isStorage));
  if (!out.p) return E_WriteFault;
  Status s = S_Ok;
  if (child.isStorage) {
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.p), child.clsid.data());
    if (GDateTime* dt = ToDateTime(child.modified)) {
      gsf_output_set_modtime(out.p, dt);
      g_date_time_unref(dt);
    }
    s = WriteChildren(GSF_OUTFILE(out.p), child);
  } else if (const auto& data = child.data.View();
             !data.empty() && !gsf_output_write(out.p, data.size(), data.data())) {
    s = E_WriteFault;
  }
  if (!gsf_output_close(out.p) && s == S_Ok) s = E_WriteFault;
  return s;
}

Status WriteChildren(GsfOutfile* dir, const Node& node) {
  for (const auto& c : node.children)
    if (Status s = WriteChild(dir, *c); s != S_Ok) return s;
  return S_Ok;
}

// Writes the tree as a compound file into sink, which stays open.
Status WriteTree(const Node& root, GsfOutput* sink) {
  GRef<GsfOutfile> ole(gsf_outfile_msole_new(sink));
  if (!ole.p) return E_WriteFault;
  gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.p), root.clsid.data());
  Status s = WriteChildren(ole.p, root);
  if (!gsf_output_close(GSF_OUTPUT(ole.p)) && s == S_Ok) s = E_WriteFault;
  return s;
}

// The bytes of a file being written, through its descriptor.
class TDescriptorBytes : public TFileBytes {
 public:
  explicit TDescriptorBytes(int Fd) : FFd(Fd) {}
  bool Read(std::uint64_t At, void* To, std::size_t Count) override {
    return ::pread(FFd, To, Count, off_t(At)) == ssize_t(Count);
  }
  bool Write(std::uint64_t At, const void* From, std::size_t Count) override {
    return ::pwrite(FFd, From, Count, off_t(At)) == ssize_t(Count);
  }

 private:
  int FFd;
};

// The status of a sink that failed: the file writer records the errno value of a failed step.
Status SinkFailure(GsfOutput* sink) {
  const GError* e = gsf_output_error(sink);
  return e && e->code > 0 ? StatusFromErrno(e->code, E_WriteFault) : E_WriteFault;
}

}  // namespace

Status StatusFromErrno(int err, Status otherwise) {
  switch (err) {
    case 0: return S_Ok;
    case ENOENT: return E_FileNotFound;
    case ENOTDIR: return E_PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return E_AccessDenied;
    case EROFS: return E_WriteProtect;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return E_MediumFull;
    case ENOMEM: return E_InsufficientMemory;
    case ENAMETOOLONG: return E_InvalidName;
    default: return otherwise;
  }
}

Status CheckSignature(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (int err = sys::ReadWholeFile(path, bytes); err != 0) return StatusFromErrno(err, E_ReadFault);
  return bytes.size() >= sizeof Signature && std::memcmp(bytes.data(), Signature, sizeof Signature) == 0 ? S_Ok
                                                                                                         : S_False;
}

Status ParseCompoundFile(const std::vector<std::uint8_t>& bytes, NodePtr& root) {
  InitGsf();
  root.reset();
  if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0)
    return E_InvalidHeader;
  LibraryComplaintsCounted complaints;
  GRef<GsfInput> mem(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
  GErr err;
  GRef<GsfInfile> ole(gsf_infile_msole_new(mem.p, &err.e));
  if (!ole.p) return E_DocfileCorrupt;
  auto tree = NewStorageNode("Root Entry");
  tree->created = 0;
  tree->modified = 0;
  gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(ole.p), tree->clsid.data());
  LoadState st;
  st.fileSize = bytes.size();
  if (Status s = LoadChildren(ole.p, *tree, st, 0); s != S_Ok) return s;
  // A check of the library's that failed means a part of the file could not be read as it claims.
  if (complaints.Count() != 0) return E_DocfileCorrupt;
  root = tree;
  return S_Ok;
}

Status LoadCompoundFile(const std::string& path, NodePtr& root) {
  std::vector<std::uint8_t> bytes;
  if (int err = sys::ReadWholeFile(path, bytes); err != 0) return StatusFromErrno(err, E_ReadFault);
  return ParseCompoundFile(bytes, root);
}

Status SerializeCompoundFile(const Node& root, std::vector<std::uint8_t>& bytes) {
  InitGsf();
  GRef<GsfOutput> mem(gsf_output_memory_new());
  if (Status s = WriteTree(root, mem.p); s != S_Ok) return s;
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(mem.p));
  const gsf_off_t size = gsf_output_size(mem.p);
  if (!data || size <= 0) return E_WriteFault;
  bytes.assign(data, data + size);
  return BalanceDirectory(bytes);
}

Status SaveCompoundFile(const std::string& path, const Node& root) {
  // The streams go straight into the new file's sectors: an image of the whole file in memory
  // first cost as much as the writing itself.
  InitGsf();
  Status s = S_Ok;
  const int err = sys::WriteFileAtomicWith(path, [&](int fd) {
    const int own = ::dup(fd);  // the stdio stream closes its own descriptor
    if (own < 0) return errno;
    FILE* file = ::fdopen(own, "wb");
    if (!file) {
      const int e = errno;
      ::close(own);
      return e;
    }
    std::setvbuf(file, nullptr, _IOFBF, std::size_t(1) << 16);
    {
      GRef<GsfOutput> sink(gsf_output_stdio_new_FILE(path.c_str(), file, TRUE));
      if (!sink.p) {
        s = E_WriteFault;
      } else {
        s = WriteTree(root, sink.p);
        // The compound-file writer closes its sink when it finishes.
        if (s == S_Ok && !gsf_output_is_closed(sink.p) && !gsf_output_close(sink.p)) s = E_WriteFault;
        if (s != S_Ok && gsf_output_error(sink.p)) s = SinkFailure(sink.p);
      }
    }
    if (s == S_Ok) {
      if (std::fflush(file) != 0) {
        s = StatusFromErrno(errno, E_WriteFault);
      } else {
        TDescriptorBytes written(::fileno(file));
        s = BalanceDirectory(written);
      }
    }
    const int closed = std::fclose(file) == 0 ? 0 : errno;
    if (s != S_Ok) return EIO;  // the file is dropped; s tells why
    return closed;
  });
  if (s != S_Ok) return s;
  return StatusFromErrno(err, E_WriteFault);
}

}  // namespace stg
