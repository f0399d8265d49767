' Many keys: order, look-ups and sums hold while the dictionary grows, loses
' most of its keys (which compacts it several times) and grows again.
Dim d, i, k, s, n
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 20000 : d.Add "k" & i, i : Next
For i = 1 To 20000
  If i Mod 4 <> 0 Then d.Remove "k" & i
Next
k = d.Keys
WScript.Echo d.Count, k(0), k(UBound(k)), d.Exists("k3"), d("k8")
For i = 20001 To 30000 : d("k" & i) = i : Next
s = 0 : For Each k In d.Keys : s = s + d(k) : Next
n = 0 : For Each k In d.Items : n = n + 1 : Next
WScript.Echo d.Count, s, n, d.Keys()(4999), d.Keys()(5000), d.Items()(14999)
