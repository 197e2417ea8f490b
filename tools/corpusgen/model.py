"""Corpus lines as data: operands, the text a program holds, the text gas reads.

A line is built once from operands and rendered twice: in the corpus
notation (upper case, H-suffixed numbers, size keywords in one of three
writings) and as 16-bit Intel-syntax input for the GNU assembler.
"""

from dataclasses import dataclass, field
import re

R8 = ["AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"]
R16 = ["AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"]
R32 = ["EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"]
SREGS = ["ES", "CS", "SS", "DS", "FS", "GS"]
SPECIAL_REGS = ["CR0", "CR2", "CR3", "DR0", "DR1", "DR2", "DR3", "TR3", "TR4", "TR5"]
ALL_REGS = set(R8 + R16 + R32 + SREGS + SPECIAL_REGS)


def number_value(text):
    """Value of a corpus number: H-suffixed or suffix-less, both hexadecimal.

    Suffix-less numbers in the corpora have one significant digit or are
    hexadecimal by intent ("0A", "000F"), so reading them as hexadecimal
    gives the value every radix agrees on."""
    t = text.strip().upper()
    if t.endswith("H"):
        t = t[:-1]
    return int(t, 16)


@dataclass(frozen=True)
class Reg:
    name: str

    def text(self):
        return self.name

    def gas(self):
        return self.name.lower()

    def bits(self):
        if self.name in R8:
            return 8
        if self.name in R16 or self.name in SREGS:
            return 16
        return 32


@dataclass(frozen=True)
class Imm:
    written: str

    def text(self):
        return self.written

    def value(self):
        return number_value(self.written)

    def gas(self):
        return hex(self.value())


@dataclass(frozen=True)
class Mem:
    """A memory operand: size keyword, its writing, override and address.

    style: "full" keyword and a blank; "omit" keyword left out, its blank
    kept; "D" keyword shortened to D; "bare" no keyword and no blank.
    cut: the line ends inside the address (no closing bracket)."""
    size: str | None
    addr: str
    seg: str | None = None
    style: str = "full"
    cut: bool = False

    def text(self):
        seg = self.seg + ":" if self.seg else ""
        close = "" if self.cut else "]"
        body = seg + "[" + self.addr + close
        if self.style == "full":
            return self.size + " PTR " + body
        if self.style == "omit":
            return " " + body
        if self.style == "D":
            return "D " + body
        return body

    def terms(self):
        """The address as (kind, value) terms: ("reg", R), ("index", (R, scale)), ("num", v)."""
        out = []
        for term in self.addr.replace(" ", "").split("+"):
            if not term:
                continue
            if "*" in term:
                reg, scale = term.split("*")
                out.append(("index", (reg, number_value(scale))))
            elif term in R16 or term in R32:
                out.append(("reg", term))
            else:
                out.append(("num", number_value(term)))
        return out

    def is32(self):
        return any(k in ("reg", "index") and (v if k == "reg" else v[0]) in R32
                   for k, v in self.terms())

    def base(self):
        regs = [v for k, v in self.terms() if k == "reg"]
        return regs[0] if regs else None

    def displacement(self):
        return sum(v for k, v in self.terms() if k == "num")

    def wide_displacement(self):
        """Whether the standard encoding holds a 32-bit displacement field."""
        if not self.is32():
            return False
        return self.base() is None or self.displacement() > 0x7F

    def gas_addr(self, disp=None):
        parts = []
        for k, v in self.terms():
            if k == "reg":
                parts.append(v.lower())
            elif k == "index":
                parts.append(f"{v[0].lower()}*{v[1]}")
        d = self.displacement() if disp is None else disp
        if d or not parts:
            parts.append(hex(d))
        seg = self.seg.lower() + ":" if self.seg else ""
        return seg + "[" + "+".join(parts) + "]"


@dataclass
class Line:
    """One corpus line and how its reference item is made.

    kind: the name of the non-standard item rule applied, or None.
    gas_text: assembler input when the line's own text does not say it
    (another instruction's name, a cut-short line); None to derive it."""
    mnemonic: str
    operands: list = field(default_factory=list)
    kind: str | None = None
    gas_text: str | None = None
    trailing_blank: bool = False
    prefix: str | None = None  # a repeat prefix written before the mnemonic

    def text(self):
        head = (self.prefix + " " if self.prefix else "") + self.mnemonic
        if not self.operands:
            return head + (" " if self.trailing_blank else "")
        return head + " " + ",".join(op.text() for op in self.operands)

    def mem(self):
        for op in self.operands:
            if isinstance(op, Mem):
                return op
        return None

    def imm(self):
        for op in self.operands:
            if isinstance(op, Imm):
                return op
        return None


_REG_OR_NUM = re.compile(r"^[0-9A-F]+H?$", re.I)


def op(text):
    """Operand from its corpus text, for the many lines that need no options."""
    if text in ALL_REGS:
        return Reg(text)
    m = re.match(r"^(BYTE|WORD|DWORD) PTR (?:(ES|CS|SS|DS|FS|GS):)?\[(.*)\]$", text)
    if m:
        return Mem(m.group(1), m.group(3), m.group(2))
    m = re.match(r"^(?:(ES|CS|SS|DS|FS|GS):)?\[(.*)\]$", text)
    if m:
        return Mem(None, m.group(2), m.group(1), style="bare")
    if _REG_OR_NUM.match(text):
        return Imm(text)
    raise ValueError("no operand: " + text)


def parse(text, **kw):
    """Line from corpus text with plainly written operands."""
    head, _, rest = text.partition(" ")
    ops = [op(t) for t in split_operands(rest)] if rest else []
    return Line(head, ops, **kw)


def split_operands(rest):
    out, depth, cur = [], 0, ""
    for ch in rest:
        if ch == "[":
            depth += 1
        elif ch == "]":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur)
            cur = ""
        else:
            cur += ch
    out.append(cur)
    return out
