// Builder scripts of the user's folder for the property dialog tests: "Plain" places nothing and
// has no settings; "Inspected" has a builder with one setting and doors that tell their place.
#pragma once

#include <filesystem>
#include <fstream>

// A builder with one setting and a feature class that tells its place along the wall.
inline const char* const Inspected = R"('[MVTA2000-0]
'[ALL]
Class TB
  Public Height
  Private Sub Class_Initialize
    Height = 2400.5
  End Sub
End Class
Class TDoor
  Public Width
  Function GetPosition
    GetPosition = Array(300, 820)
  End Function
End Class
Dim Builder
Function Main
  Set Builder = New TB
  Set Main = Builder
End Function
Function GetFeatures
  GetFeatures = Array("TDoor")
End Function
Function MakeFeature(C, N)
  Set MakeFeature = New TDoor
End Function
Sub Build()
End Sub
)";

inline void WritePropertyScripts(const std::filesystem::path& Folder) {
  std::filesystem::create_directories(Folder);
  std::ofstream(Folder / "Plain.vbs") << "'[MVTA2000-0]\n'[ALL]\nClass TPlain\nEnd Class\nDim Builder\n"
                                         "Function Main()\n  Set Builder = New TPlain\n  Set Main = Builder\n"
                                         "End Function\nSub Build()\nEnd Sub\n";
  std::ofstream(Folder / "Inspected.vbs") << Inspected;
}

// A plan script: its builder has one setting and "Build" lays one wall out on the active plan.
inline const char* const Layout = R"('[MVTA2000-0]
'[ALL]
'[PLAN]
Class TLayout
  Public Spacing
  Private Sub Class_Initialize
    Spacing = 600
  End Sub
End Class
Dim Builder
Function Main
  Set Builder = New TLayout
  Set Main = Builder
End Function
Sub Build()
  PlanInterface.PlaceFrame 0, 5000, 3000, 5000, "", 0, 1, False
End Sub
)";
