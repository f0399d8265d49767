Sub Main
  Dim lines(), levels, i, re, m, sm, errors, secs, all
  ReDim lines(99999)
  levels = Array("INFO", "WARN", "ERROR", "DEBUG")
  For i = 0 To 99999
    lines(i) = "2026-12-" & Right("0" & (i Mod 28 + 1), 2) & " " & Right("0" & (i Mod 24), 2) & ":" & _
               Right("0" & (i Mod 60), 2) & ":" & Right("0" & ((i * 7) Mod 60), 2) & " " & levels(i Mod 4) & _
               " worker" & (i Mod 13) & ": request " & i & " done"
  Next
  Set re = New RegExp
  re.Pattern = "^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}) ([A-Z]+) "
  errors = 0
  secs = 0
  For i = 0 To 99999
    Set m = re.Execute(lines(i))
    If m.Count > 0 Then
      Set sm = m(0).SubMatches
      secs = secs + CLng(sm(5))
      If sm(6) = "ERROR" Then errors = errors + 1
    End If
  Next
  all = Join(lines, vbLf)
  Set re = New RegExp
  re.Pattern = "^.* WARN worker1\d?: .*$"
  re.Global = True
  re.Multiline = True
  Set m = re.Execute(all)
  WScript.Echo errors & "_" & secs & "_" & m.Count
End Sub
Main
