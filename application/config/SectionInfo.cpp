#include "SectionInfo.h"

#include "AppSettings.h"
#include "ConfigFiles.h"
#include "Configuration.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"
#include "utf8ini/Utf8Ini.h"

namespace {

const std::vector<std::string> kSectionInfoKeys = {"BoxingPieceType", "Boxable", "UseCruciform", "DoubleDimples",
                                                   "UseChamfer",      "Dimple1", "Dimple2"};

}  // namespace

// ---- tables -----------------------------------------------------------------------------------

const TStrengthTable& AvailableStrengths_Metric() {
  static const TStrengthTable Table({{"G250", 320, 250},
                                     {"G300", 340, 300},
                                     {"G350", 420, 350},
                                     {"G450", 480, 450},
                                     {"G500", 520, 500},
                                     {"G550", 550, 550}});
  return Table;
}

const TThicknessTable& AvailableThicknesses_Metric() {
  static const TThicknessTable Table({{"0.4mm", 0.4},
                                      {"0.55mm", 0.55},
                                      {"0.75mm", 0.75},
                                      {"0.95mm", 0.95},
                                      {"1.15mm", 1.15},
                                      {"1.55mm", 1.55},
                                      {"1.95mm", 1.95}});
  return Table;
}

const TStrengthTable& AvailableStrengths_Imperial() {
  // The yield value of this grade is the larger of the two; both are only stored and compared.
  static const TStrengthTable Table({{"50ksi", 550, 620}});
  return Table;
}

const TThicknessTable& AvailableThicknesses_Imperial() {
  static const TThicknessTable Table({{"33 mil", 0.84}, {"43 mil", 1.09}, {"54 mil", 1.37}});
  return Table;
}

const TThicknessTable& AvailableThicknesses(bool UseImperial) {
  return UseImperial ? AvailableThicknesses_Imperial() : AvailableThicknesses_Metric();
}

const TStrengthTable& AvailableStrengths(bool UseImperial) {
  return UseImperial ? AvailableStrengths_Imperial() : AvailableStrengths_Metric();
}

// ---- rows -------------------------------------------------------------------------------------

void RThicknessInfo::Update(const std::string& aLabel, bool UseImperial) {
  const TThicknessTable& Table = AvailableThicknesses(UseImperial);
  const int I = Table.IndexOf(aLabel);
  *this = Table[I < 0 ? 0 : I];
}

void RStrengthInfo::Update(const std::string& aLabel, bool UseImperial) {
  const TStrengthTable& Table = AvailableStrengths(UseImperial);
  const int I = Table.IndexOf(aLabel);
  *this = Table[I < 0 ? 0 : I];
}

void RThicknessInfo::Load(TDStream& S) {
  FaLabel = S.ReadUnicodeStr();
  FThickness = S.ReadValue<double>();
}

void RThicknessInfo::Store(TDStream& S) const {
  S.WriteUnicodeStr(FaLabel);
  S.WriteValue(FThickness);
}

void RStrengthInfo::Load(TDStream& S) {
  FaLabel = S.ReadUnicodeStr();
  FUltimate = S.ReadValue<double>();
  FYield = S.ReadValue<double>();
}

void RStrengthInfo::Store(TDStream& S) const {
  S.WriteUnicodeStr(FaLabel);
  S.WriteValue(FUltimate);
  S.WriteValue(FYield);
}

// ---- TSectionInfo -----------------------------------------------------------------------------

TUSection* TSectionInfo::DefaultSection() {
  TDCollection* Sections = SectionCollection();
  TUSection* Section = Sections && Sections->Count() > 0 ? dynamic_cast<TUSection*>(Sections->At(0)) : nullptr;
  if (!Section) throw EMorvantaException("The list of steel sections has not been loaded");
  return Section;
}

TUSection* TSectionInfo::SectionByID(std::int32_t ID) {
  TDCollection* Sections = SectionCollection();
  if (!Sections) return nullptr;
  for (TObject* Item : *Sections) {
    auto* Section = dynamic_cast<TUSection*>(Item);
    if (Section && std::int64_t(Section->ID()) == ID) return Section;
  }
  return nullptr;
}

std::unique_ptr<TSectionInfo> TSectionInfo::CreateDefault() {
  std::unique_ptr<TSectionInfo> Info(new TSectionInfo());
  Info->SectionProfile = DefaultSection();
  Info->BaseMetal = AvailableThicknesses_Metric()[0];
  Info->Strength = AvailableStrengths_Metric()[0];
  return Info;
}

std::unique_ptr<TSectionInfo> TSectionInfo::Clone(const TSectionInfo& aClonee) {
  return std::unique_ptr<TSectionInfo>(new TSectionInfo(aClonee));
}

TSectionInfo::TSectionInfo(TDStream& S) {
  Boxable = S.ReadBool();
  BoxingPieceType = static_cast<TBoxingPieceType>(S.ReadValue<std::int32_t>());
  DoubleDimples = S.ReadBool();
  Fastener1 = S.ReadValue<double>();
  Fastener2 = S.ReadValue<double>();
  UseChamfer = S.ReadBool();
  InvalidSectionID = S.ReadValue<std::int32_t>();
  const auto ID = S.ReadValue<std::int32_t>();
  SectionProfile = SectionByID(ID);
  if (!SectionProfile)
    throw std::runtime_error(
        FormatText("Unable to assign Section %d while loading a TSectionInfo", {std::to_string(ID)}));
  Strength.Load(S);
  BaseMetal.Load(S);
}

void TSectionInfo::Store(TDStream& S) const {
  S.WriteBool(Boxable);
  S.WriteValue(static_cast<std::int32_t>(BoxingPieceType));
  S.WriteBool(DoubleDimples);
  S.WriteValue(Fastener1);
  S.WriteValue(Fastener2);
  S.WriteBool(UseChamfer);
  S.WriteValue(InvalidSectionID);
  S.WriteValue(SectionID());
  Strength.Store(S);
  BaseMetal.Store(S);
}

std::int32_t TSectionInfo::SectionID() const { return SectionProfile ? std::int32_t(SectionProfile->ID()) : -1; }

const std::vector<std::string>& TSectionInfo::IniKeys() { return kSectionInfoKeys; }

void TSectionInfo::ReadIniData(const TMultiSectionUtf8Ini& IFile, const std::string& Section,
                               const std::string& OptionalSection) {
  const std::vector<std::string> Sections = {Section, OptionalSection};
  BoxingPieceType = static_cast<TBoxingPieceType>(ConfigInteger(IFile, Sections, kSectionInfoKeys[0], 0, 0, 2));
  Boxable = ConfigBool(IFile, Sections, kSectionInfoKeys[1], false);
  UseCruciform = ConfigBool(IFile, Sections, kSectionInfoKeys[2], false);
  DoubleDimples = ConfigBool(IFile, Sections, kSectionInfoKeys[3], false);
  UseChamfer = ConfigBool(IFile, Sections, kSectionInfoKeys[4], false);
  Fastener1 = ConfigLength(IFile, Sections, kSectionInfoKeys[5], 20.5);
  Fastener2 = ConfigLength(IFile, Sections, kSectionInfoKeys[6], 20.5);
}

// ---- the configuration's section informations -------------------------------------------------

namespace {

void SetProfileByID(TSectionInfo& Info, std::int32_t ID) {
  if (ID == -1) return;
  if (TUSection* Section = TSectionInfo::SectionByID(ID)) {
    Info.SectionProfile = Section;
    Info.InvalidSectionID = -1;
  } else {
    Info.SectionProfile = TSectionInfo::DefaultSection();
    Info.InvalidSectionID = ID;
  }
}

void SetProfileByName(TSectionInfo& Info, const std::optional<std::string>& Name) {
  if (!Name) return;
  if (*Name == "Unassigned") {
    Info.SectionProfile = TSectionInfo::DefaultSection();
    return;
  }
  TDCollection* Sections = SectionCollection();
  if (!Sections) return;
  for (TObject* Item : *Sections) {
    auto* Section = dynamic_cast<TUSection*>(Item);
    if (Section && Item != Sections->At(0) && Section->Caption() == *Name) {
      Info.SectionProfile = Section;
      Info.InvalidSectionID = -1;
      return;
    }
  }
  // No section bears the caption (such as the placeholder of a section list whose ID was not
  // found): the previous profile stays.
}

}  // namespace

void TConfiguration::UpdateSectionProfiles(std::int32_t PlateSectionID, std::int32_t StudSectionID) {
  SetProfileByID(*Plate, PlateSectionID);
  SetProfileByID(*Stud, StudSectionID);
}

void TConfiguration::UpdateSectionProfiles(const std::optional<std::string>& PlateSectionName,
                                           const std::optional<std::string>& StudSectionName) {
  SetProfileByName(*Plate, PlateSectionName);
  SetProfileByName(*Stud, StudSectionName);
}

void TConfiguration::UpdateSectionIniData(const TMultiSectionUtf8Ini& IFile, std::int32_t PlateSectionID,
                                          std::int32_t StudSectionID) {
  UpdateSectionProfiles(PlateSectionID, StudSectionID);
  Plate->ReadIniData(IFile, "PLATE", "PLATE_OPTIONAL");
  Stud->ReadIniData(IFile, "STUD", "STUD_OPTIONAL");
}
