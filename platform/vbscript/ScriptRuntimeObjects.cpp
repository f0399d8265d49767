#include "ScriptRuntimeObjects.h"

#include "automation/ClassRegistry.h"

namespace vbscript {

void registerScriptRuntimeObjects() {
  auto& registry = automation::ClassRegistry::instance();
  registry.add(u"Scripting.Dictionary", newDictionary);
  registry.add(u"Scripting.FileSystemObject", newFileSystemObject);
}

automation::Ref<automation::Dispatch> scriptRuntimeObject(std::u16string_view progId) {
  if (automation::ClassRegistry::instance().contains(progId)) return nullptr;
  if (automation::equalsNoCase(progId, u"Scripting.Dictionary")) return newDictionary();
  if (automation::equalsNoCase(progId, u"Scripting.FileSystemObject")) return newFileSystemObject();
  return nullptr;
}

HeldValues::~HeldValues() {
  if (list_) list_->remove(*this);
}

HeldValuesList::~HeldValuesList() {
  while (head_) remove(*head_);
}

void HeldValuesList::add(HeldValues& v) noexcept {
  if (v.list_) return;
  v.list_ = this;
  v.prev_ = nullptr;
  v.next_ = head_;
  if (head_) head_->prev_ = &v;
  head_ = &v;
}

void HeldValuesList::remove(HeldValues& v) noexcept {
  if (v.list_ != this) return;
  if (v.prev_)
    v.prev_->next_ = v.next_;
  else
    head_ = v.next_;
  if (v.next_) v.next_->prev_ = v.prev_;
  v.list_ = nullptr;
  v.prev_ = v.next_ = nullptr;
}

void HeldValuesList::dropAll() noexcept {
  while (HeldValues* v = head_) {
    remove(*v);
    automation::Ref<automation::Dispatch> hold(&v->holder());
    v->dropValues();
  }
}

HeldValues* heldValuesOf(automation::Dispatch* object) noexcept { return dynamic_cast<HeldValues*>(object); }

}  // namespace vbscript
