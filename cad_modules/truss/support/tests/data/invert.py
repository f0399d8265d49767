"""The inverse of a square matrix by numpy, the independent reference of the matrix tests.

usage: invert.py matrix.txt   (one row a line, blank-separated); prints the inverse the same way,
each number with 17 significant digits."""
import sys

import numpy

a = numpy.loadtxt(sys.argv[1], ndmin=2)
for row in numpy.linalg.inv(a):
    print(" ".join("%.17g" % v for v in row))
