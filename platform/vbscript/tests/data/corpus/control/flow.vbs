Dim i, j, s, x
For i = 1 To 3 : s = s & i : Next : WScript.Echo s, i
s = "" : For i = 10 To 1 Step -4 : s = s & i & " " : Next : WScript.Echo s & "| " & i
s = "" : For i = 0 To 1 Step 0.25 : s = s & i & " " : Next : WScript.Echo s
s = "" : For i = 5 To 1 : s = s & i : Next : WScript.Echo "[" & s & "]", i
s = "" : For i = 1 To 3 : i = i + 1 : s = s & i : Next : WScript.Echo s
s = "" : For i = 1 To 10 : If i = 4 Then Exit For
s = s & i : Next : WScript.Echo s, i
i = 0 : Do While i < 3 : i = i + 1 : Loop : WScript.Echo i
i = 0 : Do Until i >= 3 : i = i + 1 : Loop : WScript.Echo i
i = 10 : Do : i = i + 1 : Loop While i < 3 : WScript.Echo i
i = 10 : Do : i = i + 1 : Loop Until True : WScript.Echo i
i = 0 : Do : i = i + 1 : If i = 7 Then Exit Do
Loop : WScript.Echo i
i = 0 : While i < 5 : i = i + 2 : Wend : WScript.Echo i
For i = 1 To 2
  For j = 1 To 3
    If j = 2 Then Exit For
    WScript.Echo i, j
  Next
Next
x = 7
If x > 5 Then
  WScript.Echo "big"
ElseIf x > 2 Then
  WScript.Echo "mid"
Else
  WScript.Echo "small"
End If
If x < 5 Then WScript.Echo "a" Else If x < 8 Then WScript.Echo "b" Else WScript.Echo "c"
If x = 7 Then WScript.Echo "one" : WScript.Echo "two"
If x = 8 Then WScript.Echo "no" : WScript.Echo "no"
For Each x In Array(1, 5, 9, Empty, Null)
  Select Case x
    Case 1, 2 : WScript.Echo x, "one or two"
    Case 3 To 6 : WScript.Echo x, "three to six"
    Case Is > 8 : WScript.Echo x, "above eight"
    Case "s" : WScript.Echo x, "text"
    Case Else : WScript.Echo "else", TypeName(x)
  End Select
Next
Select Case "B"
  Case "a", "b"
    WScript.Echo "lower"
  Case "A" To "C"
    WScript.Echo "upper range"
End Select
With New Holder
  .Value = 3
  WScript.Echo .Value, .Twice(.Value)
End With
Class Holder
  Public Value
  Function Twice(v) : Twice = v * 2 : End Function
End Class
