// An ordered set of entity ids: the members of a selection set in the order they were added.
// Adding, removing, asking for membership and reading the member at an index each take
// logarithmic time (a Fenwick tree counts the members still present), so building, thinning
// and walking a set of n entities never costs more than n log n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host {

class EntitySet {
 public:
  EntitySet() = default;
  EntitySet(const std::vector<std::uint32_t>& ids);  // later repeats of an id are dropped

  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  bool contains(std::uint32_t id) const { return where_.count(id) != 0; }
  bool add(std::uint32_t id);                         // false when the id is a member already
  bool remove(std::uint32_t id);                      // false when it is not a member
  std::uint32_t operator[](std::size_t index) const;  // index < size()
  std::vector<std::uint32_t> list() const;

 private:
  void rebuild();
  std::uint32_t prefix(std::size_t slots) const;  // members among the first slots

  static constexpr std::uint32_t kGone = 0xFFFFFFFFu;
  std::vector<std::uint32_t> slots_;                      // ids in order of adding; kGone where one was removed
  std::vector<std::uint32_t> tree_ = {0};                 // Fenwick tree over slots_, 1-based (tree_[0] unused)
  std::unordered_map<std::uint32_t, std::size_t> where_;  // id -> slot
  std::size_t live_ = 0;
};

}  // namespace host
