"""Reads a load materials file as a designer's tool would: every line longer than 5 characters is a
material, its fields blank-separated (a quoted field kept whole): the tab letters, the name and the
dead load in kPa. Prints the sum of the loads (rounded to 6 decimals, trailing zeros dropped), then
each material's name on a line of its own."""
import shlex
import sys

names, total = [], 0.0
with open(sys.argv[1], encoding="latin-1") as f:
    for line in f:
        line = line.rstrip("\r\n")
        if len(line) <= 5:
            continue
        fields = shlex.split(line)
        names.append(fields[1])
        total += float(fields[2])
print(f"{round(total, 6):.6f}".rstrip("0").rstrip("."))
for n in names:
    print(n)
