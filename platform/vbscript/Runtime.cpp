#include "Runtime.h"

#include <new>

#include "ErrObject.h"
#include "ScriptObject.h"
#include "automation/AutomationError.h"
#include "automation/SafeArray.h"

namespace vbscript {

using automation::Variant;

Runtime::Runtime(const EngineLimits& limits) : limits_(limits) {
  if (limits_.stackSlots < 1024) limits_.stackSlots = 1024;
  stack_ = static_cast<Variant*>(::operator new(std::size_t(limits_.stackSlots) * sizeof(Variant)));
  stackEnd_ = stack_ + limits_.stackSlots;
  constructedEnd_ = stack_;
  frames_.reserve(limits_.maxCallDepth + 16);
  errObject_ = automation::makeRef<ErrObject>(this);
}

Runtime::~Runtime() {
  // Reached with no script object left (each holds a reference): nothing runs.
  closing_ = true;
  errObject_->detach();
  errObject_ = nullptr;
  for (Variant* p = stack_; p < constructedEnd_; ++p) p->~Variant();
  ::operator delete(stack_);
}

automation::Dispatch* Runtime::errObject() const noexcept { return errObject_.get(); }

const GlobalEntry* Runtime::findGlobal(std::u16string_view name) const {
  auto it = names_.find(std::u16string(name));
  return it == names_.end() ? nullptr : &it->second;
}

std::vector<std::pair<std::u16string, GlobalEntry>> Runtime::globalNames() const {
  return {names_.begin(), names_.end()};
}

const ClassDef* Runtime::findClass(std::u16string_view name) const {
  const GlobalEntry* e = findGlobal(name);
  return e && e->kind == GlobalKind::Class ? classSlots_[e->index] : nullptr;
}

const Procedure* Runtime::findProcedure(std::u16string_view name) const {
  const GlobalEntry* e = findGlobal(name);
  return e && e->kind == GlobalKind::Procedure ? procSlots_[e->index] : nullptr;
}

Module* Runtime::load(CompiledScript compiled) {
  for (GlobalDeclaration& d : compiled.globals) {
    switch (d.kind) {
      case GlobalKind::Variable:
      case GlobalKind::Constant:
      case GlobalKind::NamedItem:
        while (globalCount_ <= d.index) {
          if ((globalCount_ & 255) == 0) chunks_.push_back(std::make_unique<Variant[]>(256));
          ++globalCount_;
        }
        if (d.kind == GlobalKind::Constant) global(d.index) = d.value;
        break;
      case GlobalKind::Procedure:
        if (d.index == procSlots_.size())
          procSlots_.push_back(d.procedure);
        else
          procSlots_[d.index] = d.procedure;
        break;
      case GlobalKind::Class:
        if (d.index == classSlots_.size())
          classSlots_.push_back(d.cls);
        else
          classSlots_[d.index] = d.cls;
        break;
    }
    names_[d.name] = GlobalEntry{d.kind, d.index};
  }
  ++generation_;
  if (!compiled.module) return nullptr;
  modules_.push_back(std::move(compiled.module));
  return modules_.back().get();
}

uint32_t Runtime::declareGlobal(std::u16string_view name) {
  CompiledScript c;
  GlobalDeclaration d;
  d.name = std::u16string(name);
  d.kind = GlobalKind::Variable;
  d.index = globalCount_;
  c.globals.push_back(std::move(d));
  c.module = nullptr;
  uint32_t slot = globalCount_;
  load(std::move(c));
  return slot;
}

void Runtime::addNamedItem(std::u16string_view name, automation::Ref<automation::Dispatch> object, bool globalMembers) {
  uint32_t slot;
  if (const GlobalEntry* e = findGlobal(name); e && e->kind == GlobalKind::NamedItem) {
    slot = e->index;
  } else {
    CompiledScript c;
    GlobalDeclaration d;
    d.name = std::u16string(name);
    d.kind = GlobalKind::NamedItem;
    d.index = globalCount_;
    c.globals.push_back(std::move(d));
    load(std::move(c));
    slot = globalCount_ - 1;
  }
  global(slot) = Variant(object.get());
  namedItems_.push_back(NamedItem{slot, globalMembers});
  ++generation_;
}

void Runtime::setErr(const automation::AutomationError& e) {
  err_.number = e.number();
  err_.description = e.description();
  if (err_.description.empty()) err_.description = errorText(e.number());
  err_.source = e.source().empty() ? std::u16string(kRuntimeErrorSource) : e.source();
  if (const auto* raised = dynamic_cast<const RaisedError*>(&e)) {
    err_.helpFile = raised->helpFile;
    err_.helpContext = raised->helpContext;
  } else {
    err_.helpFile.clear();
    err_.helpContext = 0;
  }
}

void Runtime::track(ScriptObject* object) noexcept {
  object->next = objects_;
  object->prev = nullptr;
  if (objects_) objects_->prev = object;
  objects_ = object;
}

void Runtime::untrack(ScriptObject* object) noexcept {
  if (object->prev)
    object->prev->next = object->next;
  else if (objects_ == object)
    objects_ = object->next;
  if (object->next) object->next->prev = object->prev;
  object->prev = object->next = nullptr;
}

void Runtime::close() {
  if (closed_) return;
  addRef();  // the last script object may go while closing
  closed_ = true;
  // Globals go in the order they were declared; their objects terminate now,
  // while the named items they may use are still there.
  uint32_t count = globalCount_;
  std::vector<bool> isItem(count, false);
  for (const NamedItem& item : namedItems_) isItem[item.slot] = true;
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i < count; ++i) {
      if (isItem[i] == (pass == 1)) global(i).clear();
    }
  }
  // Globals a terminator made meanwhile.
  for (uint32_t i = count; i < globalCount_; ++i) global(i).clear();
  // What is left lives in cycles: break them without running terminators.
  closing_ = true;
  heldValues_.dropAll();
  for (;;) {
    ScriptObject* o = objects_;
    while (o && o->refCount() == 0) o = o->next;
    if (!o) break;
    automation::Ref<ScriptObject> hold(o);
    o->clearFields();
    untrack(o);
    o->prev = o->next = nullptr;
  }
  names_.clear();
  namedItems_.clear();
  boundaryResult_.clear();
  release();
}

}  // namespace vbscript
