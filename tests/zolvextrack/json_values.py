"""Reads the track tool's JSON as a program would and prints every value.

json_values.py FILE: FILE is one JSON array of objects, or JSON Lines (one
object per line). For each object, one line per key in order:
KEY TAB TYPE TAB VALUE, with TYPE number (VALUE its repr), bool (true or
false) or string (VALUE the hex of os.fsencode of it, so the exact bytes);
an empty line after each object. Anything but strict JSON fails."""

import json
import os
import sys


def refuse(constant):
    raise ValueError("not JSON: " + constant)


def objects(text):
    if text.startswith("["):
        return json.loads(text, parse_constant=refuse)
    if not text.endswith("\n"):
        raise ValueError("the last line has no line end")
    return [json.loads(line, parse_constant=refuse) for line in text.split("\n")[:-1]]


def shown(value):
    if isinstance(value, bool):
        return "bool", "true" if value else "false"
    if isinstance(value, (int, float)):
        return "number", repr(value)
    if isinstance(value, str):
        return "string", os.fsencode(value).hex()
    raise ValueError("unexpected value: " + repr(value))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    out = []
    for record in objects(text):
        for key, value in record.items():
            out.append("%s\t%s\t%s\n" % ((key,) + shown(value)))
        out.append("\n")
    sys.stdout.write("".join(out))


main()
