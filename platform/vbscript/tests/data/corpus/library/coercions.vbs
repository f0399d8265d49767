' Every place a script gives a number or a date as text reads it in the
' script's locale: counts, positions and codes of the string functions, math
' arguments, For bounds, array indexes, comparisons; numbers become text in it too.
Dim loc, a, i, n, t
a = Array(10, 20, 30)
For Each loc In Array("de-de", "en-gb")
  SetLocale loc
  WScript.Echo GetLocale & "|" & Left("abcdef", "2,7") & "|" & Mid("abcdef", "2,2", "1,6") & "|" & _
    Len(Space("2,6")) & "|" & Len(String("2,4", "x")) & "|" & Right("abcdef", "1,9") & "|" & _
    InStr("2,6", "abcabc", "c") & "|" & Hex("255,4") & "|" & Oct("8,4") & "|" & RGB("2,7", 0, 0) & "|" & _
    Chr("65") & "|" & CInt("1.234") & "|" & Round("2,567", "1,2")
  n = 0
  For i = 1 To "2,5" : n = n + 1 : Next
  t = 0
  For i = "0,5" To 2 Step "0,5" : t = t + 1 : Next
  On Error Resume Next
  i = Empty : i = a("0,9")
  WScript.Echo "  " & n & "|" & t & "|" & i & "|" & Err.Number & "|" & ("1,5" < 2) & "|" & Month("3/4/2026") & "|" & _
    Join(Array(1.5, 2)) & "|" & Replace("a.b", ".", 0.25) & "|" & UCase(1.5) & "|" & Len(2.5) & "|" & _
    (Rnd("-1,5") = Rnd(CDbl("-1,5")))
  Err.Clear
  On Error GoTo 0
Next
' Signs after the number, parentheses for a negative amount, the currency
' symbol before or after it, blanks around it: in the default locale ...
SetLocale "en-us"
WScript.Echo CDbl("(1.00)"), CDbl("1.00-"), CDbl("1.00+"), CCur("$1,000.50"), CCur("($1,000.50)"), CDbl(" 12 "), _
  CDbl("-$5"), "(2)" * 3, CLng("(2.5)")
For Each t In Array("($1.00)", "(1.00", "1.00)", "1-2", "()", "$", "1,000.5", "1.000,5", "£1", " -1 ")
  WScript.Echo "  " & t, IsNumeric(t)
Next
' ... and in other locales with their own symbol and separators
SetLocale "de-de"
WScript.Echo CCur("1.234,50 €"), CCur("-1.234,50 €"), CDbl("(1,5)"), CDbl("1,5-"), CCur("€ -2,5"), IsNumeric("$3"), IsNumeric("(3 €)")
SetLocale "en-gb"
WScript.Echo CCur("£1,000.50"), CCur("-£2"), IsNumeric("$1"), IsNumeric("(£1)")
SetLocale "fr-fr"
WScript.Echo CDbl("1" & ChrW(160) & "234,5"), IsNumeric("1.5"), CCur("-2,00 €")
' vbUseSystemDayOfWeek takes the locale's first day of the week; left out, Sunday
Dim d : d = DateSerial(2026, 12, 16)
For Each loc In Array("en-us", "en-gb", "en-ca", "de-de", "fr-fr", "nl-nl", "es-es", "it-it")
  SetLocale loc
  WScript.Echo GetLocale, Weekday(d), Weekday(d, vbUseSystemDayOfWeek), DatePart("w", d, 0), WeekdayName(1, True, 0), _
    WeekdayName(1, True), DateDiff("ww", DateSerial(2026, 12, 13), DateSerial(2026, 12, 14), 0), _
    DatePart("ww", DateSerial(2026, 1, 4), vbUseSystemDayOfWeek), DatePart("ww", DateSerial(2026, 1, 4))
Next
