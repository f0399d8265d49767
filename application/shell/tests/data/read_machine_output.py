# Reads a frame's machine output file as an outside program would, from its documented layout:
# a collection record (type 50: count, limit, delta), the job record (type 4002, a short string),
# then one record per stick (type 4000: name, reference number, inner flag, quantity, length as a
# 6-byte real, and its punch collection of type-4001 records: tool, position, flag).
# Prints the job, then one line per stick: name, quantity, length, punch positions.
import struct
import sys


def real48(b):
    if b[0] == 0:
        return 0.0
    mantissa = int.from_bytes(b[1:5], "little") + ((b[5] & 0x7F) << 32)
    value = (1 + mantissa / 2.0**39) * 2.0 ** (b[0] - 129)
    return -value if b[5] & 0x80 else value


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("record runs past the end of the file")
        piece = self.data[self.at:self.at + n]
        self.at += n
        return piece

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def u8(self):
        return self.take(1)[0]

    def text(self):
        return self.take(self.u8()).decode("latin-1")

    def collection(self):
        if self.u16() != 50:
            raise ValueError("not a collection")
        count = self.u16()
        self.u16(), self.u16()
        return count


def main(path):
    r = Reader(open(path, "rb").read())
    count = r.collection()
    if r.u16() != 4002:
        raise ValueError("no job record")
    print("job", r.text())
    for _ in range(count - 1):
        if r.u16() != 4000:
            raise ValueError("not a stick record")
        name = r.text()
        r.u16()  # reference number
        r.u8()  # inner
        quantity = r.u16()
        length = real48(r.take(6))
        punches = []
        for _ in range(r.collection()):
            if r.u16() != 4001:
                raise ValueError("not a punch record")
            r.u8()
            punches.append("%g" % real48(r.take(6)))
            r.u8()
        print(name, quantity, "%g" % length, " ".join(punches))
    if r.at != len(r.data):
        raise ValueError("bytes after the last record")


main(sys.argv[1])
