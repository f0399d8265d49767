# Prints each row of a comma-separated file as Python's csv module reads it, one field per "|".
import csv
import sys

with open(sys.argv[1], newline="") as f:
    for row in csv.reader(f):
        print("|".join(row))
