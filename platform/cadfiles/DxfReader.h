// Reads a DXF file into its sections and records. Every value is checked against its group code;
// a fault gives a DxfError with the line number. A binary DXF file is read into the same records
// (the lines named are those of the same file as text, two a pair). The file's size is limited,
// so a hostile file cannot make the reader allocate more than a bounded multiple of the limit.
//
// A receiver may take the records of a section one at a time as they are read (the bulk of a
// drawing, its ENTITIES), so that the file's text and the receiver's own form of it are never
// held whole side by side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "DxfFile.h"

namespace cadfiles {

struct DxfReadLimits {
  std::uint64_t max_file_bytes = std::uint64_t(1) << 31;  // 2 GiB
  std::size_t max_line_bytes = std::size_t(1) << 20;      // one value line
};

// Records of a by-record section made on another thread: the records of a run of the file (some
// hundred kilobytes of it) go into a batch of their own there, and the batches are handed back on
// the reading thread in the order of the file.
class DxfBatch {
 public:
  virtual ~DxfBatch() = default;
  // On the batch's thread: one record of the run. The record is a buffer, reused for the next one.
  virtual void record(DxfRecord& r) = 0;
};

class DxfReceiver {
 public:
  virtual ~DxfReceiver() = default;
  // A section starts: true when its records are to come one at a time through record().
  virtual bool by_record(std::string_view section) = 0;
  // One record of such a section. The record is the reader's buffer, reused for the next one;
  // bytes_left is how much of the file is still to be read.
  virtual void record(DxfRecord& r, std::uint64_t bytes_left) = 0;
  // For a by-record section of a large file: a batch that takes records on another thread, or
  // nullptr (as here) to take every record through record(). A receiver that gives batches takes
  // each of them back through take(), and the records between them through record(), all in the
  // order of the file.
  virtual std::unique_ptr<DxfBatch> batch() { return nullptr; }
  // A batch taken is filled again later: take() leaves it empty.
  virtual void take(DxfBatch& /*b*/, std::uint64_t /*bytes_left*/) {}
  // Whether the reals and integers of the records handed on one at a time need their text as
  // well: a receiver that takes them from DxfRecord::numbers answers false, and their values are
  // then left empty (copying millions of them is a good part of reading a large drawing).
  virtual bool number_texts() const { return true; }
  // A section ends: whole, or with no records when they came through record().
  virtual void section(DxfSection&& s) = 0;
  // Something read the way other readers take it, though it is out of place (a header variable
  // between sections); line is where it stands.
  virtual void warning(std::uint64_t /*line*/, const std::string& /*text*/) {}
};

// The whole file in memory.
DxfFile read_dxf(const std::string& path, const DxfReadLimits& limits = {});
DxfFile parse_dxf(std::string_view text, const DxfReadLimits& limits = {});
// The file handed to the receiver as it is read. A DxfError may come after the receiver has
// taken part of the file.
void read_dxf(const std::string& path, DxfReceiver& to, const DxfReadLimits& limits = {});
void parse_dxf(std::string_view text, DxfReceiver& to, const DxfReadLimits& limits = {});

}  // namespace cadfiles
