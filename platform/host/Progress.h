// The progress meter modules start, step and end during long runs. The transcript gets a line at
// the start, one each time another tenth is done and one at the end; a terminal that shows the
// session gets a bar redrawn in place instead of those lines.
#pragma once

#include <ostream>
#include <string>

namespace host {

class Transcript;

class ProgressMeter {
 public:
  // RTNORM; RTERROR for a total below 1 or a meter already running.
  int start(Transcript& t, std::string caption, long total, std::ostream* terminal);
  int step(Transcript& t, long done);  // done is clamped to 0 .. total; RTERROR when none runs
  int end(Transcript& t);
  bool running() const { return total_ > 0; }

 private:
  void draw_bar(long done);
  std::string caption_;
  long total_ = 0;
  int last_tenth_ = 0;
  std::ostream* terminal_ = nullptr;
};

}  // namespace host
