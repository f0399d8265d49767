#include "cipher/EZCrypt.h"
#include "system/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Scramble(const Bytes& in, const TEZKey& key) {
  Bytes out(in.size());
  EXPECT_TRUE(MemoryEncrypt(in.data(), in.size(), out.data(), key, out.size()));
  return out;
}

Bytes Unscramble(const Bytes& in, const TEZKey& key) {
  Bytes out(in.size());
  EXPECT_TRUE(MemoryDecrypt(in.data(), in.size(), out.data(), key, out.size()));
  return out;
}

class CipherFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "ezcrypt-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const std::string& n) const { return (dir / n).string(); }
  void Save(const std::string& n, const std::string& bytes) { std::ofstream(File(n), std::ios::binary) << bytes; }
  std::string Load(const std::string& n) const {
    std::ifstream in(File(n), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

}  // namespace

TEST(EZCrypt, ScramblesByTheRunningKey) {
  // K0 0x1234: 'A' ^ 0x12 = 0x53, K := (0x41 + 0x34) * 3 + 5 = 0x0164; 'B' ^ 0x01 = 0x43,
  // K := (0x42 + 0x64) * 3 + 5 = 0x01FA; 'C' ^ 0x01 = 0x42. The key always moves on from the
  // plain byte.
  const TEZKey key{3, 5, 0x1234};
  EXPECT_EQ(Scramble({'A', 'B', 'C'}, key), (Bytes{0x53, 0x43, 0x42}));
  EXPECT_EQ(Unscramble({0x53, 0x43, 0x42}, key), (Bytes{'A', 'B', 'C'}));

  // A running key that never reaches 256 leaves every byte as it is.
  const Bytes text = {'p', 'l', 'a', 'i', 'n', 0, 255};
  EXPECT_EQ(Scramble(text, TEZKey{0, 0x10, 0x00FF}), text);
}

TEST(EZCrypt, RoundTripsAnyBytesWithItsOwnKeyOnly) {
  std::mt19937 rng(7);
  for (std::size_t n : {0u, 1u, 2u, 255u, 4096u, 100000u}) {
    Bytes data(n);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    for (const TEZKey key : {DefaultConfigurationKey(), DefaultScriptKey(), TEZKey{0xFFFF, 0xFFFF, 0xFFFF}}) {
      const Bytes scrambled = Scramble(data, key);
      EXPECT_EQ(Unscramble(scrambled, key), data) << n;
      if (n >= 16) {
        EXPECT_NE(scrambled, data);
        EXPECT_NE(Unscramble(scrambled, TEZKey{key.M, key.A, static_cast<std::uint16_t>(key.K0 ^ 0x100)}), data);
      }
    }
  }
  Bytes out(3, 0xAA);
  EXPECT_FALSE(MemoryEncrypt("abcd", 4, out.data(), DefaultScriptKey(), out.size()));
  EXPECT_EQ(out, Bytes(3, 0xAA));
  EXPECT_FALSE(MemoryDecrypt("ab", 2, out.data(), DefaultScriptKey(), out.size()));
}

TEST_F(CipherFiles, FileRoundTripDecodesTextInMemory) {
  const TEZKey key = DefaultConfigurationKey();
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"utf8", "\xEF\xBB\xBF[Größe]\r\nWeb=89\r\n\r\nLip=10\n", {"[Größe]", "Web=89", "", "Lip=10"}},
      {"utf16",
       std::string("\xFF\xFE"
                   "a\0\xE9\0\r\0\n\0b\0",
                   12),
       {"a\xC3\xA9", "b"}},
      {"ansi", "caf\xE9\rx", {"caf\xC3\xA9", "x"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    Save(std::string(c.name) + ".txt", c.bytes);
    ASSERT_TRUE(FileEncrypt(File(std::string(c.name) + ".txt"), File(std::string(c.name) + ".enc"), key));
    const std::string scrambled = Load(std::string(c.name) + ".enc");
    EXPECT_EQ(scrambled.size(), c.bytes.size());
    if (!c.bytes.empty()) {
      EXPECT_NE(scrambled, c.bytes);
    }
    fs::remove(File(std::string(c.name) + ".txt"));

    auto lines = FileDecrypt(File(std::string(c.name) + ".enc"), key);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, c.lines) << c.name;
    ASSERT_TRUE(FileCrypt(File(std::string(c.name) + ".enc"), File(std::string(c.name) + ".back"), false, key));
    EXPECT_EQ(Load(std::string(c.name) + ".back"), c.bytes);
    fs::remove(File(std::string(c.name) + ".back"));
  }
  // Deciphering left nothing beside the scrambled files.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().extension(), ".enc") << e.path();

  EXPECT_THROW(FileDecrypt(File("missing.enc"), key), EFOpenError);
  EXPECT_THROW(FileEncrypt(File("utf8.enc"), File("no/such/folder.enc"), key), EFCreateError);
}

TEST(EZCrypt, KeysAreSettingsWithBuiltDefaults) {
  ResetEZKeys();
  EXPECT_EQ(EZKeyToText(ConfigurationKey()), EZKeyToText(DefaultConfigurationKey()));
  TEZKey k{};
  ASSERT_TRUE(TextToEZKey(" 0x10 , 20,65535 ", k));
  EXPECT_EQ(EZKeyToText(k), "16,20,65535");
  for (const char* bad : {"", "1,2", "1,2,3,4", "1,,3", "1,2,65536", "1,2,-3", "0x,1,2", "a,b,c"})
    EXPECT_FALSE(TextToEZKey(bad, k)) << bad;
  SetConfigurationKey({1, 2, 3});
  SetScriptKey({4, 5, 6});
  EXPECT_EQ(EZKeyToText(ConfigurationKey()), "1,2,3");
  EXPECT_EQ(EZKeyToText(ScriptKey()), "4,5,6");
  ResetEZKeys();
  EXPECT_EQ(EZKeyToText(ScriptKey()), EZKeyToText(DefaultScriptKey()));
}
