' A For Each whose header fails under On Error Resume Next, in a frame whose
' slots last held an error number, ends quietly at its Next.
WScript.Echo "start"
Sub a() : On Error Resume Next : Err.Raise 5 : End Sub
Sub t()
    On Error Resume Next
    Dim x
    For Each x In Empty : Next
    WScript.Echo "err=" & Err.Number
End Sub
a : t : WScript.Echo "end"
Sub u()
    On Error Resume Next
    Dim x, n : n = 0
    For Each x In 42 : n = n + 1 : Next
    WScript.Echo "body runs", n, Err.Number
End Sub
a : u
' A loop that runs out leaves its variable Empty; Exit For keeps the item.
Dim y
For Each y In Array(1, 2, 3) : Next
WScript.Echo "after loop", IsEmpty(y)
For Each y In Array(1, 2, 3) : If y = 2 Then Exit For
Next
WScript.Echo "after exit", y
' A replacement that is Nothing is an error, not a call through it.
On Error Resume Next
Dim re : Set re = New RegExp : re.Pattern = "a"
Dim r : r = re.Replace("abc", Nothing)
WScript.Echo "replace with Nothing", Err.Number
