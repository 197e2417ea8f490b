/*
 * Turns a text screen into readable text and compares that text with a stored file. Capture copies
 * the cells out of the machine, Render works on that copy alone, and Check takes the finished
 * string, so a screen recorded during a run can still be rendered after the machine has moved on.
 * Each cell holds its character in the low byte and its attribute in the high byte.
 */
#include "golden_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace golden {

namespace {

const char* const colourNames[16] = {
    "black",     "blue",       "green",       "cyan",      "red",           "magenta", "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

}  // namespace

Cells Capture(const pc::Machine& m) {
    Cells cells(Columns * Rows);
    for (unsigned row = 0; row < Rows; ++row)
        for (unsigned column = 0; column < Columns; ++column) cells[row * Columns + column] = m.textCell(row, column);
    return cells;
}

// at() throws past the last cell, but a column of 80 or more lands in a later row: row 0, column
// 80 reads row 1, column 0.
std::uint16_t CellAt(const Cells& cells, unsigned row, unsigned column) { return cells.at(row * Columns + column); }

// Characters as they stand (anything outside 20h-7Eh as '?', listed after
// the legend), then one letter per cell for its attribute, with a legend.
std::string Render(const std::string& title, const Cells& screen) {
    std::ostringstream out;
    std::map<std::uint8_t, char> letters;
    std::string order;
    std::ostringstream others;
    char row[4];

    out << title << "\n\ncharacters\n";
    for (unsigned r = 0; r < Rows; ++r) {
        std::snprintf(row, sizeof row, "%02u", r);
        out << row << '|';
        for (unsigned c = 0; c < Columns; ++c) {
            unsigned ch = CellAt(screen, r, c) & 0xFF;
            bool plain = ch >= 0x20 && ch <= 0x7E;
            out << (plain ? static_cast<char>(ch) : '?');
            // The stream is put back to decimal here, or the row and column of the next entry
            // would come out in hexadecimal.
            if (!plain) others << "  row " << r << " column " << c << ": " << std::hex << ch << std::dec << "h\n";
        }
        out << "|\n";
    }
    out << "\nattributes\n";
    for (unsigned r = 0; r < Rows; ++r) {
        std::snprintf(row, sizeof row, "%02u", r);
        out << row << '|';
        for (unsigned c = 0; c < Columns; ++c) {
            std::uint8_t attribute = static_cast<std::uint8_t>(CellAt(screen, r, c) >> 8);
            if (!letters.count(attribute)) {
                // The right side of an assignment is evaluated first since C++17, so size() does
                // not yet count the new entry: the first attribute met gets 'a', the second 'b'.
                letters[attribute] = static_cast<char>('a' + letters.size());
                order += static_cast<char>(attribute);
            }
            out << letters[attribute];
        }
        out << "|\n";
    }
    out << "\nlegend\n";
    for (char a : order) {
        // Where char is signed, an attribute of 80h or more is negative in the string; the cast
        // restores 0 to 255, so both halves index the sixteen names. 1Fh gives "white on blue".
        std::uint8_t attribute = static_cast<std::uint8_t>(a);
        char code[8];
        std::snprintf(code, sizeof code, "%02Xh", attribute);
        out << "  " << letters[attribute] << " = " << code << " " << colourNames[attribute & 0x0F] << " on "
            << colourNames[attribute >> 4] << "\n";
    }
    std::string rest = others.str();
    out << "\nother characters\n" << (rest.empty() ? "  none\n" : rest);
    return out.str();
}

// The skip and the assertions return from this function only; the calling test runs on after it.
void Check(const std::string& rendered, const std::string& path) {
    if (std::getenv("CONFORM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << rendered;
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing; run with CONFORM_UPDATE_GOLDEN=1 to write it";
    std::stringstream golden;
    golden << in.rdbuf();
    std::istringstream want(golden.str()), got(rendered);
    for (unsigned line = 1;; ++line) {
        std::string w, g;
        bool haveWant = static_cast<bool>(std::getline(want, w));
        bool haveGot = static_cast<bool>(std::getline(got, g));
        if (!haveWant && !haveGot) break;
        // The text that runs out first yields "<end>", so a missing or extra line fails too. The
        // first difference ends the comparison.
        ASSERT_EQ(haveGot ? g : "<end>", haveWant ? w : "<end>") << path << " differs at its line " << line;
    }
}

}  // namespace golden
