' Matches and their SubMatches keep reading the text as it was searched
Dim re, s, ms, sm, v
Set re = New RegExp : re.Pattern = "(\w+)=(\d+)(x)?" : re.Global = True
s = "id=42; n=7"
Set ms = re.Execute(s)
s = s & "!" : s = Replace(s, "4", "9")
WScript.Echo ms.Count, ms(0), ms(0).SubMatches(1), ms(1).FirstIndex, ms(1).Length, s
For Each v In ms(1).SubMatches : WScript.Echo "[" & v & "]", IsEmpty(v) : Next
Set sm = ms(0).SubMatches : Set ms = Nothing : s = Empty
WScript.Echo sm(0), sm(1), sm.Count
re.Pattern = "\d(\d)" : WScript.Echo re.Execute(12345)(1), re.Execute(12345)(1).SubMatches(0)
