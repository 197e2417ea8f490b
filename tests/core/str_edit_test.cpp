// Editing CR strings in place, and the bound that growing strings stop at.
#include <gtest/gtest.h>

#include "core/str.h"
#include "str_test_buffer.h"

namespace {

// The walk ends at the CR before any comparison with the searched byte, so a search for CR cannot
// remove the terminator and run the string on into the bytes behind it.
TEST(StrReplaceChar, ReplacesEveryMatchBeforeTheCr) {
    TestBuffer s("A,B,C", 8);
    StrReplaceChar(s.str(), ',', ' ');
    EXPECT_EQ(s.raw(), std::string("A B C\r##"));
    StrReplaceChar(s.str(), CR, 'X');  // the CR is never a match
    EXPECT_EQ(s.raw(), std::string("A B C\r##"));
}

// Each removal moves the rest of the string, CR included, one place left and leaves the old CR
// where it was. "A  B" loses two spaces and so ends in three CRs. The byte that moves into the gap
// is examined as well, or the second space of a run would stay.
TEST(StrRemoveChar, RemovesRunsAndLeavesCrBehind) {
    struct Case {
        const char* in;
        Byte b;
        std::string raw;
    } cases[] = {
        {"A  B", ' ', "AB\r\r\r#"},  // each removal moved the CR one place left
        {"   ", ' ', "\r\r\r\r##"},
        {"ABC", 'X', "ABC\r##"},
        {"XAXBX", 'X', "AB\r\r\r\r"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.in, 6);
        StrRemoveChar(s.str(), c.b);
        EXPECT_EQ(s.raw(), c.raw) << c.in;
    }
}

// Odd and even lengths are both covered: the middle byte of ABC stays in place, while ABCD has two
// pairs to swap.
TEST(StrReverse, ReversesTheBytesBeforeTheCr) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"ABC", "CBA"}, {"AB", "BA"}, {"A", "A"}, {"ABCD", "DCBA"}, {"", ""}};
    for (const Case& c : cases) {
        TestBuffer s(c.in);
        StrReverse(s.str());
        EXPECT_EQ(s.text(), c.out);
    }
    // The view starts on the CR, so its length is 0. A reversal that took length - 1 as its last
    // index without a check would reach the Z in front of the view.
    TestBuffer emptyAfterZ("Z", 4);
    emptyAfterZ.bytes[1] = CR;
    StrReverse(StrFrom(emptyAfterZ.str(), 1));
    EXPECT_EQ(emptyAfterZ.raw(), std::string("Z\r##"));  // the byte before is untouched
}

// StrInsert and StrInsertBuffered give the same strings.
struct InsertCase {
    const char* s;
    const char* t;
    // Counts from 1 and names the byte to insert before: with p = 4, MOVAX gets its comma in front
    // of the A. Values outside the string are brought to its nearer end.
    Word p;
    const char* out;
};
// Shared by the tests of both insert functions, so a case added here binds both. Every result fits
// the 16-byte buffers used there; cutting has its own tests below.
const InsertCase insertCases[] = {
    {"MOVAX", ",", 4, "MOV,AX"}, {"AB", "XY", 1, "XYAB"}, {"AB", "XY", 3, "ABXY"},
    {"AB", "", 2, "AB"},         {"", "XY", 1, "XY"},     {"AB", "XY", 0, "XYAB"},  // p below 1: the start
    {"AB", "XY", 9, "ABXY"},  // p past the end: appended
};

TEST(StrInsert, InsertsBeforePosition) {
    for (const InsertCase& c : insertCases) {
        TestBuffer s(c.s, 16);
        StrInsert(s.str(), Text(c.t).cstr(), c.p);
        EXPECT_EQ(s.text(), c.out) << c.s << " + " << c.t << " at " << c.p;
    }
}

TEST(StrInsertBuffered, GivesTheSameAsStrInsert) {
    for (const InsertCase& c : insertCases) {
        TestBuffer s(c.s, 16);
        StrInsertBuffered(s.str(), Text(c.t).cstr(), c.p);
        EXPECT_EQ(s.text(), c.out) << c.s << " + " << c.t << " at " << c.p;
    }
}

// B and its CR move two places right to make room for XY. Comparing the raw bytes shows that
// nothing behind the new CR was written.
TEST(StrInsert, MovesOnlyTheTailWithItsCr) {
    TestBuffer s("AB", 8);
    StrInsert(s.str(), Text("XY").cstr(), 2);
    EXPECT_EQ(s.raw(), std::string("AXYB\r###"));
}

// The tail is parked in the shared resultBuffer while t is put in place, so a text that a caller
// kept there is lost. StrEqualCellsNoCase uses the same buffer.
TEST(StrInsertBuffered, LeavesTheTailInResultBuffer) {
    TestBuffer s("MOVAX", 16);
    StrInsertBuffered(s.str(), Text(",").cstr(), 4);
    EXPECT_EQ(TextOf(StrOf(resultBuffer)), "AX");
}

TEST(StrInsertFill, LeavesTheTailInResultBuffer) {
    TestBuffer s("MOVAX", 16);
    // The count comes before the position here, while StrFillAt takes the position first. Both are
    // plain Words, so the compiler does not notice a swap.
    StrInsertFill(s.str(), ' ', 2, 4);
    EXPECT_EQ(s.text(), "MOV  AX");
    EXPECT_EQ(TextOf(StrOf(resultBuffer)), "AX");
}

TEST(StrAppend, AppendsAtTheEnd) {
    TestBuffer s("AB", 8);
    StrAppend(s.str(), Text("CD").cstr());
    EXPECT_EQ(s.text(), "ABCD");
    // An empty t leaves the text as it is, with its CR at the same place.
    StrAppend(s.str(), Text("").cstr());
    EXPECT_EQ(s.text(), "ABCD");
}

// Where the text fits, only its bytes and the new CR are written; where it
// does not, it is cut so that the CR is the buffer's last byte.
TEST(StrAppend, FillsTheRoomAndCutsWhatPassesIt) {
    struct Case {
        const char* s;
        const char* t;
        // Counts the CR: AB and CDE make five bytes and need a size of 6.
        std::size_t size;
        const char* raw;
    } cases[] = {
        {"AB", "CD", 8, "ABCD\r###"},
        {"AB", "CDE", 6, "ABCDE\r"},    // just fits: the CR is the last byte
        {"AB", "CDEF", 6, "ABCDE\r"},   // one too many
        {"AB", "CDEFGH", 4, "ABC\r"},
        {"ABC", "D", 3, "AB\r"},          // a full buffer without CR is cut
        {"", "XY", 3, "XY\r"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s, c.size);
        StrAppend(s.str(), Text(c.t).cstr());
        EXPECT_EQ(s.raw(), std::string(c.raw)) << c.s << " + " << c.t;
    }
}

TEST(StrInsertFill, InsertsCopiesOfAByte) {
    struct Case {
        const char* s;
        Word n;
        Word p;
        const char* out;
    } cases[] = {{"AB", 3, 2, "A***B"}, {"AB", 0, 2, "AB"}, {"AB", 2, 3, "AB**"}, {"", 2, 1, "**"}};
    // A count of 0 changes nothing, and a position just behind the last byte, 3 for AB, appends
    // the copies.
    for (const Case& c : cases) {
        TestBuffer s(c.s, 16);
        StrInsertFill(s.str(), '*', c.n, c.p);
        EXPECT_EQ(s.text(), c.out) << c.s << " " << c.n << " at " << c.p;
    }
}

// Growth past the buffer is cut so that the CR is the buffer's last byte.
TEST(StrInsertBound, CutsAtTheBufferEnd) {
    // Far longer than the six-byte destination, so the inserted text itself must be cut and no
    // byte of the old tail is left.
    std::string longText(300, 'X');
    // In the first case A, XYZ and BCD would need seven bytes and a CR. Six are available, so five
    // text bytes stay and C and D are lost from the end of the tail.
    struct Case {
        const char* s;
        std::string t;
        Word p;
        std::string raw;
    } cases[] = {
        {"ABCD", "XYZ", 2, "AXYZB\r"},
        {"ABCD", "XY", 3, "ABXYC\r"},
        {"ABCDE", "X", 6, "ABCDE\r"},  // exactly full: the appended byte is cut
        {"ABCDEF", "X", 1, "XABCD\r"},  // no CR in the buffer to begin with
        {"AB", longText, 1, "XXXXX\r"},
    };
    for (const Case& c : cases) {
        TestBuffer a(c.s, 6);
        TestBuffer t(c.t);
        StrInsert(a.str(), t.cstr(), c.p);
        EXPECT_EQ(a.raw(), c.raw) << "StrInsert " << c.s;
        // A second buffer from the same text, since the first insert has already changed `a`.
        TestBuffer b(c.s, 6);
        StrInsertBuffered(b.str(), t.cstr(), c.p);
        EXPECT_EQ(b.raw(), c.raw) << "StrInsertBuffered " << c.s;
    }
}

TEST(StrInsertFillBound, CutsAtTheBufferEnd) {
    TestBuffer s("ABCD", 6);
    StrInsertFill(s.str(), '*', 3, 2);
    EXPECT_EQ(s.raw(), std::string("A***B\r"));
    TestBuffer many("AB", 6);
    // The count is bounded by the room, not the other way round: after A, four of the 60000 copies
    // fit before the CR.
    StrInsertFill(many.str(), '*', 60000, 2);
    EXPECT_EQ(many.raw(), std::string("A****\r"));
}

TEST(StrAppendBound, CutsAtTheBufferEnd) {
    TestBuffer s("AB", 4);
    StrAppend(s.str(), Text("CDEF").cstr());
    EXPECT_EQ(s.raw(), std::string("ABC\r"));
}

// The tail and its CR move left over the deleted bytes. From ABCDEF with p = 2 and n = 3, E, F and
// CR go to offsets 1 to 3, and the old E, F and CR remain at offsets 4 to 6. A position of 0, or
// at the CR or beyond, deletes nothing.
TEST(StrDeleteRange, RemovesNBytesFromPosition) {
    struct Case {
        const char* s;
        Word p;
        Word n;
        std::string raw;
    } cases[] = {
        {"ABCDEF", 2, 3, "AEF\rEF\r#"},  // the bytes after the new CR keep their values
        {"ABCDEF", 1, 6, "\rBCDEF\r#"},
        {"ABC", 2, 10, "A\rC\r####"},  // stops at the CR
        {"ABC", 0, 1, "ABC\r####"},
        {"ABC", 4, 1, "ABC\r####"},
        {"ABC", 1, 0, "ABC\r####"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s, 8);
        StrDeleteRange(s.str(), c.p, c.n);
        EXPECT_EQ(s.raw(), c.raw) << c.s << " " << c.p << " " << c.n;
    }
}

TEST(StrTruncate, StoresACrAtOffsetN) {
    struct Case {
        const char* s;
        // An offset from 0, and so the number of bytes kept, unlike the positions p, which count
        // from 1. It is a Dword and may exceed what a Word holds, as 70000 does.
        Dword n;
        std::string raw;
    } cases[] = {
        {"ABCDEF", 2, "AB\rDEF\r#"},
        {"ABCDEF", 0, "\rBCDEF\r#"},
        {"ABC", 3, "ABC\r####"},
        {"ABC", 5, "ABC\r####"},  // past the end: nothing to cut
        {"ABC", 70000, "ABC\r####"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s, 8);
        StrTruncate(s.str(), c.n);
        EXPECT_EQ(s.raw(), c.raw) << c.s << " " << c.n;
    }
}

// The length never changes: bytes are replaced from p on until t ends or the CR of s is reached.
// Unlike StrInsert, a position of 0 or past the end is not moved to the nearer end; nothing is
// written.
TEST(StrOverwrite, WritesTOverSWithoutPassingItsCr) {
    struct Case {
        const char* s;
        const char* t;
        Word p;
        std::string raw;
    } cases[] = {
        {"ABCDEF", "XY", 3, "ABXYEF\r#"},
        {"ABCDEF", "", 3, "ABCDEF\r#"},
        {"ABC", "XYZ", 2, "AXY\r####"},  // Z would reach the CR
        {"ABC", "XY", 0, "ABC\r####"},
        {"ABC", "XY", 9, "ABC\r####"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s, 8);
        StrOverwrite(s.str(), Text(c.t).cstr(), c.p);
        EXPECT_EQ(s.raw(), c.raw) << c.s << " " << c.t << " " << c.p;
    }
}

// Returns 1 when something was removed and 0 when s was left alone. Only the first match goes, so
// ABAB keeps its second AB.
TEST(StrDeleteSubstring, RemovesTheFirstOccurrence) {
    struct Case {
        const char* s;
        const char* t;
        Word found;
        const char* out;
    } cases[] = {
        {"MOV AX,BX", "AX", 1, "MOV ,BX"},
        {"ABAB", "AB", 1, "AB"},
        {"ABC", "X", 0, "ABC"},
        {"AB", "ABC", 0, "AB"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s);
        EXPECT_EQ(StrDeleteSubstring(s.str(), Text(c.t).cstr()), c.found) << c.s;
        EXPECT_EQ(s.text(), c.out) << c.s;
    }
}

// The search must also see matches that a deletion creates: AABBCC loses the AB in its middle,
// becomes ABCC, and then loses the AB now at its start. The repetition has to end for an empty t
// too, whose deletion would never shorten s.
TEST(StrDeleteAllSubstrings, DeletesOccurrencesThatDeletionsForm) {
    struct Case {
        const char* s;
        const char* t;
        const char* out;
    } cases[] = {
        {"AABBCC", "AB", "CC"},
        {"ABAB", "AB", ""},
        {"XYZ", "Q", "XYZ"},
        {"XYZ", "", "XYZ"},  // an empty t removes nothing
        {"A B C", " ", "ABC"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s);
        StrDeleteAllSubstrings(s.str(), Text(c.t).cstr());
        EXPECT_EQ(s.text(), c.out) << c.s << " less " << c.t;
    }
}

// Filling stops before the CR, so the length stays the same: ABC with p = 2 and n = 10 gets only
// two stars. Position 4 of ABC is the CR itself and, like position 0, fills nothing.
TEST(StrFillAt, FillsFromPositionNeverAtOrPastTheCr) {
    struct Case {
        const char* s;
        Word p;
        Word n;
        std::string raw;
    } cases[] = {
        {"ABCDEF", 2, 3, "A***EF\r#"},
        {"ABC", 2, 10, "A**\r####"},
        {"ABC", 1, 0, "ABC\r####"},
        {"ABC", 0, 2, "ABC\r####"},
        {"ABC", 4, 2, "ABC\r####"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.s, 8);
        StrFillAt(s.str(), '*', c.p, c.n);
        EXPECT_EQ(s.raw(), c.raw) << c.s << " " << c.p << " " << c.n;
    }
}

}  // namespace
