' One key variable used across calls that add, remove, rename and clear
Dim d, k, k2, i
Set d = CreateObject("Scripting.Dictionary")
k = "key" & 1
WScript.Echo d.Exists(k), d.Count
d.Add k, "a" : WScript.Echo d.Exists(k), d(k), d.Count
d(k) = d(k) & "b" : WScript.Echo d(k), d.Count
d.Remove k : WScript.Echo d.Exists(k), d.Count
d(k) = "c" : WScript.Echo d.Exists(k), d(k)
k2 = "other" : d.Key(k) = k2 : WScript.Echo d.Exists(k), d.Exists(k2), d(k2)
' Growing the index between two uses of the same key
For i = 1 To 500 : d.Add "g" & i, i : Next
WScript.Echo d.Exists(k2), d(k2), d("g250"), d.Count
d.RemoveAll : WScript.Echo d.Exists(k2), d.Count
' A key read in binary mode, then text mode set on the empty dictionary
k = "MiXed"
WScript.Echo d.Exists(k)
d.CompareMode = vbTextCompare
d.Add "mixed", 1 : WScript.Echo d.Exists(k), d(k), d.Count
' The same text in a different string is the same key
d.Add "x" & "y", 2 : WScript.Echo d.Exists("xy"), d(Left("xyz", 2)), d.Count
