#include <gtest/gtest.h>

#include "CommonTestSupport.h"
#include "common/registry_key.h"

using Settings = HostSession;

TEST_F(Settings, FolderGettersApplyDefaultsAndSeparators) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "c:\\zeltwall\\library\\"}, {"", "c:\\zeltwall\\library\\"}, {"d:\\lib", "d:\\lib\\"},
      {"d:\\lib\\", "d:\\lib\\"},           {"/srv/lib/", "/srv/lib/"},
  };
  for (const Case& c : cases) {
    sys::Registry::Instance().DeleteKey(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries");
    if (c.stored) {
      sys::Registry::Instance().CreateKey(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries");
      sys::Registry::Instance().SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltseries", "Library Path",
                                         sys::RegValue::Text(c.stored));
    }
    EXPECT_EQ(get_library_path(), c.expected) << (c.stored ? c.stored : "(none)");
  }
  EXPECT_EQ(get_data_path(), "c:\\zeltwall\\data\\");
  EXPECT_EQ(get_exe_path(), "c:\\zeltwall\\exe\\");
  EXPECT_EQ(get_manual_path(), "c:\\zeltwall\\manual\\");
  EXPECT_EQ(get_cnc_path(), "c:\\zeltwall\\cnc\\");
  EXPECT_EQ(get_block_path(), "c:\\zeltwall\\blocks\\");
}

TEST_F(Settings, DialogTitleNeedsTheFamilyWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"my zelt tools", "my zelt tools"},
      {"Acme MORVANTA Pro", "Acme MORVANTA Pro"},
      {"Acme Framing", "Zelt Series Framing Module"},
  };
  for (auto [stored, expected] : cases) {
    ASSERT_EQ(write_setting("Zeltseries", "dlg_title", stored), 1);
    EXPECT_EQ(get_dialog_title(), expected);
  }
}

TEST_F(Settings, TextsUpTo254BytesAndTheirType) {
  std::string out = "keep";
  EXPECT_EQ(read_setting("Zeltwall", "panel lap", out), 0);
  EXPECT_EQ(out, "keep");
  // Reading a section that does not exist leaves its key behind.
  EXPECT_TRUE(sys::Registry::Instance().KeyExists(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall"));
  std::string v254(254, 'x'), v255(255, 'y');
  EXPECT_EQ(write_setting("Zeltwall", "panel lap", v254), 1);
  EXPECT_EQ(write_setting("Zeltwall", "PANEL LAP", v255), 0);
  EXPECT_EQ(read_setting("Zeltwall", "Panel Lap", out), 1);
  EXPECT_EQ(out, v254);
  // A longer value put there by someone else, or one that is no text, reads as missing.
  auto& r = sys::Registry::Instance();
  r.SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "long", sys::RegValue::Text(v255));
  r.SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "n", sys::RegValue::Dword(75));
  r.SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltwall", "x",
             sys::RegValue::Text("%T%", sys::REG_EXPAND_SZ));
  out = "keep";
  EXPECT_EQ(read_setting("Zeltwall", "long", out), 0);
  EXPECT_EQ(read_setting("Zeltwall", "n", out), 0);
  EXPECT_EQ(out, "keep");
  EXPECT_EQ(read_setting("Zeltwall", "x", out), 1);
  EXPECT_EQ(out, "%T%");
}

TEST_F(Settings, RegistryKeyObject) {
  registry_key k;
  EXPECT_EQ(k.root, HKEY_CURRENT_USER);
  EXPECT_TRUE(k.no_flush);
  EXPECT_EQ(k.set_root(0x12345678u), 0);
  EXPECT_EQ(k.root, HKEY_CURRENT_USER);
  EXPECT_EQ(k.set_root(HKEY_LOCAL_MACHINE), 1);
  EXPECT_EQ(k.open("Software\\Nothing", false), 0);
  EXPECT_EQ(k.last_error, 2);
  EXPECT_EQ(k.key_path, "");
  EXPECT_EQ(k.open("Software\\Made", true), 1);
  EXPECT_EQ(k.key_path, "Software\\Made");
  EXPECT_EQ(k.write_text("v", "1"), 1);
  EXPECT_EQ(k.get_value_type("V"), 1u);
  EXPECT_EQ(k.get_value_type("none"), 0u);
  EXPECT_EQ(k.open("", false), 1);
  EXPECT_EQ(k.key_path, "");
  EXPECT_EQ(k.reset(), 1);
  EXPECT_EQ(k.root, HKEY_CURRENT_USER);
}
