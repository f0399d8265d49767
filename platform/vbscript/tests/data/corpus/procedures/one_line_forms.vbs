' Forms scripts written for Windows use: bodies on the header's line, blocks
' closed on the line of their last statement, procedures inside blocks or
' declared twice, keywords that are names, and calls on an expression.
Sub s() x = 1 : WScript.Echo "s", x
End Sub
s
Sub one() WScript.Echo "one" End Sub
Function twice(a) twice = a * 2 End Function
one : WScript.Echo twice(4)
Dim x
If False Then x = 1 Else x = 3 End If
WScript.Echo x
If x = 3 Then
  x = 4
Else x = 5 End If
WScript.Echo x
If True Then
  Sub inner() : WScript.Echo "inner" : End Sub
End If
inner
Sub again() : WScript.Echo "first" : End Sub
again
Sub again() : WScript.Echo "last" : End Sub
Dim Property : Property = 4 : WScript.Echo Property
Class C
  Public Property Get P() : P = "P" : End Property
  Sub M() : WScript.Echo "M" : End Sub
End Class
Call (New C).M
Set re = CreateObject("VBScript.RegExp") : re.Pattern = "b+" : WScript.Echo TypeName(re), re.Replace("abbc", "-")
