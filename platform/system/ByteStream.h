// The general byte stream: read, write, seek and size over some store of bytes,
// with a memory-backed implementation. Compound-file streams, the object
// stream's underlying stream and the clipboard transfer all speak this.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class TStream {
 public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Move up to Count bytes and return how many were moved (0 at the end or on
  // a failure of the store); they raise nothing.
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
  // Returns the new position, or -1 when the store cannot seek there.
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

  virtual std::int64_t GetPosition();
  void SetPosition(std::int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }
  virtual std::int64_t GetSize();
  // Bytes between the position and the end; never negative.
  std::int64_t Remaining();

  // Read or write exactly Count bytes; EReadError ("Stream read error") or
  // EWriteError ("Stream write error") when the store moves fewer.
  void ReadBuffer(void* Buffer, std::int64_t Count);
  void WriteBuffer(const void* Buffer, std::int64_t Count);
  // Copies Count bytes from Source's position (all of Source from its start
  // when Count is 0); returns the bytes copied.
  std::int64_t CopyFrom(TStream& Source, std::int64_t Count);
};

// A stream in memory; grows as it is written.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> Bytes) : FData(std::move(Bytes)) {}

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t GetPosition() override { return FPosition; }
  std::int64_t GetSize() override { return std::int64_t(FData.size()); }
  // Moves exactly Count bytes (Count > 0) when that many are left, else moves nothing and returns
  // false. Inline, for object readers that take a few bytes at a time.
  bool ReadExact(void* Buffer, std::size_t Count) {
    if (FPosition < 0 || std::size_t(FPosition) > FData.size() || FData.size() - std::size_t(FPosition) < Count)
      return false;
    std::memcpy(Buffer, FData.data() + FPosition, Count);
    FPosition += std::int64_t(Count);
    return true;
  }

  void SetSize(std::int64_t NewSize);
  void Clear();
  const std::vector<std::uint8_t>& Bytes() const { return FData; }
  // Hands the bytes over, leaving the stream empty.
  std::vector<std::uint8_t> TakeBytes();
  // Room for Capacity bytes, so that writing that much copies nothing on the way.
  void Reserve(std::size_t Capacity) { FData.reserve(Capacity); }
  std::uint8_t* Memory() { return FData.data(); }

 private:
  std::vector<std::uint8_t> FData;
  std::int64_t FPosition = 0;
};
