#include "ScriptObject.h"

#include <vector>

#include "Runtime.h"
#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/SafeArray.h"

namespace vbscript {

using automation::Variant;

ScriptObject* asScriptObject(automation::Dispatch* object) noexcept { return dynamic_cast<ScriptObject*>(object); }

automation::Ref<ScriptObject> ScriptObject::create(Runtime& runtime, const ClassDef& cls) {
  std::size_t bytes = sizeof(ScriptObject) + cls.fields.size() * sizeof(Variant);
  automation::chargeMemory(bytes);
  automation::Ref<ScriptObject> obj;
  try {
    obj = automation::Ref<ScriptObject>(new ScriptObject(runtime, cls));
  } catch (...) {
    automation::releaseMemory(bytes);
    throw;
  }
  obj->charged_ = bytes;
  for (std::size_t i = 0; i < cls.fields.size(); ++i) {
    const FieldDef& f = cls.fields[i];
    if (!f.isArray) continue;
    std::vector<automation::ArrayBound> bounds;
    for (int32_t ub : f.upperBounds) bounds.push_back({0, static_cast<uint32_t>(int64_t(ub) + 1)});
    automation::SafeArray* a = automation::SafeArray::create(bounds);
    a->setFixed(!bounds.empty());
    obj->fields_[i] = Variant::array(a);
  }
  return obj;
}

ScriptObject::ScriptObject(Runtime& runtime, const ClassDef& cls)
    : runtime_(&runtime), cls_(&cls), fields_(new Variant[cls.fields.size()]) {
  runtime_->addRef();
  runtime_->track(this);
}

ScriptObject::~ScriptObject() {
  clearFields();
  runtime_->untrack(this);
  automation::releaseMemory(charged_);
  runtime_->release();
}

void ScriptObject::clearFields() noexcept {
  for (std::size_t i = 0; i < cls_->fields.size(); ++i) fields_[i].clear();
}

namespace {

// Objects whose last reference went while others were being freed: a long
// chain of objects is freed one after the other, not by nested calls.
thread_local int t_releaseDepth = 0;
thread_local std::vector<ScriptObject*>* t_deferred = nullptr;
constexpr int kMaxReleaseDepth = 32;

}  // namespace

void ScriptObject::lastReleased() noexcept {
  if (t_releaseDepth >= kMaxReleaseDepth) {
    if (!t_deferred) t_deferred = new std::vector<ScriptObject*>();
    t_deferred->push_back(this);
    return;
  }
  ++t_releaseDepth;
  finalRelease();
  --t_releaseDepth;
  if (t_releaseDepth == 0 && t_deferred) {
    ++t_releaseDepth;
    while (!t_deferred->empty()) {
      ScriptObject* next = t_deferred->back();
      t_deferred->pop_back();
      next->finalRelease();
    }
    --t_releaseDepth;
    delete t_deferred;
    t_deferred = nullptr;
  }
}

void ScriptObject::finalRelease() noexcept {
  if (!terminated_ && cls_->terminate && runtime_->terminatorsEnabled()) {
    terminated_ = true;
    addRef();  // alive while Class_Terminate runs
    try {
      runtime_->callProcedure(cls_->terminate, this, {}, nullptr, Runtime::Entry::Terminator);
    } catch (...) {
      // An error in Class_Terminate has nowhere to go; a stop stays in force for the script
      // that released the object.
    }
    release();  // frees the object unless Class_Terminate stored Me somewhere
    return;
  }
  delete this;
}

automation::DispId ScriptObject::memberId(std::u16string_view name) {
  int32_t m = cls_->find(name);
  if (m < 0 || !cls_->members[static_cast<std::size_t>(m)].isPublic) return automation::kDispIdUnknown;
  return cls_->members[static_cast<std::size_t>(m)].id;
}

void ScriptObject::invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) {
  int32_t m = cls_->findById(id);
  if (m < 0 || !cls_->members[static_cast<std::size_t>(m)].isPublic) {
    throw automation::AutomationError(automation::err::NotSupported);
  }
  automation::Ref<ScriptObject> hold(this);
  runtime_->invokeMember(this, m, kind, args, result);
}

void ScriptObject::members(std::vector<automation::MemberInfo>& out) {
  using automation::MemberKind;
  for (const ClassMember& m : cls_->members) {
    if (!m.isPublic) continue;
    auto add = [&](MemberKind kind, const Procedure* p, int extra) {
      int params = p ? static_cast<int>(p->paramCount) - extra : 0;
      out.push_back(automation::MemberInfo{m.id, m.name, kind, params, 0});
    };
    switch (m.kind) {
      case ClassMember::Kind::Field: add(MemberKind::Variable, nullptr, 0); break;
      case ClassMember::Kind::Method: add(MemberKind::Method, m.method, 0); break;
      case ClassMember::Kind::Property:
        if (m.get && m.get->isPublic) add(MemberKind::PropertyGet, m.get, 0);
        if (m.let && m.let->isPublic) add(MemberKind::PropertyPut, m.let, 1);
        if (m.set && m.set->isPublic) add(MemberKind::PropertyPutRef, m.set, 1);
        break;
    }
  }
}

}  // namespace vbscript
