/*
 * Answers questions about compiled code from its tables: how many words an instruction spans,
 * which source position an instruction belongs to, where a run goes on after an error, and which
 * member a name or id means. The position look-ups rely on the positions being in ascending pc
 * order.
 */
#include "Program.h"

#include <algorithm>

namespace vbscript {

// An operation not listed here counts as having one operand, so a new one with another number
// needs its own case.
int operandCount(Op op) {
  switch (op) {
    case Op::PushEmpty:
    case Op::PushNull:
    case Op::PushNothing:
    case Op::PushTrue:
    case Op::PushFalse:
    case Op::PushMissing:
    case Op::Pop:
    case Op::LoadMe:
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::IntDiv:
    case Op::Mod:
    case Op::Pow:
    case Op::Concat:
    case Op::Neg:
    case Op::Not:
    case Op::And:
    case Op::Or:
    case Op::Xor:
    case Op::Eqv:
    case Op::Imp:
    case Op::Is:
    case Op::LockMark:
    case Op::LockRelease:
    case Op::Erase:
    case Op::OnErrorResumeNext:
    case Op::OnErrorGoto0:
    case Op::Eval:
    case Op::Return:
    case Op::Append: return 0;
    case Op::AddLet:
    case Op::SubLet:
    case Op::MulLet:
    case Op::AddLetLocals:
    case Op::SubLetLocals:
    case Op::MulLetLocals:
    case Op::ForNextLocal:
    case Op::IndexLocal:
    case Op::IndexParam:
    case Op::IndexGlobal:
    case Op::IndexField:
    case Op::IndexOuter:
    case Op::StoreIndexLocal:
    case Op::StoreIndexParam:
    case Op::StoreIndexGlobal:
    case Op::StoreIndexField:
    case Op::StoreIndexOuter: return 3;
    case Op::CallProc:
    case Op::CallMe:
    case Op::CallBuiltin:
    case Op::CallDyn:
    case Op::CallMember:
    case Op::PutMember:
    case Op::SetMember:
    case Op::ReDim:
    case Op::ForInit:
    case Op::ForNext:
    case Op::ForEachInit:
    case Op::ForEachNext:
    case Op::ConcatCheck:
    case Op::ConcatJoin:
    case Op::Raise: return 2;
    case Op::AddLetElementLocals: return 4;
    // The count word also carries kDimRedeclares, so mask it with kDimCountMask before using it as
    // a length.
    case Op::DimArray: return -1;  // count, then that many bounds
    default: return 1;
  }
}

const CodePosition* Procedure::positionOf(uint32_t pc) const noexcept {
  // Finds the first entry past pc, then steps back one: with entries at 0, 6 and 14, pc 9 gives
  // the entry at 6.
  auto it = std::upper_bound(positions.begin(), positions.end(), pc,
                             [](uint32_t p, const CodePosition& c) { return p < c.pc; });
  if (it == positions.begin()) return positions.empty() ? nullptr : &positions.front();
  return &*(it - 1);
}

// The first span holding pc decides. Outside every span number is left untouched, so the caller
// sets it beforehand.
uint32_t Procedure::resumePoint(uint32_t pc, int32_t* number) const noexcept {
  for (const ResumeSpan& span : resumeSpans) {
    if (pc >= span.begin && pc < span.end) {
      if (number) *number = span.number;
      if (span.target != kResumeAtNextStatement) return span.target;
      break;
    }
  }
  for (const CodePosition& c : positions) {
    // Strictly greater, so the failing statement is not run again.
    if (c.statement && c.pc > pc) return c.pc;
  }
  return static_cast<uint32_t>(code.size() - 1);  // the final Return
}

int32_t ClassDef::find(std::u16string_view name) const {
  auto it = byName.find(std::u16string(name));
  return it == byName.end() ? -1 : static_cast<int32_t>(it->second);
}

int32_t ClassDef::findById(automation::DispId id) const {
  // Gives -1 when the class has no default member.
  if (id == automation::kDispIdValue) return defaultMember;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace vbscript
