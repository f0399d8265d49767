// Scripting.FileSystemObject with its TextStream, File, Folder and collection
// objects: what scripts use to read and write text files and to walk folders.
// Paths may use "\" as scripts written for Windows do. A file written through
// a TextStream is built beside its target and renamed into place on Close, so
// it is never left half-written. Text files without a byte-order mark are
// Windows-1252; Unicode ones UTF-16 with a mark; lines end with CR LF.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "BuiltinArgs.h"
#include "ScriptRuntimeObjects.h"
#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"

namespace vbscript {

namespace fs = std::filesystem;
using automation::AutomationError;
using automation::Dispatch;
using automation::Variant;
namespace err = automation::err;

namespace {

constexpr int32_t kFileNotFound = 53;
constexpr int32_t kBadFileMode = 54;
constexpr int32_t kFileExists = 58;
constexpr int32_t kPastEnd = 62;
constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kPathNotFound = 76;

[[noreturn]] void fail(int32_t number) { throw AutomationError(number); }

std::u16string textArg(std::span<Variant> a, std::size_t i) { return automation::toString(a[i].deref()).str(); }
bool given(std::span<Variant> a, std::size_t i) { return i < a.size() && !a[i].deref().isMissing(); }
bool boolArg(std::span<Variant> a, std::size_t i, bool def) {
  return given(a, i) ? automation::toBool(a[i].deref()) : def;
}
int32_t longArg(std::span<Variant> a, std::size_t i, int32_t def) {
  return given(a, i) ? automation::toLong(a[i].deref()) : def;
}

fs::path toPath(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'\\') c = u'/';
  }
  return fs::path(automation::utf16ToUtf8(text));
}

std::u16string fromPath(const fs::path& p) { return automation::utf8ToUtf16(p.string()); }

fs::path pathArg(std::span<Variant> a, std::size_t i) { return toPath(textArg(a, i)); }

// ---- encodings ----

std::u16string decode(const std::string& bytes, bool unicode) {
  bool bom =
      bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE;
  std::u16string out;
  if (unicode || bom) {
    out.reserve(bytes.size() / 2);
    for (std::size_t i = bom ? 2 : 0; i + 1 < bytes.size(); i += 2) {
      out +=
          static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return out;
  }
  out.reserve(bytes.size());
  for (unsigned char c : bytes) out += builtin::fromAnsi(c);
  return out;
}

void encode(std::u16string_view text, bool unicode, std::string& out) {
  for (char16_t c : text) {
    if (unicode) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
      continue;
    }
    out += static_cast<char>(builtin::toAnsi(c));
  }
}

std::string readBytes(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) fail(kFileNotFound);
  auto size = fs::file_size(p, ec);
  if (ec) fail(kPermissionDenied);
  if (automation::wouldExceedMemory(static_cast<std::size_t>(size) * 3)) fail(err::OutOfMemory);
  std::ifstream in(p, std::ios::binary);
  if (!in) fail(kPermissionDenied);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Writes the bytes to a temporary file beside the target, then renames it into place.
void writeFileAtomically(const fs::path& target, const std::string& bytes) {
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) fail(kPathNotFound);
  std::random_device rd;
  fs::path tmp = dir / ("." + target.filename().string() + "." + std::to_string(rd()) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) fail(kPermissionDenied);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      fail(kPermissionDenied);
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    fail(kPermissionDenied);
  }
}

// ---- TextStream ----

class TextStream final : public automation::NativeObject {
 public:
  // Reading: the text of the file. Writing: the target, the bytes it keeps (appending) and the encoding.
  static automation::Ref<Dispatch> forReading(std::u16string text) {
    auto* s = new TextStream();
    s->reading_ = true;
    s->charge(text.size() * 2);
    s->text_ = std::move(text);
    return automation::Ref<Dispatch>(s);
  }
  static automation::Ref<Dispatch> forWriting(fs::path target, std::string kept, bool unicode) {
    auto* s = new TextStream();
    s->target_ = std::move(target);
    s->unicode_ = unicode;
    if (unicode && kept.empty()) kept = "\xFF\xFE";
    s->charge(kept.size());
    s->bytes_ = std::move(kept);
    return automation::Ref<Dispatch>(s);
  }
  ~TextStream() override {
    try {
      close();
    } catch (...) {
      // A stream dropped without Close keeps what could be written; nothing to report to.
    }
    automation::releaseMemory(charged_);
  }

 private:
  TextStream() : NativeObject(cls()) {}

  void charge(std::size_t n) {
    automation::chargeMemory(n);
    charged_ += n;
  }

  void close() {
    if (closed_) return;
    closed_ = true;
    if (!reading_) writeFileAtomically(target_, bytes_);
  }

  void needRead() const {
    if (closed_ || !reading_) fail(kBadFileMode);
  }
  void needWrite() const {
    if (closed_ || reading_) fail(kBadFileMode);
  }

  void advance(std::size_t n) {
    for (std::size_t i = 0; i < n && pos_ < text_.size(); ++i) {
      char16_t c = text_[pos_++];
      if (c == u'\n') {
        ++line_;
        column_ = 1;
      } else {
        ++column_;
      }
    }
  }

  std::u16string readLine() {
    needRead();
    if (pos_ >= text_.size()) fail(kPastEnd);
    std::size_t end = text_.find_first_of(u"\r\n", pos_);
    if (end == std::u16string::npos) end = text_.size();
    std::u16string line = text_.substr(pos_, end - pos_);
    std::size_t skip = end - pos_;
    if (end < text_.size()) skip += (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n') ? 2 : 1;
    bool crOnly = end < text_.size() && text_[end] == u'\r' && !(end + 1 < text_.size() && text_[end + 1] == u'\n');
    advance(skip);
    if (crOnly) {
      ++line_;
      column_ = 1;
    }
    return line;
  }

  void write(std::u16string_view text) {
    needWrite();
    std::string more;
    encode(text, unicode_, more);
    charge(more.size());
    bytes_ += more;
  }

  static TextStream& self(Dispatch& d) { return static_cast<TextStream&>(d); }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"TextStream");
      k->method(u"ReadLine", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(std::u16string_view(self(d).readLine()));
      });
      k->method(u"ReadAll", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        TextStream& s = self(d);
        s.needRead();
        if (s.pos_ >= s.text_.size()) fail(kPastEnd);
        r = Variant(std::u16string_view(s.text_).substr(s.pos_));
        s.advance(s.text_.size());
      });
      k->method(u"Read", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        TextStream& s = self(d);
        s.needRead();
        int32_t n = automation::toLong(a[0].deref());
        if (n < 0) fail(err::InvalidCall);
        if (s.pos_ >= s.text_.size()) fail(kPastEnd);
        std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), s.text_.size() - s.pos_);
        r = Variant(std::u16string_view(s.text_).substr(s.pos_, count));
        s.advance(count);
      });
      k->method(u"Skip", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        TextStream& s = self(d);
        s.needRead();
        int32_t n = automation::toLong(a[0].deref());
        if (n < 0) fail(err::InvalidCall);
        s.advance(static_cast<std::size_t>(n));
      });
      k->method(u"SkipLine", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant&) { self(d).readLine(); });
      k->getter(u"AtEndOfStream", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        TextStream& s = self(d);
        s.needRead();
        r = Variant(s.pos_ >= s.text_.size());
      });
      k->getter(u"AtEndOfLine", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        TextStream& s = self(d);
        s.needRead();
        r = Variant(s.pos_ >= s.text_.size() || s.text_[s.pos_] == u'\r' || s.text_[s.pos_] == u'\n');
      });
      k->getter(u"Line", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(self(d).line_); });
      k->getter(u"Column", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(self(d).column_); });
      k->method(u"Write", automation::kDispIdUnknown, 1, 1,
                [](Dispatch& d, std::span<Variant> a, Variant&) { self(d).write(automation::toString(a[0].deref())); });
      k->method(u"WriteLine", automation::kDispIdUnknown, 0, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        std::u16string t = given(a, 0) ? textArg(a, 0) : std::u16string();
        self(d).write(t + u"\r\n");
      });
      k->method(u"WriteBlankLines", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        int32_t n = automation::toLong(a[0].deref());
        if (n < 0) fail(err::InvalidCall);
        for (int32_t i = 0; i < n; ++i) self(d).write(u"\r\n");
      });
      k->method(u"Close", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant&) { self(d).close(); });
      return k;
    }();
    return c;
  }

  bool reading_ = false;
  bool unicode_ = false;
  bool closed_ = false;
  std::u16string text_;
  std::size_t pos_ = 0;
  int32_t line_ = 1;
  int32_t column_ = 1;
  fs::path target_;
  std::string bytes_;
  std::size_t charged_ = 0;
};

// Opens a text stream: mode 1 reading, 2 writing, 8 appending; format 0 ANSI, -1 Unicode, -2 default.
automation::Ref<Dispatch> openText(const fs::path& p, int32_t mode, bool create, int32_t format) {
  if (mode != 1 && mode != 2 && mode != 8) fail(err::InvalidCall);
  bool unicode = format == -1;
  std::error_code ec;
  bool exists = fs::exists(p, ec);
  if (exists && fs::is_directory(p, ec)) fail(kPermissionDenied);
  if (!exists && !create) fail(kFileNotFound);
  if (!exists) writeFileAtomically(p, unicode ? std::string("\xFF\xFE") : std::string());
  if (mode == 1) return TextStream::forReading(exists ? decode(readBytes(p), unicode) : std::u16string());
  std::string kept;
  if (mode == 8 && exists) {
    kept = readBytes(p);
    if (kept.size() >= 2 && static_cast<unsigned char>(kept[0]) == 0xFF && static_cast<unsigned char>(kept[1]) == 0xFE)
      unicode = true;
  }
  return TextStream::forWriting(p, std::move(kept), unicode);
}

automation::Ref<Dispatch> createText(const fs::path& p, bool overwrite, bool unicode) {
  std::error_code ec;
  if (fs::exists(p, ec) && !overwrite) fail(kFileExists);
  if (fs::is_directory(p, ec)) fail(kPermissionDenied);
  writeFileAtomically(p, unicode ? std::string("\xFF\xFE") : std::string());
  return TextStream::forWriting(p, std::string(), unicode);
}

double dateOf(fs::file_time_type t) {
  auto sys = std::chrono::time_point_cast<std::chrono::seconds>(t - fs::file_time_type::clock::now() +
                                                                std::chrono::system_clock::now());
  std::time_t tt = std::chrono::system_clock::to_time_t(sys);
  std::tm tm{};
  localtime_r(&tt, &tm);
  long days = 0;
  {
    int y = tm.tm_year + 1900, m = tm.tm_mon + 1;
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    days = era * 146097 + doe - 693960 + 61;  // 30 December 1899 is day 0
  }
  return static_cast<double>(days) + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

automation::Ref<Dispatch> newFolder(const fs::path& p);
automation::Ref<Dispatch> newFile(const fs::path& p);

// The Files or SubFolders of a folder: Count, Item(name), For Each.
class ItemList final : public automation::NativeObject {
 public:
  ItemList(fs::path dir, bool folders) : NativeObject(cls()), dir_(std::move(dir)), folders_(folders) {}

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      std::vector<fs::path> paths;
      bool folders = false;
      std::size_t i = 0;
      bool next(Variant& out) override {
        if (i >= paths.size()) return false;
        auto obj = folders ? newFolder(paths[i]) : newFile(paths[i]);
        ++i;
        out = Variant(obj.get());
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    w->paths = list();
    w->folders = folders_;
    return w;
  }

 private:
  std::vector<fs::path> list() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
      if (e.is_directory(ec) == folders_) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  static ItemList& self(Dispatch& d) { return static_cast<ItemList&>(d); }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"Files");
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(self(d).list().size()));
      });
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        ItemList& me = self(d);
        fs::path p = me.dir_ / toPath(textArg(a, 0)).filename();
        std::error_code ec;
        if (!fs::exists(p, ec) || fs::is_directory(p, ec) != me.folders_)
          fail(me.folders_ ? kPathNotFound : kFileNotFound);
        auto obj = me.folders_ ? newFolder(p) : newFile(p);
        r = Variant(obj.get());
      });
      return k;
    }();
    return c;
  }

  fs::path dir_;
  bool folders_;
};

void copyFile(const fs::path& from, fs::path to, bool overwrite) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) fail(kFileNotFound);
  if (fs::is_directory(to, ec)) to /= from.filename();
  if (fs::exists(to, ec) && !overwrite) fail(kFileExists);
  writeFileAtomically(to, readBytes(from));
}

void moveTo(const fs::path& from, fs::path to, bool folder) {
  std::error_code ec;
  if (folder ? !fs::is_directory(from, ec) : !fs::is_regular_file(from, ec))
    fail(folder ? kPathNotFound : kFileNotFound);
  if (fs::is_directory(to, ec)) to /= from.filename();
  if (fs::exists(to, ec)) fail(kFileExists);
  fs::rename(from, to, ec);
  if (ec) fail(kPermissionDenied);
}

void deleteFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) fail(kFileNotFound);
  if (!fs::remove(p, ec)) fail(kPermissionDenied);
}

void deleteFolder(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_directory(p, ec)) fail(kPathNotFound);
  fs::remove_all(p, ec);
  if (ec) fail(kPermissionDenied);
}

// A File or a Folder object.
class FsEntry final : public automation::NativeObject {
 public:
  FsEntry(fs::path p, bool folder)
      : NativeObject(folder ? folderClass() : fileClass()), path_(std::move(p)), folder_(folder) {}

 private:
  static FsEntry& self(Dispatch& d) { return static_cast<FsEntry&>(d); }

  static void common(automation::NativeClass& k) {
    k.getter(u"Path", automation::kDispIdValue, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(std::u16string_view(fromPath(self(d).path_)));
    });
    k.getter(u"Name", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(std::u16string_view(fromPath(self(d).path_.filename())));
    });
    k.getter(u"ShortName", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(std::u16string_view(fromPath(self(d).path_.filename())));
    });
    k.getter(u"ParentFolder", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      fs::path parent = self(d).path_.parent_path();
      if (parent.empty()) parent = ".";
      auto f = newFolder(parent);
      r = Variant(f.get());
    });
    k.getter(u"DateLastModified", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      std::error_code ec;
      auto t = fs::last_write_time(self(d).path_, ec);
      if (ec) fail(kFileNotFound);
      r = Variant::date(dateOf(t));
    });
    k.getter(u"Attributes", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(static_cast<int32_t>(self(d).folder_ ? 16 : 32));
    });
    k.method(u"Delete", automation::kDispIdUnknown, 0, 1, [](Dispatch& d, std::span<Variant>, Variant&) {
      FsEntry& me = self(d);
      me.folder_ ? deleteFolder(me.path_) : deleteFile(me.path_);
    });
    k.method(u"Move", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
      FsEntry& me = self(d);
      fs::path to = pathArg(a, 0);
      std::error_code ec;
      if (fs::is_directory(to, ec)) to /= me.path_.filename();
      moveTo(me.path_, to, me.folder_);
      me.path_ = to;
    });
  }

  static std::shared_ptr<const automation::NativeClass> fileClass() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"File");
      common(*k);
      k->getter(u"Size", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        std::error_code ec;
        auto n = fs::file_size(self(d).path_, ec);
        if (ec) fail(kFileNotFound);
        r = n <= 0x7FFFFFFF ? Variant(static_cast<int32_t>(n)) : Variant(static_cast<double>(n));
      });
      k->method(u"Copy", automation::kDispIdUnknown, 1, 2, [](Dispatch& d, std::span<Variant> a, Variant&) {
        copyFile(self(d).path_, pathArg(a, 0), boolArg(a, 1, true));
      });
      k->method(u"OpenAsTextStream", automation::kDispIdUnknown, 0, 2,
                [](Dispatch& d, std::span<Variant> a, Variant& r) {
                  auto s = openText(self(d).path_, longArg(a, 0, 1), false, longArg(a, 1, 0));
                  r = Variant(s.get());
                });
      return k;
    }();
    return c;
  }

  static std::shared_ptr<const automation::NativeClass> folderClass() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"Folder");
      common(*k);
      k->getter(u"Files", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        automation::Ref<Dispatch> l(new ItemList(self(d).path_, false));
        r = Variant(l.get());
      });
      k->getter(u"SubFolders", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        automation::Ref<Dispatch> l(new ItemList(self(d).path_, true));
        r = Variant(l.get());
      });
      k->getter(u"IsRootFolder", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(self(d).path_ == self(d).path_.root_path());
      });
      k->method(u"CreateTextFile", automation::kDispIdUnknown, 1, 2, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        auto s = createText(self(d).path_ / pathArg(a, 0), boolArg(a, 1, true), boolArg(a, 2, false));
        r = Variant(s.get());
      });
      return k;
    }();
    return c;
  }

  fs::path path_;
  bool folder_;
};

automation::Ref<Dispatch> newFolder(const fs::path& p) { return automation::Ref<Dispatch>(new FsEntry(p, true)); }
automation::Ref<Dispatch> newFile(const fs::path& p) { return automation::Ref<Dispatch>(new FsEntry(p, false)); }

// The name part of a path (after the last separator, trailing separators ignored).
std::u16string lastPart(std::u16string p) {
  while (!p.empty() && (p.back() == u'/' || p.back() == u'\\')) p.pop_back();
  std::size_t at = p.find_last_of(u"/\\");
  return at == std::u16string::npos ? p : p.substr(at + 1);
}

std::u16string parentPart(std::u16string p) {
  while (!p.empty() && (p.back() == u'/' || p.back() == u'\\')) p.pop_back();
  std::size_t at = p.find_last_of(u"/\\");
  if (at == std::u16string::npos) return u"";
  std::u16string parent = p.substr(0, at);
  return parent.empty() ? p.substr(0, 1) : parent;
}

using Fn = automation::NativeClass::Handler;

void text(automation::NativeClass& k, std::u16string_view name, std::u16string (*f)(std::u16string)) {
  k.method(name, automation::kDispIdUnknown, 1, 1,
           [f](Dispatch&, std::span<Variant> a, Variant& r) { r = Variant(std::u16string_view(f(textArg(a, 0)))); });
}

std::shared_ptr<const automation::NativeClass> fsoClass() {
  static auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"FileSystemObject");
    k->method(u"FileExists", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      std::error_code ec;
      r = Variant(fs::is_regular_file(pathArg(a, 0), ec));
    });
    k->method(u"FolderExists", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      std::error_code ec;
      r = Variant(fs::is_directory(pathArg(a, 0), ec));
    });
    k->method(u"CreateTextFile", automation::kDispIdUnknown, 1, 3, [](Dispatch&, std::span<Variant> a, Variant& r) {
      auto s = createText(pathArg(a, 0), boolArg(a, 1, true), boolArg(a, 2, false));
      r = Variant(s.get());
    });
    k->method(u"OpenTextFile", automation::kDispIdUnknown, 1, 4, [](Dispatch&, std::span<Variant> a, Variant& r) {
      auto s = openText(pathArg(a, 0), longArg(a, 1, 1), boolArg(a, 2, false), longArg(a, 3, 0));
      r = Variant(s.get());
    });
    k->method(u"DeleteFile", automation::kDispIdUnknown, 1, 2,
              [](Dispatch&, std::span<Variant> a, Variant&) { deleteFile(pathArg(a, 0)); });
    k->method(u"DeleteFolder", automation::kDispIdUnknown, 1, 2,
              [](Dispatch&, std::span<Variant> a, Variant&) { deleteFolder(pathArg(a, 0)); });
    k->method(u"CreateFolder", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      fs::path p = pathArg(a, 0);
      std::error_code ec;
      if (fs::exists(p, ec)) fail(kFileExists);
      if (!fs::create_directory(p, ec)) fail(kPathNotFound);
      auto f = newFolder(p);
      r = Variant(f.get());
    });
    k->method(u"CopyFile", automation::kDispIdUnknown, 2, 3, [](Dispatch&, std::span<Variant> a, Variant&) {
      copyFile(pathArg(a, 0), pathArg(a, 1), boolArg(a, 2, true));
    });
    k->method(u"MoveFile", automation::kDispIdUnknown, 2, 2,
              [](Dispatch&, std::span<Variant> a, Variant&) { moveTo(pathArg(a, 0), pathArg(a, 1), false); });
    k->method(u"MoveFolder", automation::kDispIdUnknown, 2, 2,
              [](Dispatch&, std::span<Variant> a, Variant&) { moveTo(pathArg(a, 0), pathArg(a, 1), true); });
    k->method(u"GetFile", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      fs::path p = pathArg(a, 0);
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) fail(kFileNotFound);
      auto f = newFile(p);
      r = Variant(f.get());
    });
    k->method(u"GetFolder", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      fs::path p = pathArg(a, 0);
      std::error_code ec;
      if (!fs::is_directory(p, ec)) fail(kPathNotFound);
      auto f = newFolder(p);
      r = Variant(f.get());
    });
    text(*k, u"GetFileName", lastPart);
    text(*k, u"GetParentFolderName", parentPart);
    text(*k, u"GetBaseName", [](std::u16string p) {
      std::u16string n = lastPart(std::move(p));
      std::size_t dot = n.rfind(u'.');
      return dot == std::u16string::npos ? n : n.substr(0, dot);
    });
    text(*k, u"GetExtensionName", [](std::u16string p) {
      std::u16string n = lastPart(std::move(p));
      std::size_t dot = n.rfind(u'.');
      return dot == std::u16string::npos ? std::u16string() : n.substr(dot + 1);
    });
    text(*k, u"GetDriveName", [](std::u16string) { return std::u16string(); });
    text(*k, u"GetAbsolutePathName", [](std::u16string p) {
      std::error_code ec;
      return fromPath(fs::absolute(toPath(std::move(p)), ec).lexically_normal());
    });
    k->method(u"BuildPath", automation::kDispIdUnknown, 2, 2, [](Dispatch&, std::span<Variant> a, Variant& r) {
      std::u16string base = textArg(a, 0), name = textArg(a, 1);
      bool sep = !base.empty() && base.back() != u'/' && base.back() != u'\\' && !name.empty() && name[0] != u'/' &&
                 name[0] != u'\\';
      std::u16string out = base + (sep ? u"/" : u"") + name;
      r = Variant(std::u16string_view(out));
    });
    k->method(u"GetTempName", automation::kDispIdUnknown, 0, 0, [](Dispatch&, std::span<Variant>, Variant& r) {
      static std::mt19937 gen{std::random_device{}()};
      char buf[16];
      std::snprintf(buf, sizeof buf, "rad%05X.tmp", static_cast<unsigned>(gen() & 0xFFFFF));
      r = Variant::fromUtf8(buf);
    });
    k->method(u"GetSpecialFolder", automation::kDispIdUnknown, 1, 1, [](Dispatch&, std::span<Variant> a, Variant& r) {
      int32_t which = automation::toLong(a[0].deref());
      if (which < 0 || which > 2) fail(err::InvalidCall);
      std::error_code ec;
      auto f = newFolder(which == 2 ? fs::temp_directory_path(ec) : fs::path("/usr/lib"));
      r = Variant(f.get());
    });
    return k;
  }();
  return c;
}

}  // namespace

automation::Ref<Dispatch> newFileSystemObject() {
  return automation::Ref<Dispatch>(new automation::NativeObject(fsoClass()));
}

}  // namespace vbscript
