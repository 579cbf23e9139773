#!/usr/bin/env python3
"""Prints the rows of kSineCosineReference in sine_cosine_test.cpp: arguments
where sine or cosine is hardest to get right, with their values computed to
400 bits and rounded to the extended format (nearest, ties to even) and,
for the arguments that are Real6 values, to Real6 (nearest).
   tests/kit/sine_cosine_reference.py"""
import mpmath

mpmath.mp.prec = 400


def round_bits(v, bits, ties_even):
    """(significand, exponent) of v rounded to `bits` significant bits."""
    if v == 0:
        return 0, 0
    e = int(mpmath.floor(mpmath.log(abs(v), 2))) - bits + 1
    q = abs(v) / mpmath.mpf(2) ** e
    n = int(mpmath.floor(q))
    rest = q - n
    if rest > 0.5 or (rest == 0.5 and (not ties_even or n % 2 == 1)):
        n += 1
    if n == 2**bits:
        n, e = n // 2, e + 1
    return (-n if v < 0 else n), e


def extended(v):
    n, e = round_bits(v, 64, True)
    return "%s0x%016xp%dL" % ("-" if n < 0 else "", abs(n), e)


def real6(v):
    n, e = round_bits(v, 40, False)
    return "%s0x%010xp%d" % ("-" if n < 0 else "", abs(n), e)


def nearest(v, bits):
    n, e = round_bits(v, bits, True)
    return mpmath.mpf(n) * mpmath.mpf(2) ** e


half_pi = mpmath.pi / 2
arguments = []  # (value, is a Real6)
for k in [1, 2, 3, 4, 7, 100, 1000, 44211, 88422, 2**20 + 1, 10**9, 2**40 + 3, 10**15]:
    for bits in (64, 40):
        a = nearest(k * half_pi, bits)
        ulp = mpmath.mpf(2) ** (int(mpmath.floor(mpmath.log(a, 2))) - bits + 1)
        for value in (a - ulp, a, a + ulp):
            arguments.append((value, bits == 40))
for value, is_real6 in [
        (nearest(mpmath.pi / 4, 64), False), (nearest(mpmath.pi / 4, 40), True),
        (mpmath.mpf(2) ** -33, True), (mpmath.mpf(2) ** -33 * (1 + mpmath.mpf(2) ** -39), True),
        (mpmath.mpf(2) ** -128, True), (mpmath.mpf("0.5"), True),
        (nearest(mpmath.mpf("1e38"), 40), True), (mpmath.mpf(2) ** 126 * 1.75, True),
        (nearest(mpmath.mpf("1e300"), 64), False), (nearest(mpmath.mpf(2) ** 16383 * 1.9, 64), False),
        (-nearest(mpmath.mpf("69081.5"), 40), True)]:
    arguments.append((value, is_real6))

# The Real6 values below 2^17 nearest to a multiple of pi/2, relative to their rest.
closest = []
for k in range(1, 83444):
    a = nearest(k * half_pi, 40)
    closest.append((abs(a - k * half_pi) / a, a))
closest.sort()
arguments += [(a, True) for _, a in closest[:8]]

for value, is_real6 in arguments:
    s, c = mpmath.sin(value), mpmath.cos(value)
    if is_real6:
        print("    {%s, %s, %s, %s, %s}," % (extended(value), extended(s), extended(c), real6(s), real6(c)))
    else:
        print("    {%s, %s, %s}," % (extended(value), extended(s), extended(c)))
