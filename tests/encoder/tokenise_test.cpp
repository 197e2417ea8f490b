// Tokens, the repeat and lock prefixes, the size keywords and blank removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "line_fixture.h"

using namespace enc_test;

namespace {

// EncTokenise and EncTakePrefix on an upper-cased line.
void Tokenise(const char* line) {
    EncResetState();
    EncClearTokens();
    LoadLine(line);
    EncTakePrefix(EncTokenise());
}

struct TokenCase {
    const char* line;
    Word tokenCount;
    Byte prefix;
    const char* prefixSlot;
    const char* tokens[7];  // Operand1 to Operand7
};

const TokenCase tokenCases[] = {
    {"SUB AX,BX", 3, 0, "", {"SUB", "AX", "BX"}},
    {"REP INSB ", 1, 0xF3, "REP", {"INSB "}},
    {"REPNE CMPSB", 1, 0xF2, "REPNE", {"CMPSB"}},
    {"REPZ CMPSW", 1, 0xF3, "REPZ", {"CMPSW"}},
    {"REPE SCASB", 1, 0xF3, "REPE", {"SCASB"}},
    {"REPNZ SCASB", 1, 0xF2, "REPNZ", {"SCASB"}},
    {"LOCK ADD [BX],AX", 2, 0xF0, "LOCK", {"ADD [BX]", "AX"}},
    {"REP", 0, 0xF3, "REP", {}},
    {"XCHG  [ EAX*2H],AX", 3, 0, "", {"XCHG", "[ EAX*2H]", "AX"}},
    {"MOV AX , BX", 3, 0, "", {"MOV", "AX ", "BX"}},
    {"MOV\tAX,\t BX", 3, 0, "", {"MOV", "AX", "BX"}},
    {"MOV ,AX", 2, 0, "", {"MOV", ",AX"}},
    {"MOV AX,,BX", 3, 0, "", {"MOV", "AX", ",BX"}},
    {"MOV AX,,-5", 3, 0, "", {"MOV", "AX", ",-5"}},  // '-' is one above ','
    {"MOV AX,,,", 3, 0, "", {"MOV", "AX", ","}},
    {"MOV,AX", 2, 0, "", {"MOV", "AX"}},
    {"SUB WORD PTR [BX+SI],1122H", 3, 0, "", {"SUB", "WORD PTR [BX+SI]", "1122H"}},
    {"NOP ; a comment, with commas", 1, 0, "", {"NOP"}},
    {"MOV AX,BX;comment", 3, 0, "", {"MOV", "AX", "BX"}},
    {"; only a comment", 0, 0, "", {}},
    {"", 0, 0, "", {}},
    {"  \t ", 0, 0, "", {}},
    {"OP A,B,C,D,E,F", 7, 0, "", {"OP", "A", "B", "C", "D", "E", "F"}},
};

TEST(Tokenise, SlotsCountAndPrefix) {
    for (const TokenCase& c : tokenCases) {
        Tokenise(c.line);
        EXPECT_EQ(Val(encoderState.tokenCount), c.tokenCount) << c.line;
        EXPECT_EQ(encoderState.InstructionPrefix, c.prefix) << c.line;
        EXPECT_EQ(SlotText(EncSlotPrefix), c.prefixSlot) << c.line;
        for (Word t = 1; t <= 7; ++t) {
            const char* want = c.tokens[t - 1] != nullptr ? c.tokens[t - 1] : "";
            EXPECT_EQ(TokenText(t), want) << c.line << " token " << t;
        }
    }
}

TEST(Tokenise, LineIsUpperCasedFirst) {
    EncodeLine("sub word ptr [bx+si],1122h");
    EXPECT_EQ(TokenText(3), "1122H");
    EXPECT_EQ(CrText(sourceLine, SourceLineSize), "SUB WORD PTR [BX+SI],1122H");
}

// The line is taken eight bytes at a time: wherever the CR falls, the bytes
// before it from 60h to 7Ah lose 20h and the bytes from it on stay.
TEST(Tokenise, UpperCasingEndsAtTheCrWhereverItFalls) {
    const Byte text[] = {'m', 'o', 'v', ' ', 0x5F, 0x60, 'a', 'z', 0x7A, 0x7B, 0x80, 0xE1, 0xFA, 'q', 'r', 's', 't'};
    for (Word cr = 0; cr <= sizeof text; ++cr) {
        Byte line[SourceLineSize];
        std::memset(line, 'x', sizeof line);
        std::memcpy(line, text, sizeof text);
        line[cr] = CR;
        EncResetState();
        EncClearTokens();
        std::memcpy(sourceLine, line, sizeof line);
        Encoded e;
        EncEncodeLine(e.found, e.encoding, e.regDigit);
        for (Word i = 0; i < SourceLineSize; ++i) {
            const Byte want = i < cr && line[i] >= 0x60 && line[i] <= 0x7A ? line[i] - 0x20 : line[i];
            ASSERT_EQ(sourceLine[i], want) << "CR at " << cr << ", byte " << i;
        }
    }
}

// Tokens are copied eight bytes at a time: a slot's bytes after its token
// keep what they held, whatever the token's length.
TEST(Tokenise, SlotBytesAfterTheTokenAreKept) {
    for (Word length = 1; length <= 20; ++length) {
        const std::string mnemonic(length, 'M');
        const std::string operand(length, '7');
        const std::string line = mnemonic + " " + operand + ",B";
        EncResetState();
        std::memset(encoderState.tokenArea, 'x', sizeof encoderState.tokenArea);
        LoadLine(line.c_str());
        EXPECT_EQ(EncTokenise(), 3);
        const std::string tail(EncSlotSize - length, 'x');
        EXPECT_EQ(std::string(reinterpret_cast<char*>(EncTokenSlot(1).at), EncSlotSize), mnemonic + tail);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(EncTokenSlot(2).at), EncSlotSize), operand + tail);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(EncTokenSlot(3).at), EncSlotSize), "B" + std::string(63, 'x'));
    }
}

// Long tokens into slots not cleared: a token fills its slot up to the last
// byte, which keeps what it held, and the next slot holds only its own token.
TEST(Tokenise, LongTokensKeepTheSlotsLastByte) {
    for (Word length = 50; length <= 72; ++length) {
        const std::string operand(length, '7');
        const std::string line = "OP " + operand + ",B";
        EncResetState();
        std::memset(encoderState.tokenArea, 'x', sizeof encoderState.tokenArea);
        LoadLine(line.c_str());
        EXPECT_EQ(EncTokenise(), 3) << length;
        const Word kept = std::min<Word>(length, EncSlotSize - 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(EncTokenSlot(2).at), EncSlotSize),
                  operand.substr(0, kept) + std::string(EncSlotSize - kept, 'x'))
            << length;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(EncTokenSlot(3).at), EncSlotSize), "B" + std::string(63, 'x'))
            << length;
    }
}

// A token near the end of the line's buffer is read as far as the buffer
// goes, and a line without CR ends at the buffer's end.
TEST(Tokenise, TokensAtTheEndOfTheBuffer) {
    for (Word start = SourceLineSize - 9; start < SourceLineSize; ++start) {
        EncResetState();
        EncClearTokens();
        std::memset(sourceLine, ' ', SourceLineSize);
        std::memcpy(sourceLine, "OP", 2);
        for (Word i = start; i < SourceLineSize; ++i) sourceLine[i] = 'A';
        EXPECT_EQ(EncTokenise(), 2) << start;
        EXPECT_EQ(TokenText(2), std::string(SourceLineSize - start, 'A')) << start;
    }
}

TEST(Tokenise, LongTokenIsCutAtTheSlot) {
    std::string operand(70, '9');
    std::string line = "MOV " + operand + ",BX";
    Tokenise(line.c_str());
    EXPECT_EQ(TokenText(2), operand.substr(0, EncSlotSize - 1));
    EXPECT_EQ(EncTokenSlot(2).at[EncSlotSize - 1], CR);
    EXPECT_EQ(TokenText(3), "BX");
    EXPECT_EQ(Val(encoderState.tokenCount), 3);
}

// Eight slots follow Prefix; tokens after the spare slot are dropped and not
// counted, and nothing past the token area is written.
TEST(Tokenise, TokensBeyondTheSpareSlotAreDropped) {
    Tokenise("OP A,B,C,D,E,F,G,H,I,J");
    EXPECT_EQ(Val(encoderState.tokenCount), 8);
    EXPECT_EQ(TokenText(7), "F");
    EXPECT_EQ(SlotText(EncSlotSpare), "G");

    EncResetState();
    EncClearTokens();
    LoadLine("OP A,B,C,D,E,F,G,H,I,J");
    encoderState.tokenCount = 0x5A5A;
    EXPECT_EQ(EncTokenise(), 8);
    EXPECT_EQ(Val(encoderState.tokenCount), 0x5A5A);
}

TEST(Tokenise, PrefixShiftLeavesTheSpareSlotEmpty) {
    Tokenise("REP A,B,C,D,E,F,G,H");
    EXPECT_EQ(Val(encoderState.tokenCount), 7);
    EXPECT_EQ(TokenText(1), "A");
    EXPECT_EQ(TokenText(7), "G");
    EXPECT_EQ(SlotText(EncSlotSpare), "");
}

TEST(Tokenise, OnlyTheFirstTokenIsAPrefix) {
    Tokenise("MOVSB REP");
    EXPECT_EQ(encoderState.InstructionPrefix, 0);
    EXPECT_EQ(TokenText(1), "MOVSB");
    EXPECT_EQ(Val(encoderState.tokenCount), 2);
}

struct StripCase {
    const char* operand;
    Word sizeClass;
    const char* left;
};

const StripCase stripCases[] = {
    {"WORD PTR [0000H]", 0x0B, "[0000H]"},
    {"DWORD PTR [00003H]", 7, "[00003H]"},
    {"OFFSET NAME", 0x0D, "NAME"},
    {"SDWORD PTR [BX]", 1, "[BX]"},
    {"SWORD PTR [BX]", 2, "[BX]"},
    {"FAR PTR NAME", 3, "NAME"},
    {"NEAR PTR NAME", 4, "NAME"},
    {"SHORT NAME", 5, "NAME"},
    {"TBYTE PTR [BX]", 6, "[BX]"},
    {"QWORD PTR [BX]", 8, "[BX]"},
    {"FWORD PTR [BX]", 9, "[BX]"},
    {"BYTE PTR [BX]", 0x0A, "[BX]"},
    {"PTR [BX]", 0x0C, "[BX]"},
    {"byte ptr [bx]", 0x0A, "[bx]"},
    {"  WORD \t PTR   [BX]  ", 0x0B, "[BX]"},
    // A keyword must be followed by a blank or tab to go.
    {"WORD PTR[BX]", 0x0B, "PTR[BX]"},
    {"WORD", 0, "WORD"},
    // A word that is no keyword is stepped over; later keywords still go,
    // but the class is that of the first word only.
    {"X WORD PTR [BX]", 0, "X   [BX]"},
    {"WORDS PTR [BX]", 0, "WORDS  [BX]"},
    // Three passes at most.
    {"BYTE WORD DWORD PTR [BX]", 0x0A, "PTR [BX]"},
    {"[BX+SI]", 0, "[BX+SI]"},
    {"", 0, ""},
    // A byte below 21h that is no blank, tab or CR is part of a word.
    {"\x01WORD PTR [BX]", 0, "\x01WORD  [BX]"},
    {"[BX]\x7F\x01", 0, "[BX]\x7F\x01"},
    {"        \tWORD PTR [BX]", 0x0B, "[BX]"},
    {"0123456789ABCDEF WORD", 0, "0123456789ABCDEF WORD"},
    // Folding as StrEqualNoCase folds: 20h below the letters too, and no
    // other distance.
    {"\"94% PTR [BX]", 0x0A, "[BX]"},
    {"B\x19TE PTR [BX]", 0, "B\x19TE  [BX]"},
    {"B\xD9TE PTR [BX]", 0, "B\xD9TE  [BX]"},
    // A keyword in the slot's last eight bytes.
    {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA B WORD X", 0,
     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA B  X"},
};

TEST(SizeKeywords, StripKeepsTheClassOfTheFirstWord) {
    for (const StripCase& c : stripCases) {
        EncClearTokens();
        Str slot = EncTokenSlot(2);
        std::memcpy(slot.at, c.operand, std::strlen(c.operand));
        EXPECT_EQ(EncStripSizeKeywords(slot), c.sizeClass) << c.operand;
        EXPECT_EQ(TokenText(2), c.left) << c.operand;
    }
}

TEST(SizeKeywords, OffsetFlagsOnlyOperandTwo) {
    EncodeLine("MOV AX,OFFSET NAME");
    EXPECT_EQ(Val(encoderState.MEM2SIZEFLAG), 0x0D);
    EXPECT_EQ(encoderState.OFFSETFLAG, 1);
    EncodeLine("PUSH OFFSET NAME");
    EXPECT_EQ(Val(encoderState.MEM1SIZEFLAG), 0x0D);
    EXPECT_EQ(encoderState.OFFSETFLAG, 0);
}

TEST(SizeKeywords, OperandsThreeAndFourKeepTheirKeywords) {
    EncodeLine("IMUL AX,BX,WORD PTR [BX],BYTE PTR [SI]");
    EXPECT_EQ(TokenText(4), "WORDPTR[BX]");
    EXPECT_EQ(TokenText(5), "BYTEPTR[SI]");
    EXPECT_EQ(Val(encoderState.MEM2SIZEFLAG), 0);
}

TEST(RemoveBlanks, FromTheMnemonicAndFourOperandsOnly) {
    EncodeLine("OP  A B,\tC\tD , E F,G H,I J,K L,M N");
    const char* expected[] = {"OP", "AB", "CD", "EF", "GH", "I J", "K L"};
    for (Word t = 1; t <= 7; ++t) EXPECT_EQ(TokenText(t), expected[t - 1]) << t;
    EXPECT_EQ(SlotText(EncSlotSpare), "M N");
}

// The mnemonic and operand 2 are copied as their blanks go: formName and
// operandText keep their bytes after the CR, a byte below 21h that is no
// blank or tab stays, and a slot without CR is cut as StrCopy cuts it.
TEST(RemoveBlanks, CopiesKeepTheBytesAfterTheirCr) {
    struct Case {
        const char* mnemonic;
        std::string operand;
        const char* operandLeft;
    };
    const Case cases[] = {
        {"MOV", "A\x01 B", "A\x01" "B"},
        {"ADD [BX]", "0123456789\tABCDEF", "0123456789ABCDEF"},
        {"LOOPNZ", std::string(EncSlotSize, '9'), nullptr},
    };
    for (const Case& c : cases) {
        EncResetState();
        EncClearTokens();
        std::memset(encoderState.formName, 'y', sizeof encoderState.formName);
        std::memcpy(EncTokenSlot(1).at, c.mnemonic, std::strlen(c.mnemonic));
        std::memcpy(EncTokenSlot(2).at, c.operand.data(), c.operand.size());
        std::memset(EncOperandText().at, 'y', EncSlotSize);
        EncRemoveBlanks();
        std::string mnemonic = c.mnemonic;
        mnemonic.erase(std::remove(mnemonic.begin(), mnemonic.end(), ' '), mnemonic.end());
        const std::string formName(reinterpret_cast<char*>(encoderState.formName), sizeof encoderState.formName);
        EXPECT_EQ(formName, mnemonic + "\r" + std::string(sizeof encoderState.formName - mnemonic.size() - 1, 'y'));
        const std::string operandText(reinterpret_cast<char*>(EncOperandText().at), EncSlotSize);
        if (c.operandLeft == nullptr) {
            EXPECT_EQ(operandText, std::string(EncSlotSize - 1, '9') + "\r");
        } else {
            const std::string left = c.operandLeft;
            EXPECT_EQ(operandText, left + "\r" + std::string(EncSlotSize - left.size() - 1, 'y'));
            EXPECT_EQ(TokenText(2), left);
        }
    }
}

TEST(RemoveBlanks, OneTokenLineKeepsItsBlank) {
    EncodeLine("REP INSB ");
    EXPECT_EQ(FormNameText(), "INSB ");
    EXPECT_EQ(TokenText(1), "INSB ");
    // Without a prefix the blank ends the mnemonic's token.
    EncodeLine("INSB ");
    EXPECT_EQ(FormNameText(), "INSB");
}

}  // namespace
