# Opens a compound file with an independent reader at its default settings and checks that each
# storage's elements form a red-black tree in the format's order (shorter names first, then by
# upper-cased names). Prints "elements N deepest D" (D counts the elements on the longest path
# from a storage to one of its elements), or the first fault with exit status 1.
import math
import sys

import olefile

RED, BLACK = 0, 1  # the colour byte of a directory entry

ole = olefile.OleFileIO(sys.argv[1])
faults = []
deepest = 0


def key(entry):
    return (len(entry.name), entry.name.upper())


def walk(sid, depth, names):
    """The black height of the tree below sid; its names are appended in order."""
    global deepest
    if sid == olefile.NOSTREAM:
        return 1
    entry = ole.direntries[sid]
    deepest = max(deepest, depth)
    left = walk(entry.sid_left, depth + 1, names)
    names.append(entry)
    right = walk(entry.sid_right, depth + 1, names)
    if left != right:
        faults.append("%s: black heights %d and %d below it" % (entry.name, left, right))
    if entry.color == RED:
        for kid in (entry.sid_left, entry.sid_right):
            if kid != olefile.NOSTREAM and ole.direntries[kid].color == RED:
                faults.append("%s: red below red" % entry.name)
    return left + (entry.color == BLACK)


count = 0
overall = 0
storages = [ole.root]
while storages:
    storage = storages.pop()
    names = []
    deepest = 0
    walk(storage.sid_child, 1, names)
    overall = max(overall, deepest)
    deepest_allowed = 2 * math.log2(len(names) + 1)
    if len(names) > 0 and deepest > deepest_allowed and not faults:
        faults.append("%s: %d deep for %d elements" % (storage.name, deepest, len(names)))
    if storage.sid_child != olefile.NOSTREAM and ole.direntries[storage.sid_child].color != BLACK:
        faults.append("%s: its tree's top is red" % storage.name)
    for a, b in zip(names, names[1:]):
        if key(a) >= key(b):
            faults.append("%s: %s before %s" % (storage.name, a.name, b.name))
    count += len(names)
    storages += [e for e in names if e.entry_type == olefile.STGTY_STORAGE]
if faults:
    print("\n".join(faults[:10]))
    sys.exit(1)
print("elements %d deepest %d" % (count, overall))
