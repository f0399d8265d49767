// "XML Import Setup": units, references, auto-extend and the DTD of the XML import.
#pragma once

#include "forms/InternationalForm.h"

class THandler;
class TImporter;

class TSetupDlg : public TInternationalForm {
 public:
  TSetupDlg();
  // Shows the handler's settings (or, greyed, those of the file read, when it has DRAWING_INFO)
  // and takes them over on OK.
  static void Execute(THandler& Handler, const TImporter& Importer);

 private:
  void Browse();
};
