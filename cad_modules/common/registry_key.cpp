#include "registry_key.h"
#include "common/text/text_helpers.h"

#include "system/Registry.h"

namespace {

constexpr std::size_t kTextBuffer = 255;  // bytes a value may take, its terminator included
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorWriteFault = 29;

sys::RegRoot to_root(hkey k) { return static_cast<sys::RegRoot>(k); }

bool predefined(hkey k) {
  return k == HKEY_CLASSES_ROOT || k == HKEY_CURRENT_USER || k == HKEY_LOCAL_MACHINE || k == HKEY_USERS;
}

// A module folder: the registry's value when it holds one, ending in a separator.
std::string folder_setting(const char* name, const char* fallback) {
  std::string path = fallback;
  read_setting("Zeltseries", name, path);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path;
}

}  // namespace

registry_key::registry_key() = default;

int registry_key::reset() {
  key_path.clear();
  root = HKEY_CURRENT_USER;
  no_flush = true;
  return 1;
}

void registry_key::close() {
  reset();
  key_path.shrink_to_fit();
}

int registry_key::set_root(hkey key) {
  if (!predefined(key)) return 0;
  root = key;
  return 1;
}

int registry_key::open(const std::string& path, bool create) {
  if (path.empty()) {
    key_path.clear();
    return 1;
  }
  sys::Registry& r = sys::Registry::Instance();
  bool ok;
  if (create) {
    ok = r.CreateKey(to_root(root), path);
    last_error = ok ? 0 : kErrorWriteFault;
  } else {
    ok = r.KeyExists(to_root(root), path);
    last_error = ok ? 0 : kErrorFileNotFound;
  }
  if (!ok) return 0;
  key_path = path;  // the store keeps every change on disk: nothing to flush
  return 1;
}

std::uint32_t registry_key::get_value_type(const std::string& name) {
  auto v = sys::Registry::Instance().GetValue(to_root(root), key_path, name);
  return v ? v->Type : 0;
}

std::string registry_key::read_text(const std::string& name, const std::string& fallback) {
  std::uint32_t type = get_value_type(name);
  if (type != sys::REG_SZ && type != sys::REG_EXPAND_SZ) return fallback;
  auto v = sys::Registry::Instance().GetValue(to_root(root), key_path, name);
  if (!v) return fallback;
  std::string text = v->AsText();
  if (text.size() + 1 > kTextBuffer) return fallback;  // does not fit the buffer
  return text.substr(0, text.find('\0'));
}

int registry_key::write_text(const std::string& name, const std::string& text) {
  if (text.size() >= kTextBuffer) return 0;
  sys::Registry& r = sys::Registry::Instance();
  if (!r.KeyExists(to_root(root), key_path)) return 0;
  return r.SetValue(to_root(root), key_path, name, sys::RegValue::Text(text)) ? 1 : 0;
}

int read_setting(std::string section, std::string key, std::string& out) {
  registry_key rk;
  rk.set_root(HKEY_CURRENT_USER);
  std::string path = "Software\\Pellion\\" + section;
  std::string value = rk.open(path, true) ? rk.read_text(key, "") : std::string();
  if (value.empty()) return 0;
  out = value;
  return 1;
}

int write_setting(std::string section, std::string key, std::string value) {
  registry_key rk;
  rk.set_root(HKEY_CURRENT_USER);
  if (!rk.open("Software\\Pellion\\" + section, true)) return 0;
  return rk.write_text(key, value);
}

std::string get_dialog_title() {
  std::string title = "Zelt Series Framing Module";
  read_setting("Zeltseries", "dlg_title", title);
  std::string up = upper(title);
  if (up.find("ZELT") == std::string::npos && up.find("MORVANTA") == std::string::npos)
    title = "Zelt Series Framing Module";
  return title;
}

std::string get_library_path() { return folder_setting("library path", "c:\\zeltwall\\library\\"); }
std::string get_data_path() { return folder_setting("data path", "c:\\zeltwall\\data\\"); }
std::string get_exe_path() { return folder_setting("exe path", "c:\\zeltwall\\exe\\"); }
std::string get_manual_path() { return folder_setting("manual path", "c:\\zeltwall\\manual\\"); }
std::string get_cnc_path() { return folder_setting("cnc path", "c:\\zeltwall\\cnc\\"); }
std::string get_block_path() { return folder_setting("block path", "c:\\zeltwall\\blocks\\"); }
