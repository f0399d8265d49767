#include "EZCrypt.h"

#include "system/AtomicFile.h"
#include "system/CodePage.h"

#include <charconv>

namespace {

std::uint8_t High(std::uint16_t k) { return static_cast<std::uint8_t>(k >> 8); }

std::uint16_t Next(std::uint16_t k, std::uint8_t plain, const TEZKey& key) {
  const unsigned mixed = (plain + (k & 0xFFu)) & 0xFFu;
  return static_cast<std::uint16_t>(mixed * key.M + key.A);
}

bool Transform(const void* source, std::size_t sourceLength, void* dest, const TEZKey& key, std::size_t destLength,
               bool encrypt) {
  if (sourceLength != destLength) return false;
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(dest);
  std::uint16_t k = key.K0;
  for (std::size_t i = 0; i < sourceLength; ++i) {
    const std::uint8_t b = in[i];
    const std::uint8_t x = static_cast<std::uint8_t>(b ^ High(k));
    out[i] = x;
    k = Next(k, encrypt ? b : x, key);
  }
  return true;
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf16ToUtf8(Utf8ToUtf16(bytes.substr(3)));
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  if (le || bytes.substr(0, 2) == "\xFE\xFF") {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(bytes[le ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(bytes[le ? i + 1 : i]);
      units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return Utf16ToUtf8(units);
  }
  return AnsiToUtf8(bytes);
}

// Lines end at CR LF, LF or CR; a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
  }
  return lines;
}

constexpr TEZKey BuildConfigurationKey{MV_CONFIGURATION_KEY};
constexpr TEZKey BuildScriptKey{MV_SCRIPT_KEY};

TEZKey& CurrentConfigurationKey() {
  static TEZKey key = BuildConfigurationKey;
  return key;
}

TEZKey& CurrentScriptKey() {
  static TEZKey key = BuildScriptKey;
  return key;
}

bool ParseWord(std::string_view s, std::uint16_t& value) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool MemoryEncrypt(const void* Source, std::size_t SourceLength, void* Dest, const TEZKey& Key,
                   std::size_t DestLength) {
  return Transform(Source, SourceLength, Dest, Key, DestLength, true);
}

bool MemoryDecrypt(const void* Source, std::size_t SourceLength, void* Dest, const TEZKey& Key,
                   std::size_t DestLength) {
  return Transform(Source, SourceLength, Dest, Key, DestLength, false);
}

bool FileCrypt(const std::string& InName, const std::string& OutName, bool Encrypt, const TEZKey& Key) {
  const std::vector<std::uint8_t> in = sys::ReadFileOrThrow(InName);
  std::vector<std::uint8_t> out(in.size());
  const bool ok = Transform(in.data(), in.size(), out.data(), Key, out.size(), Encrypt);
  sys::WriteFileOrThrow(OutName, out.data(), out.size());
  return ok;
}

bool FileEncrypt(const std::string& InName, const std::string& OutName, const TEZKey& Key) {
  return FileCrypt(InName, OutName, true, Key);
}

std::optional<std::string> FileDecryptText(const std::string& FileName, const TEZKey& Key) {
  const std::vector<std::uint8_t> in = sys::ReadFileOrThrow(FileName);
  std::string plain(in.size(), '\0');
  if (!Transform(in.data(), in.size(), plain.data(), Key, plain.size(), false)) return std::nullopt;
  return DecodeText(plain);
}

std::unique_ptr<std::vector<std::string>> FileDecrypt(const std::string& FileName, const TEZKey& Key) {
  const auto text = FileDecryptText(FileName, Key);
  if (!text) return nullptr;
  return std::make_unique<std::vector<std::string>>(SplitLines(*text));
}

std::vector<std::string> TextLines(const std::vector<std::uint8_t>& Bytes) {
  return SplitLines(DecodeText(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())));
}

TEZKey DefaultConfigurationKey() { return BuildConfigurationKey; }
TEZKey DefaultScriptKey() { return BuildScriptKey; }
TEZKey ConfigurationKey() { return CurrentConfigurationKey(); }
TEZKey ScriptKey() { return CurrentScriptKey(); }
void SetConfigurationKey(const TEZKey& Key) { CurrentConfigurationKey() = Key; }
void SetScriptKey(const TEZKey& Key) { CurrentScriptKey() = Key; }

void ResetEZKeys() {
  CurrentConfigurationKey() = BuildConfigurationKey;
  CurrentScriptKey() = BuildScriptKey;
}

bool TextToEZKey(std::string_view Text, TEZKey& Key) {
  std::uint16_t words[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto comma = Text.find(',');
    if ((i < 2) == (comma == std::string_view::npos)) return false;
    if (!ParseWord(Text.substr(0, comma), words[i])) return false;
    Text = i < 2 ? Text.substr(comma + 1) : std::string_view();
  }
  Key = {words[0], words[1], words[2]};
  return true;
}

std::string EZKeyToText(const TEZKey& Key) {
  return std::to_string(Key.M) + "," + std::to_string(Key.A) + "," + std::to_string(Key.K0);
}
