' Integers and Longs appended to text in place, at both ends of their ranges.
Dim s, v
For Each v In Array(0, 7, -7, 32767, -32768, CInt(-32768), 2147483647, CLng(-2147483647) - 1, 65536)
  s = "k" : s = s & v : WScript.Echo s, TypeName(v)
Next
