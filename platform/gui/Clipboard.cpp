#include "Clipboard.h"
#include "CaseText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "Backend.h"
#include "system/ByteStream.h"

namespace gui {
namespace {
struct TRegistry {
  std::mutex Mutex;
  std::vector<std::string> Names;  // index i is format 0xC000 + i
};

TRegistry& Registry() {
  static TRegistry r;
  return r;
}

constexpr unsigned kFirstRegistered = 0xC000;
}  // namespace

unsigned RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  TRegistry& r = Registry();
  std::lock_guard lock(r.Mutex);
  const std::string key = Lower(name);
  for (std::size_t i = 0; i < r.Names.size(); ++i)
    if (Lower(r.Names[i]) == key) return kFirstRegistered + static_cast<unsigned>(i);
  if (r.Names.size() >= 0x3FFF) return 0;
  r.Names.emplace_back(name);
  return kFirstRegistered + static_cast<unsigned>(r.Names.size() - 1);
}

std::string ClipboardFormatName(unsigned format) {
  if (format == CF_TEXT || format == CF_UNICODETEXT) return "text/plain;charset=utf-8";
  TRegistry& r = Registry();
  std::lock_guard lock(r.Mutex);
  if (format < kFirstRegistered || format - kFirstRegistered >= r.Names.size()) return {};
  return r.Names[format - kFirstRegistered];
}

void TClipboard::Open() { ++FOpen; }

void TClipboard::Close() {
  if (FOpen == 0) return;
  if (--FOpen == 0) Commit();
}

void TClipboard::Commit() {
  Backend().Clipboard().Set(FPending);
  FPending.clear();
}

void TClipboard::Clear() {
  FPending.clear();
  if (FOpen == 0) Commit();
}

void TClipboard::SetBytes(unsigned format, std::vector<std::uint8_t> bytes) {
  const std::string name = ClipboardFormatName(format);
  if (name.empty()) throw std::invalid_argument("Unknown clipboard format " + std::to_string(format));
  if (FOpen == 0) FPending.clear();
  auto it = std::find_if(FPending.begin(), FPending.end(), [&](const auto& p) { return p.first == name; });
  if (it != FPending.end())
    it->second = std::move(bytes);
  else
    FPending.emplace_back(name, std::move(bytes));
  if (FOpen == 0) Commit();
}

void TClipboard::SetBuffer(unsigned format, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  SetBytes(format, std::vector<std::uint8_t>(p, p + size));
}

std::optional<std::vector<std::uint8_t>> TClipboard::GetBytes(unsigned format) {
  const std::string name = ClipboardFormatName(format);
  if (name.empty()) return std::nullopt;
  return Backend().Clipboard().Get(name);
}

bool TClipboard::HasFormat(unsigned format) {
  const std::string name = ClipboardFormatName(format);
  return !name.empty() && Backend().Clipboard().Has(name);
}

void TClipboard::SetStream(TStream& stream, unsigned format) {
  const std::int64_t size = stream.GetSize();
  if (size < 0) throw EStreamError("Stream read error");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const std::int64_t keep = stream.GetPosition();
  stream.SetPosition(0);
  if (size > 0) stream.ReadBuffer(bytes.data(), size);
  stream.SetPosition(keep);
  SetBytes(format, std::move(bytes));
}

std::unique_ptr<TMemoryStream> TClipboard::GetStream(unsigned format) {
  auto bytes = GetBytes(format);
  return std::make_unique<TMemoryStream>(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
}

void TClipboard::SetAsText(std::string_view utf8) { SetBuffer(CF_UNICODETEXT, utf8.data(), utf8.size()); }

std::string TClipboard::AsText() {
  auto bytes = GetBytes(CF_UNICODETEXT);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TClipboard& Clipboard() {
  static TClipboard c;
  return c;
}

}  // namespace gui
