"""Screenshots of an X display for tests: the XWD dump of Xvfb's frame buffer read into rows of RGB
pixels, written as PNG (zlib only, no imaging library), and the measures a check needs (how much of
an area is black, how many colours it holds, which pixels differ between two pictures)."""
import struct
import zlib


class Picture:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # bytearray of width * height * 3 (R, G, B), rows top to bottom

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, left, top, right, bottom):
        """The pixels of the box (right and bottom excluded), clipped to the picture."""
        left, top = max(0, left), max(0, top)
        right, bottom = min(self.width, right), min(self.height, bottom)
        for y in range(top, bottom):
            row = self.pixels[(y * self.width + left) * 3:(y * self.width + right) * 3]
            for i in range(0, len(row), 3):
                yield row[i], row[i + 1], row[i + 2]

    def share(self, box, test):
        total = hits = 0
        for p in self.region(*box):
            total += 1
            hits += 1 if test(p) else 0
        return hits / total if total else 0.0

    def colours(self, box):
        return set(self.region(*box))

    def save_png(self, path):
        raw = bytearray()
        stride = self.width * 3
        for y in range(self.height):
            raw.append(0)
            raw += self.pixels[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
            f.write(chunk(b"IEND", b""))


def is_black(p):
    return p[0] < 16 and p[1] < 16 and p[2] < 16


def read_xwd(data):
    """A ZPixmap dump of 24 or 32 bits per pixel, as Xvfb's TrueColor screens give."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("unexpected xwd dump: version %d, format %d, %d bits" % (version, pixmap_format,
                                                                                  bits_per_pixel))
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    pixels = bytearray(width * height * 3)
    if step == 4 and order == "little" and (rs, gs, bs) == (16, 8, 0) and bytes_per_line == width * 4:
        # The usual layout (B, G, R, pad): the channels are every fourth byte.
        body = data[offset:offset + height * bytes_per_line]
        pixels[0::3], pixels[1::3], pixels[2::3] = body[2::4], body[1::4], body[0::4]
        return Picture(width, height, pixels)
    o = 0
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        for x in range(0, width * step, step):
            v = int.from_bytes(row[x:x + step], order)
            pixels[o] = (v & red_mask) >> rs
            pixels[o + 1] = (v & green_mask) >> gs
            pixels[o + 2] = (v & blue_mask) >> bs
            o += 3
    return Picture(width, height, pixels)


def is_white(p):
    return p[0] > 245 and p[1] > 245 and p[2] > 245


def changed_share(before, after, box):
    """The share of the box's pixels that differ between two pictures of the same screen."""
    total = changed = 0
    for a, b in zip(before.region(*box), after.region(*box)):
        total += 1
        changed += 1 if a != b else 0
    return changed / total if total else 0.0


def runs(picture, y, left, right, test):
    """The (start, end) of each run of pixels of row y between left and right that pass test."""
    found, start = [], None
    for x in range(max(0, left), min(picture.width, right)):
        if test(picture.at(x, y)):
            if start is None:
                start = x
        elif start is not None:
            found.append((start, x))
            start = None
    if start is not None:
        found.append((start, min(picture.width, right)))
    return found


def ink_box(picture, box, background=is_white):
    """The bounding box of the pixels of box that are not background, or None."""
    left, top, right, bottom = box
    xs, ys = [], []
    for y in range(max(0, top), min(picture.height, bottom)):
        row = runs(picture, y, left, right, lambda p: not background(p))
        if row:
            xs += [row[0][0], row[-1][1]]
            ys.append(y)
    if not ys:
        return None
    return min(xs), min(ys), max(xs), max(ys) + 1
