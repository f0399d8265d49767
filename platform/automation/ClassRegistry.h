// Class factories by program identifier ("Library.Class") and, where given, by
// class identifier ("{...}"): how scripts and outside clients create objects.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Dispatch.h"

namespace automation {

using ClassFactory = std::function<Ref<Dispatch>()>;

class ClassRegistry {
 public:
  // The registry of the process.
  static ClassRegistry& instance();

  // Registers or replaces a class; identifiers compare without letter case.
  void add(std::u16string_view progId, ClassFactory factory, std::u16string_view classId = {});
  void remove(std::u16string_view progId);
  bool contains(std::u16string_view progIdOrClassId) const;
  // A new object of the class; throws 429 (can't create object) for an unknown
  // identifier or a factory that gives nothing.
  Ref<Dispatch> create(std::u16string_view progIdOrClassId) const;
  std::vector<std::u16string> progIds() const;
  // Forgets every class (tests start from an empty registry).
  void reset();

  // What a program that serves the classes does when it stops serving them (a script host at
  // the end of its script, after the script's objects are released): each runs once, the last
  // one added first.
  void addShutdown(std::function<void()> fn);
  void shutdown();

 private:
  struct Entry {
    std::u16string progId;
    std::u16string classId;
    ClassFactory factory;
  };
  const Entry* find(std::u16string_view id) const;
  std::vector<Entry> entries_;
  std::vector<std::function<void()>> shutdown_;
};

// Registers a class when a program starts: a library that serves classes to
// scripts and outside clients defines one of these per class at namespace scope.
struct ClassRegistration {
  ClassRegistration(std::u16string_view progId, ClassFactory factory, std::u16string_view classId = {}) {
    ClassRegistry::instance().add(progId, std::move(factory), classId);
  }
};

}  // namespace automation
