// The structure of an ASCII DXF file: sections of records, each record a list of group-code /
// value pairs that starts at a group 0. Values are kept as the text of the file, decoded to
// UTF-8, so that what is not interpreted passes through unchanged.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cadfiles {

struct DxfPair {
  int code = 0;
  std::string value;
};

// One record: an entity, a table record, an object, a TABLE/ENDTAB or BLOCK/ENDBLK marker, a
// CLASS. pairs[0] is the group 0 that names it.
struct DxfRecord {
  std::vector<DxfPair> pairs;
  std::uint64_t line = 0;  // line of the group code that starts the record (0 when made in memory)
  // Beside the pairs of a record the reader hands on one at a time (empty otherwise): the number
  // each pair holds as the reader read and checked it, so that its receiver need not read it
  // again. A real's bits for a real, the integer for an integer, a handle's value for a handle
  // (0 where its text is none: empty, a name, or "0"), 0 for any other kind.
  std::vector<std::uint64_t> numbers;

  const std::string& type() const;  // the value of the group 0 ("" when there is none)
  // The first pair with the code, or nullptr.
  const DxfPair* find(int code) const;
};

// A header variable: "$ACADVER" and the pairs that follow it.
struct DxfHeaderVar {
  std::string name;
  std::vector<DxfPair> pairs;
};

struct DxfSection {
  std::string name;                // "HEADER", "TABLES", "ENTITIES", or any other
  std::vector<DxfHeaderVar> vars;  // HEADER only
  std::vector<DxfRecord> records;  // every other section
};

struct DxfFile {
  std::vector<DxfSection> sections;
  std::vector<std::string> warnings;  // of the reader, each naming its line

  DxfSection* section(std::string_view name);
  const DxfSection* section(std::string_view name) const;
  // The first pair of a header variable, or nullptr.
  const DxfPair* header_value(std::string_view name) const;
};

// Malformed input. line() is the 1-based line of the file where the fault was found (0 when the
// fault is not tied to one line).
class DxfError : public std::runtime_error {
 public:
  DxfError(std::uint64_t line, const std::string& what);
  std::uint64_t line() const { return line_; }

 private:
  std::uint64_t line_;
};

// Drawing versions this layer writes.
enum class DxfVersion { R12, R2000 };
const char* version_tag(DxfVersion v);  // "AC1009", "AC1015"

}  // namespace cadfiles
