// Writes ASCII DXF: CR LF line ends, group codes right-aligned in three columns, text in the
// encoding of the file's $ACADVER and $DWGCODEPAGE (see DxfText.h). A file is written to a
// temporary file in the target's folder and renamed into place, so that an old file is never
// left half-written.
#pragma once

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
// commit() ends the file with "0 EOF" and renames it into place; a writer destroyed without
// commit() removes its temporary file. Every function throws DxfError when writing fails.
class DxfStreamWriter {
 public:
  DxfStreamWriter(const std::string& path, DxfEncoding enc);
  ~DxfStreamWriter();
  DxfStreamWriter(const DxfStreamWriter&) = delete;
  DxfStreamWriter& operator=(const DxfStreamWriter&) = delete;

  void pair(int code, std::string_view value);
  void record(const DxfRecord& r);
  void section(const DxfSection& s);  // SECTION, name, variables or records, ENDSEC
  void commit();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cadfiles
