#!/usr/bin/env python3
"""Writes corpora/<program>/mismatches.txt from a run's verdicts.

Usage: mismatches.py DUMPDIR [--out DIR]

DUMPDIR holds the <program>.verdicts files that test_corpora writes when
CORPORA_DUMP_DIR is set. Each mismatching line gets the reason for its
mismatch by rule: the non-standard kind of its reference item, or the
encoder rule that gives other bytes. A mismatch no rule explains fails."""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import corpora  # noqa: E402
import reference  # noqa: E402
from corpusgen import DEFAULT_OUT  # noqa: E402

# Kinds of non-standard item that the encoder's own byte rules do not give.
# The three-byte displacement, the two-byte doubleword immediate and the
# cut-short line are the encoder's rules too, so they explain no mismatch.
KIND_REASONS = {
    "addr67": "address-size prefix added",
    "imm69": "word immediate in one byte",
    "no66": "operand-size prefix missing",
    "named": "text that names another instruction",
}

# (pattern of the line text, reason): encoder rules that differ from the standard item.
TEXT_REASONS = [
    (r"^\?\?\?$", "text that names another instruction (INVD); the encoder finds no form for ???"),
    (r"^MOV (AL|AX|EAX),(BYTE|WORD|DWORD) PTR \[[0-9A-F]+H\]$|^MOV (BYTE|WORD|DWORD) PTR \[[0-9A-F]+H\],(AL|AX|EAX)$",
     "encoder uses MOV's general form, not the accumulator form A0h-A3h"),
    (r"^XCHG .*\],AX$", "encoder builds XCHGM16AX, a form the table lacks"),
    (r"^XCHG .*\],EAX$", "encoder builds XCHGM32EAX, a form the table lacks"),
    (r"^ADD BYTE PTR \[BX(\+SI)?\],AL$", "item begins with a zero byte, which the produced row never shows"),
]


def reason(line, kind):
    """Why a line mismatches: an encoder rule first, since a line whose form
    the encoder lacks mismatches whatever its item, then its item's kind."""
    for pattern, why in TEXT_REASONS:
        if re.search(pattern, line.text()):
            return why
    return KIND_REASONS.get(kind)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dump")
    ap.add_argument("--out", default=DEFAULT_OUT)
    args = ap.parse_args()
    failed = False
    for program in corpora.PROGRAMS:
        lines = corpora.corpus(program)
        kinds = [reference.kind_of(ln) for ln in lines]
        rows = []
        with open(os.path.join(args.dump, program + ".verdicts")) as f:
            for row in f:
                number, verdict = row.split("\t")[:2]
                if verdict != "mismatch":
                    continue
                n = int(number)
                why = reason(lines[n - 1], kinds[n - 1])
                if why is None:
                    print(f"{program}: no reason for line {n}: {lines[n - 1].text()}", file=sys.stderr)
                    failed = True
                rows.append(f"{n}\t{lines[n - 1].text()}\t{why}\n")
        with open(os.path.join(args.out, program, "mismatches.txt"), "w", newline="\n") as f:
            f.writelines(rows)
        print(f"{program}: {len(lines) - len(rows)} of {len(lines)} lines match")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
