#!/usr/bin/env python3
"""Builds the five conformance corpora and their reference items.

Usage: corpusgen.py [--out DIR]    (default: the repository's corpora/)

Writes DIR/<program>/source.txt, expected.txt and layout, after every
self-check has passed; prints each block's size beside the size it aims at."""

import argparse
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


def build():
    """Lines, items and kinds of every program, beyond-the-end items included."""
    out = {}
    for program in corpora.PROGRAMS:
        lines = corpora.corpus(program)
        refs = reference.references(lines)
        out[program] = ([ln.text() for ln in lines], [hexitem(c) for c, _ in refs], [k for _, k in refs], lines)
    vx_items = out["conform-vx"][1] + ["9B"]
    out["conform-vx"][1].append("9B")
    out["conform-os"][1].extend(out["conform-stx"][1][:19])
    out["conform-stx"][1].extend(older_vx_items(out["conform-vx"][3], vx_items))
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
        f.write(f"source-nuls {checks.SIZES[program][1]}\nexpected-nuls {expected_nuls}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT)
    args = ap.parse_args()
    try:
        built = build()
        for program, (texts, items, kinds, _) in built.items():
            checks.check_corpus(program, texts, items, kinds + [None] * (len(items) - len(kinds)))
        checks.check_edges({p: (b[0], b[1]) for p, b in built.items()})
    except (checks.CheckError, reference.AsmError) as e:
        print("corpusgen: " + str(e), file=sys.stderr)
        return 1
    print(f"{'program':12} {'lines':>6} {'source':>7} {'aim':>7} {'items':>6} {'expected':>8} {'aim':>7}")
    for program, (texts, items, _, _) in built.items():
        nuls = checks.expected_nuls(program, items)
        write(args.out, program, texts, items, nuls)
        s = checks.SIZES[program]
        print(f"{program:12} {len(texts):6} {checks.source_bytes(program, texts):7} {s[2]:7} "
              f"{len(items):6} {checks.expected_bytes(items, nuls):8} {s[4]:7}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
