# Reads an XML import file with the standard library's parser and prints, for the service holes
# whose place stands between two heights (one plate or noggin), each hole's place along the frame
# and its distance to the nearest stud's centre line, as "hole <x> stud <d>", one a line.
#
#   service_clearances.py FILE.xml LOW HIGH
import sys
import xml.etree.ElementTree as ET


def point(element):
    return [float(v) for v in element.text.split(",")]


def main():
    root = ET.parse(sys.argv[1]).getroot()
    low, high = float(sys.argv[2]), float(sys.argv[3])
    studs = [point(s.find("START"))[0] for s in root.iter("STICK") if s.get("Type") == "Stud"]
    for action in root.iter("TOOL_ACTION"):
        if action.get("Name") != "Service":
            continue
        start, end = point(action.find("START")), point(action.find("END"))
        if not (low < (start[1] + end[1]) / 2 < high):
            continue
        x = (start[0] + end[0]) / 2
        print(f"hole {x:.1f} stud {min(abs(x - s) for s in studs):.1f}")


main()
