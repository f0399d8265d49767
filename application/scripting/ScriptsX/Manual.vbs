'[MVTA2000-0]
'[ALL]
'[PANEL]
'[WALLOBJECT]
' Places nothing: the frame (or panel) is drawn by hand.

Class TManualBuilder
End Class

Dim Builder

Function Main()
  Set Builder = New TManualBuilder
  Set Main = Builder
End Function

Sub Build()
End Sub
