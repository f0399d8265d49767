#include "RoofTypes.h"

#include "Face.h"
#include "Panel.h"

void RegisterRoofTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterFaceTypes();
  RegisterPanelTypes();
}
