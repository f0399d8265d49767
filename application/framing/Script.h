// The builder script of a frame as the frame stores it: the script's name, the builder object's
// settings and the features the user added, each a set of named settings. Running a script is
// the script engine's job; a frame reaches it through TScript::Execute.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One setting of a builder or feature object, kept as the stored texts of its value.
class TVBAttribute : public TObject {
 public:
  static constexpr std::int32_t ArrayFlag = 0x2000;

  std::string Name;
  std::int32_t FValueType = 12;
  std::int32_t FArrayType = 12;
  bool FIsCoordArray = false;
  bool FIsEnumeratedList = false;
  std::int32_t ListIndex = 0;
  bool ReadOnly = false;
  std::string Value;                  // not an array
  std::vector<std::string> Elements;  // an array: one text per element, two (X, Y) per coordinate row

  TVBAttribute(std::string_view aName, std::int32_t aType, std::string_view aValue);
  explicit TVBAttribute(TDStream& S);
  void Store(TDStream& S) const;
  bool IsArray() const { return FValueType & ArrayFlag; }
  // The value as display text (arrays: their elements separated by ", ").
  std::string ValueAsString() const;
};

// A builder or feature object: its name, its script class and its settings in order.
class TVBClass : public TObject {
 public:
  std::string FName;
  std::string FVBClassName;
  std::vector<std::pair<std::string, std::unique_ptr<TVBAttribute>>> Attributes;
  double FOffset = 0;  // of a feature: its start along the wall
  double FWidth = 0;   // its extent along the wall
  bool FVisible = false;

  TVBClass(std::string_view aName, std::string_view aClassName);
  explicit TVBClass(TDStream& S);
  ~TVBClass() override;
  void Store(TDStream& S) const;
  TVBAttribute* Attribute(std::string_view aName) const;
};

class TScript : public TObject {
 public:
  std::string Name;
  std::unique_ptr<TVBClass> Builder;
  std::unique_ptr<TDCollection> Features;  // of TVBClass

  explicit TScript(std::string_view AName);
  explicit TScript(TDStream& S);
  ~TScript() override;
  void Store(TDStream& S) const;
  // "<new>" and "Auto" give a new empty script of that name; any other a stored copy.
  std::unique_ptr<TScript> Clone() const;
  TVBClass* Feature(int Index) const;

  // Calls a routine of the opened script through the script engine. Raises when no engine is
  // installed or the routine fails.
  void Execute(std::string_view Routine);
};

// The script engine's entry for running a routine of a frame's script; empty until the
// scripting subsystem installs it.
using TScriptRunner = std::function<void(TScript& Script, std::string_view Routine)>;
void SetScriptRunner(TScriptRunner Runner);

// Registers 6000 (script), 6001 (builder or feature object) and 6002 (setting).
void RegisterScriptTypes();
