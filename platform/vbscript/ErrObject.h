// The Err object of scripts: the number, description and source of the last
// error, Raise and Clear.
#pragma once

#include "automation/Dispatch.h"

namespace vbscript {

class Runtime;

class ErrObject final : public automation::Dispatch {
 public:
  explicit ErrObject(Runtime* runtime) : runtime_(runtime) {}
  // The runtime is going: the object answers with empty values from now on.
  void detach() noexcept { runtime_ = nullptr; }

  automation::DispId memberId(std::u16string_view name) override;
  void invoke(automation::DispId id, uint16_t kind, std::span<automation::Variant> args,
              automation::Variant* result) override;
  void members(std::vector<automation::MemberInfo>& out) override;
  std::u16string typeName() override { return u"ErrObject"; }

 private:
  Runtime* runtime_;
};

}  // namespace vbscript
