' Elements read and written through every kind of variable (locals, parameters,
' globals, fields, the slots an Execute text sees), with the index in a local,
' worked out on the stack, or of another subtype, and For counters that change
' subtype.
Dim g(3)

Class Box
  Private items(2)
  Public Sub Fill()
    Dim i
    For i = 0 To 2 : items(i) = i * 2 : Next
  End Sub
  Public Function Item(k) : Item = items(k) : End Function
  Public Function Sum()
    Dim i, s : s = 0
    For i = 0 To 2 : s = s + items(i) : Next
    Sum = s
  End Function
End Class

Function Bump(ByRef n) : n = n + 1 : Bump = "b" & n : End Function

Sub Locals()
  Dim a(4), i, j, s, k, e
  For i = 0 To 4 : a(i) = i * i : Next
  s = 0
  For i = 0 To 4 : s = s + a(i) : Next
  WScript.Echo "locals", s, a(4), a(i - 1)
  ' The index goes up while the value is worked out: the element stored is
  ' the one the index named before.
  i = 1 : a(i) = Bump(i)
  WScript.Echo "byref", i, a(1), a(2)
  k = "3" : WScript.Echo "text", a(k)
  k = 2.5 : WScript.Echo "half", a(k)
  k = 3.5 : WScript.Echo "half", a(k)
  i = 0 : a(i) = Array(1, 2) : WScript.Echo "nested", a(i)(1), UBound(a(0))
  a(i) = 7 : WScript.Echo "replaced", a(i)
  i = 1 : a(i) = "p" : a(i) = a(i) & "q" : WScript.Echo "text element", a(i)
  On Error Resume Next
  i = 5 : WScript.Echo a(i) : WScript.Echo "read", Err.Number : Err.Clear
  i = -1 : a(i) = 1 : WScript.Echo "write", Err.Number : Err.Clear
  k = "x" : WScript.Echo a(k) : WScript.Echo "text index", Err.Number : Err.Clear
  j = 5 : WScript.Echo j(0) : WScript.Echo "not array", Err.Number : Err.Clear
  i = 0 : WScript.Echo e(i) : WScript.Echo "empty", Err.Number : Err.Clear
  j = 5 : j(i) = 1 : WScript.Echo "store not array", Err.Number, j : Err.Clear
End Sub

Sub Defaults()
  Dim d, k : Set d = CreateObject("Scripting.Dictionary")
  k = "x" : d(k) = 5 : d(k) = d(k) + 1
  WScript.Echo "dict", d(k), d.Count, d("x")
End Sub

Sub Params(arr, n)
  Dim i
  For i = 0 To n : arr(i) = arr(i) + 1 : Next
  WScript.Echo "param", arr(n)
End Sub

Sub ParamsByVal(ByVal arr)
  Dim i : i = 0
  arr(i) = 99 : WScript.Echo "copy", arr(i)
End Sub

Sub CallsParams()
  Dim b(2) : b(2) = 10
  Params b, 2
  WScript.Echo "caller", b(0), b(2)
  ParamsByVal b
  WScript.Echo "byval", b(0)
End Sub

Sub Globals()
  Dim i
  For i = 0 To 3 : g(i) = i + 10 : Next
  WScript.Echo "global", g(i - 1), g(0)
End Sub

Sub Fields()
  Dim b : Set b = New Box
  b.Fill
  WScript.Echo "field", b.Sum(), b.Item(2)
End Sub

Sub Executes()
  Dim a(2), i : i = 1
  Execute "a(i) = 42 : WScript.Echo ""outer"", a(i)"
  WScript.Echo "after", a(1)
End Sub

Sub Counters()
  Dim i
  For i = 32766 To 32768 : WScript.Echo TypeName(i), i : Next
  For i = 3 To 1 Step -1 : WScript.Echo "down", i : Next
  For i = 0 To 1 Step 0.5 : WScript.Echo "halves", i : Next
  WScript.Echo "after", i
End Sub

Locals
Defaults
CallsParams
Globals
Fields
Executes
Counters
