"""Self-checks of the generated corpora: counts, lengths, kinds, edge cases.

Each check raises CheckError with what differs; the generator writes nothing
unless every check passes."""

from collections import namedtuple
import re

from groups import FILLER_3322
from template import FILLER_2211

# source_aim, expected_aim: the corpusSource and corpusExpected bytes aimed at.
Size = namedtuple("Size", "lines source_nuls source_aim items expected_aim")

SIZES = {
    "conform-a": Size(2764, 1, 64480, 2764, 24032),
    "conform-bn": Size(2843, 2, 62432, 2843, 24592),
    "conform-os": Size(2855, 10, 60992, 2874, 24832),
    "conform-stx": Size(2550, 6, 58640, 3472, 30064),
    "conform-vx": Size(921, 7, 16848, 922, 7984),
}

KINDS = {
    "disp3": {"conform-a": 276, "conform-bn": 190, "conform-os": 184, "conform-stx": 276, "conform-vx": 92},
    "imm69": {"conform-bn": 2},
    "imm2": {"conform-a": 3, "conform-bn": 3, "conform-os": 1, "conform-stx": 3},
    "no66": {"conform-os": 5},
    "addr67": {"conform-bn": 48},
    "named": {"conform-bn": 5, "conform-os": 2},
    "cut": {"conform-a": 2},
}

BLOCK_LIMIT = 65536

# conform-a's only items that begin with a zero byte, and the fillers' items.
ZERO_LED = {"ADD BYTE PTR [BX],AL": "0007", "ADD BYTE PTR [BX+SI],AL": "0000"}
FILLER_ITEMS = {FILLER_2211: "2211", FILLER_3322: "3322"}


class CheckError(Exception):
    pass


def expect(cond, what):
    if not cond:
        raise CheckError(what)


def check_corpus(program, texts, items, kinds):
    size = SIZES[program]
    expect(len(texts) == size.lines, f"{program}: {len(texts)} lines, not {size.lines}")
    expect(len(items) == size.items, f"{program}: {len(items)} items, not {size.items}")
    for t in texts:
        expect(3 <= len(t) <= 38, f"{program}: line of {len(t)} characters: {t!r}")
        expect(all(" " <= c <= "~" for c in t), f"{program}: unprintable character in {t!r}")
        expect(t == t.upper() or (program == "conform-stx" and t.replace("h", "H") == t.upper()),
               f"{program}: lower case in {t!r}")
    for it in items:
        expect(re.fullmatch(r"(?:[0-9A-F]{2}){1,9}", it) is not None, f"{program}: bad item {it!r}")
    for kind, per in KINDS.items():
        n = sum(k == kind for k in kinds)
        expect(n == per.get(program, 0), f"{program}: {n} items of kind {kind}, not {per.get(program, 0)}")
    expect(source_bytes(program, texts) < BLOCK_LIMIT, f"{program}: corpusSource of 64 KB or more")


def source_bytes(program, texts):
    return sum(len(t) + 2 for t in texts) + SIZES[program].source_nuls


def expected_bytes(items, nuls):
    return sum(len(i) + 1 for i in items) + nuls


def expected_nuls(program, items):
    """NULs after the last item (at most 13) that bring the block nearest its size."""
    want = SIZES[program].expected_aim - expected_bytes(items, 0)
    return min(max(want, 0), 13)


def check_edges(corpora):
    a_texts, a_items = corpora["conform-a"]
    pairs = dict(zip(a_texts, a_items))
    for text, item in ZERO_LED.items():
        expect(pairs.get(text) == item, f"conform-a: {text} is not {item}")
    for program, (texts, items) in corpora.items():
        zero = {t for t, i in zip(texts, items) if i.startswith("00")}
        allowed = set(ZERO_LED) if program == "conform-a" else set()
        expect(zero <= allowed, f"{program}: items that begin with a zero byte: {sorted(zero - allowed)}")
        for t, i in zip(texts, items):
            if t in FILLER_ITEMS:
                expect(i == FILLER_ITEMS[t], f"{program}: filler item {i}")
    cut = [t for t in a_texts if t.endswith("15H+")]
    expect(cut == ["ADC BX,WORD PTR [EBX+ECX+15H+", "ADD BX,WORD PTR [EBX+ECX+15H+"], f"conform-a: cut lines {cut}")
    bn = dict(zip(*corpora["conform-bn"]))
    expect(bn.get("???") == "0F08", "conform-bn: ??? is not 0F08")
    os_texts = corpora["conform-os"][0]
    rep = [t for t in os_texts if t.startswith("REP ") and not t.startswith("REP SCAS")]
    expect(len(rep) == 6 and all(t.endswith(" ") for t in rep), "conform-os: REP lines without their trailing blank")
    expect(any("1122h" in t for t in corpora["conform-stx"][0]), "conform-stx: no lower-case h")
