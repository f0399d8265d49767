// Whole-file reading and writing that never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A file that cannot be opened for reading: 'Cannot open file "<name>". <reason>'.
class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A file that cannot be created or written: 'Cannot create file "<name>". <reason>'.
class EFCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace sys {

// Writes the bytes to a new temporary file in the target's folder, flushes it to the disk and
// renames it over the target, so the target holds either its old or its new content. An existing
// target keeps its permissions; a symbolic link is followed and its target replaced.
// Returns 0 or the errno value of the step that failed.
int WriteFileAtomic(const std::string& path, const void* data, std::size_t size);
// The same, for content too large to hold twice: write puts it into the temporary file, open for
// writing as fd at offset 0 (it may seek, and must not close fd), and returns 0 or an errno value.
int WriteFileAtomicWith(const std::string& path, const std::function<int(int fd)>& write);
// Whether a file can be made in the folder of path: 0 or the errno value of trying.
int CheckFolderWritable(const std::string& path);

// The same, raising EFCreateError on failure.
void WriteFileOrThrow(const std::string& path, const void* data, std::size_t size);

// Reads the whole file. Returns 0, the errno value, or EFBIG when the file is larger than maxSize.
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                  std::uint64_t maxSize = std::uint64_t(1) << 31);

// The same, raising EFOpenError on failure.
std::vector<std::uint8_t> ReadFileOrThrow(const std::string& path, std::uint64_t maxSize = std::uint64_t(1) << 31);

// The system's text for an errno value.
std::string ErrnoText(int err);

}  // namespace sys
