// Section information of a machine configuration's plates or studs: the section profile, its
// base-metal thickness and material grade as rows of fixed tables, and the per-section options
// the tooling reads. Also the four tables of thickness and grade rows, metric and imperial.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TDStream;
class TUSection;
class TMultiSectionUtf8Ini;

// What a boxing piece is made of: the stick's own kind, a stud or a plate.
enum class TBoxingPieceType : std::int32_t { bptSelf, bptStud, bptPlate };

struct RThicknessInfo {
  std::string FaLabel;    // shown and stored, such as "0.75mm"
  double FThickness = 0;  // mm

  static RThicknessInfo Create(std::string Label, double Thickness) { return {std::move(Label), Thickness}; }
  // Becomes the row of the imperial or metric table whose label equals aLabel (letter case
  // counts), or row 0 of that table when none does.
  void Update(const std::string& aLabel, bool UseImperial);

  void Load(TDStream& S);
  void Store(TDStream& S) const;
};

struct RStrengthInfo {
  std::string FaLabel;   // grade, such as "G550"
  double FUltimate = 0;  // MPa
  double FYield = 0;     // MPa

  static RStrengthInfo Create(std::string Label, double Ultimate, double Yield) {
    return {std::move(Label), Ultimate, Yield};
  }
  void Update(const std::string& aLabel, bool UseImperial);

  void Load(TDStream& S);
  void Store(TDStream& S) const;
};

// A fixed table of rows; an index outside it raises std::out_of_range "Argument out of range".
template <class TRow>
class TRowTable {
 public:
  explicit TRowTable(std::vector<TRow> Rows) : FRows(std::move(Rows)) {}
  int Count() const { return int(FRows.size()); }
  const TRow& operator[](int Index) const {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("Argument out of range");
    return FRows[std::size_t(Index)];
  }
  // The index of the row with this label (letter case counts), or -1.
  int IndexOf(const std::string& Label) const {
    for (int I = 0; I < Count(); ++I)
      if (FRows[std::size_t(I)].FaLabel == Label) return I;
    return -1;
  }
  auto begin() const { return FRows.begin(); }
  auto end() const { return FRows.end(); }

 private:
  std::vector<TRow> FRows;
};

using TThicknessTable = TRowTable<RThicknessInfo>;
using TStrengthTable = TRowTable<RStrengthInfo>;

// The shared tables; row order is the order of the dialogs' choice lists, row 0 the fallback.
const TThicknessTable& AvailableThicknesses_Metric();
const TThicknessTable& AvailableThicknesses_Imperial();
const TStrengthTable& AvailableStrengths_Metric();
const TStrengthTable& AvailableStrengths_Imperial();
// The pair that UseImperial selects.
const TThicknessTable& AvailableThicknesses(bool UseImperial);
const TStrengthTable& AvailableStrengths(bool UseImperial);

class TSectionInfo : public TObject {
 public:
  RThicknessInfo BaseMetal;
  bool Boxable = false;
  TBoxingPieceType BoxingPieceType = TBoxingPieceType::bptSelf;
  bool UseCruciform = false;
  bool DoubleDimples = false;
  double Fastener1 = 20.5;  // height of fastener 1 from the web, mm
  double Fastener2 = 0;     // height of fastener 2 from the web, mm
  bool UseChamfer = false;
  // -1, or the section ID that was asked for but is not in the section list (the profile is
  // then the default section).
  std::int32_t InvalidSectionID = -1;
  TUSection* SectionProfile = nullptr;  // an item of the program's section list; not owned
  RStrengthInfo Strength;

  // Fastener1 20.5, Fastener2 0, flags off, own boxing pieces, the default section, metric
  // thickness and grade rows 0. Raises EMorvantaException when the section list is not loaded.
  static std::unique_ptr<TSectionInfo> CreateDefault();
  // Every field; the profile is the same section.
  static std::unique_ptr<TSectionInfo> Clone(const TSectionInfo& aClonee);
  // The profile is the first section of the section list with the stored ID; none raises
  // "Unable to assign Section %d while loading a TSectionInfo". UseCruciform is not stored.
  explicit TSectionInfo(TDStream& S);
  void Store(TDStream& S) const;

  // The profile's section ID; -1 when there is no profile.
  std::int32_t SectionID() const;

  // The seven per-section keys, from Section, then OptionalSection.
  static const std::vector<std::string>& IniKeys();
  void ReadIniData(const TMultiSectionUtf8Ini& IFile, const std::string& Section, const std::string& OptionalSection);

  // The default section, item 0 of the program's section list.
  static TUSection* DefaultSection();
  // The first section of the section list with this ID, or null.
  static TUSection* SectionByID(std::int32_t ID);

 private:
  TSectionInfo() = default;
};
