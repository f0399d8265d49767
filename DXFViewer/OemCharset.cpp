#include "OemCharset.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>

#include "cadfiles/DxfFile.h"
#include "cadfiles/DxfText.h"
#include "system/CodePage.h"

namespace {

// One byte of a DOS page as UTF-8, empty when the page lacks it or the system does not know the page.
std::string DecodeByte(int Codepage, unsigned char Byte) {
  return CodePageToUtf8(Codepage, std::string(1, char(Byte))).value_or(std::string());
}

// The characters the drawing's reader made of the upper half's bytes in the Ansi page, mapped to
// those of the same bytes in the Oem page.
const std::map<std::string, std::string>& Table(int Ansi, int Oem) {
  static std::mutex lock;
  static std::map<std::pair<int, int>, std::map<std::string, std::string>> tables;
  std::lock_guard<std::mutex> guard(lock);
  auto [it, made] = tables.try_emplace({Ansi, Oem});
  if (made)
    for (int b = 0x80; b <= 0xFF; ++b) {
      std::string from = cadfiles::decode_value(std::string(1, char(b)), cadfiles::DxfEncoding::ansi(Ansi));
      std::string to = DecodeByte(Oem, static_cast<unsigned char>(b));
      if (!from.empty() && !to.empty()) it->second.emplace(std::move(from), std::move(to));
    }
  return it->second;
}

}  // namespace

int OemCodepageOf(int Ansi) {
  switch (Ansi) {
    case 1250: return 852;
    case 1251: return 866;
    case 1252: return 437;
    case 1253: return 737;
    case 1254: return 857;
    case 1255: return 862;
    case 1256: return 720;
    case 1257: return 775;
    default: return Ansi;
  }
}

TDrawingCharset DrawingCharset(const cadfiles::DxfFile& File) {
  TDrawingCharset c;
  const cadfiles::DxfPair* ver = File.header_value("$ACADVER");
  if (ver && ver->value >= "AC1021") {  // UTF-8 from R2007 on: no code page bytes to reread
    c.Ansi = c.Oem = 0;
    return c;
  }
  const cadfiles::DxfPair* page = File.header_value("$DWGCODEPAGE");
  if (!page) return c;
  if (auto ansi = cadfiles::codepage_of(page->value)) {
    c.Ansi = *ansi;
    c.Oem = OemCodepageOf(c.Ansi);
    return c;
  }
  // "DOS866": the texts were read as Windows-1252, their bytes are of the DOS page named.
  std::string name;
  for (char ch : page->value)
    if (ch != ' ') name += char(std::toupper(static_cast<unsigned char>(ch)));
  if (name.size() > 3 && name.compare(0, 3, "DOS") == 0 &&
      name.find_first_not_of("0123456789", 3) == std::string::npos && name.size() <= 8) {
    // At most five digits, checked above: from_chars reads them whole.
    std::from_chars(name.data() + 3, name.data() + name.size(), c.Oem);
    c.OemOwn = true;
  }
  return c;
}

std::string OemText(std::string_view Utf8, const TDrawingCharset& Charset) {
  if (Charset.Ansi == 0 || Charset.Ansi == Charset.Oem) return std::string(Utf8);
  const auto& table = Table(Charset.Ansi, Charset.Oem);
  std::string out;
  out.reserve(Utf8.size());
  for (std::size_t i = 0; i < Utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(Utf8[i]);
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, Utf8.size() - i);
    const std::string ch(Utf8.substr(i, n));
    const auto it = table.find(ch);
    out += it != table.end() ? it->second : ch;
    i += n;
  }
  return out;
}
