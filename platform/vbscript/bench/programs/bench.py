# The benchmark programs of the script engine, written the same way in Python.
# Usage: python3 bench.py <result file> [program ...]; writes "name seconds
# checksum" lines for the programs named (all when none is).
import re
import sys
import time


def numeric_loop():
    s = 0
    for i in range(1, 3000001):
        s = s + (i % 7) * 2 - 1
    return s


def string_building():
    s = ""
    for i in range(1, 1000001):
        s = s + str(i % 10)
    return len(s)


def add(a, b):
    return a + b


def function_calls():
    s = 0
    for i in range(1, 1000001):
        s = add(s, i)
    return s


def array_access():
    a = [0] * 1000
    for i in range(0, 1000):
        a[i] = i
    s = 0
    for j in range(1, 2001):
        for i in range(0, 1000):
            s = s + a[i]
    return s


class Counter:
    def __init__(self):
        self.n = 0

    def add(self, x):
        self.n = self.n + x

    @property
    def value(self):
        return self.n


def class_methods():
    c = Counter()
    for i in range(1, 1000001):
        c.add(i)
    return c.value


def dictionary():
    d = {}
    for i in range(1, 200001):
        d["k" + str(i)] = i
    for i in range(1, 400001):
        key = "k" + str((i * 211) % 250000)
        if key in d:
            d[key] = d[key] + 1
    s = 0
    for k in list(d.keys()):
        s = s + d[k]
    return "%d_%d" % (len(d), s)


def regexp():
    levels = ["INFO", "WARN", "ERROR", "DEBUG"]
    lines = []
    for i in range(0, 100000):
        lines.append("2026-12-" + ("0" + str(i % 28 + 1))[-2:] + " " + ("0" + str(i % 24))[-2:] + ":" +
                     ("0" + str(i % 60))[-2:] + ":" + ("0" + str((i * 7) % 60))[-2:] + " " + levels[i % 4] +
                     " worker" + str(i % 13) + ": request " + str(i) + " done")
    line_re = re.compile(r"^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}) ([A-Z]+) ")
    errors = 0
    secs = 0
    for line in lines:
        m = line_re.search(line)
        if m:
            secs = secs + int(m.group(6))
            if m.group(7) == "ERROR":
                errors = errors + 1
    text = "\n".join(lines)
    count = len(re.compile(r"^.* WARN worker1\d?: .*$", re.MULTILINE).findall(text))
    return "%d_%d_%d" % (errors, secs, count)


PROGRAMS = [numeric_loop, string_building, function_calls, array_access, class_methods, dictionary, regexp]
RUNS = 5


def main():
    lines = []
    chosen = sys.argv[2:]
    for program in PROGRAMS:
        if chosen and program.__name__ not in chosen:
            continue
        times = []
        result = None
        for _ in range(RUNS):
            start = time.process_time()  # processor time, as the engine's side counts it
            result = program()
            times.append(time.process_time() - start)
        lines.append("%s %.6f %s" % (program.__name__, sorted(times)[RUNS // 2], result))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


main()
