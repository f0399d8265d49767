/*
 * Replaces files whole by writing a hidden temporary file beside the target and renaming it over,
 * and reads files into memory under a size cap. The writer for bytes in memory hands a callback to
 * the general writer, which owns the temporary file from creation to rename or removal. Failures
 * travel as errno values with 0 for success, and the two throwing forms only turn a non-zero value
 * into an exception text.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sys {

namespace {

// Never empty, so that "/" and a name can follow: "a.txt" gives ".", "/a.txt" gives "/" and
// "/x/a.txt" gives "/x".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// An existing file yields its permission bits without the file type; a new one gets what a plain
// create would give, so a mask of 022 makes 0644.
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by setting it, hence the second call that puts it back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int WriteFileAtomic(const std::string& linkOrPath, const void* data, std::size_t size) {
  return WriteFileAtomicWith(linkOrPath, [&](int fd) { return WriteAll(fd, data, size); });
}

int WriteFileAtomicWith(const std::string& linkOrPath, const std::function<int(int fd)>& write) {
  if (linkOrPath.empty()) return ENOENT;
  std::string path = linkOrPath;
  struct stat lst {};
  // rename would replace the link itself, so the link is resolved first. A link whose target is
  // missing fails here with realpath's errno.
  if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return errno;
    path = real;
    ::free(real);
  }
  // The same folder keeps both names on one file system, which rename requires. "/x/a.ini" gives
  // "/x/.a.ini.XXXXXX", and mkostemp fills in the last six characters in place.
  std::string tmp = FolderOf(path) + "/." + BaseOf(path) + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int err = write(fd);
  // mkostemp creates the file for its owner only. The mode is set before the rename, so the target
  // never shows up with the narrower one.
  if (err == 0 && ::fchmod(fd, ModeFor(path)) != 0) err = errno;
  // The data must reach the disk before the name does, or a crash could leave the target's name on
  // incomplete content.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  // The file is closed after a failure too, but the first error is the one reported.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return err;
  }
  // Make the rename itself last across a crash.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure from here on is not reported, as the target already holds the new content.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::uint64_t maxSize) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return err;
  }
  // Opening a folder read-only succeeds, so it has to be told apart here.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    return EFBIG;
  }
  // The size is taken once: bytes appended to the file after this are not read.
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  int err = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Cuts off the part that was not filled. After a read error out still holds the bytes that came
  // before it.
  out.resize(done);
  return err;
}

int CheckFolderWritable(const std::string& path) {
  // Takes the same name pattern as the real write, so a name too long for the folder fails here as
  // well.
  std::string probe = FolderOf(path) + "/." + BaseOf(path) + ".XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

void WriteFileOrThrow(const std::string& path, const void* data, std::size_t size) {
  if (int err = WriteFileAtomic(path, data, size); err != 0)
    throw EFCreateError("Cannot create file \"" + path + "\". " + ErrnoText(err));
}

std::vector<std::uint8_t> ReadFileOrThrow(const std::string& path, std::uint64_t maxSize) {
  std::vector<std::uint8_t> bytes;
  if (int err = ReadWholeFile(path, bytes, maxSize); err != 0)
    throw EFOpenError("Cannot open file \"" + path + "\". " + ErrnoText(err));
  return bytes;
}

std::string ErrnoText(int err) {
  char buf[256];
  // The GNU form returns the text, which may or may not live in buf.
  return ::strerror_r(err, buf, sizeof buf);
}

}  // namespace sys
