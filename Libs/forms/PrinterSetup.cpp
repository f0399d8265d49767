#include "PrinterSetup.h"

#include <filesystem>

#include "gui/Backend.h"
#include "system/AtomicFile.h"
#include "system/CodePage.h"

namespace {

void PutName(std::vector<std::uint8_t>& out, const std::u16string& name) {
  for (std::size_t i = 0; i < TPrinterSetup::NameUnits; ++i) {
    const char16_t u = i < name.size() ? name[i] : 0;
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
}

std::u16string GetName(const std::vector<std::uint8_t>& in, std::size_t offset) {
  std::u16string name;
  for (std::size_t i = 0; i < TPrinterSetup::NameUnits; ++i) {
    const char16_t u = static_cast<char16_t>(in[offset + 2 * i] | (in[offset + 2 * i + 1] << 8));
    if (u == 0) break;
    name.push_back(u);
  }
  return name;
}

std::u16string Cut(std::u16string s) {
  if (s.size() > TPrinterSetup::NameUnits) s.resize(TPrinterSetup::NameUnits);
  return s;
}

char16_t Lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  return c;
}

bool SameText(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

void TPrinterSetup::SaveSetup(const std::string& fileName) {
  gui::IPrinters& printers = gui::Backend().Printers();
  const auto list = printers.List();
  const int current = printers.Current();
  if (list.empty() || current < 0 || current >= static_cast<int>(list.size())) return;
  std::vector<std::uint8_t> settings = printers.Settings();
  if (settings.empty() || settings.size() > static_cast<std::size_t>(MaxSettingsSize)) return;
  const gui::TPrinterInfo& info = list[static_cast<std::size_t>(current)];
  FPrinterRecord = {Cut(Utf8ToUtf16(info.Name)), Cut(Utf8ToUtf16(info.Driver)), Cut(Utf8ToUtf16(info.Port))};
  FDeviceMode = settings;
  std::vector<std::uint8_t> out;
  out.reserve(RecordSize + settings.size());
  PutName(out, FPrinterRecord.Device);
  PutName(out, FPrinterRecord.Driver);
  PutName(out, FPrinterRecord.Port);
  const auto size = static_cast<std::uint32_t>(settings.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), settings.begin(), settings.end());
  sys::WriteFileOrThrow(fileName, out.data(), out.size());
}

void TPrinterSetup::LoadSetup(const std::string& fileName) {
  gui::IPrinters& printers = gui::Backend().Printers();
  const auto list = printers.List();
  std::error_code ec;
  if (list.empty() || !std::filesystem::is_regular_file(fileName, ec)) return;
  std::vector<std::uint8_t> in;
  if (const int err = sys::ReadWholeFile(fileName, in, RecordSize + static_cast<std::uint64_t>(MaxSettingsSize)))
    throw EPrinterSetupError("Cannot read the printer setup file " + fileName + ": " + sys::ErrnoText(err));
  if (in.size() < RecordSize) throw EPrinterSetupError("The printer setup file " + fileName + " is too short");
  TPrinterConfig record{GetName(in, 0), GetName(in, 66), GetName(in, 132)};
  const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(in[198]) | (in[199] << 8) | (in[200] << 16) |
                                              (static_cast<std::uint32_t>(in[201]) << 24));
  // The stored size must fit what the file still holds.
  if (size <= 0 || static_cast<std::uint64_t>(size) > in.size() - RecordSize)
    throw EPrinterSetupError("The printer setup file " + fileName + " has a settings size of " + std::to_string(size) +
                             " bytes but holds " + std::to_string(in.size() - RecordSize));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!SameText(Cut(Utf8ToUtf16(list[i].Name)), record.Device)) continue;
    std::vector<std::uint8_t> settings(in.begin() + RecordSize, in.begin() + RecordSize + size);
    if (printers.Select(static_cast<int>(i), settings)) {
      FPrinterRecord = std::move(record);
      FDeviceMode = std::move(settings);
    }
    return;
  }
}
