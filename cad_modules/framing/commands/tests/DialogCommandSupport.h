// A host session for the dialog commands: panels from PanelEdit, a library folder with the
// system "Sys" as the panel drawing options' system, a block folder with its "zeltwall" folder
// of block drawings made by ezdxf, and message boxes recorded and answered as the test says.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PanelEditSupport.h"
#include "common/registry_key.h"
#include "testing/RunCommand.h"

class AnsweringDriver : public gui::THeadlessDriver {
 public:
  int MessageBox(const gui::TMessageRequest& r) override {
    boxes.push_back(r);
    return answer;
  }
  std::vector<gui::TMessageRequest> boxes;
  int answer = gui::mrOk;
};

class DialogCommand : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    folder_ = ::testing::TempDir() + "/dialog-commands-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(folder_);
    for (const char* sub : {"library", "blocks/zeltwall", "autosave", "target"})
      std::filesystem::create_directories(folder_ + sub);
    write_setting("Zeltseries", "library path", folder_ + "library/");
    write_setting("Zeltseries", "block path", folder_ + "blocks/");
    write_setting("Zeltwall", "panel trace", "Sys Sys 89 89 6000 0 1 1 1 1 1 10 None 100 100 EOL");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    PanelEdit::TearDown();
  }
  void wall_system(const std::string& bytes) { std::ofstream(folder_ + "library/Sys.wal", std::ios::binary) << bytes; }
  void blocks(const std::string& names) {
    testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_blocks.py '" + folder_ +
                                   "blocks/zeltwall' " + names + " 2>&1");
  }
  static std::string block_of(const ent& e) {
    std::string name;
    get_entity_string(e.name, name, 2);
    return name;
  }
  static double real_of(const ent& e, int code, double fallback) {
    double v = fallback;
    get_entity_real(e.name, v, code);
    return v;
  }
  std::string folder_;
  AnsweringDriver driver_;
};
