#include "RoofTypes.h"

#include "Face.h"
#include "Panel.h"
#include "Roof.h"
#include "RoofFace.h"

void RegisterRoofTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterFaceTypes();
  RegisterPanelTypes();
  RegisterRoofFaceTypes();
  RegisterRoofEntityType();
}
