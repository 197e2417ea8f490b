// Memory operands: segment override, 16- or 32-bit addressing, base, index,
// scale and displacement, the ModRM and SIB bytes, and the operand's form.
#include "core/num.h"
#include "core/str.h"
#include "encoder/encoder.h"
#include "encoder/steps.h"

// The ModRM and SIB table. Parts 0 and 1 (000h-0FFh, 100h-1FFh) turn
// row + a * 8 + b into row + b * 8 + a, so that row + r/m * 8 + reg gives the
// ModRM byte (and base * 8 + index an SIB byte with scale 00); part 2
// (200h-2FFh) passes its index through for scaled SIB bytes.
extern constexpr Byte modrmTable[ModrmTableSize] = {
    0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x39,  // 000h
    0x02, 0x0A, 0x12, 0x1A, 0x22, 0x2A, 0x32, 0x3A, 0x03, 0x0B, 0x13, 0x1B, 0x23, 0x2B, 0x33, 0x3B,  // 010h
    0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x34, 0x3C, 0x05, 0x0D, 0x15, 0x1D, 0x25, 0x2D, 0x35, 0x3D,  // 020h
    0x06, 0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0x07, 0x0F, 0x17, 0x1F, 0x27, 0x2F, 0x37, 0x3F,  // 030h
    0x40, 0x48, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x41, 0x49, 0x51, 0x59, 0x61, 0x69, 0x71, 0x79,  // 040h
    0x42, 0x4A, 0x52, 0x5A, 0x62, 0x6A, 0x72, 0x7A, 0x43, 0x4B, 0x53, 0x5B, 0x63, 0x6B, 0x73, 0x7B,  // 050h
    0x44, 0x4C, 0x54, 0x5C, 0x64, 0x6C, 0x74, 0x7C, 0x45, 0x4D, 0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D,  // 060h
    0x46, 0x4E, 0x56, 0x5E, 0x66, 0x6E, 0x76, 0x7E, 0x47, 0x4F, 0x57, 0x5F, 0x67, 0x6F, 0x77, 0x7F,  // 070h
    0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0x81, 0x89, 0x91, 0x99, 0xA1, 0xA9, 0xB1, 0xB9,  // 080h
    0x82, 0x8A, 0x92, 0x9A, 0xA2, 0xAA, 0xB2, 0xBA, 0x83, 0x8B, 0x93, 0x9B, 0xA3, 0xAB, 0xB3, 0xBB,  // 090h
    0x84, 0x8C, 0x94, 0x9C, 0xA4, 0xAC, 0xB4, 0xBC, 0x85, 0x8D, 0x95, 0x9D, 0xA5, 0xAD, 0xB5, 0xBD,  // 0A0h
    0x86, 0x8E, 0x96, 0x9E, 0xA6, 0xAE, 0xB6, 0xBE, 0x87, 0x8F, 0x97, 0x9F, 0xA7, 0xAF, 0xB7, 0xBF,  // 0B0h
    0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xE8, 0xF0, 0xF8, 0xC1, 0xC9, 0xD1, 0xD9, 0xE1, 0xE9, 0xF1, 0xF9,  // 0C0h
    0xC2, 0xCA, 0xD2, 0xDA, 0xE2, 0xEA, 0xF2, 0xFA, 0xC3, 0xCB, 0xD3, 0xDB, 0xE3, 0xEB, 0xF3, 0xFB,  // 0D0h
    0xC4, 0xCC, 0xD4, 0xDC, 0xE4, 0xEC, 0xF4, 0xFC, 0xC5, 0xCD, 0xD5, 0xDD, 0xE5, 0xED, 0xF5, 0xFD,  // 0E0h
    0xC6, 0xCE, 0xD6, 0xDE, 0xE6, 0xEE, 0xF6, 0xFE, 0xC7, 0xCF, 0xD7, 0xDF, 0xE7, 0xEF, 0xF7, 0xFF,  // 0F0h
    0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x39,  // 100h
    0x02, 0x0A, 0x12, 0x1A, 0x22, 0x2A, 0x32, 0x3A, 0x03, 0x0B, 0x13, 0x1B, 0x23, 0x2B, 0x33, 0x3B,  // 110h
    0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x34, 0x3C, 0x05, 0x0D, 0x15, 0x1D, 0x25, 0x2D, 0x35, 0x3D,  // 120h
    0x06, 0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0x07, 0x0F, 0x17, 0x1F, 0x27, 0x2F, 0x37, 0x3F,  // 130h
    0x40, 0x48, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x41, 0x49, 0x51, 0x59, 0x61, 0x69, 0x71, 0x79,  // 140h
    0x42, 0x4A, 0x52, 0x5A, 0x62, 0x6A, 0x72, 0x7A, 0x43, 0x4B, 0x53, 0x5B, 0x63, 0x6B, 0x73, 0x7B,  // 150h
    0x44, 0x4C, 0x54, 0x5C, 0x64, 0x6C, 0x74, 0x7C, 0x45, 0x4D, 0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D,  // 160h
    0x46, 0x4E, 0x56, 0x5E, 0x66, 0x6E, 0x76, 0x7E, 0x47, 0x4F, 0x57, 0x5F, 0x67, 0x6F, 0x77, 0x7F,  // 170h
    0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0x81, 0x89, 0x91, 0x99, 0xA1, 0xA9, 0xB1, 0xB9,  // 180h
    0x82, 0x8A, 0x92, 0x9A, 0xA2, 0xAA, 0xB2, 0xBA, 0x83, 0x8B, 0x93, 0x9B, 0xA3, 0xAB, 0xB3, 0xBB,  // 190h
    0x84, 0x8C, 0x94, 0x9C, 0xA4, 0xAC, 0xB4, 0xBC, 0x85, 0x8D, 0x95, 0x9D, 0xA5, 0xAD, 0xB5, 0xBD,  // 1A0h
    0x86, 0x8E, 0x96, 0x9E, 0xA6, 0xAE, 0xB6, 0xBE, 0x87, 0x8F, 0x97, 0x9F, 0xA7, 0xAF, 0xB7, 0xBF,  // 1B0h
    0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xE8, 0xF0, 0xF8, 0xC1, 0xC9, 0xD1, 0xD9, 0xE1, 0xE9, 0xF1, 0xF9,  // 1C0h
    0xC2, 0xCA, 0xD2, 0xDA, 0xE2, 0xEA, 0xF2, 0xFA, 0xC3, 0xCB, 0xD3, 0xDB, 0xE3, 0xEB, 0xF3, 0xFB,  // 1D0h
    0xC4, 0xCC, 0xD4, 0xDC, 0xE4, 0xEC, 0xF4, 0xFC, 0xC5, 0xCD, 0xD5, 0xDD, 0xE5, 0xED, 0xF5, 0xFD,  // 1E0h
    0xC6, 0xCE, 0xD6, 0xDE, 0xE6, 0xEE, 0xF6, 0xFE, 0xC7, 0xCF, 0xD7, 0xDF, 0xE7, 0xEF, 0xF7, 0xFF,  // 1F0h
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,  // 200h
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,  // 210h
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,  // 220h
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,  // 230h
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,  // 240h
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,  // 250h
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,  // 260h
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,  // 270h
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // 280h
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // 290h
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,  // 2A0h
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,  // 2B0h
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,  // 2C0h
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,  // 2D0h
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,  // 2E0h
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,  // 2F0h
};

constexpr Byte EncModrmRule(Word x) {
    if (x >= 0x200) return static_cast<Byte>(x - 0x200);
    Word y = x & 0xFF;
    return static_cast<Byte>((y & 0xC0) + (y & 7) * 8 + ((y >> 3) & 7));
}

constexpr bool EncModrmTableKeepsRule() {
    for (Word x = 0; x < ModrmTableSize; ++x) {
        if (modrmTable[x] != EncModrmRule(x)) return false;
    }
    return true;
}
static_assert(EncModrmTableKeepsRule(), "modrmTable follows its rule");

// A table byte; a sum past the table (registers missing from a malformed
// operand) reads 0 rather than whatever lies behind it.
static Byte EncModrmAt(Dword index) { return index < ModrmTableSize ? modrmTable[index] : 0; }

Byte numberScratch[NumberScratchSize];

// The segment override prefixes by the letter before "S:", and the same as
// a table by letter (0 for a letter that names no segment register), made
// at compile time so that the override is one lookup.
static constexpr Byte overrideLetters[] = "ECSDFG";
static constexpr Byte overridePrefixes[] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65};
static_assert(sizeof overrideLetters == sizeof overridePrefixes + 1, "a prefix for each letter");

struct EncOverrideTable {
    Byte prefix[256];
};

static constexpr EncOverrideTable EncMakeOverrideTable() {
    EncOverrideTable t{};
    for (Word k = 0; k < sizeof overridePrefixes; ++k) t.prefix[overrideLetters[k]] = overridePrefixes[k];
    return t;
}
static constexpr EncOverrideTable overrideTable = EncMakeOverrideTable();

// The 16-bit registers' names in the order of their numbers, as r16Names
// holds them.
static constexpr Byte encR16Names[] = "AXCXDXBXSPBPSIDI";
const Byte EncR16Count = 8;
const Byte EncR16BX = 3;
const Byte EncR16BP = 5;
const Byte EncR16SI = 6;
const Byte EncR16DI = 7;

// The characters the displacement walk tells apart.
const Byte EncCharRun = 1;    // goes on with a digit run: a hex digit, H or B
const Byte EncCharStar = 2;   // its next character is a scale digit
const Byte EncCharDigit = 4;  // begins a digit run
const Byte EncCharSign = 8;   // '+' or '-'

static constexpr Word EncIsRegisterDelimiter(Byte c) {
    switch (c) {
        case ' ': case '\t': case ';': case CR: case '+': case '-': case '*': case ']': case ',': return 1;
        default: return 0;
    }
}

// A digit run's characters: NumParse's digits (upper-case letters only) and
// the suffixes.
static constexpr Word EncIsRunChar(Byte c) {
    return (numDigitTable.classes[c] & NumHexClass) != 0 || c == 'H' || c == 'B' ? 1 : 0;
}

// Made at compile time, so that a walk over an operand classifies each
// character, and finds the 16-bit register two characters name, by lookups
// instead of chains of compares. The names' letters are numbered from 1 (0
// for every other byte); a register is found by its two letters' numbers,
// as its number or as its bit in a set of registers.
struct EncMemoryTables {
    Byte charClass[256];
    Byte letter[256];
    Byte r16[16][16];     // EncNone where the two letters name no register
    Byte r16Bit[16][16];  // 0 where they name none
};

static constexpr EncMemoryTables EncMakeMemoryTables() {
    EncMemoryTables t{};
    for (Word c = 0; c < 256; ++c) {
        const Byte b = static_cast<Byte>(c);
        t.charClass[c] = static_cast<Byte>((EncIsRunChar(b) ? EncCharRun : 0) | (b == '*' ? EncCharStar : 0) |
                                           (b >= '0' && b <= '9' ? EncCharDigit : 0) |
                                           (b == '+' || b == '-' ? EncCharSign : 0));
    }
    Byte letters = 0;
    for (Word k = 0; k < EncR16Count * 2; ++k) {
        if (t.letter[encR16Names[k]] == 0) t.letter[encR16Names[k]] = ++letters;
    }
    for (auto& row : t.r16)
        for (Byte& cell : row) cell = EncNone;
    for (Byte r = 0; r < EncR16Count; ++r) {
        const Byte first = t.letter[encR16Names[2 * r]], second = t.letter[encR16Names[2 * r + 1]];
        t.r16[first][second] = r;
        t.r16Bit[first][second] = static_cast<Byte>(1 << r);
    }
    return t;
}
static constexpr EncMemoryTables memoryTables = EncMakeMemoryTables();
static_assert(sizeof encR16Names == EncR16Count * 2 + 1, "eight two-letter names");

static Word EncCharIs(Byte c, Byte charClass) { return (memoryTables.charClass[c] & charClass) != 0 ? 1 : 0; }

// Whether c occurs in the text, with the 0-based offset of the first one.
static Word EncFindIn(CStr text, Byte c, Word& offset) {
    for (offset = 0; StrGet(text, offset) != CR; ++offset) {
        if (StrGet(text, offset) == c) return 1;
    }
    return 0;
}

// What one walk over a memory operand finds, up to its CR, for the steps of
// EncParseMemory.
struct EncOperandScan {
    Word hasBracket;
    Word hasStar;
    Word hasColon;
    Word colon;        // the first ':'
    Word eAfterFirst;  // an 'E' after the first character
    Word register32;   // some 'E' begins a 32-bit register's name
    Word registers16;  // bit r: the 16-bit register r named with a delimiter after it
};

// The walk reads each character once, as a code: the letters of the 16-bit
// names are 1 to 8 (their numbers in memoryTables.letter), the others the
// scan tells apart follow. The codes of the last three characters make a
// window; what the window shows is a lookup made at compile time.
const Byte EncCodeOther = 0;
const Byte EncCodeE = 9;
const Byte EncCodeDelimiter = 10;  // every delimiter but '*'
const Byte EncCodeStar = 11;       // a delimiter too
const Byte EncCodeBracket = 12;
const Byte EncCodeColon = 13;
const Word EncCodeCount = 16;
const Word EncWindowCount = EncCodeCount * EncCodeCount * EncCodeCount;
const Word EncWindowRegister32 = 0x100;  // 'E' and a 16-bit name: a 32-bit register

// window[a * 256 + b * 16 + c] for the codes a, b, c of three characters in
// a row: bit r when a and b name the 16-bit register r and c is a delimiter;
// EncWindowRegister32 when a is 'E' and b and c name a 16-bit register.
// register32 of the same window: that register's number (the 32-bit
// register's), else EncNone.
struct EncScanTables {
    Byte code[256];
    Word window[EncWindowCount];
    Byte register32[EncWindowCount];
};

static constexpr Byte EncCodeOf(Byte c) {
    if (memoryTables.letter[c] != 0) return memoryTables.letter[c];
    if (c == 'E') return EncCodeE;
    if (c == '*') return EncCodeStar;
    if (EncIsRegisterDelimiter(c)) return EncCodeDelimiter;
    if (c == '[') return EncCodeBracket;
    if (c == ':') return EncCodeColon;
    return EncCodeOther;
}

static constexpr EncScanTables EncMakeScanTables() {
    EncScanTables t{};
    for (Word c = 0; c < 256; ++c) t.code[c] = EncCodeOf(static_cast<Byte>(c));
    for (Word a = 0; a < EncCodeCount; ++a) {
        for (Word b = 0; b < EncCodeCount; ++b) {
            for (Word c = 0; c < EncCodeCount; ++c) {
                Word seen = 0;
                if (c == EncCodeDelimiter || c == EncCodeStar) seen |= memoryTables.r16Bit[a][b];
                if (a == EncCodeE && memoryTables.r16[b][c] != EncNone) seen |= EncWindowRegister32;
                t.window[(a * EncCodeCount + b) * EncCodeCount + c] = seen;
                t.register32[(a * EncCodeCount + b) * EncCodeCount + c] = a == EncCodeE ? memoryTables.r16[b][c] : EncNone;
            }
        }
    }
    return t;
}
static constexpr EncScanTables scanTables = EncMakeScanTables();

static constexpr bool EncLettersComeFirst() {
    for (Word c = 0; c < 256; ++c)
        if (memoryTables.letter[c] >= EncCodeE) return false;
    return true;
}
static_assert(EncLettersComeFirst(), "the letters' codes are below the other codes");

// The codes that close a window, as bits: the scan keeps those it has seen.
static constexpr Dword EncCodeBit(Byte code) { return Dword{1} << code; }

// The first character's code starts the window; every later one (its CR
// included, a delimiter) moves it on and adds what it shows. No step of the
// walk but its end is a branch. The first ':' is looked for afterwards, in
// the few operands that hold one.
static EncOperandScan EncScanOperand(CStr text) {
    EncOperandScan scan{};
    const Byte first = StrGet(text, 0);
    Dword window = scanTables.code[first];
    const Dword seenFirst = EncCodeBit(scanTables.code[first]);
    Dword seenAfter = 0, shown = 0;
    for (Dword i = 1, c = first; c != CR; ++i) {
        c = StrGet(text, i);
        const Byte code = scanTables.code[c];
        window = (window * EncCodeCount + code) % EncWindowCount;
        shown |= scanTables.window[window];
        seenAfter |= EncCodeBit(code);
    }
    const Dword seen = seenFirst | seenAfter;
    scan.hasBracket = (seen & EncCodeBit(EncCodeBracket)) != 0 ? 1 : 0;
    scan.hasStar = (seen & EncCodeBit(EncCodeStar)) != 0 ? 1 : 0;
    if (seen & EncCodeBit(EncCodeColon)) scan.hasColon = EncFindIn(text, ':', scan.colon);
    scan.eAfterFirst = (seenAfter & EncCodeBit(EncCodeE)) != 0 ? 1 : 0;
    scan.register32 = (shown & EncWindowRegister32) != 0 ? 1 : 0;
    scan.registers16 = static_cast<Word>(shown & 0xFF);
    return scan;
}

// The override named before the first ':'; a name that is not ES, CS, SS,
// DS, FS or GS gives no prefix rather than a stray byte.
static void EncTakeOverride(CStr text, Word colon) {
    EncoderState& st = encoderState;
    if (colon < 2 || StrGet(text, colon - 1) != 'S') return;
    const Byte prefix = overrideTable.prefix[StrGet(text, colon - 2)];
    if (prefix != 0) st.SegmentOverridePrefix = prefix;
}

// The 32-bit register whose name begins with the window's first character:
// an 'E' and two characters that read as a 16-bit register's name, or
// EncNone.
static Byte EncRegisterAfterE(Dword window) { return scanTables.register32[window]; }

// The window of the characters at i, i + 1 and i + 2 (CR past the text's end).
static Dword EncWindowAt(CStr text, Word i) {
    const Dword first = scanTables.code[StrGet(text, i)], second = scanTables.code[StrGet(text, i + 1)];
    return (first * EncCodeCount + second) * EncCodeCount + scanTables.code[StrGet(text, i + 2)];
}

// 32-bit addressing when an 'E' after the first character exists and some
// 'E' begins a 32-bit register's name; an "ES:" override alone is 16-bit.
static Word EncUses32BitAddress(const EncOperandScan& scan) { return scan.eAfterFirst & scan.register32; }

// The ModRM row of a displacement: none (0), one byte (40h) or wider (80h),
// in part 0 for 16-bit addressing and part 1 for 32-bit. A 16-bit sum that
// is negative or above FFFFh counts by its low 16 bits, as the address wraps
// at 64 KB.
static Word EncDisplacementRow(Dword sum, Word addressBits) {
    const Word size = EncClassifyDisplacement(sum, addressBits);
    if (size == EncDispZero) return 0;
    const Word part = addressBits == 32 ? 0x100 : 0;
    return static_cast<Word>(part + (size == EncDispByte ? 0x40 : 0x80));
}

// The digit run at offset i (a digit, then hex digits, H and B), copied to
// the scratch with its CR, and its value and ok as NumParse gives them for
// the scratch, read by NumParse's own steps in the same walk; i ends after
// the run.
static Dword EncTakeDigitRun(CStr text, Word& i, Str scratch, Word& ok) {
    NumReading reading = NumReadingStart;
    Word n = 0;
    Byte c = StrGet(text, i);
    do {
        NumReadByte(reading, c, EncDefaultRadix);
        StrPut(scratch, n++, c);
        c = StrGet(text, ++i);
    } while (EncCharIs(c, EncCharRun));
    StrPut(scratch, n, CR);
    // A run the scratch cannot hold whole is what NumParse makes of the cut copy.
    if (n >= scratch.size) return NumParse(scratch, EncDefaultRadix, ok);
    return NumReadEnd(reading, EncDefaultRadix, ok);
}

// Digit runs are added, or subtracted after a '-' (which then counts as a
// '+'); the character after a '*' (the scale digit) is passed over. The
// start of a run and a '*' are the walk's only branches; the sign is chosen
// by value.
void EncSumDisplacement(CStr text, Str scratch) {
    EncoderState& st = encoderState;
    Dword sum = 0;
    Byte sign = 0;
    Word i = 0;
    for (Byte c = StrGet(text, 0); c != CR; c = StrGet(text, i)) {
        const Byte charClass = memoryTables.charClass[c];
        if (charClass & EncCharDigit) {
            Word ok = 0;
            const Dword value = EncTakeDigitRun(text, i, scratch, ok);
            // A digit run that is no number (such as 2B) is left out of the sum.
            const Dword term = ok ? value : 0;
            sum += sign == '-' ? 0 - term : term;
            sign = sign == '-' ? '+' : sign;
            continue;
        }
        if (charClass & EncCharStar) {
            // A CR after the '*' is no scale digit: it ends the walk.
            i = static_cast<Word>(i + (StrGet(text, i + 1) != CR ? 2 : 1));
            continue;
        }
        sign = charClass & EncCharSign ? c : sign;
        ++i;
    }
    st.Displacement = sum;
    // The 16-bit row; the 32-bit analysis sets its own afterwards.
    st.AddressTableIndex = EncDisplacementRow(sum, 16);
}

// The name followed by a delimiter anywhere in the text. EncScanOperand
// finds the same for the eight 16-bit registers at once.
Word EncFindRegToken(CStr text, CStr name) {
    for (Word start = 0; StrGet(text, start) != CR; ++start) {
        Word i = 0;
        while (StrGet(name, i) != CR && StrGet(text, start + i) == StrGet(name, i)) ++i;
        if (StrGet(name, i) == CR && EncIsRegisterDelimiter(StrGet(text, start + i))) return 1;
    }
    return 0;
}

// The scale digit's offset into the SIB part of the table.
static Word EncScaleIndex(Byte scale) {
    if (scale == 1) return 0x200;
    return static_cast<Word>(0x240 + ((scale / 4) * 0x40) % 0x100);
}

// The walk keeps the window of the characters at i, i + 1 and i + 2, moved
// on by one character at a time, so that "an 'E' and a 16-bit register's
// name" is one lookup and only a 32-bit register's name is a branch (an
// "ES:" is not). After a name the window is taken afresh where the walk goes
// on. A register without '*' after it is the base, or once there is one the
// index; the choice is made by value.
void EncParseBaseIndex(CStr text) {
    EncoderState& st = encoderState;
    Byte base = st.Op32Index1, index = st.Op32Index2;
    Word i = 0;
    Dword window = EncWindowAt(text, 0);
    while (StrGet(text, i) != CR) {
        const Byte reg = EncRegisterAfterE(window);
        if (reg == EncNone) {
            ++i;
            window = (window * EncCodeCount + scanTables.code[StrGet(text, i + 2)]) % EncWindowCount;
            continue;
        }
        Word after = static_cast<Word>(i + 3);
        Byte next = StrGet(text, after);
        if (next == '*') {
            index = reg;
            // The character after '*' is the scale digit whatever it is; a CR
            // there still gives the scale, and ends the walk.
            Byte digit = StrGet(text, after + 1);
            st.ScaleFactor = static_cast<Byte>(digit - 0x30);
            st.ScaleIndex = EncScaleIndex(st.ScaleFactor);
            if (digit == CR) break;
            i = static_cast<Word>(after + 2);
            window = EncWindowAt(text, i);
            continue;
        }
        const Word isBase = base == EncNone ? 1 : 0;
        index = isBase ? index : reg;
        base = isBase ? reg : base;
        if (next == CR) break;
        i = static_cast<Word>(after + 1);  // the character after the name is passed over
        window = EncWindowAt(text, i);
    }
    st.Op32Index1 = base;
    st.Op32Index2 = index;
    if (base == EncNone && index == EncNone) st.AddressTableIndex = 0x100;
}

// Whether a 16-bit register's name occurs in the operand as a token (as
// EncFindRegToken finds it), by the walk's set of them.
static Word EncHasRegister(Word registers16, Byte reg) { return (registers16 >> reg) & 1; }

// The r/m number of a 16-bit operand by the registers it names: BX with SI
// 0, with DI 1, alone 7; BP with SI 2, with DI 3, alone 6; DI 5, SI 4; none
// 6, a direct address.
static constexpr Byte EncRm16Rule(Word bx, Word bp, Word si, Word di) {
    if (bx) return si ? 0 : di ? 1 : 7;
    if (bp) return si ? 2 : di ? 3 : 6;
    if (di) return 5;
    if (si) return 4;
    return 6;
}

// The rule as a table by the walk's register bits from BX's up (BX, SP, BP,
// SI, DI), made at compile time so that the r/m number is one lookup.
const Word EncRm16Sets = 32;

struct EncRm16Table {
    Byte rm[EncRm16Sets];
};

static constexpr EncRm16Table EncMakeRm16Table() {
    EncRm16Table t{};
    for (Word set = 0; set < EncRm16Sets; ++set) {
        const Word registers16 = static_cast<Word>(set << EncR16BX);
        t.rm[set] = EncRm16Rule((registers16 >> EncR16BX) & 1, (registers16 >> EncR16BP) & 1,
                                (registers16 >> EncR16SI) & 1, (registers16 >> EncR16DI) & 1);
    }
    return t;
}
static constexpr EncRm16Table rm16Table = EncMakeRm16Table();
static_assert(EncR16BX + 5 == EncR16DI + 1, "BX to DI are the table's five bits");

static Byte EncRm16(Word registers16) {
    EncoderState& st = encoderState;
    const Byte rm = rm16Table.rm[(registers16 >> EncR16BX) % EncRm16Sets];
    if (rm != 6) return rm;
    if (EncHasRegister(registers16, EncR16BP)) {
        // r/m 6 with a register means BP plus a displacement, of one byte at least.
        if (EncClassifyDisplacement(st.Displacement, 16) != EncDispWide) {
            st.BPFLAG = 1;
            st.AddressTableIndex = 0x40;
        } else {
            st.AddressTableIndex = 0x80;
        }
    } else {
        // A direct address: mod 00 and a word, the sum's low 16 bits.
        st.AddressTableIndex = 0;
    }
    return 6;
}

static void EncParse16(CStr text, const EncOperandScan& scan) {
    EncSumDisplacement(text, StrOf(numberScratch));
    encoderState.Address16Mod = EncRm16(scan.registers16);
}

// The register of the other operand for the reg field: operand 1's, else
// operand 2's; EncNone when neither has been entered yet.
static Byte EncRegisterOperand() {
    const EncoderState& st = encoderState;
    return st.operandReg[2] != EncNone ? st.operandReg[2] : st.operandReg[3];
}

static void EncParse32(CStr text, const EncOperandScan& scan) {
    EncoderState& st = encoderState;
    EncSumDisplacement(text, StrOf(numberScratch));
    st.AddressTableIndex = EncDisplacementRow(st.Displacement, 32);
    Byte reg = EncRegisterOperand();
    EncParseBaseIndex(text);
    Byte base = st.Op32Index1;
    Byte index = st.Op32Index2;
    if (!scan.hasStar) {
        if (index == EncNone) {
            st.ModRegRM = EncModrmAt(Dword{st.AddressTableIndex} + base * 8u + reg);
            if (base == 4) st.SPFACTOR = 0x24;
        } else {
            st.ModRegRM = EncModrmAt(Dword{st.AddressTableIndex} + 0x20 + reg);
            st.SIB = EncModrmAt(base * 8u + index);
        }
    } else {
        if (base == EncNone) st.AddressTableIndex = 0x100;
        st.ModRegRM = EncModrmAt(Dword{st.AddressTableIndex} + 0x20 + reg);
        // Base field 101 without a base: no base, a 32-bit displacement.
        st.SIB = EncModrmAt(Dword{st.ScaleIndex} + index * 8u + (base == EncNone ? 5u : base));
    }
    // [EBP] without displacement is encoded with a zero displacement byte;
    // the emitters take the row from Address Table Index, not from Mod Reg R/M.
    if (st.Displacement == 0 && base == 5) {
        st.AddressTableIndex = static_cast<Word>(st.AddressTableIndex + 0x40);
        st.BPFLAG = 1;
    }
    st.AddressSizePrefix = EncAddressSize32;
}

// A 16-bit or 32-bit register's name as a form: R16, R32, or EncNone.
static Byte EncWideRegister(CStr text) {
    if (EncFindName2(text, r16Names) != EncNone) return EncFormR16;
    if (EncFindName3(text, r32Names) != EncNone) return EncFormR32;
    return EncNone;
}

// The form of an operand without size keyword, from the other operand.
static Byte EncFormByOtherOperand(Word t) {
    EncoderState& st = encoderState;
    if (t >= 4) {
        // A third or fourth operand follows a 16- or 32-bit register in operand 2.
        Byte wide = EncWideRegister(EncTokenSlot(3));
        if (wide == EncFormR16) return EncFormM16;
        if (wide == EncFormR32) {
            st.OperandSizePrefix = EncOperandSize32;
            return EncFormM32;
        }
    }
    CStr other = EncTokenSlot(t == 2 ? 3 : 2);
    if (EncFindName3(other, r32Names) != EncNone) {
        st.OperandSizePrefix = EncOperandSize32;
        return EncFormM32;
    }
    if (EncFindName2(other, r8Names) != EncNone) return EncFormM8;
    return EncFormM16;
}

// The form and size from the operand's size keyword, else from the other operand.
static Byte EncMemoryForm(Word t) {
    EncoderState& st = encoderState;
    Word sizeClass = t == 2 ? st.MEM1SIZEFLAG : st.MEM2SIZEFLAG;
    switch (sizeClass) {
        case EncSizeSdword:
        case EncSizeDword:
            st.OperandSizePrefix = EncOperandSize32;
            st.operandSize[t] = 32;
            return EncFormM32;
        case EncSizeSword:
        case EncSizeWord:
            st.operandSize[t] = 16;
            return EncFormM16;
        case EncSizeByte:
            st.operandSize[t] = 8;
            return EncFormM8;
        case EncSizeFar:
            // A far pointer in memory: the M16:16 rows of CALL and JMP.
            st.operandSize[t] = 32;
            return EncFormM16Colon16;
        case EncSizeFword:
            // Six bytes: a descriptor-table operand, or a far pointer with a
            // 32-bit offset for the M16:32 rows of CALL and JMP (whose 66h is
            // part of their value).
            if (EncMnemonicTakesDescriptorTable()) return EncFormByOtherOperand(t);
            st.operandSize[t] = 48;
            return EncFormM16Colon32;
        case EncSizeTbyte:
        case EncSizeQword:
            // No row has such an operand; it must not pass for another size.
            return EncFormUnread;
        default:
            return EncFormByOtherOperand(t);
    }
}

// A string instruction's ES:DI operand: its destination is always ES:DI, so
// an ES: written there is no override, and must not replace the source's.
static Word EncIsStringDestination(const EncOperandScan& scan) {
    return EncMnemonicHasStringDestination() && EncHasRegister(scan.registers16, EncR16DI) ? 1 : 0;
}

Byte EncParseMemory(Word t) {
    CStr text = EncOperandText();
    const EncOperandScan scan = EncScanOperand(text);
    // A name with an override (ES:NAME) keeps its prefix, though it gives no form.
    if (scan.hasColon && !EncIsStringDestination(scan)) EncTakeOverride(text, scan.colon);
    // Without brackets the operand is a name or a signed number: no value
    // the encoder can write, so no form rather than another instruction.
    if (!scan.hasBracket) return EncFormUnread;
    if (EncUses32BitAddress(scan)) {
        EncParse32(text, scan);
    } else {
        EncParse16(text, scan);
    }
    return EncMemoryForm(t);
}
