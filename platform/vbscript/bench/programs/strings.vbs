Sub Main
  Dim i, s
  s = ""
  For i = 1 To 1000000
    s = s & (i Mod 10)
  Next
  WScript.Echo Len(s)
End Sub
Main
