// Punctuation words, word deletion and matching, word reversal, tokens and
// path elements.
#include <gtest/gtest.h>

#include <cstring>

#include "core/words.h"
#include "str_test_buffer.h"

namespace {

// Exercises the functions that split text into words, tokens and path elements, mostly through
// tables of cases with fresh buffers. The plain variants split at blanks and tabs, while the Punct
// variants also split at punctuation, so "[BX],AX" is one word to the former and two to the
// latter. The four find functions share ExpectMatches. The StrToken tests instead read the global
// lineBuffer, which SetLine must load before the first call.
TEST(StrWordPunct, SeparatesAtEveryPunctByte) {
    struct Case {
        const char* s;
        Word k;
        const char* word;
        Word offset;
        SWord status;
    } cases[] = {
        {"MOV [BX],AX", 1, "MOV", 0, 1},
        {"MOV [BX],AX", 2, "BX", 5, 1},
        {"MOV [BX],AX", 3, "AX", 9, 0},
        {"MOV [BX],AX", 4, "AX", 9, -1},
        {"HELLO, WORLD!", 2, "WORLD", 7, 1},
        {"HELLO, WORLD!", 3, "WORLD", 7, -1},
        {"A-B", 1, "A-B", 0, 0},  // '-' is no separator
        {"\"'?!():.", 1, "", 8, -1},
    };
    for (const Case& c : cases) {
        TestBuffer d("", 16);
        Word offset = 99;
        SWord status = 99;
        StrWordPunct(Text(c.s).cstr(), c.k, d.str(), offset, status);
        std::string what = std::string("'") + c.s + "' word " + std::to_string(c.k);
        EXPECT_EQ(d.text(), c.word) << what;
        EXPECT_EQ(offset, c.offset) << what;
        EXPECT_EQ(status, c.status) << what;
    }
}

// Only the word goes, so the blanks on both sides remain: taking "AX," out of "MOV AX, BX" leaves
// two blanks in a row. The comma belongs to the word here.
TEST(StrDeleteWord, RemovesTheWordAndKeepsItsSeparators) {
    struct Case {
        const char* s;
        Word k;
        SWord status;
        const char* word;
        const char* after;
    } cases[] = {
        {"MOV AX, BX", 2, 1, "AX,", "MOV  BX"},
        {"MOV AX, BX", 3, 0, "BX", "MOV AX, "},
        {"MOV AX, BX", 1, 1, "MOV", " AX, BX"},
        {"MOV AX", 3, -1, "AX", "MOV AX"},  // too few words: s stays
        {"", 1, -1, "", ""},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s);
        TestBuffer d("", 16);
        EXPECT_EQ(StrDeleteWord(s.str(), c.k, d.str()), c.status) << c.s << " " << c.k;
        EXPECT_EQ(d.text(), c.word) << c.s << " " << c.k;
        EXPECT_EQ(s.text(), c.after) << c.s << " " << c.k;
    }
}

// The length removed from s must come from the word in s, not from the copy in d: all eight bytes
// of "LONGWORD" go although d holds just "LO".
TEST(StrDeleteWord, RemovesTheWholeWordEvenWhenDIsTooSmall) {
    TestBuffer s("A LONGWORD B");
    TestBuffer d("", 3);
    EXPECT_EQ(StrDeleteWord(s.str(), 2, d.str()), 1);
    EXPECT_EQ(s.text(), "A  B");
    EXPECT_EQ(d.raw(), "LO\r");
}

// The brackets around BX are separators and stay, giving "[]". Asking for word 4 of three returns
// -1 and leaves s alone.
TEST(StrDeleteWordPunct, UsesPunctWords) {
    struct Case {
        const char* s;
        Word k;
        SWord status;
        const char* after;
    } cases[] = {
        {"MOV [BX],AX", 2, 1, "MOV [],AX"},
        {"MOV [BX],AX", 3, 0, "MOV [BX],"},
        {"MOV [BX],AX", 4, -1, "MOV [BX],AX"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s);
        TestBuffer d("", 16);
        EXPECT_EQ(StrDeleteWordPunct(s.str(), c.k, d.str()), c.status) << c.s << " " << c.k;
        EXPECT_EQ(s.text(), c.after) << c.s << " " << c.k;
    }
}

// The offset is zero-based. On a miss it is the length of s, such as 9 for "AX" in "MOV AX,BX".
struct MatchCase {
    const char* s;
    const char* t;
    Word found;
    Word offset;
};

// The match functions have the same signature, so one loop serves them through a pointer. The name
// is passed separately because a pointer cannot show it in a failure message.
void ExpectMatches(void (*match)(CStr, CStr, Word&, Word&), const char* name,
                   std::initializer_list<MatchCase> cases) {
    for (const MatchCase& c : cases) {
        Word found = 9;
        Word offset = 99;
        match(Text(c.s).cstr(), Text(c.t).cstr(), found, offset);
        EXPECT_EQ(found, c.found) << name << "('" << c.s << "', '" << c.t << "')";
        EXPECT_EQ(offset, c.offset) << name << "('" << c.s << "', '" << c.t << "')";
    }
}

// Whole words are compared, so "MOVE" does not match "MOV" and the hit in "MOVE MOV" is at offset
// 5.
TEST(StrFindWordNoCase, FindsBlankSeparatedWordsIgnoringCase) {
    ExpectMatches(StrFindWordNoCase, "StrFindWordNoCase",
                  {{"MOV AX,BX", "mov", 1, 0},
                   {"MOV AX", "ax", 1, 4},  // the last word is compared too
                   {"MOV AX", "BX", 0, 6},
                   {"MOV AX,BX", "AX", 0, 9},  // 'AX,BX' is one word
                   {"  MOV  AX  ", "ax", 1, 7},
                   {"", "A", 0, 0},
                   {"MOVE MOV", "MOV", 1, 5}});
}

TEST(StrFindWordPunctNoCase, FindsPunctWordsIgnoringCase) {
    ExpectMatches(StrFindWordPunctNoCase, "StrFindWordPunctNoCase",
                  {{"MOV AX,BX", "bx", 1, 7}, {"LEA SI,[BX+2]", "bx+2", 1, 8}, {"A,B", "C", 0, 3}});
}

TEST(StrFindWord, ComparesExactly) {
    ExpectMatches(StrFindWord, "StrFindWord",
                  {{"MOV AX", "AX", 1, 4}, {"MOV AX", "ax", 0, 6}, {"MOV AX", "MO", 0, 6}});
}

// '+' does not separate, so "BX+2" is a single word and searching for "BX" misses with offset 13,
// the length of the text.
TEST(StrFindWordPunct, ComparesPunctWordsExactly) {
    ExpectMatches(StrFindWordPunct, "StrFindWordPunct",
                  {{"LEA SI,[BX+2]", "SI", 1, 4},
                   {"LEA SI,[BX+2]", "BX+2", 1, 8},
                   {"LEA SI,[BX+2]", "BX", 0, 13},
                   {"LEA SI,[BX+2]", "si", 0, 13}});
}

// The part of a long word that fits must not pass for the whole word, so 254 W's do not match 300.
// The search still moves on past it and finds "X" at 301, after the 300 bytes and a blank.
TEST(StrFindWord, AWordTooLongForResultBufferMatchesNothing) {
    std::string word(300, 'W');
    TestBuffer s(word + " X");
    Word found = 9;
    Word offset = 99;
    StrFindWord(s.cstr(), Text(std::string(254, 'W')).cstr(), found, offset);
    EXPECT_EQ(found, 0);
    StrFindWord(s.cstr(), Text("X").cstr(), found, offset);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(offset, 301);
}

// Separators keep their places while the bytes between them are reversed, so "AB,CD EF" becomes
// "BA,DC FE".
TEST(StrReverseWords, ReversesEachPunctWordInPlace) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"AB,CD EF", "BA,DC FE"}, {"[ABC]", "[CBA]"}, {"", ""}, {"  ", "  "}, {"A", "A"}};
    for (const Case& c : cases) {
        TestBuffer s(c.in);
        StrReverseWords(s.str());
        EXPECT_EQ(s.text(), c.out) << c.in;
    }
}

// Filling with CR first removes the rest of a longer earlier line and ends the new text. The text
// must be shorter than StrWorkSize to keep a CR behind it.
void SetLine(const std::string& text) {
    std::memset(lineBuffer, CR, StrWorkSize);
    std::memcpy(lineBuffer, text.data(), text.size());
}

// A backslash and a dot separate tokens but a colon does not, so "A:" stays whole. Token 0 and a
// number past the last token both give an empty result.
TEST(StrToken, SplitsTheLineBufferAtItsSeparators) {
    SetLine("A:\\DIR\\FILE.TXT");
    const char* tokens[] = {"", "A:", "DIR", "FILE", "TXT", ""};
    for (Word k = 0; k <= 5; k++) {
        TestBuffer d("", 16);
        StrToken(k, d.str());
        EXPECT_EQ(d.text(), tokens[k]) << k;
        EXPECT_EQ(d.bytes[std::strlen(tokens[k]) + 1], 0) << k << ": CR, NUL ending";
    }
}

TEST(StrToken, TreatsRunsOfSeparatorsAsOne) {
    SetLine(" ,;A/\tB ");
    const char* tokens[] = {"", "A", "B", ""};
    for (Word k = 0; k <= 3; k++) {
        TestBuffer d("", 8);
        StrToken(k, d.str());
        EXPECT_EQ(d.text(), tokens[k]) << k;
    }
}

TEST(StrToken, CutsTheTokenToTheDestination) {
    SetLine("ABCDEFG");
    TestBuffer d("", 4);
    StrToken(1, d.str());
    EXPECT_EQ(d.raw(), "ABC\r");
}

// Unlike StrToken, the dot stays in the element. Runs of slashes count as one separator, and
// leading ones are skipped. Status 1 means that a separator ended the element, not that another
// element follows: "DIR\" gives 1 for element 1, yet element 2 is empty.
TEST(StrPathElement, GivesElementAndStatus) {
    struct Case {
        const char* path;
        Word k;
        const char* element;
        Word status;
    } cases[] = {
        {"C:\\DOS\\MY FILE.TXT", 1, "C:", 1},
        {"C:\\DOS\\MY FILE.TXT", 2, "DOS", 1},
        {"C:\\DOS\\MY FILE.TXT", 3, "MYFILE.TXT", 0},  // blanks dropped
        {"C:\\DOS\\MY FILE.TXT", 4, "", 0},
        {"\\\\DIR//SUB", 1, "DIR", 1},
        {"\\\\DIR//SUB", 2, "SUB", 0},
        {"A\tB\\C", 1, "A", 1},  // a tab ends the element being copied
        {"A\tB\\C", 2, "C", 0},  // but does not separate while counting
        {"  A \\ B", 2, "B", 0},
        {"DIR\\", 1, "DIR", 1},
        {"DIR\\", 2, "", 0},
        {"A\\B", 0, "", 0},
        {"", 1, "", 0},
    };
    for (const Case& c : cases) {
        TestBuffer d("", 16);
        std::string what = std::string("'") + c.path + "' element " + std::to_string(c.k);
        EXPECT_EQ(StrPathElement(Text(c.path).cstr(), c.k, d.str()), c.status) << what;
        EXPECT_EQ(d.text(), c.element) << what;
        EXPECT_EQ(d.bytes[std::strlen(c.element) + 1], 0) << what << ": CR, NUL ending";
    }
}

// The status follows the path, not the cut copy: a backslash comes after "LONGNAME", so it is 1
// although only "LON" fits before the CR.
TEST(StrPathElement, CutsTheElementToTheDestination) {
    TestBuffer d("", 4);
    EXPECT_EQ(StrPathElement(Text("C:\\LONGNAME\\X").cstr(), 2, d.str()), 1);
    EXPECT_EQ(d.raw(), "LON\r");
}

}  // namespace
