Sub Main
  Dim d, i, k, key, s
  Set d = CreateObject("Scripting.Dictionary")
  For i = 1 To 200000
    d.Add "k" & i, i
  Next
  For i = 1 To 400000
    key = "k" & ((i * 211) Mod 250000)
    If d.Exists(key) Then d.Item(key) = d.Item(key) + 1
  Next
  s = 0
  For Each k In d.Keys
    s = s + d.Item(k)
  Next
  WScript.Echo d.Count & "_" & s
End Sub
Main
