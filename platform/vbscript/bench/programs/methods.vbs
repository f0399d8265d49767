Class Counter
  Private n
  Private Sub Class_Initialize
    n = 0
  End Sub
  Public Sub Add(x)
    n = n + x
  End Sub
  Public Property Get Value
    Value = n
  End Property
End Class

Sub Main
  Dim c, i
  Set c = New Counter
  For i = 1 To 1000000
    c.Add i
  Next
  WScript.Echo c.Value
End Sub
Main
