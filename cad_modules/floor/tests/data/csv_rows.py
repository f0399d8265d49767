# Reads a CSV file with Python's csv module and prints each row's fields joined by " | ".
import csv
import sys

with open(sys.argv[1], newline="") as f:
    for row in csv.reader(f):
        print(" | ".join(row))
