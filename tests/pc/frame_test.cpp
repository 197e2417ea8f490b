// Terminal drawing: colours of an attribute, whole and partial redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "pc/frame.h"

namespace {

// A cell has its attribute in the high byte and its character in the low byte, so 0x0720 is a
// space in light grey on black. The cursor fields keep their defaults, and tests that expect ESC
// [?25l need that default to be hidden.
pc::Frame Blank(unsigned columns, unsigned rows) {
    pc::Frame f;
    f.columns = columns;
    f.rows = rows;
    f.cells.assign(columns * rows, 0x0720);
    return f;
}

// The search resumes one byte after each hit, so overlapping matches count too.
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct AttributeCase {
    std::uint8_t attribute;
    const char* sequence;
};

// The low four bits pick the foreground, the high four the background. The PC numbers blue as 1
// and red as 4, the terminal the other way round, so 0x1F gives 97 and 44, not 41. Bright colours
// start at 90 and 100 instead of 30 and 40: 0xC7 has background 12, bright red, hence 101.
TEST(Frame, AttributesGiveTheSixteenColours) {
    const AttributeCase cases[] = {
        {0x07, "\x1b[0;37;40m"},  // light grey on black
        {0x0F, "\x1b[0;97;40m"},  // white
        {0x1F, "\x1b[0;97;44m"},  // white on blue
        {0x47, "\x1b[0;37;41m"},  // light grey on red
        {0x0E, "\x1b[0;93;40m"},  // yellow
        {0x06, "\x1b[0;33;40m"},  // brown
        {0x5A, "\x1b[0;92;45m"},  // light green on magenta
        {0xC7, "\x1b[0;37;101m"}, // bit 7: bright red background
        {0x30, "\x1b[0;30;46m"},  // black on cyan
        {0x01, "\x1b[0;34;40m"},  // blue
        {0x02, "\x1b[0;32;40m"},  // green
        {0x03, "\x1b[0;36;40m"},  // cyan
        {0x04, "\x1b[0;31;40m"},  // red
        {0x05, "\x1b[0;35;40m"},  // magenta
        {0x08, "\x1b[0;90;40m"},  // dark grey
        {0x09, "\x1b[0;94;40m"},  // light blue
        {0x0B, "\x1b[0;96;40m"},  // light cyan
        {0x0C, "\x1b[0;91;40m"},  // light red
        {0x0D, "\x1b[0;95;40m"},  // light magenta
        {0x60, "\x1b[0;30;43m"},  // brown background
        {0xE0, "\x1b[0;30;103m"}, // bit 7: yellow background
        {0xF8, "\x1b[0;90;107m"}, // bit 7: white background
        {0x87, "\x1b[0;37;100m"}, // bit 7 on black: dark grey background
    };
    for (const AttributeCase& c : cases) EXPECT_EQ(pc::attributeSequence(c.attribute), c.sequence) << std::hex << int(c.attribute);
}

TEST(Frame, FirstFrameDrawsEveryCell) {
    pc::Frame f = Blank(3, 2);
    f.cells[1] = 0x1FC9;
    const std::string out = pc::renderFrame(f, nullptr);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(Count(out, " "), 5u);
    EXPECT_NE(out.find("\x1b[0;97;44m╔"), std::string::npos);
    EXPECT_EQ(Count(out, "H"), 2u) << "one move to each row; the hidden cursor needs none";
    EXPECT_NE(out.find("\x1b[?25l"), std::string::npos) << "the cursor is hidden";
}

// Cells are indexed by row * 80 + column from 0, while cursor moves count from 1: cell 805 is row
// 10, column 5, drawn at 11;6. B follows A with the same attribute, so it needs neither a move nor
// a colour; Z needs both.
TEST(Frame, OnlyChangedCellsAreRedrawn) {
    const pc::Frame before = Blank(80, 50);
    pc::Frame after = before;
    after.cells[10 * 80 + 5] = 0x0741;
    after.cells[10 * 80 + 6] = 0x0742;
    after.cells[49 * 80 + 79] = 0x4F5A;
    const std::string out = pc::renderFrame(after, &before);
    EXPECT_EQ(out, "\x1b[11;6H\x1b[0;37;40mAB\x1b[50;80H\x1b[0;97;41mZ\x1b[0m\x1b[?25l");
}

TEST(Frame, AnUnchangedFrameSendsNothing) {
    const pc::Frame f = Blank(80, 25);
    EXPECT_EQ(pc::renderFrame(f, &f), "");
}

// Only the cursor differs, so no colour and no closing reset are sent, just the move from 0-based
// 3, 7 to 4;8 and the show sequence.
TEST(Frame, CursorFollowsTheMachine) {
    pc::Frame before = Blank(80, 25);
    pc::Frame after = before;
    after.cursorVisible = true;
    after.cursorRow = 3;
    after.cursorColumn = 7;
    EXPECT_EQ(pc::renderFrame(after, &before), "\x1b[4;8H\x1b[?25h");
}

// The first 25 rows are equal in both frames, yet all 4000 cells must be sent, because the new
// size clears the terminal first.
TEST(Frame, ANewSizeRedrawsWhole) {
    const pc::Frame small = Blank(80, 25);
    const pc::Frame large = Blank(80, 50);
    const std::string out = pc::renderFrame(large, &small);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(Count(out, " "), 80u * 50u);
}

TEST(Frame, MachineFrameHasTheBiosGeometryAndCursor) {
    pc::Machine m;
    // The byte at 0x84 holds the number of the last row, so 49 means 50 rows.
    m.memory.write8(pc::BiosDataSeg, 0x84, 49);
    // A row takes 160 bytes, two for each of 80 cells, so 160 + 2 is row 1, column 1.
    m.memory.write16(pc::TextBufferSeg, 160 + 2, 0x1E31);
    // The high byte is the cursor's row, the low byte its column.
    m.memory.write16(pc::BiosDataSeg, 0x50, 0x0203);
    pc::Frame f = pc::frameOf(m);
    EXPECT_EQ(f.rows, 50u);
    EXPECT_EQ(f.columns, 80u);
    EXPECT_EQ(f.cell(1, 1), 0x1E31);
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 2u);
    EXPECT_EQ(f.cursorColumn, 3u);
    m.memory.write8(pc::BiosDataSeg, 0x61, 0x26);  // start line with bit 5: hidden
    EXPECT_FALSE(pc::frameOf(m).cursorVisible);
}

TEST(Frame, SizeNoticeIsCentred) {
    const std::string out = pc::renderSizeNotice(80, 25, 80, 50);
    EXPECT_NE(out.find("at least 80 x 50"), std::string::npos);
    EXPECT_NE(out.find("This one is 80 x 25."), std::string::npos);
    // Counted from 0 the first line is (25 - 3) / 2 = 11, which the cursor move writes as 12.
    EXPECT_NE(out.find("\x1b[12;"), std::string::npos) << "three lines from row 11 of 25";
}

struct NoticeLine {
    unsigned row, column;  // 1-based, as the cursor moves give them
    std::string text;
};

// The lines of a size notice: the text after each cursor move ESC [ row ; column H.
std::vector<NoticeLine> NoticeLines(const std::string& notice) {
    std::vector<NoticeLine> lines;
    for (std::size_t at = notice.find("\x1b["); at != std::string::npos; at = notice.find("\x1b[", at)) {
        std::size_t end = at + 2;
        while (end < notice.size() && (std::isdigit(static_cast<unsigned char>(notice[end])) || notice[end] == ';')) ++end;
        const std::string parameters = notice.substr(at + 2, end - at - 2);
        const std::size_t semicolon = parameters.find(';');
        at = end;
        // Colour sequences end in m, and ESC [?25l has no digits right after the bracket, so both
        // are skipped here.
        if (end == notice.size() || notice[end] != 'H' || semicolon == std::string::npos) continue;
        // With no escape after the last line, find gives npos, which min cuts to the length. In
        // ESC [12;5HHi the move's H is at index 6 and the text starts at 7.
        const std::size_t textEnd = std::min(notice.find('\x1b', end), notice.size());
        lines.push_back({static_cast<unsigned>(std::stoul(parameters.substr(0, semicolon))),
                         static_cast<unsigned>(std::stoul(parameters.substr(semicolon + 1))),
                         notice.substr(end + 1, textEnd - end - 1)});
    }
    return lines;
}

std::vector<std::string> Texts(const std::vector<NoticeLine>& lines) {
    std::vector<std::string> texts;
    for (const NoticeLine& line : lines) texts.push_back(line.text);
    return texts;
}

TEST(Frame, SizeNoticeBreaksAtWordsAndShortensToFit) {
    using Lines = std::vector<std::string>;
    // The first line has 39 characters; adding the next word, 80, would make 42 and pass the limit
    // of 40.
    EXPECT_EQ(Texts(NoticeLines(pc::renderSizeNotice(40, 25, 80, 50))),
              (Lines{"This program needs a window of at least", "80 x 50.", "This one is 40 x 25.",
                     "Enlarge the window, or press Esc to", "quit."}));
    // The full wording would take five lines at this width, one more than the window has, so a
    // shorter one without the present size is expected.
    EXPECT_EQ(Texts(NoticeLines(pc::renderSizeNotice(30, 4, 80, 50))),
              (Lines{"This program needs a window of", "at least 80 x 50.", "Enlarge it, or press Esc to", "quit."}));
    EXPECT_EQ(Texts(NoticeLines(pc::renderSizeNotice(20, 3, 80, 50))), (Lines{"Needs 80 x 50.", "Esc quits."}));
    EXPECT_EQ(Texts(NoticeLines(pc::renderSizeNotice(4, 2, 80, 50))), (Lines{"Need", "s 80"})) << "a word too long is cut";
}

TEST(Frame, SizeNoticeStaysInsideAnyWindow) {
    for (unsigned columns = 1; columns <= 80; ++columns) {
        for (unsigned rows = 1; rows < 50; ++rows) {
            const std::vector<NoticeLine> lines = NoticeLines(pc::renderSizeNotice(columns, rows, 80, 50));
            ASSERT_FALSE(lines.empty());
            ASSERT_LE(lines.size(), rows) << columns << " x " << rows;
            for (const NoticeLine& line : lines) {
                ASSERT_FALSE(line.text.empty()) << columns << " x " << rows;
                ASSERT_NE(line.text.front(), ' ') << columns << " x " << rows;
                ASSERT_LE(line.row, rows) << columns << " x " << rows;
                // Columns count from 1, so column - 1 + length is the last column used: 36
                // characters from column 3 end at 38.
                ASSERT_LE(line.column - 1 + line.text.size(), columns) << columns << " x " << rows << ": " << line.text;
            }
        }
    }
}

}  // namespace
