// Work on a large drawing split into parts that a few threads take in turn.
#pragma once

#include <cstddef>
#include <functional>

namespace host {

// The threads, this one among them, that work on a large drawing at once: a few, since the
// machine is shared with the user's other programs.
unsigned work_threads();

// Runs work(part) for every part from 0 to parts - 1, on up to work_threads() threads (this one
// among them), and returns when all are done. The first exception a part throws is thrown here
// once every thread has stopped.
void in_parallel(std::size_t parts, const std::function<void(std::size_t)>& work);

}  // namespace host
