// An object of a script class: its fields, and its members reachable by name
// from scripts and from the host. Class_Terminate runs when the last
// reference goes.
#pragma once

#include <memory>

#include "Program.h"
#include "automation/Dispatch.h"

namespace vbscript {

class Runtime;

class ScriptObject final : public automation::Dispatch {
 public:
  // Fields set up (fixed arrays made); Class_Initialize is the caller's to run.
  static automation::Ref<ScriptObject> create(Runtime& runtime, const ClassDef& cls);

  const ClassDef& classDef() const noexcept { return *cls_; }
  automation::Variant* fields() noexcept { return fields_.get(); }
  Runtime& runtime() const noexcept { return *runtime_; }
  // Lets Class_Terminate run when the last reference goes: set once
  // Class_Initialize has succeeded.
  void armTerminate() noexcept { terminated_ = false; }
  // Empties the fields (breaking cycles when the engine closes).
  void clearFields() noexcept;

  automation::DispId memberId(std::u16string_view name) override;
  void invoke(automation::DispId id, uint16_t kind, std::span<automation::Variant> args,
              automation::Variant* result) override;
  void members(std::vector<automation::MemberInfo>& out) override;
  std::u16string typeName() override { return cls_->name; }
  const void* memberTableKey() const noexcept override { return cls_; }

  ScriptObject* prev = nullptr;  // the runtime's list of live objects
  ScriptObject* next = nullptr;

 protected:
  void lastReleased() noexcept override;

 private:
  ScriptObject(Runtime& runtime, const ClassDef& cls);
  ~ScriptObject() override;
  void finalRelease() noexcept;

  Runtime* runtime_;
  const ClassDef* cls_;
  std::unique_ptr<automation::Variant[]> fields_;
  std::size_t charged_ = 0;
  bool terminated_ = true;
};

// The script object behind a dispatch object, or null.
ScriptObject* asScriptObject(automation::Dispatch* object) noexcept;

}  // namespace vbscript
