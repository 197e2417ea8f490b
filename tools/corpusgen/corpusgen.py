#!/usr/bin/env python3
"""Builds the five conformance corpora and their reference items.

Usage: corpusgen.py [--out DIR]    (default: the repository's corpora/)

Writes DIR/<program>/source.txt, expected.txt and layout, after every
self-check has passed; prints each block's size beside the size it aims at."""

import argparse
from dataclasses import dataclass
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import corpora  # noqa: E402
import reference  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "corpora"))


def hexitem(code):
    return code.hex().upper()


@dataclass
class Built:
    """One program's corpus: its lines, their texts, the items (beyond-the-end
    ones included) and the kind of each line's item."""
    lines: list
    texts: list
    items: list
    kinds: list


def build():
    out = {}
    for program in corpora.PROGRAMS:
        lines = corpora.corpus(program)
        refs = reference.references(lines)
        out[program] = Built(lines, [ln.text() for ln in lines], [hexitem(c) for c, _ in refs], [k for _, k in refs])
    vx = out["conform-vx"]
    vx.items.append("9B")
    out["conform-os"].items.extend(out["conform-stx"].items[:19])
    out["conform-stx"].items.extend(older_vx_items(vx.lines, vx.items))
    return out


def older_vx_items(vx_lines, vx_items):
    """conform-stx's copy of conform-vx's items differs in six: the XOR lines
    that leave DWORD PTR out keep the doubleword forms of the template, with
    the two-byte 00001122H and, for 11223344H, no 66h (as conform-os's SBB)."""
    items = list(vx_items)
    changed = 0
    for i, ln in enumerate(vx_lines):
        mem, imm = ln.mem(), ln.imm()
        if ln.mnemonic != "XOR" or mem is None or imm is None or mem.style != "omit":
            continue
        if mem.addr == "00003H" and imm.value() == 0x1122:
            items[i] = "66" + items[i]
            changed += 1
        elif imm.value() == 0x11223344:
            items[i] = items[i].replace("66", "", 1)
            changed += 1
    checks.expect(changed == 6, f"conform-stx: {changed} changed items in its copy of conform-vx's")
    return items


def write(out_dir, program, texts, items, expected_nuls):
    d = os.path.join(out_dir, program)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "source.txt"), "w", newline="\n") as f:
        f.write("".join(t + "\n" for t in texts))
    with open(os.path.join(d, "expected.txt"), "w", newline="\n") as f:
        f.write("".join(i + "\n" for i in items))
    with open(os.path.join(d, "layout"), "w", newline="\n") as f:
        f.write(f"source-nuls {checks.SIZES[program].source_nuls}\nexpected-nuls {expected_nuls}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT)
    args = ap.parse_args()
    try:
        built = build()
        for program, b in built.items():
            checks.check_corpus(program, b.texts, b.items, b.kinds)
        checks.check_edges({p: (b.texts, b.items) for p, b in built.items()})
    except (checks.CheckError, reference.AsmError) as e:
        print("corpusgen: " + str(e), file=sys.stderr)
        return 1
    print(f"{'program':12} {'lines':>6} {'source':>7} {'aim':>7} {'items':>6} {'expected':>8} {'aim':>7}")
    for program, b in built.items():
        nuls = checks.expected_nuls(program, b.items)
        write(args.out, program, b.texts, b.items, nuls)
        s = checks.SIZES[program]
        print(f"{program:12} {len(b.texts):6} {checks.source_bytes(program, b.texts):7} {s.source_aim:7} "
              f"{len(b.items):6} {checks.expected_bytes(b.items, nuls):8} {s.expected_aim:7}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
