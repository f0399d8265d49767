#include "ErrObject.h"

#include "Runtime.h"
#include "ScriptError.h"
#include "automation/AutomationError.h"
#include "automation/VariantConvert.h"

namespace vbscript {

using automation::Variant;

namespace {

enum Member : automation::DispId {
  kNumber = 0,  // the default member
  kDescription = 1,
  kSource = 2,
  kHelpFile = 3,
  kHelpContext = 4,
  kRaise = 5,
  kClear = 6,
};

struct MemberName {
  std::u16string_view name;
  automation::DispId id;
};

constexpr MemberName kMembers[] = {
    {u"Number", kNumber},     {u"Description", kDescription}, {u"Source", kSource},
    {u"HelpFile", kHelpFile}, {u"HelpContext", kHelpContext}, {u"Raise", kRaise},
    {u"Clear", kClear},
};

const Variant& argOrMissing(std::span<Variant> args, std::size_t i) {
  static const Variant missing = Variant::missing();
  return i < args.size() ? args[i].deref() : missing;
}

}  // namespace

automation::DispId ErrObject::memberId(std::u16string_view name) {
  for (const MemberName& m : kMembers) {
    if (automation::equalsNoCase(m.name, name)) return m.id;
  }
  return automation::kDispIdUnknown;
}

void ErrObject::invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) {
  if (!runtime_) {
    if (result) *result = Variant();
    return;
  }
  ErrState& e = runtime_->err();
  bool put = (kind & (automation::kInvokePut | automation::kInvokePutRef)) != 0;
  switch (id) {
    case kNumber:
      if (put)
        e.number = automation::toLong(argOrMissing(args, args.size() - 1));
      else if (result)
        *result = Variant(e.number);
      return;
    case kDescription:
      if (put)
        e.description = automation::toString(argOrMissing(args, args.size() - 1)).str();
      else if (result)
        *result = Variant(std::u16string_view(e.description));
      return;
    case kSource:
      if (put)
        e.source = automation::toString(argOrMissing(args, args.size() - 1)).str();
      else if (result)
        *result = Variant(std::u16string_view(e.source));
      return;
    case kHelpFile:
      if (put)
        e.helpFile = automation::toString(argOrMissing(args, args.size() - 1)).str();
      else if (result)
        *result = Variant(std::u16string_view(e.helpFile));
      return;
    case kHelpContext:
      if (put)
        e.helpContext = automation::toLong(argOrMissing(args, args.size() - 1));
      else if (result)
        *result = Variant(e.helpContext);
      return;
    case kClear: runtime_->clearErr(); return;
    case kRaise: {
      if (args.empty()) throw automation::AutomationError(automation::err::WrongArgumentCount);
      int32_t given = automation::toLong(args[0]);
      // Positive numbers are the language's own (16 bits); negative ones are status codes.
      if (given > 0xFFFF) throw automation::AutomationError(automation::err::InvalidCall);
      int32_t number = scriptErrorNumber(given);
      if (number == 0) throw automation::AutomationError(automation::err::InvalidCall);
      // A source, description, help file or context left out keeps what Err still holds from
      // an uncleared error.
      std::u16string source = e.source, description = e.description;
      if (!argOrMissing(args, 1).isMissing() && !argOrMissing(args, 1).isEmpty())
        source = automation::toString(argOrMissing(args, 1)).str();
      if (!argOrMissing(args, 2).isMissing() && !argOrMissing(args, 2).isEmpty())
        description = automation::toString(argOrMissing(args, 2)).str();
      if (description.empty()) {
        std::u16string_view standard = automation::standardErrorText(number);
        description = standard.empty() ? u"Unknown runtime error" : std::u16string(standard);
      }
      std::u16string helpFile = e.helpFile;
      if (!argOrMissing(args, 3).isMissing() && !argOrMissing(args, 3).isEmpty())
        helpFile = automation::toString(argOrMissing(args, 3)).str();
      int32_t helpContext =
          argOrMissing(args, 4).isMissing() ? e.helpContext : automation::toLong(argOrMissing(args, 4));
      throw RaisedError(number, std::move(description), std::move(source), std::move(helpFile), helpContext);
    }
    default: throw automation::AutomationError(automation::err::NotSupported);
  }
}

void ErrObject::members(std::vector<automation::MemberInfo>& out) {
  for (const MemberName& m : kMembers) {
    auto kind = m.id == kRaise || m.id == kClear ? automation::MemberKind::Method : automation::MemberKind::PropertyGet;
    out.push_back(automation::MemberInfo{m.id, std::u16string(m.name), kind, 0, 0});
  }
}

}  // namespace vbscript
