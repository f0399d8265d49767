' The scale benchmark's import: a new project, the XML import file given imported through the
' import plug-in's menu item (the desk answers its windows), the project saved. Prints the seconds
' of the import and of the save. Arguments: the XML file, the project file.
Set m = CreateObject("Morvanta.Morvanta_")
Set desk = CreateObject("Desk.User")
m.NewProject "", "", ""
Set args = WScript.Arguments
desk.OnForm "dlgImport", "click btnOpen; click ImportBtn"
desk.AnswerFile args(0)
desk.AnswerMessage "Save file", "No"
started = Timer
desk.ClickMenu "File > Import > Meridian XML file"
WScript.Echo "import " & (Timer - started)
started = Timer
m.SaveProject args(1)
WScript.Echo "save " & (Timer - started)
