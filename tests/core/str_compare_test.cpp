// The seven comparisons and the case fold.
#include <gtest/gtest.h>

#include "core/str.h"
#include "str_test_buffer.h"

namespace {

struct CompareCase {
    // Strings rather than pointers, so that the failure message can join them with `+`.
    std::string s;
    std::string t;
    Word equal;
};

// Takes the comparisons that only read their texts. StrEqualUpper changes both of its arguments
// and is tested on its own buffers. The Text temporaries live until the whole expectation has been
// evaluated, so the views passed to `compare` stay valid during the call.
void ExpectAll(Word (*compare)(CStr, CStr), const char* name, std::initializer_list<CompareCase> cases) {
    for (const CompareCase& c : cases)
        EXPECT_EQ(compare(Text(c.s).cstr(), Text(c.t).cstr()), c.equal) << name << "('" << c.s << "', '" << c.t << "')";
}

// AB and ABC are tried in both orders, since either string may be the one whose CR meets a byte of
// the other.
TEST(StrEqual, NeedsTheSameBytesAndEnd) {
    ExpectAll(StrEqual, "StrEqual",
              {{"MOV", "MOV", 1}, {"MOV", "mov", 0}, {"AB", "ABC", 0}, {"ABC", "AB", 0}, {"", "", 1}});
}

// The fold looks at the distance between bytes, not at letters: '0' is 30h and matches 10h. The CR
// must be left out of it, as '-' (2Dh) is exactly 20h above CR (0Dh), and yet "A-" must differ
// from "A".
TEST(StrEqualNoCase, FoldsBytesTwentyHexApart) {
    ExpectAll(StrEqualNoCase, "StrEqualNoCase",
              {{"mov", "MOV", 1},
               {"A-", "A", 0},
               {"\x40", "\x60", 1},  // not letters, still folded
               {"0", "\x10", 1},
               {"[", "{", 1},
               {"\xC1", "\xE1", 1},
               {"A", "B", 0},
               {"A", "\x61\x20", 0},
               {"AB", "ABC", 0},
               {"", "", 1},
               {"", "A", 0}});
}

// The arguments are writable and keep their upper-cased text after the call, so a caller who needs
// the original case must copy it first.
TEST(StrEqualUpper, UpperCasesBothInPlace) {
    TestBuffer s("mov`");
    TestBuffer t("MOV@");
    EXPECT_EQ(StrEqualUpper(s.str(), t.str()), 1);
    EXPECT_EQ(s.text(), "MOV@");
    EXPECT_EQ(t.text(), "MOV@");
    TestBuffer a("ab");
    TestBuffer b("abc");
    EXPECT_EQ(StrEqualUpper(a.str(), b.str()), 0);
    // The c is upper-cased too, although the strings already differ there: the conversion of t
    // does not stop where s ends.
    EXPECT_EQ(b.text(), "ABC");
}

// Space, tab and CR end a word, and the ender itself is compared: "MOV AX" and "MOV<tab>BX" have
// the same word but differ. A leading space gives an empty word, so " AX" equals " BX".
TEST(StrEqualFirstWord, NeedsTheSameEnderInT) {
    ExpectAll(StrEqualFirstWord, "StrEqualFirstWord",
              {{"MOV AX", "MOV BX", 1},
               {"MOV AX", "MOV\tBX", 0},
               {"MOV", "MOV", 1},
               {"MOV AX", "MOV", 0},
               {"MOV\tAX", "MOV\t", 1},
               {"MOV AX", "mov AX", 0},
               {"MOV,AX", "MOV,BX", 0},  // a comma is no ender here
               {"MOV,AX", "MOV,AX", 1},
               {" AX", " BX", 1}});
}

// The words must end at the same place, but not with the same byte: the CR of "" matches the space
// of " X", as both words are empty.
TEST(StrEqualFirstWordNoCase, AnyEnderMatchesAnyEnder) {
    ExpectAll(StrEqualFirstWordNoCase, "StrEqualFirstWordNoCase",
              {{"MOV AX", "mov", 1},
               {"mov\tAX", "MOV BX", 1},
               {"MOV", "MOVE", 0},
               {"MOVE", "MOV", 0},
               {"MO", "MOV", 0},
               {"", " X", 1},
               {"MOV,AX", "MOV,BX", 0}});
}

// Punctuation ends the word here, but both texts must have the same ender: a comma does not match
// a full stop, nor a colon the CR.
TEST(StrEqualFirstWordPunct, EndsAtPunctuation) {
    ExpectAll(StrEqualFirstWordPunct, "StrEqualFirstWordPunct",
              {{"AX,BX", "AX,CX", 1},
               {"AX,BX", "AX.CX", 0},
               {"AX]", "AX]", 1},
               {"AX[", "AX[1", 1},
               {"ax,BX", "AX,BX", 0},
               {"AX:", "AX", 0}});
}

// Enders match one another, the CR included, so "AX?" equals "ax". A hyphen is no ender, which
// keeps "AX-" apart from "AX".
TEST(StrEqualFirstWordPunctNoCase, AnyPunctEnderMatchesAnother) {
    ExpectAll(StrEqualFirstWordPunctNoCase, "StrEqualFirstWordPunctNoCase",
              {{"ax,BX", "AX.CX", 1},
               {"AX?", "ax", 1},
               {"AX!", "AX'", 1},
               {"AX\"", "AX(", 1},
               {"AX)", "AX:", 1},
               {"AX", "AXE", 0},
               {"AX-", "AX", 0}});
}

TEST(StrComparisons, StopAtTheEndOfFullBuffers) {
    // Three bytes of text in a buffer of three leave no room for a CR, so the end of the buffer
    // has to count as the end of the string and of the word.
    TestBuffer full("ABC", 3);
    EXPECT_EQ(StrEqual(full.cstr(), Text("ABC").cstr()), 1);
    EXPECT_EQ(StrEqualNoCase(full.cstr(), Text("abc").cstr()), 1);
    EXPECT_EQ(StrEqualFirstWord(full.cstr(), Text("ABC").cstr()), 1);
    EXPECT_EQ(StrEqualFirstWordPunctNoCase(full.cstr(), Text("abcd").cstr()), 0);
}

}  // namespace
