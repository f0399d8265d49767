#!/usr/bin/python3
# Reads a machine output file on its own, without the program's reader, and prints one line per
# stick record: "name|id|inner|quantity|length|code@position:flag ...". The file is a collection
# (type 50: count, limit, delta) of records: the job header (4002: short string), then one stick
# record (4000) each: name (short string), id (u16), inner (u8), quantity (u16), length (6-byte
# real) and a punch list (50) of punches (4001: code u8, position real, flag u8).
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0


def take(n):
    global pos
    if pos + n > len(data):
        sys.exit("cut short at %d" % pos)
    b = data[pos:pos + n]
    pos += n
    return b


def u8():
    return take(1)[0]


def u16():
    return struct.unpack("<H", take(2))[0]


def short_string():
    return take(u8()).decode("latin-1")


def real48(b):
    # Exponent byte first (0: zero), then a 39-bit mantissa, the sign in the top bit of the last byte.
    if b[0] == 0:
        return 0.0
    mantissa = int.from_bytes(b[1:5], "little") | ((b[5] & 0x7F) << 32)
    value = (1 + mantissa / float(1 << 39)) * 2.0 ** (b[0] - 129)
    return -value if b[5] & 0x80 else value


def collection():
    if u16() != 50:
        sys.exit("no collection at %d" % (pos - 2))
    count = u16()
    u16()
    u16()
    return count


for _ in range(collection()):
    kind = u16()
    if kind == 4002:
        print("job|" + short_string())
        continue
    if kind != 4000:
        sys.exit("unknown record %d" % kind)
    name = short_string()
    ident, inner, qty = u16(), u8(), u16()
    length = real48(take(6))
    punches = []
    for _ in range(collection()):
        if u16() != 4001:
            sys.exit("not a punch at %d" % (pos - 2))
        code = u8()
        at = real48(take(6))
        flag = u8()
        punches.append("%d@%.2f:%d" % (code, at, flag))
    print("%s|%d|%d|%d|%.2f|%s" % (name, ident, inner, qty, length, " ".join(punches)))
if pos != len(data):
    sys.exit("%d bytes left over" % (len(data) - pos))
