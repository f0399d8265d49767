WScript.Echo IsNumeric("12"), IsNumeric(" 1.5e3 "), IsNumeric("&HFF"), IsNumeric("abc"), IsNumeric(""), IsNumeric(Empty), IsNumeric(Null), IsNumeric(True), IsNumeric(Now), IsNumeric(Array(1))
WScript.Echo ScriptEngine, ScriptEngineMajorVersion, ScriptEngineMinorVersion, TypeName(ScriptEngineBuildVersion)
WScript.Echo GetLocale, SetLocale("en-gb"), GetLocale, SetLocale(1033), GetLocale, 1.5
WScript.Echo MsgBox("no user interface here"), IsEmpty(InputBox("prompt", "title", "default answer"))
Function Add(a, b) : Add = a + b : End Function
Dim f : Set f = GetRef("Add") : WScript.Echo f(2, 3), TypeName(f), IsObject(f)
WScript.Echo vbTextCompare, vbSunday, vbSaturday, vbFirstFourDays, vbLongDate, vbUseDefault, vbYesNo + vbQuestion, vbYes, vbNo, vbWhite, Len(vbFormFeed)
On Error Resume Next
Set f = GetRef("NoSuchProcedure") : WScript.Echo "GetRef missing", Err.Number : Err.Clear
Dim r : r = SetLocale("xx-none") : WScript.Echo "unknown locale", Err.Number : Err.Clear
