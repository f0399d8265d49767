// A host selection set owned by the command that made it: freed when it goes out of scope, with
// its members by index and the filters of entity types and extended-data applications the edit
// commands select with.
#pragma once

#include <string>

#include "host/sds.h"

class owned_selection {
 public:
  owned_selection() = default;
  owned_selection(const owned_selection&) = delete;
  owned_selection& operator=(const owned_selection&) = delete;
  ~owned_selection() { release(); }

  // Selects with the mode ("X" the whole drawing, "C" a crossing window, "CP" a crossing polygon
  // given as a list of points in p1, nullptr the user's pick) and a filter of entity types and
  // extended-data applications (either may be empty). Answers the host's status; the set is empty
  // unless it is 5100.
  int select(const char* mode, const std::string& types, const std::string& apps, const void* p1 = nullptr,
             const void* p2 = nullptr);
  // Selects with a filter list of the caller's (null: no filter).
  int select_with(const char* mode, const sds_resbuf* filter, const void* p1 = nullptr, const void* p2 = nullptr);
  long count() const;
  bool at(long index, sds_name ent) const { return sds_ssname(ss_, index, ent) == RTNORM; }
  void add(const sds_name ent);
  void release();
  bool empty() const { return count() == 0; }
  long* name() { return ss_; }

 private:
  sds_name ss_ = {0, 0};
  bool held_ = false;
};

bool same_entity(const sds_name a, const sds_name b);
