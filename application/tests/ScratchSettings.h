// A scratch folder for one test that also stands for the per-user configuration folder (its
// "config" subfolder) while it lives, so tests never read or write the user's own settings.
#pragma once

#include "config/AppSettings.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TScratchSettings {
 public:
  explicit TScratchSettings(const std::string& Prefix) {
    std::string t = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
    if (!mkdtemp(t.data())) throw std::runtime_error("no scratch folder");
    FDir = t;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) FOldConfig = old;
    setenv("XDG_CONFIG_HOME", (FDir / "config").c_str(), 1);
    ResetAppSettings();
  }
  ~TScratchSettings() {
    ResetAppSettings();
    FOldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", FOldConfig.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }
  TScratchSettings(const TScratchSettings&) = delete;
  TScratchSettings& operator=(const TScratchSettings&) = delete;

  const std::filesystem::path& Dir() const { return FDir; }

 private:
  std::filesystem::path FDir;
  std::string FOldConfig;
};
