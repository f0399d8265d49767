"""Spreadsheet workbooks for the export tests, made and read by openpyxl (not by our code).

make <out.xlsx> <json>: a workbook from {"sheet": name, "cells": {"A1": value, ...},
    "dates": ["C2", ...] (cells given a date format), "names": {name: reference},
    "merges": ["A1:C1", ...]}.
dump <file.xlsx>: one line per non-empty cell, "<sheet>!<cell>\t<n|s|d|b>\t<value>", then
    "merge\t<sheet>!<range>" and "name\t<name>\t<reference>" lines.
"""
import json
import sys

import openpyxl
from openpyxl.workbook.defined_name import DefinedName


def make(path, spec):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = spec.get("sheet", "Data")
    for ref, value in spec.get("cells", {}).items():
        ws[ref] = value
    for ref in spec.get("dates", []):
        ws[ref].number_format = "dd/mm/yyyy hh:mm"
    for ref in spec.get("merges", []):
        ws.merge_cells(ref)
    for name, ref in spec.get("names", {}).items():
        dn = DefinedName(name, attr_text=ref)
        if hasattr(wb.defined_names, "append"):  # openpyxl 3.0
            wb.defined_names.append(dn)
        else:
            wb.defined_names[name] = dn
    wb.save(path)


def dump(path):
    wb = openpyxl.load_workbook(path)
    for ws in wb.worksheets:
        for row in ws.iter_rows():
            for c in row:
                if c.value is None:
                    continue
                kind = {"n": "n", "s": "s", "d": "d", "b": "b"}.get(c.data_type, c.data_type)
                value = c.value
                if kind == "d":
                    value = value.strftime("%Y-%m-%d %H:%M")
                elif kind == "n" and float(value).is_integer():
                    value = int(value)
                print(f"{ws.title}!{c.coordinate}\t{kind}\t{value}")
        for m in ws.merged_cells.ranges:
            print(f"merge\t{ws.title}!{m.coord}")
    names = wb.defined_names
    items = names.items() if hasattr(names, "items") else [(d.name, d) for d in names.definedName]
    for name, dn in items:
        print(f"name\t{name}\t{dn.attr_text}")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], json.loads(sys.argv[3]))
    else:
        dump(sys.argv[2])
