// The stored program version of the project data being read, which the readers of frames and
// their sticks compare field by field (files of every earlier version stay readable).
//
// The project reader sets it from the file it reads and, when done, back to the running
// program's version, so that later reads and writes treat the project as current. While
// TFlagManager's UseDefaults is on (data written by the running program itself: the clipboard,
// pasting) the running program's version counts, whatever project was read last.
#pragma once

class TVersionEx;

const TVersionEx& FileVersion();
void SetFileVersion(const TVersionEx& Version);
// Back to the running program's version.
void ResetFileVersion();

// Sets the version for the guard's lifetime and restores the previous one afterwards, also when
// the read fails.
class TFileVersionGuard {
 public:
  explicit TFileVersionGuard(const TVersionEx& Version);
  ~TFileVersionGuard();
  TFileVersionGuard(const TFileVersionGuard&) = delete;
  TFileVersionGuard& operator=(const TFileVersionGuard&) = delete;

 private:
  unsigned short FSaved[4];
};
