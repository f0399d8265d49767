' Operators and conversions as the language evaluates them.
WScript.Echo -3^2, 2^-1, -2^2 * 3, 2 ^ 3 ^ 2
On Error Resume Next
Dim v, t
v = ("abc" = 5) : WScript.Echo "text = literal number", Err.Number : Err.Clear
t = "abc" : v = (t > 5) : WScript.Echo "text variable > literal number", Err.Number : Err.Clear
v = ("5" = 5) : WScript.Echo "numeric text", v, Err.Number
WScript.Echo CByte(True), TypeName(CByte(True)), CByte(False)
WScript.Echo Round(True), TypeName(Round(True)), TypeName(Round(False, 2))
WScript.Echo TypeName(Empty And Empty), TypeName(Empty Or Empty), TypeName(Empty Xor Empty), TypeName(1 And 1)
WScript.Echo Not "#FALSE#", Not "#TRUE#", TypeName(Not "#FALSE#")
v = Not "True" : WScript.Echo "Not True text", Err.Number : Err.Clear
Dim t0 : t0 = Timer : WScript.Echo TypeName(t0), t0 >= 0 And t0 < 86400
' Timer counts hundredths: a busy loop of a few tenths sees it move by less than a second.
Dim t1, n : t1 = Timer : Do : n = n + 1 : Loop Until Timer <> t1 Or n > 10000000
WScript.Echo "timer moves", Timer - t1 < 0.5
' Locales without a table of their own convert by the nearest one.
WScript.Echo SetLocale(1053), GetLocale, CStr(1.5), SetLocale("de-at"), GetLocale, CStr(1.5), MonthName(1)
WScript.Echo SetLocale(6153), GetLocale, CStr(DateSerial(2026, 3, 4)), SetLocale("es-mx"), GetLocale, CStr(0.5)
v = SetLocale(99999) : WScript.Echo "no locale", Err.Number, GetLocale : Err.Clear
SetLocale 0 : WScript.Echo GetLocale
