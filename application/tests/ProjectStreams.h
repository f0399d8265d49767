// The streams of a saved project file, for the tests that damage them one by one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compound/CompDoc.h"

// Every stream of the project file as (storage, name); "" is the root, whose "Info" comes first.
inline std::vector<std::pair<std::string, std::string>> ProjectStreams(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> streams{{"", "Info"}};
  TRootStorage root(path, amRead, smExclusive, tmDirect, false);
  std::vector<std::string> plans;
  root.ListStorages(plans);
  for (const std::string& plan : plans) {
    TStorage s(plan, &root, amRead, tmDirect, false);
    std::vector<std::string> names;
    s.ListStreams(names);
    for (const std::string& n : names) streams.emplace_back(plan, n);
  }
  return streams;
}
