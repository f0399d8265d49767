// A fresh layer list for the dialog tests: a few standard layers, one of
// them internal, and user layers.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "Plotwell/Layer.h"
#include "gui/Headless.h"
#include "utf8ini/Utf8Ini.h"

class LayerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLayers::ReleaseInstance();
    TLayers& l = Layers();
    l.AddLayer("0", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
    l.AddLayer("Construction", gui::clGray, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
               false);
    l.AddLayer("Walls", gui::clRed, gui::TPenStyle::psDash, gui::clWhite, gui::TBrushStyle::bsClear, true, true);
    l.AddLayer("Notes", gui::clBlue, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, true, true);
    l.SetCurrent(l.LayerByName("0"));
    IniPath =
        (std::filesystem::temp_directory_path() / ("layer_dialogs_" + std::to_string(::getpid()) + ".ini")).string();
    std::filesystem::remove(IniPath);
    Ini = std::make_unique<TUtf8Ini>(IniPath);
  }
  void TearDown() override {
    TLayers::ReleaseInstance();
    Ini.reset();
    std::filesystem::remove(IniPath);
  }
  TLayers::TSettingsAccessor Settings() {
    return [this]() -> TUtf8Ini& { return *Ini; };
  }
  std::vector<std::string> Names(const TLayers& l) const {
    std::vector<std::string> out;
    for (int i = 0; i < l.Count(); ++i) out.push_back(l.LayerKey(i));
    return out;
  }

  gui::THeadlessDriver Driver;
  std::string IniPath;
  std::unique_ptr<TUtf8Ini> Ini;
};
