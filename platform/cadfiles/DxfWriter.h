// Writes ASCII DXF: CR LF line ends, group codes right-aligned in three columns, text in the
// encoding of the file's $ACADVER and $DWGCODEPAGE (see DxfText.h). A file is written to a
// temporary file in the target's folder and renamed into place, so that an old file is never
// left half-written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "DxfFile.h"
#include "DxfText.h"

namespace cadfiles {

std::string format_dxf(const DxfFile& file);
// Throws DxfError (line 0) when the file cannot be written, leaving any old file untouched.
void write_dxf(const DxfFile& file, const std::string& path);

// A file written piece by piece, so that a large drawing is never held whole as text: the
// pairs are formatted into a buffer that is flushed to the temporary file as it fills.
// commit() ends the file with "0 EOF", makes it durable and renames it into place; a writer
// destroyed without commit() removes its temporary file. Every function throws DxfError when
// writing fails.
class DxfStreamWriter {
 public:
  DxfStreamWriter(const std::string& path, DxfEncoding enc);
  ~DxfStreamWriter();
  DxfStreamWriter(const DxfStreamWriter&) = delete;
  DxfStreamWriter& operator=(const DxfStreamWriter&) = delete;

  void pair(int code, std::string_view value);
  // A number's pair, with the text format_real() or format_handle() makes (the caller checks
  // that a real is finite) or the integer in decimal, formatted in place.
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void handle(int code, std::uint64_t value);
  // A point's coordinates as reals: x with the code, y with code + 10, z (when dims is 3) with
  // code + 20.
  void point(int code, const double* xyz, int dims);
  void record(const DxfRecord& r);
  void section(const DxfSection& s);  // SECTION, name, variables or records, ENDSEC
  // Pairs formatted by a DxfPairText of the same encoding, as they are.
  void text(std::string_view formatted);
  // meanwhile, when given, runs on this thread while the disk takes the file (after it, where
  // the process may use one processor only); an exception it throws is thrown from here, the
  // temporary file removed and any old file left as it was.
  void commit(const std::function<void()>& meanwhile = {});

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Pairs formatted as a DxfStreamWriter of the encoding writes them, into a text of their own: a
// part of a file made on another thread, handed to DxfStreamWriter::text() in its place.
class DxfPairText {
 public:
  explicit DxfPairText(DxfEncoding enc) : enc_(enc) {}
  void pair(int code, std::string_view value);
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void handle(int code, std::uint64_t value);
  void point(int code, const double* xyz, int dims);
  std::string_view text() const { return {buf_.get(), size_}; }
  void clear() { size_ = 0; }  // the room stays for the next part

 private:
  void put(int code, std::string_view value);
  char* room(std::size_t n);

  DxfEncoding enc_;
  std::unique_ptr<char[]> buf_;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace cadfiles
