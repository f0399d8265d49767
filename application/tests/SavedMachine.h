// A saved machine of a series besides "Any" in the per-user configuration folder, so that the
// configuration wizard has no reason to start when a test opens the main window.
#pragma once

#include "cipher/EZCrypt.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::string SavedMachineFile(const std::string& Series) { return UserConfigDir() + Series + " Line.mcfgx"; }

// Writes "<series> Line.mcfgx" and makes the series known beside "Any".
inline void SaveMachineOfSeries(const std::string& Series) {
  const std::string Text = "[GENERAL]\r\nMachineSeries=" + Series + "\r\n";
  std::string Scrambled(Text.size(), '\0');
  ASSERT_TRUE(MemoryEncrypt(Text.data(), Text.size(), Scrambled.data(), ConfigurationKey(), Scrambled.size()));
  std::filesystem::create_directories(UserConfigDir());
  std::ofstream(SavedMachineFile(Series), std::ios::binary) << Scrambled;
  MachineSeriesNames() = {"Any", Series};
}
