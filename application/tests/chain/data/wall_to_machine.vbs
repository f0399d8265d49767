' The detailing application's part of the wall chain, as a person does it at the program's menus:
' import the XML import file into a new project, save the project, write the roll-former file.
' The desk answers the windows. Arguments: the XML file, the project file, the export folder.
Set m = CreateObject("Morvanta.Morvanta_")
Set desk = CreateObject("Desk.User")
m.NewProject "", "", ""
Set args = WScript.Arguments

desk.OnForm "dlgImport", "click btnOpen; click ImportBtn"
desk.AnswerFile args(0)
desk.AnswerMessage "Save file", "No"
desk.ClickMenu "File > Import > Meridian XML file"
m.SaveProject args(1)

desk.AnswerFolder args(2)
desk.OnForm "SelectDlg", "click btnSelectAll; click btnExport"
desk.ClickMenu "File > Export > Rollformer file"
WScript.Echo desk.Shown
