#!/usr/bin/env python3
"""Prints the rows of kPortableReference in portable_maths_test.cpp: for each
function, arguments across its range and where it is hard to get right (large
arguments of the circular functions, near the poles and the ends of the
domains, results near 1 and near the double range's ends), with the exact
value rounded to the nearest double, from 200-bit arithmetic.
   tests/kit/portable_maths_reference.py"""
import mpmath

mpmath.mp.prec = 200
h = float.fromhex

CASES = {
    "Exp": (mpmath.exp, [1.0, -1.0, h("0x1p-30"), h("-0x1.8p-20"), 0.5, 88.7, 708.5, -707.5, 3.3e-5]),
    "Log": (mpmath.log, [2.0, 10.0, h("0x1.0000000000001p+0"), h("0x1.fffffffffffffp-1"), 1e-300, 1.7e308,
                         5e-324, 0.75, 1.4142135623730951]),
    "Log10": (mpmath.log10, [1000.0, 2.0, 1e-5, 3.0, 1.7e308, 0.1]),
    "Sin": (mpmath.sin, [1.0, 1e22, h("0x1.0c152382d7365p-1"), 3.141592653589793, 1e-10, -2.5, 1e300, 1e5]),
    "Cos": (mpmath.cos, [1.0, 1e22, 1.5707963267948966, -0.7853981633974483, 1e-5, 1e300, 710.0]),
    "Tan": (mpmath.tan, [1.0, 1.5707963267948966, 0.7853981633974483, -3.0, 1e22, 1e-7]),
    "Atan": (mpmath.atan, [1.0, -1.0, 0.5, 1e10, -1e300, 0.0491, 3.7, 1e-7]),
    "Asin": (mpmath.asin, [0.5, -0.5, 0.9999999999999999, -0.9999999999999999, 1e-7, 0.7071067811865476]),
}
POW = [(2.0, 10.0), (9.0, 0.5), (-2.0, 3.0), (-2.0, -2.0), (10.0, -3.0), (0.5, 1074.0 - 50),
       (1.0000001, 1e7), (75.0, 0.4), (2.5, 2.5), (0.3, -7.25), (1.5, 1500.0)]
ATAN2 = [(1.0, 1.0), (1.0, -1.0), (-1.0, -1.0), (-1.0, 1.0), (1e-300, -1.0), (-3.0, 1e-20), (5.0, -7.0)]


def row(name, args, value):
    print("    {%s, {%s}, %s}," % (name, ", ".join(float(a).hex() for a in args), float(value).hex()))


for name, (function, arguments) in CASES.items():
    for x in arguments:
        row("k" + name, [x, 0.0], function(mpmath.mpf(x)))
for x, y in POW:
    row("kPow", [x, y], mpmath.power(mpmath.mpf(x), mpmath.mpf(y)))
for y, x in ATAN2:
    row("kAtan2", [y, x], mpmath.atan2(mpmath.mpf(y), mpmath.mpf(x)))
