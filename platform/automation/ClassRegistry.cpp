#include "ClassRegistry.h"

#include <algorithm>

#include "AutomationError.h"

namespace automation {

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

const ClassRegistry::Entry* ClassRegistry::find(std::u16string_view id) const {
  for (const Entry& e : entries_) {
    if (equalsNoCase(e.progId, id) || (!e.classId.empty() && equalsNoCase(e.classId, id))) return &e;
  }
  return nullptr;
}

void ClassRegistry::add(std::u16string_view progId, ClassFactory factory, std::u16string_view classId) {
  remove(progId);
  entries_.push_back(Entry{std::u16string(progId), std::u16string(classId), std::move(factory)});
}

void ClassRegistry::remove(std::u16string_view progId) {
  std::erase_if(entries_, [&](const Entry& e) { return equalsNoCase(e.progId, progId); });
}

bool ClassRegistry::contains(std::u16string_view id) const { return find(id) != nullptr; }

Ref<Dispatch> ClassRegistry::create(std::u16string_view id) const {
  const Entry* e = find(id);
  Ref<Dispatch> object;
  if (e && e->factory) object = e->factory();
  if (!object) throw AutomationError(err::CannotCreateObject).about(std::u16string(id));
  return object;
}

std::vector<std::u16string> ClassRegistry::progIds() const {
  std::vector<std::u16string> ids;
  for (const Entry& e : entries_) ids.push_back(e.progId);
  return ids;
}

void ClassRegistry::reset() { entries_.clear(); }

void ClassRegistry::addShutdown(std::function<void()> fn) { shutdown_.push_back(std::move(fn)); }

void ClassRegistry::shutdown() {
  while (!shutdown_.empty()) {
    std::function<void()> fn = std::move(shutdown_.back());
    shutdown_.pop_back();
    fn();
  }
}

}  // namespace automation
