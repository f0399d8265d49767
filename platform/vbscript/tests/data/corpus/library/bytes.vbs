' The byte functions count and cut strings in bytes of their UTF-16 form;
' ChrB and the cuts make strings of an odd number of bytes.
WScript.Echo LenB("abc"), LenB(""), LenB(ChrB(65)), Len(ChrB(65)), LenB(ChrB(65) & ChrB(66)), AscW(ChrB(65) & ChrB(66))
WScript.Echo AscB("A"), AscB(MidB("A", 2)), AscB(ChrB(200)), AscB(ChrB(0) & "x"), AscB(ChrW(&H20AC)), LenB(123)
WScript.Echo LeftB("abcd", 4), RightB("abcd", 2), MidB("abcd", 3, 4), LenB(MidB("abc", 2)), LenB(LeftB("abc", 3)), _
  LenB(RightB("abc", 100)), "[" & MidB("abc", 9) & "]", "[" & LeftB("abc", 0) & "]", LenB(MidB("abc", 6)), LenB(MidB("abc", 7))
WScript.Echo InStrB("abcd", "c"), InStrB(6, "abcd", "c"), InStrB("abcd", ChrB(99)), InStrB(2, "abcd", ChrB(0)), _
  InStrB(1, "aBc", "b", vbTextCompare), InStrB("aBc", "b"), InStrB("abc", ""), InStrB(7, "abc", ""), InStrB(8, "abc", "")
' A text taken apart byte by byte and put together again
Dim s, i, t
s = "" : For i = 1 To LenB("h" & ChrW(233) & ChrW(&H20AC)) : s = s & ChrB(AscB(MidB("h" & ChrW(233) & ChrW(&H20AC), i, 1))) : Next
WScript.Echo s = "h" & ChrW(233) & ChrW(&H20AC), LenB(s), Len(s)
' An odd count stays odd until a byte completes the last character
t = LeftB("xyz", 3)
WScript.Echo LenB(t), Len(t), LenB(t & "q"), LenB(t & ChrB(0)), t & ChrB(0) = "xy", LenB("" & t), LenB(t & Empty), IsNull(t & Null)
WScript.Echo IsNull(LenB(Null)), IsNull(LeftB(Null, 1)), IsNull(RightB(Null, 1)), IsNull(MidB(Null, 1)), _
  IsNull(InStrB("a", Null)), IsNull(InStrB(1, Null, "a"))
Dim r
Sub Try(code)
  On Error Resume Next
  Execute "r = " & code
  WScript.Echo code & " -> " & Err.Number
End Sub
Try "MidB(""abc"", 0)"
Try "MidB(""abc"", 1, -1)"
Try "MidB(""abc"", Null)"
Try "LeftB(""abc"", -1)"
Try "RightB(""abc"", -1)"
Try "LeftB(Null, -1)"
Try "ChrB(256)"
Try "ChrB(-1)"
Try "ChrB(Null)"
Try "AscB("""")"
Try "InStrB(0, ""a"", ""a"")"
Try "InStrB(1, ""a"", ""a"", 2)"
Try "InStrB(Null, ""a"", ""a"")"
Try "LenB(Array(1))"
Try "LenB()"
Try "MidB(""abc"")"
