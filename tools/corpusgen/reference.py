"""Reference items: each line assembled by the GNU assembler as 16-bit code,
then put in the form the corpora use (prefix order, explicit overrides,
accumulator forms, and the listed items that are not standard)."""

import os
import re
import subprocess
import tempfile

from model import Reg, Imm, Mem

ALU = {"ADD": 0, "OR": 1, "ADC": 2, "SBB": 3, "AND": 4, "SUB": 5, "XOR": 6, "CMP": 7}
# Register pairs of these take the direction with operand 1 in the reg field,
# as the first form-table row of each does (CMP's byte pair excepted).
LOAD_DIRECTION = set(ALU) | {"MOV"}
SEG_PREFIX = {"ES": 0x26, "CS": 0x2E, "SS": 0x36, "DS": 0x3E, "FS": 0x64, "GS": 0x65}
REPEAT_PREFIXES = {0xF0, 0xF2, 0xF3}
PREFIXES = REPEAT_PREFIXES | set(SEG_PREFIX.values()) | {0x66, 0x67}
NO_SIZE = {"LGDT", "LIDT", "SGDT", "SIDT", "LDS", "LES", "LFS", "LGS", "LSS", "BOUND", "LEA"}
MARKER = 0x12345678


class AsmError(Exception):
    pass


def gas_size(line, mem):
    """The size keyword gas needs: the written one, else the word size where
    the operands allow it."""
    if line.mnemonic == "BOUND":
        return ""
    if mem.style in ("full", "D"):
        return ("DWORD" if mem.style == "D" else mem.size).lower() + " ptr "
    if any(isinstance(o, Reg) for o in line.operands) or line.mnemonic in NO_SIZE:
        return ""
    imm = line.imm()
    if imm is not None and imm.value() > 0xFFFF:
        return "dword ptr "
    return "word ptr "


def gas_text(line, disp=None):
    if line.gas_text is not None and disp is None:
        return line.gas_text
    ops = []
    for o in line.operands:
        if isinstance(o, Mem):
            ops.append(gas_size(line, o) + o.gas_addr(disp))
        else:
            ops.append(o.gas())
    head = line.mnemonic.lower()
    if line.prefix:
        head = line.prefix.lower() + " " + head
    regs = [o for o in line.operands if isinstance(o, Reg)]
    if (line.mnemonic in LOAD_DIRECTION and len(regs) == 2 and len(line.operands) == 2
            and not (line.mnemonic == "CMP" and regs[0].bits() == 8)):
        head = "{load} " + head
    return head + (" " + ", ".join(ops) if ops else "")


def assemble(texts):
    """Bytes of each instruction text, assembled as 16-bit code in one run."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "c.s")
        obj = os.path.join(tmp, "c.o")
        binf = os.path.join(tmp, "c.bin")
        with open(src, "w") as f:
            f.write(".code16\n.intel_syntax noprefix\n")
            for i, t in enumerate(texts):
                f.write(f"i{i}: {t}\n")
            f.write(f"i{len(texts)}:\n")
        run(["as", "--32", "-o", obj, src])
        run(["objcopy", "-O", "binary", "-j", ".text", obj, binf])
        syms = run(["nm", obj]).stdout
        with open(binf, "rb") as f:
            data = f.read()
    offs = {}
    for ln in syms.splitlines():
        m = re.match(r"^([0-9a-f]+) t i(\d+)$", ln)
        if m:
            offs[int(m.group(2))] = int(m.group(1), 16)
    return [data[offs[i]:offs[i + 1]] for i in range(len(texts))]


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise AsmError(" ".join(cmd) + ":\n" + r.stderr)
    return r


def split_prefixes(code):
    n = 0
    while n < len(code) and code[n] in PREFIXES:
        n += 1
    return list(code[:n]), list(code[n:])


def arrange_prefixes(line, code):
    """Prefixes in the corpora's order: repeat, 67h, then 66h or the segment
    override; an explicit override is always there, also for the default segment."""
    pre, body = split_prefixes(code)
    mem = line.mem()
    segs = [p for p in pre if p in SEG_PREFIX.values()]
    if mem is not None and mem.seg and not segs:
        segs = [SEG_PREFIX[mem.seg]]
    order = ([p for p in pre if p in REPEAT_PREFIXES] + [p for p in pre if p == 0x67]
             + [p for p in pre if p == 0x66] + segs)
    return order + body


def accumulator_form(line):
    """AX or EAX with an immediate takes the accumulator opcode, which the form
    table's first row for AXIMM8 and EAXIMM8 names, also where 83h would be as short."""
    ops = line.operands
    if line.mnemonic not in ALU or len(ops) != 2 or not isinstance(ops[1], Imm):
        return None
    if not (isinstance(ops[0], Reg) and ops[0].name in ("AX", "EAX")):
        return None
    width = 2 if ops[0].name == "AX" else 4
    code = ([0x66] if width == 4 else []) + [ALU[line.mnemonic] * 8 + 5]
    return code + list(ops[1].value().to_bytes(width, "little"))


def kind_of(line):
    """The non-standard rule a line's item follows, or None."""
    if line.kind:
        return line.kind
    mem, imm = line.mem(), line.imm()
    if mem is not None and mem.wide_displacement():
        return "disp3"
    if (mem is not None and imm is not None and mem.addr == "00003H" and mem.style == "full"
            and mem.size == "DWORD"
            and (imm.text().upper() == "00001122H" or (line.mnemonic in ("TEST", "MOV") and imm.text() == "010H"))):
        return "imm2"
    if (line.mnemonic == "SBB" and mem is not None and mem.style == "omit" and imm is not None
            and imm.value() > 0xFFFF):
        return "no66"
    return None


def references(lines):
    """Reference item bytes of every line, and the kind applied to each."""
    texts = [gas_text(ln) for ln in lines]
    codes = assemble(texts)
    kinds = [kind_of(ln) for ln in lines]
    wide = [i for i, kind in enumerate(kinds) if kind == "disp3"]
    marked = dict(zip(wide, assemble([gas_text(lines[i], MARKER) for i in wide])))
    out = []
    for i, (ln, kind) in enumerate(zip(lines, kinds)):
        code = list(codes[i])
        acc = accumulator_form(ln)
        if acc is not None:
            code = acc
        if kind == "disp3":
            at = bytes(marked[i]).find(MARKER.to_bytes(4, "little"))
            if at < 0 or len(marked[i]) != len(code):
                raise AsmError("no 32-bit displacement in " + ln.text())
            del code[at + 3]
        code = arrange_prefixes(ln, code)
        if kind == "imm2":
            code = code[:-2]
        elif kind == "no66":
            code.remove(0x66)
        elif kind == "imm69":
            code[code.index(0x6B)] = 0x69
        out.append((bytes(code), kind))
    return out
