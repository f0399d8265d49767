#include "Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include "AtomicFile.h"
#include "Folders.h"

namespace sys {

struct Registry::Store {
  struct Key {
    std::string path;  // as first written, with the root's name
    std::vector<std::pair<std::string, RegValue>> values;
  };
  std::map<std::string, Key> keys;  // upper-case path -> key
  bool loaded = false;
  struct timespec mtime {};
  off_t size = -1;
};

namespace {

std::recursive_mutex g_lock;
Registry::Store* g_store_ptr = nullptr;

char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Up(c);
  return r;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}

// "Software\\Pellion\\" -> "Software\Pellion": no empty parts.
std::string CleanPath(std::string_view p) {
  std::string out;
  std::size_t i = 0;
  while (i < p.size()) {
    std::size_t j = p.find('\\', i);
    if (j == std::string_view::npos) j = p.size();
    if (j > i) {
      if (!out.empty()) out += '\\';
      out += p.substr(i, j - i);
    }
    i = j + 1;
  }
  return out;
}

std::string FullPath(RegRoot root, std::string_view path) {
  std::string c = CleanPath(path);
  return std::string(RegRootName(root)) + (c.empty() ? "" : "\\" + c);
}

const char* TypeName(std::uint32_t t) {
  switch (t) {
    case REG_SZ: return "sz";
    case REG_EXPAND_SZ: return "expand_sz";
    case REG_MULTI_SZ: return "multi_sz";
    case REG_DWORD: return "dword";
    case REG_QWORD: return "qword";
    case REG_BINARY: return "hex";
    default: return nullptr;
  }
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at s[i] (on the opening quote); advances i past the closing quote.
std::optional<std::string> Unquote(std::string_view s, std::size_t& i) {
  if (i >= s.size() || s[i] != '"') return std::nullopt;
  std::string out;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      ++i;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        if (i + 2 >= s.size()) return std::nullopt;
        int a = HexDigit(s[i + 1]), b = HexDigit(s[i + 2]);
        if (a < 0 || b < 0) return std::nullopt;
        out += static_cast<char>(a * 16 + b);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string FormatValue(const RegValue& v) {
  char buf[32];
  switch (v.Type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
      std::string bytes(v.Data.begin(), v.Data.end());
      if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
      return std::string(TypeName(v.Type)) + ":" + Quote(bytes);
    }
    case REG_DWORD:
      if (v.Data.size() == 4) {
        std::uint32_t x = v.Data[0] | (v.Data[1] << 8) | (v.Data[2] << 16) | (std::uint32_t(v.Data[3]) << 24);
        std::snprintf(buf, sizeof buf, "dword:%08x", x);
        return buf;
      }
      break;
    default: break;
  }
  std::string out = v.Type == REG_BINARY ? "hex:" : "hex(" + std::to_string(v.Type) + "):";
  for (std::size_t i = 0; i < v.Data.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%02x", i ? "," : "", v.Data[i]);
    out += buf;
  }
  return out;
}

std::optional<RegValue> ParseValue(std::string_view s) {
  RegValue v;
  auto starts = [&](std::string_view p) { return s.substr(0, p.size()) == p; };
  for (std::uint32_t t : {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ}) {
    std::string tag = std::string(TypeName(t)) + ":";
    if (!starts(tag)) continue;
    std::size_t i = tag.size();
    auto text = Unquote(s, i);
    if (!text || i != s.size()) return std::nullopt;
    return RegValue::Text(*text, t);
  }
  if (starts("dword:")) {
    std::string_view h = s.substr(6);
    if (h.size() != 8) return std::nullopt;
    std::uint32_t x = 0;
    for (char c : h) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      x = x * 16 + static_cast<std::uint32_t>(d);
    }
    return RegValue::Dword(x);
  }
  std::size_t colon = s.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view tag = s.substr(0, colon), bytes = s.substr(colon + 1);
  if (tag == "hex") {
    v.Type = REG_BINARY;
  } else if (tag.size() > 5 && tag.substr(0, 4) == "hex(" && tag.back() == ')') {
    v.Type = 0;
    for (char c : tag.substr(4, tag.size() - 5)) {
      if (c < '0' || c > '9' || v.Type > 100000) return std::nullopt;
      v.Type = v.Type * 10 + static_cast<std::uint32_t>(c - '0');
    }
  } else {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    if (i + 2 > bytes.size()) return std::nullopt;
    int a = HexDigit(bytes[i]), b = HexDigit(bytes[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    v.Data.push_back(static_cast<std::uint8_t>(a * 16 + b));
    i += 2;
    if (i < bytes.size() && bytes[i++] != ',') return std::nullopt;
  }
  return v;
}

void ParseStore(const std::string& text, Registry::Store& st) {
  Registry::Store::Key* key = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[' && line.back() == ']') {
      std::string path = CleanPath(line.substr(1, line.size() - 2));
      auto root = RegRootFromName(path.substr(0, path.find('\\')));
      if (!root) {
        key = nullptr;
        continue;
      }
      std::string rest = path.find('\\') == std::string::npos ? "" : path.substr(path.find('\\') + 1);
      std::string full = FullPath(*root, rest);
      auto& k = st.keys[Upper(full)];
      if (k.path.empty()) k.path = full;
      key = &k;
      continue;
    }
    if (!key) continue;
    std::size_t i = 0;
    auto name = Unquote(line, i);
    if (!name || i >= line.size() || line[i] != '=') continue;
    auto value = ParseValue(line.substr(i + 1));
    if (!value) continue;
    key->values.emplace_back(*name, std::move(*value));
  }
}

}  // namespace

RegValue RegValue::Text(std::string_view s, std::uint32_t type) {
  RegValue v;
  v.Type = type;
  v.Data.assign(s.begin(), s.end());
  v.Data.push_back(0);
  return v;
}

RegValue RegValue::Dword(std::uint32_t x) {
  RegValue v;
  v.Type = REG_DWORD;
  v.Data = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x >> 16),
            static_cast<std::uint8_t>(x >> 24)};
  return v;
}

std::string RegValue::AsText() const {
  std::string s(Data.begin(), Data.end());
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::optional<RegRoot> RegRootFromName(std::string_view n) {
  if (SameName(n, "HKEY_CLASSES_ROOT") || SameName(n, "HKCR")) return RegRoot::ClassesRoot;
  if (SameName(n, "HKEY_CURRENT_USER") || SameName(n, "HKCU")) return RegRoot::CurrentUser;
  if (SameName(n, "HKEY_LOCAL_MACHINE") || SameName(n, "HKLM")) return RegRoot::LocalMachine;
  if (SameName(n, "HKEY_USERS") || SameName(n, "HKU")) return RegRoot::Users;
  return std::nullopt;
}

const char* RegRootName(RegRoot r) {
  switch (r) {
    case RegRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegRoot::Users: return "HKEY_USERS";
  }
  return "HKEY_CURRENT_USER";
}

Registry& Registry::Instance() {
  static Registry r;
  return r;
}

void Registry::SetFile(std::string path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  file_ = std::move(path);
  Reset();
}

std::string Registry::File() const { return file_.empty() ? UserConfigHome() + "Morvanta/Registry.txt" : file_; }

void Registry::Reset() {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  if (g_store_ptr) *g_store_ptr = Store{};
}

Registry::Store& Registry::Load() {
  static Store store;
  g_store_ptr = &store;
  struct stat st {};
  bool exists = ::stat(File().c_str(), &st) == 0;
  bool changed = exists && (st.st_mtim.tv_sec != store.mtime.tv_sec || st.st_mtim.tv_nsec != store.mtime.tv_nsec ||
                            st.st_size != store.size);
  if (store.loaded && !changed && (exists || store.size < 0)) return store;
  store = Store{};
  store.loaded = true;
  if (!exists) return store;
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(File(), bytes, std::uint64_t(64) << 20) == 0) {
    ParseStore(std::string(bytes.begin(), bytes.end()), store);
    store.mtime = st.st_mtim;
    store.size = st.st_size;
  }
  return store;
}

bool Registry::Save() {
  Store& st = *g_store_ptr;
  std::string text = "; Per-user registry store\n";
  for (const auto& [upper, key] : st.keys) {
    text += "\n[" + key.path + "]\n";
    for (const auto& [name, value] : key.values) text += Quote(name) + "=" + FormatValue(value) + "\n";
  }
  std::string folder = File().substr(0, File().rfind('/') + 1);
  if (!folder.empty()) ForceDirectories(folder);
  last_error_ = WriteFileAtomic(File(), text.data(), text.size());
  if (last_error_ != 0) {
    st = Store{};  // read the file again: what failed to be written is not there
    return false;
  }
  struct stat s {};
  if (::stat(File().c_str(), &s) == 0) {
    st.mtime = s.st_mtim;
    st.size = s.st_size;
  }
  return true;
}

bool Registry::CreateKey(RegRoot root, std::string_view path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  std::string clean = CleanPath(path);
  bool added = false;
  std::size_t i = 0;
  for (;;) {  // the root's own key and every level below it
    std::size_t j = clean.find('\\', i);
    std::string part = j == std::string::npos ? clean : clean.substr(0, j);
    std::string full = FullPath(root, part);
    auto& k = st.keys[Upper(full)];
    if (k.path.empty()) {
      k.path = full;
      added = true;
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return !added || Save();
}

bool Registry::KeyExists(RegRoot root, std::string_view path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  return Load().keys.count(Upper(FullPath(root, path))) > 0;
}

bool Registry::DeleteKey(RegRoot root, std::string_view path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  std::string k = Upper(FullPath(root, path));
  if (!st.keys.count(k)) return false;
  for (auto it = st.keys.begin(); it != st.keys.end();)
    it = (it->first == k || it->first.rfind(k + "\\", 0) == 0) ? st.keys.erase(it) : std::next(it);
  return Save();
}

std::optional<RegValue> Registry::GetValue(RegRoot root, std::string_view path, std::string_view name) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  auto it = st.keys.find(Upper(FullPath(root, path)));
  if (it == st.keys.end()) return std::nullopt;
  for (const auto& [n, v] : it->second.values)
    if (SameName(n, name)) return v;
  return std::nullopt;
}

bool Registry::SetValue(RegRoot root, std::string_view path, std::string_view name, const RegValue& value) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  auto it = st.keys.find(Upper(FullPath(root, path)));
  if (it == st.keys.end()) return false;
  for (auto& [n, v] : it->second.values)
    if (SameName(n, name)) {
      v = value;
      return Save();
    }
  it->second.values.emplace_back(std::string(name), value);
  return Save();
}

bool Registry::DeleteValue(RegRoot root, std::string_view path, std::string_view name) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  auto it = st.keys.find(Upper(FullPath(root, path)));
  if (it == st.keys.end()) return false;
  auto& vals = it->second.values;
  for (auto v = vals.begin(); v != vals.end(); ++v)
    if (SameName(v->first, name)) {
      vals.erase(v);
      return Save();
    }
  return false;
}

std::vector<std::string> Registry::SubKeys(RegRoot root, std::string_view path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  std::string k = Upper(FullPath(root, path)) + "\\";
  std::vector<std::string> out;
  for (const auto& [upper, key] : st.keys)
    if (upper.rfind(k, 0) == 0 && upper.find('\\', k.size()) == std::string::npos)
      out.push_back(key.path.substr(k.size()));
  return out;
}

std::vector<std::string> Registry::ValueNames(RegRoot root, std::string_view path) {
  std::lock_guard<std::recursive_mutex> lk(g_lock);
  Store& st = Load();
  std::vector<std::string> out;
  auto it = st.keys.find(Upper(FullPath(root, path)));
  if (it != st.keys.end())
    for (const auto& [n, v] : it->second.values) out.push_back(n);
  return out;
}

}  // namespace sys
