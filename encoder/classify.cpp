// The register-name tables and the generic classification of an operand:
// register, number, or (neither) memory operand.
#include "core/num.h"
#include "core/str.h"
#include "encoder/steps.h"

// One block of fixed-size cells, a register's number being its cell's index;
// each table is followed by CR LF, which no lookup reads.
static constexpr Byte registerNames[] =
    "ALCLDLBLAHCHDHBH\r\n"
    "AXCXDXBXSPBPSIDI\r\n"
    "EAX ECX EDX EBX ESP EBP ESI EDI \r\n"
    "ESCSSSDSFSGS    \r\n"
    "DR0 DR1 DR2 DR3 DR4 DR5 DR6 DR7 \r\n"
    "CR0 CR1 CR2 CR3 CR4 CR5 CR6 CR7 \r\n"
    "ST(0)   ST(1)   ST(2)   ST(3)   ST(4)   ST(5)   ST(6)   ST(7)   \r\n"
    "ST0 ST1 ST2 ST3 ST4 ST5 ST6 ST7 \r\n"
    "TR0 TR1 TR2 TR3 TR4 TR5 TR6 TR7 \r\n"
    "MM0 MM1 MM2 MM3 MM4 MM5 MM6 MM7 \r\n"
    "MMX0MMX1MMX2MMX3MMX4MMX5MMX6MMX7\r\n";

// Table offsets in the block: 8 cells and CR LF each.
constexpr Word EncTableAfter(Word offset, Word cellSize) { return static_cast<Word>(offset + 8 * cellSize + 2); }
constexpr Word EncR8At = 0;
constexpr Word EncR16At = EncTableAfter(EncR8At, 2);
constexpr Word EncR32At = EncTableAfter(EncR16At, 2);
constexpr Word EncSregAt = EncTableAfter(EncR32At, 4);
constexpr Word EncDrAt = EncTableAfter(EncSregAt, 2);
constexpr Word EncCrAt = EncTableAfter(EncDrAt, 4);
constexpr Word EncStParenAt = EncTableAfter(EncCrAt, 4);
constexpr Word EncStAt = EncTableAfter(EncStParenAt, 8);
constexpr Word EncTrAt = EncTableAfter(EncStAt, 4);
constexpr Word EncMmAt = EncTableAfter(EncTrAt, 4);
constexpr Word EncMmxAt = EncTableAfter(EncMmAt, 4);
static_assert(EncTableAfter(EncMmxAt, 4) + 1 == sizeof registerNames, "the block holds the eleven tables");
constexpr bool EncTableEnds(Word next) { return registerNames[next - 2] == CR && registerNames[next - 1] == LF; }
static_assert(EncTableEnds(EncR16At) && EncTableEnds(EncR32At) && EncTableEnds(EncSregAt) && EncTableEnds(EncDrAt) &&
              EncTableEnds(EncCrAt) && EncTableEnds(EncStParenAt) && EncTableEnds(EncStAt) &&
              EncTableEnds(EncTrAt) && EncTableEnds(EncMmAt) && EncTableEnds(EncMmxAt) &&
              EncTableEnds(EncTableAfter(EncMmxAt, 4)),
              "every table is 8 cells followed by CR LF");

const Byte* const r8Names = registerNames + EncR8At;
const Byte* const r16Names = registerNames + EncR16At;
const Byte* const r32Names = registerNames + EncR32At;
const Byte* const sregNames = registerNames + EncSregAt;
const Byte* const drNames = registerNames + EncDrAt;
const Byte* const crNames = registerNames + EncCrAt;
const Byte* const stParenNames = registerNames + EncStParenAt;
const Byte* const stNames = registerNames + EncStAt;
const Byte* const trNames = registerNames + EncTrAt;
const Byte* const mmNames = registerNames + EncMmAt;
const Byte* const mmxNames = registerNames + EncMmxAt;

// The first cell of the table whose first `compared` bytes equal the text's
// first bytes. The text's CR takes part, so a shorter text matches no cell.
// Every cell is compared, the last first, so that no exit depends on the text.
static Byte EncFindCell(CStr text, const Byte* table, Word cells, Word cellSize, Word compared) {
    Byte found = EncNone;
    for (Word c = cells; c > 0; --c) {
        const Byte* cell = table + (c - 1) * cellSize;
        Word same = 1;
        for (Word i = 0; i < compared; ++i) same &= StrGet(text, i) == cell[i] ? 1 : 0;
        found = same ? static_cast<Byte>(c - 1) : found;
    }
    return found;
}

static Word EncLongerThan(CStr text, Word n) { return StrGet(text, n) != CR ? 1 : 0; }

Byte EncFindName2(CStr text, const Byte* table) {
    if (EncLongerThan(text, 2)) return EncNone;
    return EncFindCell(text, table, 8, 2, 2);
}

Byte EncFindName2Six(CStr text, const Byte* table) {
    if (EncLongerThan(text, 2)) return EncNone;
    return EncFindCell(text, table, 6, 2, 2);
}

Byte EncFindName3(CStr text, const Byte* table) {
    if (EncLongerThan(text, 3)) return EncNone;
    return EncFindCell(text, table, 8, 4, 3);
}

static_assert(EncFormImm16 == EncFormImm8 + 1 && EncFormImm32 == EncFormImm8 + 2, "the immediate forms in a row");
static const Byte immediateSizes[3] = {8, 16, 32};

Word EncClassifyImmediate(CStr text, Word t, Byte fallback, Byte& form) {
    EncoderState& st = encoderState;
    Word ok = 0;
    Dword value = NumParse(text, EncDefaultRadix, ok);
    if (!ok) {
        st.operandForm[t] = fallback;
        return 0;
    }
    st.IMMEDIATEFLAG = 1;
    st.Immediate = value;
    // The width by counting, not by a chain of tests: 0 for a byte, 1 for a
    // word, 2 for a dword; the three forms follow one another.
    const Byte width = static_cast<Byte>(static_cast<Byte>(value > 0xFF) + static_cast<Byte>(value > 0xFFFF));
    form = static_cast<Byte>(EncFormImm8 + width);
    st.operandSize[t] = immediateSizes[width];
    st.OperandSizePrefix = width == 2 ? EncOperandSize32 : st.OperandSizePrefix;
    st.operandForm[t] = form;
    return 1;
}

// A register-name table and what its match gives; size 0 leaves the size
// entry as it is.
struct RegisterClass {
    Word tableAt;     // offset of the table in registerNames
    Byte nameLength;  // 2 or 3: EncFindName2 or EncFindName3
    Byte form;
    Byte size;
    Byte sizePrefix;
};

// The general rows, tested before the number test, then the system rows,
// tested after it.
static constexpr RegisterClass registerClasses[] = {
    {EncR8At, 2, EncFormR8, 8, 0},
    {EncR16At, 2, EncFormR16, 16, 0},
    {EncR32At, 3, EncFormR32, 32, EncOperandSize32},
    {EncSregAt, 2, EncFormSreg, 16, 0},
    {EncCrAt, 3, EncFormCr, 32, 0},
    {EncDrAt, 3, EncFormDr, 32, 0},
    {EncTrAt, 3, EncFormTr, 32, 0},
    {EncStAt, 3, EncFormStx, 0, 0},
};
const Byte EncGeneralRows = 0;
const Byte EncGeneralRowCount = 4;
const Byte EncSystemRows = 4;
const Byte EncSystemRowCount = 4;
const Byte EncRegisterClassCount = 8;
static_assert(sizeof registerClasses / sizeof registerClasses[0] == EncRegisterClassCount);

// The names of these rows indexed by their bytes, so that a text is looked
// up once instead of cell by cell. A text's key is its first four bytes
// with byte 3 taken as CR when byte 2 is CR: a name of length 2 or 3 and
// every text that EncFindName2 or EncFindName3 matches with it share a key,
// since the name's CR is compared and no byte after it.
static constexpr Dword EncRegisterKey(Byte b0, Byte b1, Byte b2, Byte b3) {
    return b0 | static_cast<Dword>(b1) << 8 | static_cast<Dword>(b2) << 16 |
           static_cast<Dword>(b2 == CR ? CR : b3) << 24;
}

// The slot of a key in a table of 256; the multiplier was found by trying,
// and the index below asserts that every name has a slot of its own.
const Dword EncRegisterHashMultiplier = 0x9E377D15u;
static constexpr Byte EncRegisterSlot(Dword key) { return static_cast<Byte>((key * EncRegisterHashMultiplier) >> 24); }

// A slot: the key of the name it holds, its row (EncRegisterClassCount for
// none) and its cell.
struct RegisterSlot {
    Dword key;
    Byte row;
    Byte cell;
};
struct RegisterIndex {
    RegisterSlot slot[256];
    bool distinct;  // no name in two rows, no two names in one slot
};

static constexpr RegisterIndex EncMakeRegisterIndex() {
    RegisterIndex index{};
    index.distinct = true;
    for (RegisterSlot& s : index.slot) s = RegisterSlot{0, EncRegisterClassCount, EncNone};
    for (Byte row = 0; row < EncRegisterClassCount; ++row) {
        const RegisterClass& rc = registerClasses[row];
        const Word cellSize = rc.nameLength == 2 ? 2 : 4;
        for (Byte cell = 0; cell < 8; ++cell) {
            const Byte* name = registerNames + rc.tableAt + cell * cellSize;
            const Dword key = EncRegisterKey(name[0], name[1], rc.nameLength == 2 ? CR : name[2], CR);
            RegisterSlot& s = index.slot[EncRegisterSlot(key)];
            if (s.row == row && s.key == key) continue;  // a name repeated in its row: the first cell
            if (s.row != EncRegisterClassCount) index.distinct = false;
            s = RegisterSlot{key, row, cell};
        }
    }
    return index;
}
static constexpr RegisterIndex registerIndex = EncMakeRegisterIndex();
static_assert(registerIndex.distinct, "every register name has a slot of its own and a single row");

// Of rows first to first + count - 1, the first whose table names the
// text (as EncFindName2 or EncFindName3 of its table): yes with the form
// and number. Each name is in one row only, so the index gives that row.
static Word EncMatchRegister(Byte first, Byte count, Word t, Byte& form, Byte& reg) {
    const CStr text = EncOperandText();
    const Dword key = EncRegisterKey(StrGet(text, 0), StrGet(text, 1), StrGet(text, 2), StrGet(text, 3));
    const RegisterSlot& s = registerIndex.slot[EncRegisterSlot(key)];
    reg = EncNone;
    // One unsigned comparison for the rows: a row below `first` wraps.
    if (s.key != key || static_cast<Byte>(s.row - first) >= count) return 0;
    const RegisterClass& row = registerClasses[s.row];
    EncoderState& st = encoderState;
    reg = s.cell;
    form = row.form;
    st.operandSize[t] = row.size != 0 ? row.size : st.operandSize[t];
    st.OperandSizePrefix = row.sizePrefix != 0 ? row.sizePrefix : st.OperandSizePrefix;
    return 1;
}

static const Byte textSt[] = "ST\r";
static const Byte textSt0[] = "ST(0)\r";

// ST, ST(0) and ST(n): the register number, size 80. ST(n) is recognised by
// its first five characters, whatever follows them.
static Word EncMatchStackRegister(Word t, Byte& reg) {
    CStr text = EncOperandText();
    if (EncEqualNoCase(text, StrOf(textSt)) || EncEqualNoCase(text, StrOf(textSt0))) {
        reg = 0;
    } else {
        reg = EncFindCell(text, stParenNames, 8, 8, 5);
        if (reg == EncNone) return 0;
    }
    encoderState.operandSize[t] = 80;
    return 1;
}

// MM0 to MM7 by three characters, MMX0 to MMX7 by four.
static Word EncMatchMmxRegister(Word t, Byte& form, Byte& reg) {
    CStr text = EncOperandText();
    reg = EncFindName3(text, mmNames);
    form = EncFormMm;
    if (reg == EncNone && !EncLongerThan(text, 4)) {
        reg = EncFindCell(text, mmxNames, 8, 4, 4);
        form = EncFormMmx;
    }
    if (reg == EncNone) return 0;
    encoderState.operandSize[t] = 32;
    return 1;
}

Word EncClassifyOperand(Word t) {
    encoderState.IMMEDIATEFLAG = 0;
    Byte form = 0;
    Byte reg = EncNone;
    // A text that begins with '[' is no register name and no number, so the
    // tests below would all fail: it goes to the memory analysis at once.
    const Byte first = StrGet(EncOperandText(), 0);
    if (first == '[') return EncAppendForm(t, EncParseMemory(t), EncNone);
    // Every register name begins with a letter, so a text that begins with
    // a digit is tried as a number first.
    if (!NumIsDigit(first) && EncMatchRegister(EncGeneralRows, EncGeneralRowCount, t, form, reg)) return EncAppendForm(t, form, reg);
    // A number stores no register; a text that is none leaves form 3 behind.
    if (EncClassifyImmediate(EncOperandText(), t, EncFormSreg, form)) return EncAppendForm(t, form, EncNone);
    if (EncMatchRegister(EncSystemRows, EncSystemRowCount, t, form, reg)) return EncAppendForm(t, form, reg);
    if (EncMatchStackRegister(t, reg)) return EncAppendForm(t, EncFormStx, reg);
    if (EncMatchMmxRegister(t, form, reg)) return EncAppendForm(t, form, reg);
    return EncAppendForm(t, EncParseMemory(t), EncNone);
}
