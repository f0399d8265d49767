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

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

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

GDateTime* ToDateTime(FileTime t) {
  if (t < 116444736000000000ull) return nullptr;  // before 1970: not recorded
  const gint64 unixTenthMicros = static_cast<gint64>(t - 116444736000000000ull);
  return g_date_time_new_from_unix_utc(unixTenthMicros / 10000000);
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
  root.reset();
  if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0)
    return E_InvalidHeader;
  NodePtr tree;
  if (Status s = ReadCompoundTree(bytes, tree, MaxDepth); s != S_Ok) return s;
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
