// The property form of the project, shown by the main window in place of the CAD view while the
// project's node of the project tree is selected: name, job number, client and creation date, and
// the material summary per frame kind (one row per plan, or one per kind on "Totals") with a
// footer that adds the rows up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/InternationalForm.h"

class TProject;
class TPlan;

class TProjectProperties : public TInternationalForm {
 public:
  TProjectProperties();
  ~TProjectProperties() override;

  // Shows the project's details and its summary on the tab last used.
  void ShowDetails(const TProject& Project);
  void SetNameLabel(const std::string& Value);
  void SetClientLabel(const std::string& Value);
  void SetJobNumLabel(const std::string& Value);
  // Fills the summary again (the unit system changed).
  void Refresh();

  std::uint8_t GridKind() const { return FGridKind; }

 protected:
  void FormCreate() override;
  void DoShow() override;

 private:
  struct TRowValues {
    std::string Name;
    int Frames = 0;
    double Plates = 0, Studs = 0;  // millimetres
    int Fastenings = 0;
  };
  void TabChanged();
  void SelectTab(int Tab);
  TRowValues PlanRow(TPlan& Plan) const;
  TRowValues SummaryRow(std::uint8_t Kind) const;
  void ShowRows(const std::vector<TRowValues>& Rows);

  const TProject* FProject = nullptr;  // not owned
  std::uint8_t FGridKind = 0;
  std::vector<TPlan*> FGridList;
};

// The summary tab a new form opens on: the one used last while the program runs; back to the
// first when a project closes.
int& ProjectPropertiesTab();

// A length as the summary shows it: feet and inches, or metres with thousands separators and three
// decimals.
std::string SummaryLength(double Millimetres);
