' Error numbers as scripts read them.
On Error Resume Next
' Status codes raised come back as the language's numbers; help stays with the error.
Err.Raise &H8007000E : WScript.Echo Err.Number, Err.Description : Err.Clear
Err.Raise &H800A0005 : WScript.Echo Err.Number, Err.Description : Err.Clear
Err.Raise &H80020005 : WScript.Echo Err.Number, Err.Description : Err.Clear
Err.Raise &H80004005 : WScript.Echo Err.Number : Err.Clear
Err.Raise 1000, "src", "desc", "help.chm", 42
WScript.Echo Err.Number, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext : Err.Clear
WScript.Echo "[" & Err.HelpFile & "]", Err.HelpContext
Dim o : Set o = Nothing
o.Foo : WScript.Echo "member of Nothing", Err.Number, Err.Description : Err.Clear
Dim x : For Each x In 5 : Next : WScript.Echo "not a collection", Err.Number : Err.Clear
Dim v
v = Eval("1 +") : WScript.Echo "eval", Err.Number, Err.Description : Err.Clear
v = Eval("(1") : WScript.Echo "eval", Err.Number, Err.Description : Err.Clear
' Mid checks for Null before it converts, and converts before it checks ranges.
v = Mid("test", "a", Null) : WScript.Echo "mid null", Err.Number : Err.Clear
v = Mid("test", "a", 1) : WScript.Echo "mid text", Err.Number : Err.Clear
v = Mid("test", 0, "a") : WScript.Echo "mid range", Err.Number : Err.Clear
v = MidB("test", Null) : WScript.Echo "midb null", Err.Number : Err.Clear
WScript.Echo Mid("test", 2, 2), Mid("test", 3), IsNull(Mid(Null, 1))
