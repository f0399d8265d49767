#include "ProjectFile.h"

#include "collections/Collections.h"
#include "parser/MorvantaTypes.h"
#include "system/ByteStream.h"
#include "version/Version.h"

#include <algorithm>
#include <cctype>

TVersionEx ReadInfoVersion(TDStream& S) {
  const std::int64_t start = S.Stream().GetPosition();
  const std::uint32_t marker = S.ReadValue<std::uint32_t>();
  TVersionEx v(9, 9, 9, 9);
  if (marker == VersionMarker) {
    v.LoadData(S);
  } else if (marker == PackedVersionMarker) {
    const std::uint32_t packed = S.ReadValue<std::uint32_t>();
    v.Put(DWHi(packed), DWLo(packed), 0, 0);
  } else {
    S.Stream().Seek(start, TSeekOrigin::soBeginning);
  }
  return v;
}

void WriteInfoVersion(TDStream& S, const TVersionEx& Version) {
  S.WriteValue(VersionMarker);
  Version.Store(S);
}

void CheckFileVersion(const TVersionEx& File, const TVersionEx& Program) {
  const std::string limit = std::to_string(Program.Major()) + "." + std::to_string(Program.Minor()) + "." +
                            std::to_string(unsigned(Program.Release()) + 1) + ".0";
  if (!File.GreaterThan_Equal(limit)) return;
  throw EDoNotReportException::CreateFmt(
      "File version (%0:s) is greater than Application version (%1:s). You need to upgrade to load this file",
      {File.GetVersionS(), Program.GetVersionS()});
}

std::unique_ptr<TDStream> OpenObjectStream(TStorage& Parent, const std::string& Name) {
  // Read whole and parsed from memory: objects are read a few bytes at a time.
  TStorageStream stream(Name, &Parent, amRead, false);
  if (!stream.IsOpen()) throw ECDStreamError("Stream \"" + Name + "\": " + stream.LastErrorMessage());
  const std::int64_t size = stream.GetSize();
  std::vector<std::uint8_t> bytes(std::size_t(std::max<std::int64_t>(size, 0)));
  if (size < 0 || (size > 0 && stream.Read(bytes.data(), size) != size))
    throw ECDStreamError("Stream \"" + Name + "\" cannot be read: " + stream.LastErrorMessage());
  return std::make_unique<TDStream>(std::make_unique<TMemoryStream>(std::move(bytes)), false);
}

namespace {

bool NamesItsStream(const std::exception& e) {
  const std::string what = e.what();
  return what.find("tream \"") != std::string::npos;
}

}  // namespace

void ReadNamedStream(const std::string& Where, const std::function<void()>& Read) {
  try {
    Read();
  } catch (const EStreamError& e) {
    if (NamesItsStream(e)) throw;
    throw EReadError(Where + ": " + e.what());
  } catch (const EGetPutError& e) {
    if (NamesItsStream(e)) throw;
    throw EGetPutError(Where + ": " + e.what());
  } catch (const ECollectionError& e) {
    // A list index or count out of range while reading is the stream's damage.
    throw EGetPutError(Where + ": " + e.what());
  }
}

std::vector<std::uint8_t> ObjectStreamBytes(const std::function<void(TDStream&)>& Write, bool Referencing) {
  auto memory = std::make_unique<TMemoryStream>();
  // A frame's stream runs to some tens of kilobytes: growing to that from nothing copied it a dozen times.
  memory->Reserve(64 * 1024);
  TDStream S(std::move(memory), Referencing);
  Write(S);
  return static_cast<TMemoryStream&>(S.Stream()).TakeBytes();
}

bool ReadStreamBytes(TStorage& Parent, const std::string& Name, std::vector<std::uint8_t>& Bytes) {
  Bytes.clear();
  // Opening a stream ignores letter case, so a name with letters is looked for in the list of
  // streams as it is spelt. Frames' streams are named by number: listing the storage for each of
  // them made saving a plan slow in the square of its frames.
  const bool caseless = std::all_of(Name.begin(), Name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && !std::isalpha(static_cast<unsigned char>(c));
  });
  if (!caseless) {
    std::vector<std::string> names;
    Parent.ListStreams(names);
    if (std::find(names.begin(), names.end(), Name) == names.end()) return false;
  }
  TStorageStream s(Name, &Parent, amRead, false);
  if (!s.IsOpen()) return false;
  const std::int64_t size = s.GetSize();
  if (size < 0) return false;
  Bytes.resize(std::size_t(size));
  return size == 0 || s.Read(Bytes.data(), size) == size;
}

void WriteStreamIfChanged(TStorage& Parent, const std::string& Name, const std::vector<std::uint8_t>& Bytes) {
  std::vector<std::uint8_t> old;
  if (ReadStreamBytes(Parent, Name, old) && old == Bytes) return;
  TStorageStream s(Name, &Parent, amReadWrite, true);
  const std::int64_t size = std::int64_t(Bytes.size());
  if (!s.IsOpen() || (size > 0 && s.Write(Bytes.data(), size) != size))
    throw ECDStreamError("Stream \"" + Name + "\" cannot be written: " + s.LastErrorMessage());
}

void DeleteStreamIfPresent(TStorage& Parent, const std::string& Name) {
  std::vector<std::string> names;
  Parent.ListStreams(names);
  if (std::find(names.begin(), names.end(), Name) != names.end()) Parent.DeleteElement(Name);
}
