#!/usr/bin/env python3
"""Writes COUNT mixed real6calc requests (default 1,000,000) to standard output.

The same lines every time for the same COUNT and SEED: all nine requests,
boundary and random operands, and about one line in eight invalid, so that
builds of real6calc on other machines can be compared byte for byte.

    python3 scripts/mixed-requests.py [COUNT [SEED]] | build/real6calc
"""
import random
import sys

BOUNDARY_EXPONENTS = (0, 1, 2, 3, 127, 128, 129, 130, 131, 253, 254, 255)
FRACTIONS = (0, 1, (1 << 39) - 1, 1 << 38, 0x5555555555 & ((1 << 39) - 1))


def value(rng):
    """12 hex digits in memory order: exponent byte, then the 40-bit word."""
    if rng.random() < 0.3:
        exponent = rng.choice(BOUNDARY_EXPONENTS)
    else:
        exponent = rng.randrange(256)
    fraction = rng.choice(FRACTIONS) if rng.random() < 0.2 else rng.getrandbits(39)
    word = fraction | (rng.getrandbits(1) << 39)
    text = "%02x" % exponent + word.to_bytes(5, "little").hex()
    return text.upper() if rng.random() < 0.1 else text


def seed(rng):
    return "%08x" % rng.getrandbits(32)


def small(rng, low, high):
    return str(rng.randint(low, high))


def valid(rng):
    kind = rng.randrange(9)
    if kind < 4:
        return "%s %s %s" % (("add", "sub", "mul", "div")[kind], value(rng), value(rng))
    if kind == 4:
        return "mul10 " + value(rng)
    if kind == 5:
        return "text %s %s" % (value(rng), small(rng, -13, 13))
    if kind == 6:
        return "field %s %s %s" % (value(rng), small(rng, -3, 40), small(rng, -13, 13))
    if kind == 7:
        return "random " + seed(rng)
    return "normal %s %s %s" % (value(rng), value(rng), seed(rng))


def invalid(rng):
    line = valid(rng)
    how = rng.randrange(8)
    if how == 0:
        return line + " " + value(rng)  # a field too many
    if how == 1:
        return line.rsplit(" ", 1)[0]  # a field too few
    if how == 2:
        return line.replace(" ", "  ", 1)  # two spaces
    if how == 3:
        return "nop " + value(rng)  # no such request
    if how == 4:
        return line[:-1] + "g"  # a digit that is none
    if how == 5:
        return line + "0"  # a field too long
    if how == 6:
        return "text %s 99999" % value(rng)  # out of range
    return "add " + "1" * 300  # longer than a line may be


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 20261225)
    out = sys.stdout
    lines = []
    for _ in range(count):
        lines.append(invalid(rng) if rng.random() < 0.12 else valid(rng))
        if len(lines) == 4096:
            out.write("\n".join(lines) + "\n")
            lines = []
    if lines:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
