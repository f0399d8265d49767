// The compiled form of scripts: procedures as instruction words with their
// constants, the name and member look-ups they cache, and the positions of
// statements; classes with their members.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ast.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace vbscript {

struct ClassDef;
struct Module;

// Instructions: one word for the operation, then its operand words.
//   Push*: push a constant value; PushInt: an Integer operand; PushConst: a constant by index.
//   Load* pushes a variable's value, Store* assigns (Let), Set* assigns an object, Ref* pushes a
//   reference: locals, parameters (which may hold references), globals, fields of Me, slots of the
//   procedure an Execute text runs in, and names resolved when the code runs (name site).
//   Operators pop their operands and push the result; comparisons take literal flags.
//   AddLet, SubLet, MulLet: variable, a, b: the Let of a + b (a - b, a * b) to a variable, with
//   no operand stack when both are numbers; each of the three a variable word (below), a and b
//   also a constant. AddLetLocals, SubLetLocals, MulLetLocals: the same when all three are
//   locals of the frame (their words are the slots).
//   Jmp, JmpFalse, JmpTrue: target.
//   CallProc: procedure slot, argc: [args] -> [result]. CallMe: member | access << 24, argc: a
//   procedure of Me's class. CallBuiltin: index, argc. CallDyn: name site, argc.
//   CallMember/PutMember/SetMember: member site, argc: [object, args(, value)] -> [result].
//   Index: argc: [value, args] -> [element or default member]; IndexRef: the same on a
//   reference; StoreIndex/SetIndex: argc: [reference, args, value] -> []; RefIndex: argc:
//   [reference, args] -> [reference to the element, or a value].
//   IndexLocal/Param/Global/Field/Outer: slot, argc, at: [args] -> [element or default member] of
//   that variable, read when the arguments are there; at, when not 0, is the local slot + 1 of
//   the only index, which is then not pushed. StoreIndexLocal and the rest: slot, argc, at:
//   [args, value] -> [], the Let of an element of that variable.
//   New: class name constant. LockMark/LockRelease bracket calls that lock array elements.
//   DimArray: count (| kDimRedeclares), bounds: [reference] -> []. ReDim: count, preserve: [reference, bounds] -> [].
//   ForInit: hidden slot, exit: [reference, from, to, step] -> []. ForNext: hidden, loop:
//   [reference] -> []. ForNextLocal: local, hidden, loop. ForEachInit/ForEachNext likewise.
//   Append: [reference, value] -> []: the value's text appended to the variable's.
//   Raise: error number, subject constant. Execute: 1 for ExecuteGlobal: [text] -> [].
//   Eval: [text] -> [value].
//   ConcatCheck: count, checked: the operands of an & chain pushed so far, from the first not yet
//   checked, converted where that can be seen (objects to their values, errors for arrays).
//   ConcatJoin: count, checked: [operands] -> [text].
// clang-format off
#define VBS_OPCODES(X)                                                                                       \
  /* constants and the operand stack */                                                                      \
  X(PushEmpty) X(PushNull) X(PushNothing) X(PushTrue) X(PushFalse) X(PushMissing) X(PushInt) X(PushConst)    \
  X(Pop)                                                                                                     \
  /* variables */                                                                                            \
  X(LoadLocal) X(StoreLocal) X(SetLocal) X(RefLocal)                                                         \
  X(LoadParam) X(StoreParam) X(SetParam) X(RefParam)                                                         \
  X(LoadGlobal) X(StoreGlobal) X(SetGlobal) X(RefGlobal)                                                     \
  X(LoadField) X(StoreField) X(SetField) X(RefField)                                                         \
  X(LoadOuter) X(StoreOuter) X(SetOuter) X(RefOuter)                                                         \
  X(LoadDyn) X(StoreDyn) X(SetDyn) X(RefDyn) X(LoadMe)                                                       \
  /* operators */                                                                                            \
  X(Add) X(Sub) X(Mul) X(AddLet) X(SubLet) X(MulLet) X(AddLetLocals) X(SubLetLocals) X(MulLetLocals)           \
  X(AddLetElementLocals)                                                                                     \
  X(Div) X(IntDiv) X(Mod) X(Pow)                                                                             \
  X(Concat) X(ConcatCheck) X(ConcatJoin) X(Neg) X(Not) X(And) X(Or) X(Xor) X(Eqv) X(Imp)                     \
  X(Eq) X(Ne) X(Lt) X(Le) X(Gt) X(Ge) X(Is)                                                                  \
  /* jumps and calls */                                                                                      \
  X(Jmp) X(JmpFalse) X(JmpTrue)                                                                              \
  X(CallProc) X(CallMe) X(CallBuiltin) X(CallDyn) X(CallMember) X(PutMember) X(SetMember)                    \
  /* elements of arrays and default members */                                                              \
  X(Index) X(IndexRef) X(StoreIndex) X(SetIndex) X(RefIndex)                                                 \
  X(IndexLocal) X(IndexParam) X(IndexGlobal) X(IndexField) X(IndexOuter)                                     \
  X(StoreIndexLocal) X(StoreIndexParam) X(StoreIndexGlobal) X(StoreIndexField) X(StoreIndexOuter)            \
  /* objects, arrays and loops */                                                                            \
  X(New) X(LockMark) X(LockRelease) X(DimArray) X(ReDim) X(Erase)                                            \
  X(ForInit) X(ForNext) X(ForNextLocal) X(ForEachInit) X(ForEachNext) X(ClearLocal) X(Append)                \
  /* errors, Execute and Eval, the end of a procedure */                                                     \
  X(DeclareOuter) X(OnErrorResumeNext) X(OnErrorGoto0) X(Raise) X(Execute) X(Eval) X(Return)
// clang-format on

enum class Op : uint32_t {
#define VBS_OP_ENUM(name) name,
  VBS_OPCODES(VBS_OP_ENUM)
#undef VBS_OP_ENUM
};

// The compiler picks an instruction of these families by the kind of variable.
static_assert(static_cast<uint32_t>(Op::IndexOuter) - static_cast<uint32_t>(Op::IndexLocal) == 4 &&
              static_cast<uint32_t>(Op::MulLetLocals) - static_cast<uint32_t>(Op::MulLet) == 3 &&
              static_cast<uint32_t>(Op::SubLetLocals) - static_cast<uint32_t>(Op::SubLet) == 3 &&
              static_cast<uint32_t>(Op::StoreIndexOuter) - static_cast<uint32_t>(Op::StoreIndexLocal) == 4);

// A variable word of AddLet and its kin: a local of the frame, a parameter
// (whose reference is followed), a global slot, a field of Me, or the index
// of a constant.
enum class VariableKind : uint32_t { Local, Param, Global, Field, Constant };
constexpr uint32_t kVariableKindShift = 29;
constexpr uint32_t kVariableIndexMask = (1u << kVariableKindShift) - 1;
constexpr uint32_t variableWord(VariableKind kind, uint32_t index) {
  return static_cast<uint32_t>(kind) << kVariableKindShift | index;
}

// AddLetElementLocals' array word: the element is the left operand ("x = a(i) + y").
constexpr uint32_t kElementOnLeft = 1u << 31;

// Operand words that follow each instruction.
int operandCount(Op op);

// DimArray's count word: the number of bounds, and whether a later script text
// declares again an array the running scripts have.
constexpr uint32_t kDimCountMask = 0xFFFFu;
constexpr uint32_t kDimRedeclares = 1u << 16;

struct CodePosition {
  uint32_t pc;
  int32_t line;
  int32_t column;
  bool statement;  // a statement starts here: where On Error Resume Next goes on
};

// Part of a statement's header where On Error Resume Next goes on somewhere
// else than at the next statement: after a whole Select Case whose value
// failed, or with a different error (a For Each collection that failed).
struct ResumeSpan {
  uint32_t begin, end;  // instructions [begin, end)
  uint32_t target;      // or kResumeAtNextStatement
  int32_t number;       // recorded instead of the error's own; 0: the error's own
};
constexpr uint32_t kResumeAtNextStatement = 0xFFFFFFFFu;

// A name resolved when the code runs (a name not declared when compiled).
struct NameSite {
  enum Kind : uint8_t { Unresolved, Variable, ReadOnly, Procedure, ItemMember };
  std::u16string name;
  int32_t implicitSlot = -1;  // the implicit local, -1 where there is none
  uint32_t generation = 0;    // of the global names when last resolved; 0 = never
  Kind kind = Unresolved;
  uint32_t index = 0;  // global slot or procedure slot
  automation::DispId dispId = automation::kDispIdUnknown;
};

// obj.name, with the last look-up kept.
struct MemberSite {
  std::u16string name;
  const void* key = nullptr;  // memberTableKey of the object last seen
  automation::DispId id = automation::kDispIdUnknown;
  const ClassDef* cls = nullptr;  // script class last seen
  int32_t member = -1;
};

enum class ProcRole : uint8_t { Procedure, GlobalCode, Chunk };

struct Procedure {
  std::u16string name;
  ProcKind kind = ProcKind::Sub;
  ProcRole role = ProcRole::Procedure;
  bool isPublic = true;
  uint32_t paramCount = 0;
  std::vector<uint8_t> byVal;
  bool anyByVal = false;    // some parameter is ByVal
  uint32_t localCount = 0;  // parameters, the result slot, locals and hidden temporaries
  uint32_t maxStack = 0;
  std::vector<uint32_t> code;
  std::vector<automation::Variant> constants;
  mutable std::vector<NameSite> names;  // caches, filled while running
  mutable std::vector<MemberSite> members;
  std::vector<CodePosition> positions;
  std::vector<ResumeSpan> resumeSpans;
  std::vector<std::u16string> localNames;  // by slot; empty for hidden ones
  ClassDef* owner = nullptr;
  Module* module = nullptr;
  int line = 0;

  uint32_t resultSlot() const noexcept { return paramCount; }
  uint32_t frameSize() const noexcept { return localCount + maxStack; }
  // The statement position of an instruction.
  const CodePosition* positionOf(uint32_t pc) const noexcept;
  // Where On Error Resume Next continues after an error at pc, and the error
  // number it records there instead of the error's own (0: the error's own).
  uint32_t resumePoint(uint32_t pc, int32_t* number = nullptr) const noexcept;
};

struct ClassMember {
  enum class Kind : uint8_t { Field, Method, Property };
  std::u16string name;
  automation::DispId id = 0;
  bool isPublic = true;
  Kind kind = Kind::Field;
  uint32_t field = 0;
  Procedure* method = nullptr;
  Procedure* get = nullptr;
  Procedure* let = nullptr;
  Procedure* set = nullptr;
};

struct FieldDef {
  std::u16string name;
  bool isArray = false;
  std::vector<int32_t> upperBounds;  // empty for a dynamic array
};

struct ClassDef {
  std::u16string name;
  std::vector<FieldDef> fields;
  std::vector<ClassMember> members;
  std::unordered_map<std::u16string, uint32_t, automation::NoCaseHash, automation::NoCaseEqual> byName;
  std::unordered_map<std::u16string, automation::Variant, automation::NoCaseHash, automation::NoCaseEqual> constants;
  int32_t defaultMember = -1;
  Procedure* initialize = nullptr;
  Procedure* terminate = nullptr;
  Module* module = nullptr;

  int32_t find(std::u16string_view name) const;
  int32_t findById(automation::DispId id) const;
};

struct Module {
  std::vector<std::unique_ptr<Procedure>> procedures;
  std::vector<std::unique_ptr<ClassDef>> classes;
  Procedure* globalCode = nullptr;
  bool optionExplicit = false;
};

}  // namespace vbscript
