// The running state of one script engine: global names and their values, the
// loaded code, the frames of running procedures on one value stack, the Err
// object and the limits that keep a hostile script from exhausting the process.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Compiler.h"
#include "Program.h"
#include "ScriptError.h"
#include "ScriptRuntimeObjects.h"
#include "automation/Dispatch.h"

namespace automation {
class AutomationError;
class SafeArray;
struct LocaleInfo;
}  // namespace automation

namespace vbscript {

class ScriptObject;
class ErrObject;

struct EngineLimits {
  uint32_t maxCallDepth = 3000;    // nested procedure calls
  uint32_t stackSlots = 1u << 18;  // Variants for the locals and operands of all frames
  uint32_t maxNativeDepth = 100;  // runs nested through native code (default members, Class_Terminate, host call-backs)
  std::size_t maxMemory = std::size_t(1) << 30;  // bytes of strings, arrays and objects while a script runs
};

struct Frame {
  const Procedure* proc = nullptr;
  const uint32_t* code = nullptr;  // proc's instructions, at hand for the return to this frame
  uint32_t pc = 0;                 // the instruction running (a call in a suspended frame)
  automation::Variant* base = nullptr;
  automation::Variant* sp = nullptr;  // operand top of a suspended frame
  ScriptObject* me = nullptr;
  automation::Variant* outer = nullptr;       // slots of the procedure an Execute text runs in
  automation::Variant* resultSlot = nullptr;  // where the caller wants the result
  uint32_t lockMark = 0;
  bool resumeNext = false;
  bool boundary = false;  // returns to native code
};

// The frames of running procedures: room for the deepest nesting the limits
// allow is taken once, so frames never move while references to them live.
class FrameStack {
 public:
  void reserve(std::size_t n) {
    store_ = std::make_unique<Frame[]>(n);
    capacity_ = n;
  }
  Frame& emplace_back() noexcept { return store_[size_++] = Frame{}; }
  Frame& push(const Frame& f) noexcept { return store_[size_++] = f; }
  void pop_back() noexcept { --size_; }
  Frame& back() noexcept { return store_[size_ - 1]; }
  const Frame& back() const noexcept { return store_[size_ - 1]; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }

 private:
  std::unique_ptr<Frame[]> store_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// State the built-in library keeps per engine.
struct LibraryState {
  uint32_t rndSeed = 0x50000;  // the random-number generator's 24-bit state
  int32_t locale = 1033;       // what GetLocale answers
  // The locale the engine's conversions follow while its code runs; null for
  // United States English, the automation layer's default.
  const automation::LocaleInfo* localeInfo = nullptr;
};

struct ErrState {
  int32_t number = 0;
  std::u16string description;
  std::u16string source;
  std::u16string helpFile;
  int32_t helpContext = 0;
};

class Runtime final : public GlobalScope {
 public:
  explicit Runtime(const EngineLimits& limits);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void addRef() noexcept { ++refs_; }
  void release() noexcept {
    if (--refs_ == 0) delete this;
  }

  // GlobalScope
  const GlobalEntry* findGlobal(std::u16string_view name) const override;
  uint32_t globalSlotCount() const override { return globalCount_; }
  uint32_t procedureSlotCount() const override { return static_cast<uint32_t>(procSlots_.size()); }
  uint32_t classSlotCount() const override { return static_cast<uint32_t>(classSlots_.size()); }
  const automation::Variant& globalValue(uint32_t slot) const override { return global(slot); }
  const Procedure* procedureAt(uint32_t slot) const override { return procSlots_[slot]; }

  // ---- loading ----
  // Enters a compiled text's global names and keeps its code.
  Module* load(CompiledScript compiled);
  void addNamedItem(std::u16string_view name, automation::Ref<automation::Dispatch> object, bool globalMembers);
  automation::Variant& global(uint32_t slot) const { return chunks_[slot >> 8][slot & 255]; }
  const ClassDef* findClass(std::u16string_view name) const;
  // A new global variable (an undeclared name assigned in global code).
  uint32_t declareGlobal(std::u16string_view name);
  const Procedure* findProcedure(std::u16string_view name) const;
  // Visible global names with their kinds, in no particular order.
  std::vector<std::pair<std::u16string, GlobalEntry>> globalNames() const;

  // ---- running; failures throw AutomationError or ScriptAbort ----
  void runGlobalCode(const Module& module);
  // Host: a call from outside any running script (or nested in one); Terminator: Class_Terminate
  // of an object released from native code, which a stop of the script also stops.
  enum class Entry { Host, Terminator };
  automation::Variant callProcedure(const Procedure* proc, ScriptObject* me, std::span<automation::Variant> args,
                                    automation::Variant* outer = nullptr, Entry entry = Entry::Host);
  // A member of a script object invoked from native code.
  void invokeMember(ScriptObject* object, int32_t member, uint16_t kind, std::span<automation::Variant> args,
                    automation::Variant* result);
  // A new object of the class with Class_Initialize run.
  automation::Ref<ScriptObject> createObject(const ClassDef& cls);
  // Stops the running script at the next loop turn or call (any thread). The stop holds
  // until the host starts a new run: a handler that swallows it (Class_Terminate) leaves
  // the script it ran in to stop too.
  void interrupt() noexcept { interrupted_.store(true, std::memory_order_relaxed); }
  // Set by interrupt(); long-running native work (regular expressions) polls it.
  const std::atomic<bool>& interruptFlag() const noexcept { return interrupted_; }
  bool running() const noexcept { return !frames_.empty(); }

  // ---- errors ----
  ErrState& err() noexcept { return err_; }
  LibraryState& library() noexcept { return library_; }
  automation::Dispatch* errObject() const noexcept;
  void setErr(const automation::AutomationError& e);
  void clearErr() { err_ = ErrState{}; }

  // ---- lifetime ----
  // Releases globals (Class_Terminate runs for objects they held), then breaks
  // reference cycles between script objects and the dictionaries the script made
  // without running their terminators.
  void close();
  bool closed() const noexcept { return closed_; }
  bool terminatorsEnabled() const noexcept { return !closing_; }
  void track(ScriptObject* object) noexcept;
  void untrack(ScriptObject* object) noexcept;
  // The runtime objects holding values that this script made (emptied at close).
  HeldValuesList& heldValues() noexcept { return heldValues_; }
  const EngineLimits& limits() const noexcept { return limits_; }

 private:
  friend class ScriptObject;
  ~Runtime();

  struct NamedItem {
    uint32_t slot;
    bool globalMembers;
  };

  // interpreter (Interpreter.cpp)
  void execute(std::size_t stopDepth);
  bool handleError(automation::AutomationError& e, std::size_t stopDepth);
  void unwindTo(std::size_t depth) noexcept;
  void popFrame() noexcept;
  automation::Variant* nextFrameBase() const noexcept;
  // Returns the new frame.
  Frame& pushFrame(const Procedure* proc, automation::Variant* base, uint32_t argc, ScriptObject* me,
                   automation::Variant* resultSlot, automation::Variant* outer, bool boundary);
  void enterProcedure(const Procedure* proc, automation::Variant* base, uint32_t argc, ScriptObject* me,
                      automation::Variant* resultSlot, automation::Variant* outer, bool boundary);
  void ensureConstructed(automation::Variant* end);
  void releaseLocks(uint32_t mark) noexcept;
  // The variables of AddLet and its kin, by their variable words.
  automation::Variant& variable(uint32_t word, const Frame& f, automation::Variant* locals) const;
  const automation::Variant& operand(uint32_t word, const Frame& f, automation::Variant* locals) const;
  // The Let of a value to a variable (the value is left Empty).
  void letStore(automation::Variant& dst, automation::Variant& src);
  // The Let of AddLet (SubLet, MulLet) when both operands are numbers and the
  // variable holds one; false for anything else.
  template <Op op>
  bool letNumbers(const uint32_t* operands, const Frame& f, automation::Variant* locals);
  // The element families of instructions (each returns the new operand top).
  automation::Variant* indexOnStack(automation::Variant* target, uint32_t argc);
  automation::Variant* indexVariable(const automation::Variant& container, automation::Variant* args, uint32_t argc,
                                     bool inLocal, automation::Variant* sp);
  automation::Variant* storeIndexVariable(automation::Variant& container, automation::Variant* args, uint32_t argc,
                                          bool inLocal, automation::Variant* sp);
  void checkInterrupt() {
    if (interrupted_.load(std::memory_order_relaxed)) throw ScriptAbort();
  }

  // operations (RuntimeOps.cpp)
  void letStoreSlow(automation::Variant& dst, automation::Variant& src);
  void setStore(automation::Variant& dst, automation::Variant& src);
  void indexValue(const automation::Variant& container, automation::Variant* args, uint32_t argc,
                  automation::Variant& out);
  automation::Variant* elementOf(automation::SafeArray* array, automation::Variant* args, uint32_t argc);
  void storeIndexed(automation::Variant& container, automation::Variant* args, uint32_t argc,
                    automation::Variant& value, bool isSet);
  void refIndex(automation::Variant& slot, uint32_t argc);
  bool memberCall(MemberSite& site, automation::Variant* objSlot, uint32_t argc, uint16_t kind, Frame& caller);
  bool scriptMember(ScriptObject* object, int32_t member, uint16_t kind, automation::Variant* objSlot, uint32_t argc,
                    Frame& caller);
  void resolveSite(NameSite& site);
  // Returns the new operand top; pushed tells whether a frame was entered.
  automation::Variant* dynamicOp(Op op, NameSite& site, automation::Variant* sp, uint32_t argc, Frame& f, bool& pushed);
  void dimArray(automation::Variant& target, const uint32_t* bounds, uint32_t count, bool redeclares);
  void redim(automation::Variant& target, automation::Variant* bounds, uint32_t count, bool preserve);
  void erase(automation::Variant& target);
  bool forInit(automation::Variant& var, automation::Variant* limits, automation::Variant* values);
  bool forNext(automation::Variant& var, automation::Variant* limits);
  bool forEachInit(automation::Variant& var, automation::Variant& state, automation::Variant& collection);
  bool forEachNext(automation::Variant& var, automation::Variant& state);
  void append(automation::Variant& target, automation::Variant& value);
  void concatCheck(automation::Variant* operands, uint32_t count, uint32_t checked);
  automation::Variant concatJoin(automation::Variant* operands, uint32_t count, uint32_t checked);
  automation::Variant newObject(const automation::Variant& className);
  void executeText(const automation::Variant& text, bool global, Frame& f);
  automation::Variant evalText(const automation::Variant& text, Frame& f);
  void callBuiltin(uint32_t index, automation::Variant* args, uint32_t argc);

  std::atomic<uint32_t> refs_{0};
  EngineLimits limits_;

  // global names and values
  std::unordered_map<std::u16string, GlobalEntry, automation::NoCaseHash, automation::NoCaseEqual> names_;
  std::vector<std::unique_ptr<automation::Variant[]>> chunks_;
  uint32_t globalCount_ = 0;
  std::vector<const Procedure*> procSlots_;
  std::vector<const ClassDef*> classSlots_;
  std::vector<NamedItem> namedItems_;
  uint32_t generation_ = 1;
  std::vector<std::unique_ptr<Module>> modules_;

  // frames and the value stack
  automation::Variant* stack_ = nullptr;
  automation::Variant* stackEnd_ = nullptr;
  automation::Variant* constructedEnd_ = nullptr;
  FrameStack frames_;
  std::vector<automation::SafeArray*> locks_;
  automation::Variant boundaryResult_;
  uint32_t nativeDepth_ = 0;
  // Slots of running procedures that Execute "Dim name" declared under Option
  // Explicit, with the depth of the frame they belong to (innermost last).
  std::vector<std::pair<std::size_t, uint32_t>> executeDims_;
  std::atomic<bool> interrupted_{false};

  // errors
  ErrState err_;
  LibraryState library_;
  automation::Ref<ErrObject> errObject_;
  int lastLine_ = 0;  // where the error that handleError let go was raised
  int lastColumn_ = 0;
  bool lastPositionValid_ = false;

  // objects alive, for breaking cycles at close
  ScriptObject* objects_ = nullptr;
  HeldValuesList heldValues_;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace vbscript
