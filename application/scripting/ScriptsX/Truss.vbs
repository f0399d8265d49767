'[MVTA2000-0]
'[TRUSS]
'[PANEL]
'[WALLOBJECT]
' A truss made automatically from the frame's outline: the template is brought up to date with
' the eaves, then the chords and webs are placed. A roof panel is framed the same way inside its
' own shape.
Option Explicit

Class TTrussBuilder
  Public MaxTopDist
  Public MaxBotDist
  Public LeftEave
  Public RightEave

  Private Sub Class_Initialize()
    MaxTopDist = 1200
    MaxBotDist = 1200
    LeftEave = 0
    RightEave = 0
  End Sub
End Class

Dim Builder

Function Main()
  Set Builder = New TTrussBuilder
  Set Main = Builder
End Function

Sub Build()
  Dim Edges
  ' The template manager lays a roof panel's own shape out as the frame's outline; a truss's
  ' outline is then cut from the roof faces above it.
  Edges = CADInterface.TemplateManager.Verticals
  CADInterface.UpdateAutoTrussTemplate Builder.LeftEave, Builder.RightEave, Array()
  CADInterface.AutoTruss Builder.MaxTopDist, Builder.MaxBotDist, Builder.LeftEave, Builder.RightEave
End Sub
