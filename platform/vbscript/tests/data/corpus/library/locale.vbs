' SetLocale answers the locale it replaces and changes how numbers and dates
' become text and are read back; numbers written in the script keep ".".
WScript.Echo GetLocale, SetLocale("en-GB"), GetLocale, SetLocale(1031), SetLocale("DE-de"), SetLocale(0), GetLocale
Dim d, loc, x
d = DateSerial(2026, 12, 16) + TimeSerial(15, 4, 5)
For Each loc In Array("en-us", "en-gb", "en-au", "en-nz", "en-ca", "de-de", "fr-fr", "nl-nl", "es-es", "it-it")
  SetLocale loc
  WScript.Echo GetLocale & "|" & FormatNumber(-1234567.891) & "|" & FormatNumber(-0.5, 1, False, True) & "|" & _
    FormatCurrency(-1234.5) & "|" & FormatCurrency(1234.5) & "|" & FormatCurrency(-2, 0, , False) & "|" & _
    FormatCurrency(-2, 0, , True) & "|" & FormatPercent(-0.125) & "|" & CStr(1.5) & "|" & 2.5E+20 & "|"
  WScript.Echo "  " & d & "|" & CStr(TimeSerial(9, 5, 0)) & "|" & FormatDateTime(d, vbLongDate) & "|" & _
    FormatDateTime(d, vbShortDate) & "|" & FormatDateTime(d, vbLongTime) & "|" & FormatDateTime(d, vbShortTime) & "|" & _
    MonthName(3) & "|" & MonthName(3, True) & "|" & WeekdayName(4) & "|" & WeekdayName(1, True)
  ' what the locale writes, it reads back
  WScript.Echo "  " & (CDate(CStr(d)) = d), CDate(FormatDateTime(d, vbLongDate)) = Int(d), _
    CDbl(FormatNumber(1234.5)) = 1234.5, CCur(FormatCurrency(1234.5)) = 1234.5, CDbl(FormatCurrency(-2, , , False)) = -2, IsNumeric(CStr(1.5)), _
    IsDate(FormatDateTime(d, vbShortDate)), Day(FormatDateTime(d, vbShortDate)), Month(CStr(DateSerial(2026, 3, 4)))
Next
' German texts use "," for decimals and "." for groups; the script's own numbers do not change
SetLocale "de-de"
x = 1.5
WScript.Echo x * 2, "1,5" * 2, "1,5" + 1, "2" + "2", "3,5" - "1,25", CDbl("1.234,5") = 1234.5, CDbl("1.5"), _
  IsNumeric("1,5"), IsNumeric("1,5x"), Eval("1.5 + 1") = 2.5, CInt("2,5"), CLng("3,5")
WScript.Echo "a" & x, "a" & 3, CStr(CCur(2.25)), CStr(CSng(0.5)), Month("05.12.2026"), Day(DateValue("5.12.2026")), _
  Year(CDate("5. Dezember 2026")), DateDiff("d", "01.01.2026", "01.02.2026"), CStr(True)
WScript.Echo Abs("-1,5"), Int("2,7"), Sgn("-0,1"), Sqr("2,25"), FormatNumber("1234,5", 1), FormatPercent("0,5", 0)
' a text compared with a number written in the script is read in the locale, and the
' other way round the number's text is compared
Dim t : t = "1,5"
WScript.Echo t = 1.5, "1,5" = x, x = "1,5", 2 > "1,5", t > 100, t = x
Dim s : s = "x" : s = s & 2.5 : s = s & d : WScript.Echo s
SetLocale "en-us"
WScript.Echo "a" & x, CDbl("1,234.5"), Month("05.12.2026"), d
On Error Resume Next
x = SetLocale(99999) : WScript.Echo "unknown", Err.Number, GetLocale : Err.Clear
x = SetLocale("xx-yy") : WScript.Echo "unknown", Err.Number, GetLocale : Err.Clear
SetLocale "de-de"
x = CDbl("1,5.5") : WScript.Echo "malformed", Err.Number : Err.Clear
x = CDbl("1,5.5") : WScript.Echo "malformed", Err.Number : Err.Clear
