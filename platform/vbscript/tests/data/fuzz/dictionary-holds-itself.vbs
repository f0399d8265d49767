Set d = CreateObject("Scripting.Dictionary")
d.Add "self", d
Set e = CreateObject("Scripting.Dictionary")
Set e("d") = d
d.Add "e", e
