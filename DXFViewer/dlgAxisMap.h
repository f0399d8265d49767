// The axis mapping dialog: which drawing axis becomes CAD X and which CAD Y.
#pragma once

#include "DXFConverter.h"
#include "forms/InternationalForm.h"

class TdlgAxisMap : public TInternationalForm {
 public:
  TdlgAxisMap();
  // Shows the dialog preset to Map; the chosen mapping on OK, Map otherwise.
  static TAxisMapping Execute(TAxisMapping Map);

  void SetMapping(TAxisMapping Map);
  // The mapping the two lists name; false while both name the same axis.
  bool Mapping(TAxisMapping& Map) const;

 private:
  void CloseQuery(bool& CanClose);
};
