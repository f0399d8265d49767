' Every built-in called with odd arguments: each call either answers or raises
' a script error; none may crash the engine.
On Error Resume Next
Dim names, values, fn, i, j, k, r, calls, o
Set o = CreateObject("Scripting.Dictionary")
names = Split("Left Right Mid InStr InStrRev Replace StrComp LCase UCase LTrim RTrim Trim Space String StrReverse " & _
  "Asc AscB AscW Chr ChrW LenB LeftB RightB MidB InStrB ChrB Hex Oct Split Join Filter Escape Unescape Abs Fix Int Sgn Round Sqr Log Exp Atn Cos Sin Tan " & _
  "Rnd RGB Year Month Day Hour Minute Second Weekday DateSerial TimeSerial DateValue TimeValue DateAdd DateDiff DatePart " & _
  "MonthName WeekdayName IsDate IsNumeric FormatNumber FormatCurrency FormatPercent FormatDateTime GetRef SetLocale " & _
  "CBool CByte CCur CDate CDbl CInt CLng CSng CStr TypeName VarType LBound UBound Len")
values = Array("Null", "-1", "-2147483648", "1E+308", """""", """x""", "Array(1, ""a"")", "Nothing", "o", _
  "CCur(-922337203685477)", "#12/31/9999#", """ww""")
calls = 0
For Each fn In names
  For i = 0 To UBound(values)
    Execute "r = " & fn & "(" & values(i) & ")" : Err.Clear : calls = calls + 1
    For j = 0 To UBound(values)
      Execute "r = " & fn & "(" & values(i) & ", " & values(j) & ")" : Err.Clear : calls = calls + 1
      k = (i + j) Mod (UBound(values) + 1)
      Execute "r = " & fn & "(" & values(j) & ", " & values(i) & ", " & values(k) & ")" : Err.Clear : calls = calls + 1
      Execute "r = " & fn & "(""d"", " & values(i) & ", " & values(j) & ", " & values(k) & ")" : Err.Clear : calls = calls + 1
    Next
  Next
Next
WScript.Echo "calls", calls > 10000
