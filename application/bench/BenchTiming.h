// Timing of the application's benchmarks: the median of several runs of one piece of work, in
// seconds (these machines are shared and noisy, so medians rather than bests or means).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V.size() % 2 ? V[V.size() / 2] : (V[V.size() / 2 - 1] + V[V.size() / 2]) / 2;
}

// The median of Runs timings of Work.
inline double Time(int Runs, const std::function<void()>& Work) {
  std::vector<double> s;
  for (int i = 0; i < Runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    s.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(s);
}

}  // namespace bench
