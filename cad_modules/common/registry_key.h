// Registry settings of the CAD-host modules and the module folders. Settings are texts under
// HKEY_CURRENT_USER "Software\Pellion\" + section, kept in the per-user registry store.
#pragma once

#include <cstdint>
#include <string>

// The predefined keys.
using hkey = std::uint32_t;
constexpr hkey HKEY_CLASSES_ROOT = 0x80000000u;
constexpr hkey HKEY_CURRENT_USER = 0x80000001u;
constexpr hkey HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr hkey HKEY_USERS = 0x80000003u;

// A registry key object for one operation.
class registry_key {
 public:
  registry_key();
  int reset();  // answers 1
  void close();
  int set_root(hkey key);  // 1 for a predefined key, else 0 (root unchanged)
  // Opens root\path (creating it when create is set) and remembers the path. 1 or 0.
  int open(const std::string& path, bool create);
  std::uint32_t get_value_type(const std::string& name);  // 0 when the key or value is missing
  // The text of a REG_SZ or REG_EXPAND_SZ value of at most 254 bytes, else the default.
  std::string read_text(const std::string& name, const std::string& fallback);
  // 1 when written; 0 for a text of 255 bytes or more, or when the key cannot be opened.
  int write_text(const std::string& name, const std::string& text);

  long last_error = 0;
  hkey root = HKEY_CURRENT_USER;
  bool no_flush = true;
  std::string key_path;
};

int read_setting(std::string section, std::string key, std::string& out);    // 1 when non-empty
int write_setting(std::string section, std::string key, std::string value);  // 1 when written

std::string get_dialog_title();
std::string get_library_path();
std::string get_data_path();
std::string get_exe_path();
std::string get_manual_path();
std::string get_cnc_path();
std::string get_block_path();
