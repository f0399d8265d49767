#include "EntitySet.h"

namespace host {
namespace {

std::size_t lowbit(std::size_t i) { return i & (~i + 1); }

}  // namespace

EntitySet::EntitySet(const std::vector<std::uint32_t>& ids) {
  slots_.reserve(ids.size());
  where_.reserve(ids.size());
  for (std::uint32_t id : ids)
    if (where_.emplace(id, slots_.size()).second) slots_.push_back(id);
  rebuild();
}

std::uint32_t EntitySet::prefix(std::size_t slots) const {
  std::uint32_t n = 0;
  for (std::size_t i = slots; i > 0; i -= lowbit(i)) n += tree_[i];
  return n;
}

// Drops removed slots and builds the tree in linear time.
void EntitySet::rebuild() {
  std::size_t out = 0;
  for (std::uint32_t id : slots_)
    if (id != kGone) {
      where_[id] = out;
      slots_[out++] = id;
    }
  slots_.resize(out);
  live_ = out;
  tree_.assign(out + 1, 0);
  for (std::size_t i = 1; i <= out; ++i) {
    tree_[i] += 1;
    std::size_t up = i + lowbit(i);
    if (up <= out) tree_[up] += tree_[i];
  }
}

bool EntitySet::add(std::uint32_t id) {
  if (!where_.emplace(id, slots_.size()).second) return false;
  slots_.push_back(id);
  std::size_t i = slots_.size();  // 1-based slot of the new member
  tree_.push_back(1 + prefix(i - 1) - prefix(i - lowbit(i)));
  ++live_;
  return true;
}

bool EntitySet::remove(std::uint32_t id) {
  auto it = where_.find(id);
  if (it == where_.end()) return false;
  std::size_t slot = it->second;
  where_.erase(it);
  slots_[slot] = kGone;
  for (std::size_t i = slot + 1; i < tree_.size(); i += lowbit(i)) --tree_[i];
  --live_;
  if (slots_.size() > 64 && live_ < slots_.size() / 2) rebuild();  // churn never grows the set
  return true;
}

std::uint32_t EntitySet::operator[](std::size_t index) const {
  std::size_t pos = 0, n = slots_.size();
  std::size_t want = index + 1;
  std::size_t step = 1;
  while (step * 2 <= n) step *= 2;
  for (; step > 0; step /= 2)
    if (pos + step <= n && tree_[pos + step] < want) {
      pos += step;
      want -= tree_[pos];
    }
  return slots_[pos];
}

std::vector<std::uint32_t> EntitySet::list() const {
  std::vector<std::uint32_t> out;
  out.reserve(live_);
  for (std::uint32_t id : slots_)
    if (id != kGone) out.push_back(id);
  return out;
}

}  // namespace host
