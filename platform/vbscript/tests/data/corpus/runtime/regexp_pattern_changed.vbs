' A replacement function that changes the pattern it is called from
Dim re : Set re = New RegExp : re.Global = True : re.Pattern = "a(.)"
Function F(m, p1, pos, src) : re.Pattern = "zz" : re.Global = False : F = "<" & p1 & pos & ">" : End Function
WScript.Echo re.Replace("a1-a2-a3", GetRef("F")), re.Pattern, re.Global
WScript.Echo re.Replace("zzazz", "_")
