// What the committed corpora must hold whatever generated them: the sizes of
// each program's blocks, the items beyond the last line, the filler lines,
// the items that are not the standard encoding of their line, and the edge
// cases (zero-led items, cut-short lines, trailing blanks, lower case).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_files.h"

namespace {

struct Corpus {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> items;
};

Corpus Load(const std::string& name) {
    return {name, CorpusFileLines(name, "source.txt"), CorpusFileLines(name, "expected.txt")};
}

unsigned LayoutCount(const std::string& program, const std::string& key) {
    std::istringstream words(CorpusFileText(program, "layout"));
    std::string word;
    unsigned n = 0;
    while (words >> word)
        if (word == key && words >> n) return n;
    return ~0u;
}

// The item of the first line that reads `text`, or "" when no line does.
std::string ItemOf(const Corpus& c, const std::string& text) {
    for (std::size_t i = 0; i < c.lines.size() && i < c.items.size(); ++i)
        if (c.lines[i] == text) return c.items[i];
    return "";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Sizes {
    const char* name;
    std::size_t lines;
    unsigned sourceNuls;
    std::size_t items;
    std::size_t aluBlocks;  // blocks of the ALU template, each with 16 fillers after its 3344H lines
};

const Sizes sizes[] = {
    {"conform-a", 2764, 1, 2764, 3},   {"conform-bn", 2843, 2, 2843, 2},  {"conform-os", 2855, 10, 2874, 2},
    {"conform-stx", 2550, 6, 3472, 2}, {"conform-vx", 921, 7, 922, 1},
};

TEST(CorpusFacts, LinesItemsAndEndMarkersOfEachProgram) {
    for (const Sizes& s : sizes) {
        Corpus c = Load(s.name);
        EXPECT_EQ(c.lines.size(), s.lines) << s.name;
        EXPECT_EQ(c.items.size(), s.items) << s.name;
        EXPECT_EQ(LayoutCount(s.name, "source-nuls"), s.sourceNuls) << s.name;
        EXPECT_LE(LayoutCount(s.name, "expected-nuls"), 13u) << s.name;
    }
}

TEST(CorpusFacts, ItemsBeyondTheLastLineRepeatOtherCorporasItems) {
    Corpus os = Load("conform-os"), stx = Load("conform-stx"), vx = Load("conform-vx");
    ASSERT_EQ(vx.items.size(), 922u);
    EXPECT_EQ(vx.items.back(), "9B");
    ASSERT_EQ(os.items.size(), 2874u);
    for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(os.items[2855 + i], stx.items[i]) << "conform-os extra item " << i;
    ASSERT_EQ(stx.items.size(), 3472u);
    unsigned differing = 0;
    for (std::size_t i = 0; i < 922; ++i) differing += stx.items[2550 + i] != vx.items[i];
    EXPECT_EQ(differing, 6u);
}

// A filler stands right after each line whose immediate is the low half of
// a 32-bit value, and nowhere else.
TEST(CorpusFacts, FillersFollowExactlyTheLowHalfLines) {
    struct Filler {
        const char* text;
        const char* item;
        const char* lowHalf;
    };
    const Filler fillers[] = {{"AND DL,BYTE PTR [BX+DI]", "2211", ",3344H"}, {"XOR SP,WORD PTR [BP+SI]", "3322", ",4455H"}};
    for (const Sizes& s : sizes) {
        Corpus c = Load(s.name);
        for (const Filler& f : fillers) {
            std::size_t lowHalves = 0;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                bool low = EndsWith(c.lines[i], f.lowHalf);
                lowHalves += low;
                bool next = i + 1 < c.lines.size() && c.lines[i + 1] == f.text;
                EXPECT_EQ(low, next) << s.name << " line " << i + 1 << ": " << c.lines[i];
                if (c.lines[i] == f.text) {
                    EXPECT_EQ(c.items[i], f.item) << s.name << " line " << i + 1;
                    EXPECT_TRUE(i > 0 && EndsWith(c.lines[i - 1], f.lowHalf)) << s.name << " line " << i + 1;
                }
            }
            std::size_t expected = std::string(f.item) == "2211" ? 16 * s.aluBlocks
                                   : std::string(s.name) == "conform-bn" ? 60 : 0;
            EXPECT_EQ(lowHalves, expected) << s.name << " " << f.text;
        }
    }
}

// The items that are not the standard encoding of their line's text.
TEST(CorpusFacts, NonStandardItems) {
    struct Case {
        const char* program;
        const char* line;
        const char* item;
    };
    const Case cases[] = {
        {"conform-stx", "SUB WORD PTR [ ECX*2H],AX", "6729044D000000"},  // displacement in three bytes
        {"conform-bn", "DEC WORD PTR [EDI+EBP+00000100H]", "67FF8C2F000100"},
        {"conform-bn", "IMUL AX,AX,066H", "69C066"},  // word immediate in one byte
        {"conform-bn", "IMUL CX,CX,066H", "69C966"},
        {"conform-stx", "SUB DWORD PTR [00003H],00001122h", "66812E03002211"},  // doubleword immediate in two bytes
        {"conform-stx", "TEST DWORD PTR [00003H],010H", "66F70603001000"},
        {"conform-bn", "MOV DWORD PTR [00003H],010H", "66C70603001000"},
        {"conform-os", "SBB  [00003H],11223344H", "811E030044332211"},  // operand-size prefix missing
        {"conform-os", "SBB  [BP+DI],11223344H", "811B44332211"},
        {"conform-bn", "CWQ", "6699"},  // text that names another instruction
        {"conform-bn", "WDE", "6698"},
        {"conform-bn", "???", "0F08"},
        {"conform-bn", "LMSW CL", "0F01F1"},
        {"conform-os", "SMSW AL", "0F01E0"},
        {"conform-a", "ADC BX,WORD PTR [EBX+ECX+15H+", "67135C0B15"},  // line cut short
        {"conform-a", "ADD BX,WORD PTR [EBX+ECX+15H+", "67035C0B15"},
        {"conform-stx", "NOP", "90"},  // XCHG AX,AX
        {"conform-vx", "XOR  [00003H],11223344H", "668136030044332211"},  // no keyword: the size the value needs
        {"conform-vx", "XOR  [00003H],00001122H", "813603002211"},
    };
    for (const Case& k : cases) EXPECT_EQ(ItemOf(Load(k.program), k.line), k.item) << k.program << ": " << k.line;
}

// The CMPS group of conform-bn: plain, then 16 CMPSB and 32 CMPSW with an
// address-size prefix (the last 16 also with 66h), then plain again.
TEST(CorpusFacts, CmpsRunsWithTheAddedAddressSizePrefix) {
    Corpus bn = Load("conform-bn");
    std::string items;
    for (std::size_t i = 0; i < bn.lines.size(); ++i)
        if (bn.lines[i].rfind("CMPS", 0) == 0) items += bn.items[i] + " ";
    std::string want = "A6 A7 66A7 A6 A7 66A7 ";
    for (int i = 0; i < 16; ++i) want += "67A6 ";
    for (int i = 0; i < 16; ++i) want += "67A7 ";
    for (int i = 0; i < 16; ++i) want += "6766A7 ";
    want += "A6 A7 66A7 ";
    EXPECT_EQ(items, want);
}

TEST(CorpusFacts, OnlyTwoItemsOfConformABeginWithAZeroByte) {
    for (const Sizes& s : sizes) {
        Corpus c = Load(s.name);
        std::vector<std::string> zeroLed;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            if (c.items[i].rfind("00", 0) == 0) zeroLed.push_back(c.lines[i] + " " + c.items[i]);
        std::vector<std::string> want;
        if (std::string(s.name) == "conform-a") want = {"ADD BYTE PTR [BX],AL 0007", "ADD BYTE PTR [BX+SI],AL 0000"};
        EXPECT_EQ(zeroLed, want) << s.name;
    }
}

TEST(CorpusFacts, CutLinesTrailingBlanksAndLowerCase) {
    const std::vector<std::string> cut = {"ADC BX,WORD PTR [EBX+ECX+15H+", "ADD BX,WORD PTR [EBX+ECX+15H+"};
    const std::vector<std::string> blank = {"REP INSB ", "REP INSW ", "REP INSD ", "REP CMPSB ", "REP CMPSW ", "REP CMPSD "};
    for (const Sizes& s : sizes) {
        Corpus c = Load(s.name);
        std::vector<std::string> cutLines, blankLines;
        for (const std::string& line : c.lines) {
            if (line.find('[') != std::string::npos && line.find(']') == std::string::npos) cutLines.push_back(line);
            if (!line.empty() && line.back() == ' ') blankLines.push_back(line);
            for (char ch : line) {
                bool lowerH = ch == 'h' && std::string(s.name) == "conform-stx";
                EXPECT_TRUE(!std::islower(static_cast<unsigned char>(ch)) || lowerH) << s.name << ": " << line;
            }
        }
        EXPECT_EQ(cutLines, std::string(s.name) == "conform-a" ? cut : std::vector<std::string>{}) << s.name;
        EXPECT_EQ(blankLines, std::string(s.name) == "conform-os" ? blank : std::vector<std::string>{}) << s.name;
    }
}

}  // namespace
