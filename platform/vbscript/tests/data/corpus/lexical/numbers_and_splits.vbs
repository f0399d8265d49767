' Literals beyond the Double range, and tokens split as the language splits them.
WScript.Echo 1e-400, 0.0000e-999, TypeName(1e-400), 1.5e-320 > 0
Dim hi, ho : hi = 1 : ho = 2
WScript.Echo "x" &hi, "y" &ho, &h1F, &o17, &10
Sub s() : Execute "Dim b" : b = 3 : WScript.Echo "in sub", b : End Sub
s
WScript.Echo "global", IsEmpty(b)
