"""The ALU template: 21 sections of a two-operand arithmetic block, and the
differences of each block built from it (SUB is the template itself)."""

from dataclasses import dataclass
from model import Reg, Imm, Mem, Line, R8, R16, R32, SREGS, parse

FILLER_2211 = "AND DL,BYTE PTR [BX+DI]"
R6 = R16[:6]


@dataclass
class Variant:
    op: str
    mem_first: bool = False       # TEST, XCHG: every memory operand first
    outer_second: bool = False    # squares run with the second operand outermost
    word_imms: str = ""           # "test" or "mov": word immediates written as words
    keywords: str = "full"        # "full", "sbb" (SBB and XOR), "xchg"
    lower_h: bool = False         # conform-stx: 1122h and 00001122h
    gain_es_bx: bool = False      # section 17 gains BYTE PTR ES:[BX],AL
    no_04d0: bool = False
    d04d0: str = "template"       # "template", "a" (GS: and none), "mov" (none for AX)
    drop_cs_si_cx: bool = False   # OR: section 20 lacks CS:[SI] with CX
    cut_15: bool = False          # ADC, ADD: the [EBX+ECX+15H] line cut short
    short_20: bool = False        # section 20 leaves WORD PTR out (blank after the comma)
    repeat_18: bool = False
    drop_21_first8: bool = False

    @property
    def xchg(self):
        return self.op == "XCHG"

    @property
    def mov(self):
        return self.op == "MOV"


VARIANTS = {
    "SUB": Variant("SUB", lower_h=True),
    "TEST": Variant("TEST", mem_first=True, outer_second=True, word_imms="test", lower_h=True),
    "XCHG": Variant("XCHG", mem_first=True, outer_second=True, keywords="xchg", no_04d0=True,
                    gain_es_bx=True),
    "OR": Variant("OR", gain_es_bx=True, drop_cs_si_cx=True),
    "SBB": Variant("SBB", gain_es_bx=True, keywords="sbb"),
    "XOR": Variant("XOR", keywords="sbb"),
    "CMP": Variant("CMP", no_04d0=True, gain_es_bx=True),
    "ADC": Variant("ADC", cut_15=True, d04d0="a", gain_es_bx=True, repeat_18=True, drop_21_first8=True),
    # ADD and AND shorten section 20 so that conform-a's corpus stays below 64 KB.
    "ADD": Variant("ADD", cut_15=True, d04d0="a", gain_es_bx=True, repeat_18=True, drop_21_first8=True,
                   short_20=True),
    "AND": Variant("AND", d04d0="a", gain_es_bx=True, repeat_18=True, drop_21_first8=True, short_20=True),
    "MOV": Variant("MOV", word_imms="mov", d04d0="mov", gain_es_bx=True),
}

SIZE_OF = {8: "BYTE", 16: "WORD", 32: "DWORD"}


class Block:
    """Builds one block's lines section by section."""

    def __init__(self, v):
        self.v = v
        self.lines = []

    # -- writing operands -------------------------------------------------

    def mem(self, size, addr, seg=None, section=0, cut=False):
        style = "full"
        kw = self.v.keywords
        if self.v.short_20 and section == 20:
            style = "omit"
        elif kw == "sbb" and section >= 13:
            if size == "WORD":
                style = "omit"
            elif size == "DWORD":
                style = "D" if section in (15, 18) else "omit" if section == 21 else "full"
        elif kw == "xchg":
            if size == "WORD" and section in (13, 14):
                style = "omit"
            elif size == "DWORD" and section == 15:
                style = "D"
        return Mem(size, addr, seg, style, cut)

    def written_1122(self, text):
        """1122H or 00001122H as the block writes it."""
        return text.replace("H", "h") if self.v.lower_h else text

    def add(self, *ops, kind=None, gas_text=None):
        self.lines.append(Line(self.v.op, list(ops), kind=kind, gas_text=gas_text))

    def reg_mem(self, reg, addr, seg=None, section=0):
        """A register and a memory operand, in the block's order for the section."""
        r = Reg(reg)
        m = self.mem(SIZE_OF[r.bits()], addr, seg, section)
        if self.v.mem_first:
            self.add(m, r)
        else:
            self.add(r, m)

    def mem_reg(self, addr, reg, seg=None, section=0):
        r = Reg(reg)
        self.add(self.mem(SIZE_OF[r.bits()], addr, seg, section), r)

    def square(self, regs):
        for outer in regs:
            for inner in regs:
                a, b = (inner, outer) if self.v.outer_second else (outer, inner)
                if self.v.xchg and regs is R16 and a == "AX" and b == "AX":
                    self.lines.append(parse("NOP"))
                    continue
                self.add(Reg(a), Reg(b))

    def filler(self):
        self.lines.append(parse(FILLER_2211))

    # -- the sections -------------------------------------------------------

    def s1(self):
        for r, i in [("AL", "99H"), ("AX", "0099H"), ("AX", "8899H"), ("EAX", "099H"), ("EAX", "66778899H")]:
            self.add(Reg(r), Imm(i))

    def s2(self):
        for r in R6:
            self.reg_mem(r, "0000H", section=2)

    def s3(self):
        for r in R6:
            self.mem_reg("0000H", r, section=3)

    def s4(self):
        for r in R8[:7]:
            self.reg_mem(r, "00002H", section=4)

    def s5(self):
        for r in R32[:4]:
            self.reg_mem(r, "00003H", section=5)

    def s6(self):
        for r in R32[:4]:
            self.mem_reg("00003H", r, section=6)

    def s7(self):
        for i in ["9D0BH", "9D0DH", "9D0EH"]:
            for r in R6:
                self.add(Reg(r), Imm(i))

    def s8(self):
        self.square(R8)

    def s9(self):
        for r in R8:
            self.add(Reg(r), Imm("07BH"))

    def s10(self):
        if not self.v.mov:
            self.square(R16)
            return
        for outer in R16:
            for inner in R16:
                self.add(Reg(outer), Reg(inner))
            for s in SREGS:
                self.add(Reg(outer), Reg(s))

    def s11(self):
        imm = "0007BH" if self.v.word_imms == "test" else "07BH"
        for r in R16:
            self.add(Reg(r), Imm(imm))

    def s12(self):
        for r, i in [("SI", "9D0BH"), ("AX", "9D0BH"), ("BX", "9D0BH"), ("EBX", "00009D0BH")]:
            self.add(Reg(r), Imm(i))

    def s13(self):
        for a in ["EAX+EBX", "ESP+EAX", "EAX+EBP", "EAX+ESI", "EAX+EDI"]:
            self.mem_reg(a, "BP", section=13)
        for run in RUNS:
            for addr, r in zip(run, R6):
                self.mem_reg(addr, r, section=13)

    def s14(self):
        for r in ["AX", "CX", "DX", "BP"]:
            for a in ["EAX+EAX", "EAX+ECX", "EAX+EDX", "EAX+EBX", "ESP+EAX", "EAX+EBP", "EAX+ESI", "EAX+EDI"]:
                self.reg_mem(r, a, section=14)
        for run in RUNS:
            for addr, r in zip(run, R6):
                self.reg_mem(r, addr, section=14)

    def s15(self):
        self.reg_mem("EAX", "BX+SI", section=15)
        self.reg_mem("AX", "BP", section=15)
        self.reg_mem("AX", "EAX+EBX+20H", "FS", section=15)
        if self.v.cut_15:
            m = self.mem("WORD", "EBX+ECX+15H+", section=15, cut=True)
            full = Mem("WORD", "EBX+ECX+15H")
            self.add(Reg("BX"), m, kind="cut",
                     gas_text=f"{self.v.op.lower()} bx, word ptr {full.gas_addr()}")
        else:
            self.reg_mem("BX", "EBX+ECX+15H", section=15)
        self.reg_mem("CX", "ECX+EAX+16H", section=15)
        self.reg_mem("DX", "EDX+EDX+17H", section=15)

    def s16_lines(self):
        """(register, address, override) of section 16, without the [04D0H] lines."""
        out = []
        for r, a in S16_COMBOS:
            for seg in [None, "ES", "FS", "DS"]:
                out.append((r, a, seg))
        return out

    def s16(self):
        for r, a, seg in self.s16_lines():
            self.reg_mem(r, a, seg, section=16)
        if self.v.no_04d0:
            return
        for r, seg in [("DL", "FS"), ("CX", "FS"), ("AX", "FS"), ("DX", "ES"), ("SI", "FS")]:
            if self.v.d04d0 == "a" and r == "CX":
                seg = "GS"
            if self.v.d04d0 in ("a", "mov") and r == "AX":
                seg = None
            self.reg_mem(r, "04D0H", seg, section=16)

    def s17(self):
        swapped = [x for x in self.s16_lines() if x != ("AL", "BX", "ES")]
        for n, (r, a, seg) in enumerate(swapped):
            self.mem_reg(a, r, seg, section=17)
            if n == 1 and self.v.gain_es_bx:
                self.mem_reg("BX", "AL", "ES", section=17)
        for a, r, seg in [("SI", "AX", None), ("DI", "CX", "ES"), ("SI", "CX", None), ("BX", "DX", "FS")]:
            self.mem_reg(a, r, seg, section=17)
        for a, r in [("EAX+EBX+14H", "AX"), ("ECX+EDX+14H", "CX"), ("EDX+ESI+14H", "DX"), ("EBX+EDI+14H", "BX")]:
            self.mem_reg(a, r, section=17)
        for r, a, seg in [("AX", "EAX+EAX*2+14H", None), ("BX", "EDX+EBX+14H", "FS"),
                          ("CX", "ECX+ESI*8+14H", "ES"), ("SP", "ESP+EAX*8+14H", "DS")]:
            self.reg_mem(r, a, seg, section=17)

    def s18(self):
        for r in R8:
            self.reg_mem(r, "00002H", section=18)
        for r in R32:
            self.reg_mem(r, "00003H", section=18)
        for r in R16:
            self.reg_mem(r, "0000H", section=18)

    def s19(self):
        for a in ["BX+10H", "BX+SI", "BX+SI+10H", "BP+10H", "BX+DI", "BP+SI"]:
            for r in R16:
                self.reg_mem(r, a, section=19)
        for b, r in zip(R32, R16):
            self.reg_mem(r, b + "+10H", section=19)
        for r in R16[:4]:
            self.reg_mem(r, "EAX+EBX+10H", section=19)
        self.reg_mem("AX", "00AH+ESI*2H", section=19)
        for r in R16[:4]:
            self.reg_mem(r, "ECX+EDI*2+10H", section=19)
        self.reg_mem("CX", "00AH+EBP*2H", section=19)

    def s20(self):
        for r in R16:
            for seg, a in S20_ADDRS:
                if self.v.drop_cs_si_cx and r == "CX" and (seg, a) == ("CS", "SI"):
                    continue
                self.reg_mem(r, a, seg, section=20)

    def s21(self):
        w10 = "0010H" if self.v.word_imms else "10H"
        d10 = "010H" if self.v.word_imms else "10H"
        h1122 = self.written_1122("1122H")
        h1122d = self.written_1122("00001122H")

        def mi(size, addr, imm):
            self.add(self.mem(size, addr, section=21), Imm(imm))
            if imm == "3344H":
                self.filler()

        mi("BYTE", "00002H", "10H")
        mi("WORD", "0000H", w10)
        mi("DWORD", "00003H", d10)
        mi("WORD", "0000H", h1122)
        mi("DWORD", "00003H", h1122d)
        mi("DWORD", "00003H", "11223344H")
        for size, imm in [("WORD", w10), ("WORD", h1122), ("DWORD", "11223344H")]:
            for a in ["BX+SI", "BX+DI", "BP+SI", "BP+DI"]:
                mi(size, a, imm)
        for n, run in enumerate(S21_RUNS):
            for imm, bases in [(w10, S21_BASES["10H"]), (h1122, S21_BASES["1122H"]), ("3344H", S21_BASES["3344H"])]:
                if self.v.drop_21_first8 and n == 0 and imm != "3344H":
                    continue
                for a in s21_addresses(run, bases):
                    mi("WORD", a, imm)

    # -- MOV's additions ------------------------------------------------------

    def mov_after_2(self):
        self.lines += [parse("MOV ES,[0000H]"), parse("MOV DS,[0000H]")]

    def mov_after_3(self):
        self.lines += [parse("MOV WORD PTR [0000H],ES"), parse("MOV WORD PTR [0000H],FS")]

    def mov_after_7(self):
        self.lines += [parse(text) for text in MOV_SPECIAL_REGS]

    def mov_after_11(self):
        for k, s in enumerate(["ES", "SS", "SS", "DS", "FS", "GS"]):
            order = R16[k:] + R16[:k] if k % 2 == 0 else list(reversed(R16[k:] + R16[:k]))
            for r in order:
                self.add(Reg(s), Reg(r))

    def build(self):
        v = self.v
        if not v.xchg:
            self.s1()
        self.s2()
        if v.mov:
            self.mov_after_2()
        self.s3()
        if v.mov:
            self.mov_after_3()
        self.s4()
        self.s5()
        self.s6()
        if not v.xchg:
            self.s7()
        if v.mov:
            self.mov_after_7()
        self.s8()
        if not v.xchg:
            self.s9()
        self.s10()
        if not v.xchg:
            self.s11()
        if v.mov:
            self.mov_after_11()
        if not v.xchg:
            self.s12()
        self.s13()
        self.s14()
        self.s15()
        self.s16()
        self.s17()
        if not v.xchg:
            self.s18()
            if v.repeat_18:
                self.s18()
        self.s19()
        self.s20()
        if not v.xchg:
            self.s21()
        return self.lines


def _with_cx(run, cx_addr):
    out = list(run)
    out[1] = cx_addr
    return out


_RUN1 = ["EAX+EBX", "EAX+ECX", "EAX+EDX", "EAX+EBP", "EAX+EDI", "EAX+ESI"]
_RUN6 = [" ECX*2H", " EDX*2H", " EBX*2H", " ESI*2H", " EBP*2H", " EDI*2H"]
RUNS = [
    _RUN1,
    ["EBX+EAX", "ECX+EAX", "EDX+EAX", "EBP+EAX", "ESI+EAX", "EDI+EAX"],
    _with_cx([a + "+20H" for a in _RUN1], "EAX+ECX+00000200H"),
    ["EAX"] * 6,
    ["ESP", "EBP", "ESI", "ESP", "EBP", "EDI"],
    _RUN6,
    [" EAX*2H"] * 6,
    _RUN6,
    [" EAX*8"] * 6,
    _with_cx(["020H+EAX*2H"] * 6, "00000200H+EAX*2H"),
    _with_cx(["EAX+EAX*2+20H"] * 6, "EAX+EAX*2+00000200H"),
    ["ECX+EAX*2+20H", "EDX+EAX*2+00000200H", "EBX+EAX*2+20H", "EBP+EAX*2+20H", "ESP+EAX*2+20H", "ESI+EAX*2+20H"],
    _RUN6,
    [" ECX*8", " EDX*8", " EBX*8", " ESI*8", " EBP*8", " EDI*8"],
]

# Section 16: fourteen register and address pairs, each without and with ES:, FS:, DS:.
# Byte registers meet the 16-bit addresses only as AL with [BX] and [BX+SI], so
# that conform-a's swapped ADD lines "0007" and "0000" stay the only items that
# begin with a zero byte, and one 32-bit address, [EAX+EBX]; the other pairs
# take word registers, whose keyword the SBB and XOR blocks leave out, which
# keeps those blocks nearer their intended size.
S16_COMBOS = [
    ("AL", "BX"), ("CX", "BX"), ("DX", "BX+10H"), ("AL", "BX+SI"), ("BX", "BX+SI"),
    ("CX", "BX+SI+10H"), ("SI", "EAX"), ("DX", "EAX"), ("BX", "EBX+14H"), ("CL", "EAX+EBX"),
    ("DX", "EAX+EBX+14H"), ("AX", "EAX+EAX*2+14H"), ("BX", "ECX+ESI*8+14H"), ("CX", "EDX+EDX*4+14H"),
]

S20_ADDRS = [("ES", "SI"), ("ES", "DI"), ("ES", "BX"), ("ES", "BP"),
             ("CS", "SI"), ("CS", "DI"), ("CS", "BX"), ("CS", "BP"),
             ("SS", "SI"), ("SS", "DI"), ("SS", "BX"), (None, "BP"),
             (None, "SI"), (None, "DI"), (None, "BX"), ("DS", "BP"),
             ("FS", "SI"), ("FS", "DI"), ("FS", "BX"), ("FS", "BP"),
             ("GS", "SI"), ("GS", "DI"), ("GS", "BX"), ("GS", "BP")]

# The four 32-bit address runs: (index, scale text); bases per immediate.
S21_RUNS = [("EAX", ""), ("EAX", "*2H"), ("ECX", "*2H"), ("ECX", "*4")]
S21_BASES = {"10H": ["EAX", "ECX", "EDX", "EDX"],
             "1122H": ["EAX", "ECX", "EDX", "ECX"],
             "3344H": ["EAX", "EBX", "EDX", "ECX"]}


def s21_addresses(run, bases):
    index, scale = run
    out = [f"{b}+{index}{scale}" for b in bases[:3]]
    out.append(f"{bases[3]}+EBX{scale}")
    return out


def s21_runs_10h():
    """The sixteen addresses of the four runs, with the bases of their 10H lines."""
    out = []
    for run in S21_RUNS:
        out += s21_addresses(run, S21_BASES["10H"])
    return out


MOV_SPECIAL_REGS = (
    [f"MOV {r},{c}" for r in ["EAX", "ECX"] for c in ["CR0", "CR2", "CR3"]] + ["MOV EDX,CR0"]
    + [f"MOV {c},{r}" for r in ["EAX", "ECX"] for c in ["CR0", "CR2", "CR3"]] + ["MOV CR0,EDX", "MOV CR2,EDX"]
    + [f"MOV {r},{d}" for r in ["EAX", "ECX"] for d in ["DR0", "DR1", "DR2", "DR3"]] + ["MOV EDX,DR0"]
    + [f"MOV {d},EAX" for d in ["DR0", "DR1", "DR2", "DR3"]] + ["MOV DR0,ECX"]
    + [f"MOV EAX,{t}" for t in ["TR3", "TR4", "TR5"]] + ["MOV ECX,TR3", "MOV ECX,TR4"]
    + [f"MOV {t},EAX" for t in ["TR3", "TR4", "TR5"]] + ["MOV TR3,ECX"]
)


def block(op):
    return Block(VARIANTS[op]).build()
