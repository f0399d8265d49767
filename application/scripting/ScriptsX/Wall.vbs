'[MVTA2000-0]
'[WALL]
' A plain wall: a bottom and a top plate along the frame's length, a stud flush with each end and
' studs at the stud spacing in between.
Option Explicit

Class TWallBuilder
  Public Height
  Public StudSpacing

  Private Sub Class_Initialize()
    Height = 2400
    StudSpacing = 600
  End Sub
End Class

Dim Builder

Function Main()
  Set Builder = New TWallBuilder
  Set Main = Builder
End Function

' A point text with "." as decimal separator whatever the locale.
Function Pt(X, Y)
  Pt = Replace(CStr(X), ",", ".") & "," & Replace(CStr(Y), ",", ".")
End Function

Sub Build()
  Dim Length, Height, Spacing, Width, X
  Length = CDbl(CADInterface.FrameLength())
  Height = CDbl(Builder.Height)
  Spacing = CDbl(Builder.StudSpacing)
  Width = CDbl(CADInterface.StudElevationWidth())
  If Length <= 0 Or Height <= 0 Then Exit Sub
  If Spacing <= 0 Then Spacing = Length

  ' The plates and the end studs are placed by their outer faces, so that the frame stays within
  ' its length and height; the studs between stand on their centre lines.
  CADInterface.ClipRef = 2
  CADInterface.PlacePlate "Bottom Plate", Pt(0, 0), Pt(Length, 0)
  CADInterface.ClipRef = 1
  CADInterface.PlacePlate "Top Plate", Pt(0, Height), Pt(Length, Height)
  CADInterface.PlaceStud "Stud", Pt(0, 0), Pt(0, Height)
  CADInterface.ClipRef = 2
  CADInterface.PlaceStud "Stud", Pt(Length, 0), Pt(Length, Height)
  CADInterface.ClipRef = 0

  X = Spacing
  Do While X < Length - Width
    CADInterface.PlaceStud "Stud", Pt(X, 0), Pt(X, Height)
    X = X + Spacing
  Loop
End Sub
