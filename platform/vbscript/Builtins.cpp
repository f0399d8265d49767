#include "Builtins.h"

namespace vbscript {

const BuiltinLibrary& BuiltinLibrary::standard() {
  static const BuiltinLibrary library;
  return library;
}

BuiltinLibrary::BuiltinLibrary() {
  add(conversionFunctions());
  add(inspectionFunctions());
  add(runtimeFunctions());
  add(languageConstants());
  add(stringFunctions());
  add(byteFunctions());
  add(mathFunctions());
  add(dateFunctions());
  add(formatFunctions());
  add(miscFunctions());
  add(miscConstants());
}

void BuiltinLibrary::add(std::span<const BuiltinFunction> part) {
  for (const BuiltinFunction& f : part) {
    auto [it, inserted] = functionIndex_.emplace(std::u16string(f.name), static_cast<int>(functions_.size()));
    if (inserted) {
      functions_.push_back(f);
    } else {
      functions_[static_cast<std::size_t>(it->second)] = f;
    }
  }
}

void BuiltinLibrary::add(std::span<const BuiltinConstant> part) {
  for (const BuiltinConstant& c : part) constants_[std::u16string(c.name)] = c.value();
}

int BuiltinLibrary::findFunction(std::u16string_view name) const {
  auto it = functionIndex_.find(std::u16string(name));
  return it == functionIndex_.end() ? -1 : it->second;
}

const automation::Variant* BuiltinLibrary::findConstant(std::u16string_view name) const {
  auto it = constants_.find(std::u16string(name));
  return it == constants_.end() ? nullptr : &it->second;
}

}  // namespace vbscript
