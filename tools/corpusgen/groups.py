"""The instruction groups outside the ALU blocks, one builder per corpus part."""

from model import Mem, Line, R8, R16, R32, SREGS, parse
from template import s21_runs_10h

FILLER_3322 = "XOR SP,WORD PTR [BP+SI]"


def lines(*texts, **kw):
    return [parse(t, **kw) for t in texts]


def each(fmt, items):
    return [parse(fmt.format(i)) for i in items]


DIRECT = ["BYTE PTR [00002H]", "WORD PTR [0000H]", "DWORD PTR [00003H]"]

# 32-bit addresses of the IMUL, SHLD and SHRD memory lines: bases with short
# displacements and scaled indexes without displacement, forms whose standard
# encoding has no 32-bit displacement field.
ADDR42 = (
    R32
    + [r + "+10H" for r in R32]
    + ["EAX+EBX", "EAX+ECX", "EAX+EDX", "EAX+EBP", "EAX+ESI", "EAX+EDI"]
    + ["EBX+EAX", "ECX+EAX", "EDX+EAX", "EBP+EAX", "ESI+EAX", "EDI+EAX"]
    + ["EAX+EAX*2H", "ECX+EAX*2H", "EDX+EAX*2H", "EDX+EBX*2H"]
    + ["EAX+ECX*4", "ECX+ECX*4", "EDX+ECX*4", "EDX+EBX*4"]
    + ["EAX+EBX+20H", "ECX+EDX+20H", "ESP+EAX+20H", "EBP+EDI+20H", "ESI+EBX+14H", "EDI+ECX+14H"]
)
ADDR30 = ADDR42[:30]


# -- conform-a ------------------------------------------------------------------

def a_singles():
    return lines("AAA", "AAD", "AAM", "AAS")


def arpl():
    return lines("ARPL AX,AX", "ARPL AX,CX", "ARPL AX,DX",
                 "ARPL WORD PTR [0000H],AX", "ARPL WORD PTR [0000H],CX", "ARPL WORD PTR [0000H],DX")


# -- conform-vx -----------------------------------------------------------------

def vx_tail():
    out = lines("XLAT", "XLAT")
    out += each("VERR {}", ["AX", "CX", "DX"]) + each("VERW {}", ["AX", "CX", "DX"])
    addrs = ["BX+SI", "BX+DI", "BX+SI+10H", "BX+SI+0100H", "BP+SI"]
    out += each("VERR WORD PTR [{}]", addrs) + each("VERW WORD PTR [{}]", addrs)
    return out + lines("WAIT", "WAIT")


# -- conform-os -----------------------------------------------------------------

def shift_pattern(mn):
    out = []
    for group in (R8[:3], R16[:3], R32[:3]):
        for r in group:
            for c in ["1", "CL", "04"]:
                out.append(parse(f"{mn} {r},{c}"))
    for m in DIRECT:
        for c in ["1", "CL", "04"]:
            out.append(parse(f"{mn} {m},{c}"))
    for c in ["1", "CL", "04"]:
        for a in ["BX+SI", "BX+DI", "BP+SI", "BP+DI"]:
            out.append(parse(f"{mn} WORD PTR [{a}],{c}"))
    runs = s21_runs_10h()
    for k in range(4):
        for c in ["1", "CL", "04"]:
            for a in runs[4 * k:4 * k + 4]:
                out.append(parse(f"{mn} WORD PTR [{a}],{c}"))
    return out


def os_out_to_push():
    out = lines("OUT 01,AL", "OUT 01,AX", "OUT 01,EAX", "OUT DX,AL", "OUT DX,AX", "OUT DX,EAX")
    out += lines("OUTSB", "OUTSW", "OUTSD")
    out += each("POP {}", ["ES", "SS", "DS", "FS", "GS"] + R16)
    out += lines("POP WORD PTR [0000H]", "POP DWORD PTR [00003H]")
    out += each("POP WORD PTR [{}]", ["EAX+EDI", "EAX+EAX", "EAX+ECX", "EAX+EDX", "BP+SI", "BX+SI", "BP+0145H", "BP+SI"])
    out += lines("POPA", "POPAD", "POPF", "POPFD")
    out += each("PUSH {}", SREGS + ["07BH"] + R16)
    out += each("PUSH WORD PTR [{}]", ["ESP+EAX", "EAX+EBP", "EAX+ESI", "0000H"])
    out += lines("PUSH DWORD PTR [00003H]")
    out += each("PUSH WORD PTR [{}]", ["BX+SI", "BP+DI+0100H", "BX+SI"])
    out += lines("PUSHA", "PUSHAD", "PUSHF", "PUSHFD")
    return out


def os_rotates_to_shrd():
    out = []
    for mn in ["RCL", "RCR", "ROL", "ROR"]:
        out += shift_pattern(mn)
    for s in ["INSB", "INSW", "INSD", "CMPSB", "CMPSW", "CMPSD"]:
        out.append(Line(s, prefix="REP", trailing_blank=True))
    for s in ["CMPSB", "CMPSW", "CMPSD"] * 2:
        out.append(Line(s, prefix="REPNE"))
    for s in ["SCASB", "SCASW", "SCASD"]:
        out.append(Line(s, prefix="REP"))
    out += lines("RET", "RET 0002", "RET 0004", "RET 1000H")
    for mn in ["SHL", "SAR", "SHL", "SHR"]:
        out += shift_pattern(mn)
    pairs = ["AX,BX", "CX,BX", "DX,BX", "BX,BX", "AX,CX", "AX,AX", "AX,CX", "CX,CX", "DX,CX", "BX,CX", "AX,DX", "AX,SI"]
    for mn in ["SHLD", "SHRD"]:
        out += each(mn + " {},CL", pairs) + each(mn + " {},04", pairs)
        for r in ["AX", "CX"]:
            out += each(mn + " WORD PTR [{}]," + r + ",22H", ADDR30)
    return out


def os_tail():
    out = each("SETA {}", ["AL", "CL", "AH"]) + each("SETB {}", ["CH", "AL", "CL", "AH", "CH"])
    out += each("SETS {}", ["AL", "CL", "AH", "CH"]) + each("SETB {}", ["AL", "CL", "AH", "CH"])
    out += lines("SETA BYTE PTR [00002H]", "SETNB BYTE PTR [00002H]")
    out += lines("SLDT AX", "SLDT CX", "SLDT DX")
    out.append(Line("SLDT", [Mem("WORD", "0000H", style="omit")]))
    out += [named("SMSW AL", "smsw ax"), named("SMSW CL", "smsw cx")]
    out.append(Line("SMSW", [Mem("WORD", "0000H", style="omit")]))
    out += lines("SGDT [0007]", "SIDT [0007]", "STC", "STD", "STI", "STR AX", "STR BX", "STR CX")
    out.append(Line("STR", [Mem("WORD", "0000H", style="omit")]))
    return out


def named(text, gas):
    """A line whose text names another instruction; its item is that one's."""
    return parse(text, kind="named", gas_text=gas)


# -- conform-bn -----------------------------------------------------------------

def bt_memory(mn):
    out = lines(f"{mn} WORD PTR [0000H],10H", f"{mn} DWORD PTR [00003H],10H")
    out += each(mn + " WORD PTR [{}],10H", ["BX+SI", "BX+DI", "BP+SI", "BP+DI"])
    out += each(mn + " WORD PTR [{}],10H", s21_runs_10h())
    return out


def bt_registers(mn):
    out = lines(f"{mn} AX,AX", f"{mn} AX,CX", f"{mn} AX,DX")
    out += each(mn + " WORD PTR [0000H],{}", ["AX", "CX", "DX"])
    return out + each(mn + " {},07BH", ["AX", "CX", "DX", "BX"])


def bn_bsf_to_bound():
    out = []
    for mn in ["BSF", "BSR"]:
        out += lines(f"{mn} AX,AX", f"{mn} AX,CX", f"{mn} AX,DX")
    out += each("BSWAP {}", R32[:4])
    out += bt_registers("BT") + bt_memory("BT")
    for mn in ["BTR", "BTS", "BTC"]:
        out += bt_memory(mn)
    for mn in ["BTR", "BTC", "BTS"]:
        out += bt_registers(mn)
    return out + lines("BOUND AX,WORD PTR [0000H]", "BOUND AX,WORD PTR [00003H]")


def bn_cmc_to_das():
    out = lines("CMC")
    out += lines("CMPSB", "CMPSW", "CMPSD") * 2
    out += lines("CMPSB", kind="addr67", gas_text="addr32 cmpsb") * 16
    out += lines("CMPSW", kind="addr67", gas_text="addr32 cmpsw") * 16
    out += lines("CMPSW", kind="addr67", gas_text="addr32 cmpsd") * 16
    out += lines("CMPSB", "CMPSW", "CMPSD")
    out += each("CMPXCHG {}", ["AL,AL", "AL,CL", "AL,DL", "AL,BL", "AL,AH", "CL,AL", "CL,CL", "DL,AL", "DL,BL", "BL,AH"])
    out += each("CMPXCHG {}", [f"{a},{b}" for a in ["AX", "CX"] for b in R16[:4]])
    out += each("CMPXCHG BYTE PTR [00002H],{}", R8[:3])
    out += each("CMPXCHG WORD PTR [0000H],{}", R16[:3])
    out += each("CMPXCHG DWORD PTR [00003H],{}", R32[:3])
    out += lines("CALL AX", "CALL CX", "CALL EAX", "CALL ECX", "CALL WORD PTR [0000H]", "CALL DWORD PTR [00003H]")
    out += lines("CBW")
    out.append(named("CWQ", "cdq"))
    out += lines("CLC", "CLD", "CLI", "CLTS", "CWD")
    out.append(named("WDE", "cwde"))
    return out + lines("DAA", "DAS")


DEC32 = ["EBX+ESI", "EDI+EBP+00000100H", "ESI+EBX", "EAX+EBP", "EBX+EAX*2+00000120H", "ECX+EAX*8", "EAX+EBX*2+00000100H"]
INC16 = ["BX+SI", "BP+DI+0100H", "BX+SI", "BP+SI", "BX+SI", "BP+0145H", "BX+SI"]


def inc_dec(mn, with16):
    out = each(mn + " {}", R8) + each(mn + " {}", ["AX", "CX", "DX", "BX", "BP", "SI", "DI", "SP"])
    if with16:
        out += each(mn + " WORD PTR [{}]", INC16)
    return out + each(mn + " WORD PTR [{}]", DEC32)


def divide(mn):
    return each(mn + " {}", R8[:4] + R16[:4] + R32[:4]) + each(mn + " {}", DIRECT)


# IMUL R,R,imm with 66H written four ways: (immediate, registers R).
IMUL_66 = [("66H", ["AX", "CX", "EAX"]), ("066H", ["AX", "CX", "EAX"]),
           ("0666H", ["AX", "CX", "DX"]), ("00666666H", ["EAX", "ECX", "EDX"])]


def imul():
    out = each("IMUL {}", DIRECT) + each("IMUL {}", R8[:4] + R16[:4] + R32[:4])
    for imm, regs in IMUL_66:
        for r in regs:
            kind = "imm69" if imm == "066H" and r != "EAX" else None
            out.append(parse(f"IMUL {r},{r},{imm}", kind=kind))
    out += each("IMUL {}", [f"{a},{b}" for a in ["AX", "CX"] for b in R16[:4]])
    out += each("IMUL {}", [f"{a},{b}" for a in ["EAX", "ECX"] for b in R32[:4]])
    out += each("IMUL {0},{0},08", R16[:4] + R32[:4])
    out += each("IMUL {0},{0},8888H", R16[:4]) + each("IMUL {0},{0},08888888H", R32[:4])
    out += lines("IMUL AX,WORD PTR [0000H],8888H") * 4 + lines("IMUL EAX,DWORD PTR [00003H],08888888H") * 4
    out += each("IMUL {},WORD PTR [0000H]", R16[:3]) + each("IMUL {},DWORD PTR [00003H]", R32[:3])
    for r in ["AX", "CX"]:
        out += each("IMUL " + r + ",WORD PTR [{}]", ADDR30)
    for r in ["AX", "CX"]:
        out += each("IMUL " + r + ",WORD PTR [{}],10H", ADDR42)
    for r in ["AX", "CX"]:
        for a in ADDR30:
            out += lines(f"IMUL {r},WORD PTR [{a}],4455H", FILLER_3322)
    return out


def bn_dec_to_imul():
    out = inc_dec("DEC", False) + divide("DIV") + divide("IDIV")
    out += lines("ENTER 0888H,00", "ENTER 0888H,01", "ENTER 0888H,88H", "HLT")
    return out + imul()


def bn_in_to_lss():
    out = lines("IN AL,DX", "IN AX,DX", "IN EAX,DX", "IN AL,0A", "IN AX,0A", "IN EAX,0A")
    out += inc_dec("INC", True)
    out += lines("INT 3", "INTO")
    out.append(named("???", "invd"))
    out += lines("IRET", "IRETD")
    out += lines("JMP WORD PTR CS:[BX]", "JMP WORD PTR [BX+DI+20H]", "JMP WORD PTR CS:[EBX+EAX]",
                 "JMP WORD PTR CS:[EBX+EAX*2+15H]", "JMP WORD PTR CS:[BX+DI]", "JMP WORD PTR FS:[BX+0100H]")
    out += each("JMP {}", ["AX", "BX", "CX", "EAX", "EBX", "ESI"])
    out += lines("JMP WORD PTR [0000H]", "JMP DWORD PTR [00003H]")
    for mn in ["LAR", "LSL"]:
        out += each(mn + " {}", [f"{a},{b}" for a in ["AX", "BX"] for b in R16[:4]])
        out += each(mn + " {},WORD PTR [0000H]", R16[:4])
    out += lines("LLDT AX", "LLDT CX", "LLDT DX", "LLDT WORD PTR [0000H]")
    out += lines("LGDT [000F]", "LIDT [000F]", "SGDT [0007]", "SIDT [0007]")
    out += lines("LTR AX", "LTR CX", "LTR DX", "LTR WORD PTR [0000H]")
    out += [named("LMSW AL", "lmsw ax"), named("LMSW CL", "lmsw cx")] + lines("LMSW WORD PTR [0000H]")
    out += lines("LAHF")
    for mn in ["LDS", "LES", "LFS", "LGS"]:
        out += each(mn + " {},[0000H]", ["AX", "CX", "DX", "EAX", "ECX", "EDX"])
    out += lines("LEA AX,WORD PTR [0000H]", "LEA CX,WORD PTR [0000H]",
                 "LEA EAX,DWORD PTR [00003H]", "LEA ECX,DWORD PTR [00003H]")
    out += lines("LEAVE", "LEAVE")
    out += lines("LODSB", "LODSW", "LODSD") * 2
    return out + each("LSS {},[0000H]", ["AX", "CX", "DX", "EAX", "ECX", "EDX"])


def bn_movs_to_not():
    out = lines("MOVSB", "MOVSW", "MOVSD")
    for mn in ["MOVSX", "MOVZX"]:
        out += each(mn + " {}", [f"{a},{b}" for a in R16[:3] for b in R8[:4]])
        out += each(mn + " {}", [f"{a},{b}" for a in R32[:3] for b in R8[:4]])
        out += each(mn + " {}", [f"{a},{b}" for a in R32[:3] for b in R16[:4]])
    for mn in ["MOVSX", "MOVZX"]:
        out += each(mn + " {},BYTE PTR [00002H]", R16[:4] + R32[:4])
        out += each(mn + " {},WORD PTR [0000H]", R32[:4])
    out += each("MUL {}", R8[:4] + R16[:4]) + each("MUL {}", DIRECT)
    out += each("NEG {}", ["AX", "CX", "BX", "AL", "CL", "DL", "AH", "CH"]) + each("NEG {}", DIRECT)
    out += lines("NOP")
    return out + each("NOT {}", ["AX", "CX", "BX", "AL", "CL", "DL", "AH", "CH", "DH"]) + each("NOT {}", DIRECT)
