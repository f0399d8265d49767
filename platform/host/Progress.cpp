/*
 * Shows a percentage either as a bar on a terminal stream or as transcript lines, according to the
 * stream given to start. A total above zero marks the meter as running, so step and end refuse to
 * work before start has set it.
 */
#include "Progress.h"

#include <algorithm>

#include "Host.h"
#include "sds.h"

namespace host {

int ProgressMeter::start(Transcript& t, std::string caption, long total, std::ostream* terminal) {
  if (total < 1 || running()) return RTERROR;
  caption_ = std::move(caption);
  total_ = total;
  last_tenth_ = 0;
  terminal_ = terminal;
  if (terminal_)
    draw_bar(0);
  else
    t.print("\n" + caption_ + " 0%\n");
  return RTNORM;
}

int ProgressMeter::step(Transcript& t, long done) {
  if (!running()) return RTERROR;
  done = std::clamp(done, 0L, total_);
  // With a total of 30, done 14 gives 140 / 30 = 4, the 40% line.
  const int tenth = static_cast<int>(done * 10 / total_);
  if (tenth <= last_tenth_) return RTNORM;  // at most ten updates, however many steps
  last_tenth_ = tenth;
  if (terminal_)
    draw_bar(done);
  else
    t.print(caption_ + " " + std::to_string(tenth * 10) + "%\n");
  return RTNORM;
}

int ProgressMeter::end(Transcript& t) {
  if (!running()) return RTERROR;
  if (terminal_) {
    // Must come before total_ is cleared, since draw_bar divides by it.
    draw_bar(total_);
    *terminal_ << "\n" << std::flush;
  } else if (last_tenth_ < 10) {
    // Left out when step has already printed 100%.
    t.print(caption_ + " 100%\n");
  }
  t.record(terminal_ ? caption_ + " done\n" : std::string());
  total_ = 0;
  terminal_ = nullptr;
  return RTNORM;
}

void ProgressMeter::draw_bar(long done) {
  const int width = 30, filled = static_cast<int>(done * width / total_);
  *terminal_ << "\r" << caption_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(width - filled), ' ') << "] "
             << static_cast<int>(done * 100 / total_) << "%" << std::flush;
}

}  // namespace host
