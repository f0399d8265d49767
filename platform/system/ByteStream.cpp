/*
 * Builds position, size, exact-count transfer and copying on the three primitives Read, Write and
 * Seek, and implements those over a byte vector. The memory stream has one position, shared by
 * reading and writing. Seek may place it past the end, where reads yield nothing and a write first
 * fills the gap with zeros.
 */
#include "ByteStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::int64_t TStream::GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }

std::int64_t TStream::GetSize() {
  std::int64_t Pos = Seek(0, TSeekOrigin::soCurrent);
  std::int64_t End = Seek(0, TSeekOrigin::soEnd);
  // Measuring moves the position, so it is put back before returning.
  Seek(Pos, TSeekOrigin::soBeginning);
  return End;
}

std::int64_t TStream::Remaining() {
  std::int64_t Pos = GetPosition();
  std::int64_t Size = GetSize();
  // A failed seek (-1) and a position past the end both count as nothing left: position 12 of 10
  // bytes gives 0.
  return Pos < 0 || Size < Pos ? 0 : Size - Pos;
}

void TStream::ReadBuffer(void* Buffer, std::int64_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count) {
  // Zero stands for the whole source, so an empty source copies nothing and returns 0.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.GetSize();
  }
  // At most 64 KiB are held at a time: 100000 bytes go as 65536 and then 34464.
  std::vector<std::uint8_t> Buf(std::size_t(std::min<std::int64_t>(Count, 1 << 16)));
  std::int64_t Done = 0;
  while (Done < Count) {
    std::int64_t Part = std::min<std::int64_t>(Count - Done, std::int64_t(Buf.size()));
    // Throws when the source runs short; the parts copied before that stay written.
    Source.ReadBuffer(Buf.data(), Part);
    WriteBuffer(Buf.data(), Part);
    Done += Part;
  }
  return Done;
}

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  std::int64_t Size = std::int64_t(FData.size());
  if (Count <= 0 || FPosition >= Size) return 0;
  std::int64_t N = std::min(Count, Size - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, std::size_t(N));
  FPosition += N;
  return N;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(Buffer);
  // Appending is what object streams do, a few bytes at a time: no zero fill before the copy.
  if (std::size_t(FPosition) == FData.size()) {
    FData.insert(FData.end(), bytes, bytes + Count);
    FPosition += Count;
    return Count;
  }
  std::size_t End = std::size_t(FPosition + Count);
  // Grows only when the write passes the end: 5 bytes at position 8 of 10 make the size 13, while
  // 2 bytes there leave it at 10.
  if (End > FData.size()) FData.resize(End);
  std::memcpy(FData.data() + FPosition, Buffer, std::size_t(Count));
  FPosition += Count;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t Base = Origin == TSeekOrigin::soBeginning ? 0
                      : Origin == TSeekOrigin::soCurrent ? FPosition
                                                         : std::int64_t(FData.size());
  // A target before the start is refused and the position stays as it was; there is no upper
  // limit.
  if (Base + Offset < 0) return -1;
  FPosition = Base + Offset;
  return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  FData.resize(std::size_t(std::max<std::int64_t>(NewSize, 0)));
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  FPosition = std::min(FPosition, std::int64_t(FData.size()));
}

std::vector<std::uint8_t> TMemoryStream::TakeBytes() {
  FPosition = 0;
  return std::exchange(FData, {});
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}
