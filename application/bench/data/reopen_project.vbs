' The scale benchmark's reopen: the project file given opened in the program started for
' automation (no window). Prints the seconds it took. Argument: the project file.
Set m = CreateObject("Morvanta.Morvanta_")
started = Timer
m.OpenProject WScript.Arguments(0)
WScript.Echo "reopen " & (Timer - started)
