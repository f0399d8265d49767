Option Explicit
' Execute "Dim name" declares the name in the procedure it runs in, for that
' call only; under Option Explicit the name is undefined everywhere else.
Sub s(declare, depth)
  On Error Resume Next
  If declare Then Execute "Dim b"
  b = 3
  WScript.Echo "depth", depth, "store", Err.Number : Err.Clear
  If depth = 0 Then s False, 1
  Dim v : v = b
  WScript.Echo "depth", depth, "read", Err.Number, v : Err.Clear
End Sub
s True, 0
On Error Resume Next
Dim g : g = b
WScript.Echo "global", Err.Number
