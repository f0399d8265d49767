' Repeated single characters give back what they took, one place at a time
Set re = New RegExp
re.Pattern = "a.*b" : WScript.Echo re.Execute("xaxxbxxbyy")(0)
re.Pattern = "a.*?b" : WScript.Echo re.Execute("xaxxbxxbyy")(0)
re.Pattern = "\d*5" : WScript.Echo re.Execute("1525x")(0)
re.Pattern = "^(.*) (\w+)$" : Set m = re.Execute("one two three")(0) : WScript.Echo m.SubMatches(0) & "|" & m.SubMatches(1)
re.Pattern = "^(.*?) (\w+)" : Set m = re.Execute("one two three")(0) : WScript.Echo m.SubMatches(0) & "|" & m.SubMatches(1)
re.Pattern = "A.*C" : re.IgnoreCase = True : WScript.Echo re.Execute("xaBcBcX")(0) : re.IgnoreCase = False
re.Pattern = "(b)c" : WScript.Echo re.Execute("abcbc")(0).FirstIndex
re.Pattern = "(?=.*\d)\w+" : WScript.Echo re.Execute("ab cd1")(0)
re.Pattern = "x*y" : WScript.Echo re.Test(String(50000, "x")), re.Test(String(50000, "x") & "y")
re.Global = True
re.Pattern = "[^,]*," : WScript.Echo re.Execute("a,,b,").Count, re.Replace("a,,b,c", "[$&]")
re.Multiline = True
WScript.Echo ms.Count, ms(1).SubMatches(0), ms(1).FirstIndex
re.Pattern = "^b" : WScript.Echo re.Execute("a" & vbCr & "b" & vbCrLf & "b").Count
re.Pattern = "<.*?>" : WScript.Echo re.Execute("<a><bb>").Count, re.Execute("<a><bb>")(1)
re.Pattern = "^\w+ (\d+)$" : Set ms = re.Execute("x 1" & vbLf & "y z" & vbLf & "w 22")
