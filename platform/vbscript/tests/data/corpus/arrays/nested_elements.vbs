' Elements of arrays held in arrays are assigned in place.
Dim x : x = Array(Array(1, 2), 3)
x(0)(1) = 5
WScript.Echo x(0)(1), x(0)(0), x(1)
Set x(0)(1) = New RegExp
WScript.Echo TypeName(x(0)(1))
Dim m(1) : m(0) = Array(Array(0, 0), 1)
m(0)(0)(1) = "deep" : WScript.Echo m(0)(0)(1)
' The outer array cannot be resized while its element is being stored into.
Sub grow() : ReDim Preserve x(5) : End Sub
Function v() : grow : v = 9 : End Function
On Error Resume Next
x(0)(0) = v()
WScript.Echo Err.Number, x(0)(0), UBound(x)
