// The script runtime objects scripts create by program identifier:
// "Scripting.Dictionary" and "Scripting.FileSystemObject".
#pragma once

#include <string_view>

#include "automation/Dispatch.h"

namespace vbscript {

// Adds both classes to the process's class registry (repeating is harmless).
void registerScriptRuntimeObjects();

// A new runtime object for its program identifier, or null when the
// identifier is not one of them (or a host registered its own under it).
automation::Ref<automation::Dispatch> scriptRuntimeObject(std::u16string_view progId);

automation::Ref<automation::Dispatch> newDictionary();
automation::Ref<automation::Dispatch> newFileSystemObject();

class HeldValuesList;

// A runtime object that holds a script's values (a Dictionary). The engine whose script made it
// keeps it on a list and empties those still alive when its run ends: values that refer back to
// their holder (a dictionary that holds itself) would keep each other alive for ever.
class HeldValues {
 public:
  HeldValues() = default;
  HeldValues(const HeldValues&) = delete;
  HeldValues& operator=(const HeldValues&) = delete;
  virtual ~HeldValues();
  // The object itself, so that it can be held while it lets go of its values.
  virtual automation::Dispatch& holder() noexcept = 0;
  // Lets go of every value held.
  virtual void dropValues() noexcept = 0;

 private:
  friend class HeldValuesList;
  HeldValuesList* list_ = nullptr;
  HeldValues* prev_ = nullptr;
  HeldValues* next_ = nullptr;
};

// The holders one engine's script made, not owned: each leaves the list as it goes.
class HeldValuesList {
 public:
  HeldValuesList() = default;
  HeldValuesList(const HeldValuesList&) = delete;
  HeldValuesList& operator=(const HeldValuesList&) = delete;
  ~HeldValuesList();
  // Adds an object that is on no list yet (one on a list stays where it is).
  void add(HeldValues& v) noexcept;
  void remove(HeldValues& v) noexcept;
  // Empties every holder on the list, each taken off first; those that go meanwhile leave it.
  void dropAll() noexcept;

 private:
  HeldValues* head_ = nullptr;
};

// The object as a holder of values, or null.
HeldValues* heldValuesOf(automation::Dispatch* object) noexcept;

}  // namespace vbscript
