# Reads a hatch pattern file with ezdxf's pattern parser: each FSHEET pattern with the number of
# its header lines in the file, its line families and the first family's spacing.
import sys

from ezdxf.tools import pattern

text = open(sys.argv[1]).read()
parsed = pattern.parse(text)
headers = [line.split(",")[0][1:].strip().upper() for line in text.splitlines() if line.startswith("*")]
for name in sorted(n for n in parsed if n.startswith("FSHEET")):
    families = parsed[name]
    print("%s x%d families %d spacing %g" % (name, headers.count(name), len(families), families[0][2][1]))
