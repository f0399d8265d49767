// The rows of the roll-former database.
#include "Firebird_Generate.h"

#include <bit>

#include "DataModule.h"

namespace {

void PutDouble(std::string& out, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int64_t Returned(const std::optional<std::int64_t>& id) {
  if (!id) throw EDatabaseError("The database gave no identifier for the new row");
  return *id;
}

}  // namespace

std::string DwgDataAsString(const RDwgData& D) {
  std::string out;
  out.reserve(89);
  for (const RPoint2D* p : {&D.P1, &D.P2, &D.P3, &D.P4, &D.TextPosition}) {
    PutDouble(out, p->X);
    PutDouble(out, p->Y);
  }
  PutDouble(out, D.TextAngle);
  out += static_cast<char>(D.AllowChange ? 1 : 0);
  return out;
}

void TFirebirdGenerate::Project(const RProjectData& R) {
  PlanOrder = 0;
  ProjectID = std::uint32_t(Returned(
      FData.Execute("INSERT INTO PROJECT (NAME, CLIENT, JOB_NUMBER, BUILD_ORDER) VALUES (?, ?, ?, ?) RETURNING PK_ID",
                    {R.Name, R.Client, R.JobNum, std::int64_t(0)})));
}

void TFirebirdGenerate::Plan(const RPlanData& R) {
  FrameOrder = 0;
  PlanID = std::uint32_t(
      Returned(FData.Execute("INSERT INTO PLANS (FK_ID, NAME, BUILD_ORDER) VALUES (?, ?, ?) RETURNING PK_ID",
                             {std::int64_t(ProjectID), R.Name, std::int64_t(PlanOrder)})));
  ++PlanOrder;
}

void TFirebirdGenerate::Frame(const RFrameData& R) {
  StickOrder = 0;
  FrameQuantity = R.Quantity;
  FrameID =
      std::uint32_t(Returned(FData.Execute("INSERT INTO FRAMES (FK_ID, NAME, BUILD_ORDER, QUANTITY, DWG_DATA, MODE) "
                                           "VALUES (?, ?, ?, ?, ?, ?) RETURNING PK_ID",
                                           {std::int64_t(PlanID), R.Name, std::int64_t(FrameOrder),
                                            std::int64_t(R.Quantity), TBlobBytes{DwgDataAsString(R.Plan)}, R.Mode})));
  ++FrameOrder;
}

std::int64_t TFirebirdGenerate::LookupProfile(std::int32_t SectionID) {
  if (auto id = FData.Execute("SELECT PK_ID FROM PROFILE WHERE SECTION_ID = ?", {std::int64_t(SectionID)})) return *id;
  return Returned(
      FData.Execute("INSERT INTO PROFILE (SECTION_ID) VALUES (?) RETURNING PK_ID", {std::int64_t(SectionID)}));
}

void TFirebirdGenerate::Stick(const RStickData& R) {
  const std::int64_t profile = LookupProfile(R.SectionID);
  FData.Execute(
      "INSERT INTO STICKS (FK_ID, NAME, STICK_LENGTH, BUILD_ORDER, QUANTITY, SECTION, FLIPPED, FLAGS, DWG_DATA, TOOLS, "
      "PROFILE_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {std::int64_t(FrameID), R.Name, R.Length, std::int64_t(StickOrder), std::int64_t(FrameQuantity), R.StickType,
       std::int64_t(R.Flipped ? 1 : 0), std::int64_t(R.Flags), TBlobBytes{DwgDataAsString(R.Plan)},
       TBlobBytes{R.Operations}, profile});
  ++StickOrder;
}
