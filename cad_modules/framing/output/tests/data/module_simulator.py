#!/usr/bin/python3
# A roll-former's machine module at the far end of a serial line, for the transfer tests. It
# answers every ERASE frame with AD and, after the fifth, confirms with DE; it acknowledges WRITE
# frames with AD. Every frame it receives goes to the log with its CRC checked by Python's own
# CRC-16/XMODEM (binascii.crc_hqx). The first ERASE frame also logs `stty -a` of the other end.
# Modes: "ok"; "no-confirm" (twenty 01 bytes in place of DE); "drop-third" (the third WRITE frame
# to arrive gets no AD); "deaf-third" (no WRITE frame with the counter 00 02 ever gets AD).
import binascii
import subprocess
import sys

import serial

device, host_device, log_path, mode = sys.argv[1:5]
port = serial.Serial(device, 9600, timeout=4)
log = open(log_path, "w", buffering=1)


def crc_ok(frame):
    return binascii.crc_hqx(frame[:-2], 0) == int.from_bytes(frame[-2:], "big")


erases = writes = 0
while True:
    first = port.read(1)
    if not first:
        break
    if first == b"E":
        frame = first + port.read(6)
        erases += 1
        if erases == 1:
            stty = subprocess.run(["stty", "-a", "-F", host_device], capture_output=True, text=True)
            log.write("STTY " + (stty.stdout + stty.stderr).replace("\n", " ") + "\n")
        log.write("ERASE %s %s\n" % (frame.hex(), crc_ok(frame)))
        port.write(b"\xad")
        if erases == 5:
            port.write(b"\x01" * 20 if mode == "no-confirm" else b"\xde")
    elif first == b"A":
        frame = first + port.read(4)
        log.write("ACK %s %s\n" % (frame.hex(), crc_ok(frame)))
    elif first == b"W":
        frame = first + port.read(24)
        writes += 1
        log.write("WRITE %s %s %s\n" % (frame[5:7].hex(), frame[7:23].hex(), crc_ok(frame)))
        if mode == "drop-third" and writes == 3:
            continue
        if mode == "deaf-third" and frame[5:7] == b"\x00\x02":
            continue
        port.write(b"\xad")
    else:
        log.write("BYTE %s\n" % first.hex())
