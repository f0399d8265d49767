Function Add(a, b)
  Add = a + b
End Function

Sub Main
  Dim i, s
  s = 0
  For i = 1 To 3000000
    s = Add(s, i)
  Next
  WScript.Echo s
End Sub
Main
