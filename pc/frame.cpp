/*
 * Copies the machine's text screen into a frame and turns frames into escape sequences for an ANSI
 * terminal. Rendering walks the new frame, skips cells equal to the previous one, and tracks the
 * terminal's cursor and colours so that moves and colour changes are sent only when needed; the
 * PC's cursor is restored last. A separate screen, its text wrapped and centred, asks for a larger
 * window.
 */
#include "pc/frame.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "pc/cp437.h"

namespace pc {

namespace {

// The VGA's colour order (blue, green, red bits) as ANSI colour numbers.
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Rows and columns count from 0 here but from 1 in the terminal: cell (0, 0) gives ESC [1;1H.
std::string MoveTo(unsigned row, unsigned column) {
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

bool CursorShows(std::uint8_t start, std::uint8_t end) {
    // Bit 5 of the start line turns the cursor off, as does a start below the end.
    return !(start & 0x20) && (start & 0x1F) <= (end & 0x1F);
}

std::string CursorSequence(const Frame& f) {
    if (!f.cursorVisible) return "\x1b[?25l";
    return MoveTo(f.cursorRow, f.cursorColumn) + "\x1b[?25h";
}

// The text in lines of at most `width` characters, broken at blanks; a word
// longer than the width is cut.
std::vector<std::string> WrapAtWords(std::string_view text, unsigned width) {
    std::vector<std::string> lines;
    std::string line;
    // A width of 0 gives no lines, since cutting words to nothing would never end.
    for (std::size_t at = 0; width > 0 && at < text.size();) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, blank - at);
        at = blank + 1;
        for (;;) {
            // With width 5, "Esc quits." first closes the line "Esc", then cuts off "quits" as a
            // full line and leaves "." to start the next one.
            if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
            if (word.size() + (line.empty() ? 0 : line.size() + 1) <= width) break;
            lines.emplace_back(word.substr(0, width));  // on a line of its own, and still too wide
            word.remove_prefix(width);
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

Frame frameOf(const Machine& m) {
    Frame f;
    f.columns = m.textColumns();
    f.rows = m.textRows();
    f.cells.reserve(f.columns * f.rows);
    for (unsigned row = 0; row < f.rows; ++row)
        for (unsigned column = 0; column < f.columns; ++column) f.cells.push_back(m.textCell(row, column));
    f.cursorRow = m.cursorRow();
    f.cursorColumn = m.cursorColumn();
    // A cursor placed outside the text rows or columns counts as hidden, so no move beyond the
    // frame is sent.
    f.cursorVisible = CursorShows(m.cursorStart(), m.cursorEnd()) && f.cursorRow < f.rows && f.cursorColumn < f.columns;
    return f;
}

// For 1Fh the foreground is 90 + 7 and the background 40 + 4, giving ESC [0;97;44m, bright white
// on blue. The leading 0 clears whatever was set before.
std::string attributeSequence(std::uint8_t attribute) {
    const int foreground = (attribute & 0x08 ? 90 : 30) + ansiColour[attribute & 0x07];
    const int background = (attribute & 0x80 ? 100 : 40) + ansiColour[(attribute >> 4) & 0x07];
    return "\x1b[0;" + std::to_string(foreground) + ';' + std::to_string(background) + 'm';
}

std::string renderFrame(const Frame& next, const Frame* previous) {
    const bool full = !previous || previous->columns != next.columns || previous->rows != next.rows;
    // The colours are reset before the clear because many terminals erase with the current
    // background.
    std::string out = full ? "\x1b[0m\x1b[2J" : "";
    std::optional<std::uint8_t> attribute;  // the terminal's current colours, unknown at first
    for (unsigned row = 0; row < next.rows; ++row) {
        // Starts false in each row, since writing the last column does not reliably carry the
        // terminal's cursor to the next row.
        bool placed = false;  // the terminal's cursor stands at this cell
        for (unsigned column = 0; column < next.columns; ++column) {
            const std::uint16_t cell = next.cell(row, column);
            if (!full && previous->cell(row, column) == cell) {
                // A skipped cell leaves the terminal's cursor behind, so the next changed cell
                // needs a move of its own.
                placed = false;
                continue;
            }
            if (!placed) out += MoveTo(row, column);
            const std::uint8_t wanted = static_cast<std::uint8_t>(cell >> 8);
            // An empty optional differs from every value, so the first cell written always sends
            // its colours.
            if (attribute != wanted) out += attributeSequence(wanted);
            attribute = wanted;
            out += cp437ToUtf8(static_cast<std::uint8_t>(cell));
            placed = true;
        }
    }
    const bool wroteCells = attribute.has_value();
    if (wroteCells) out += "\x1b[0m";
    // Writing cells moved the terminal's cursor; put it back where the PC has it.
    const bool cursorMoved = full || previous->cursorVisible != next.cursorVisible ||
                             previous->cursorRow != next.cursorRow || previous->cursorColumn != next.cursorColumn;
    // Two equal frames thus give an empty string, and a mere cursor change gives only the cursor's
    // sequence.
    if (wroteCells || cursorMoved) out += CursorSequence(next);
    return out;
}

std::string renderSizeNotice(unsigned terminalColumns, unsigned terminalRows, unsigned needColumns,
                             unsigned needRows) {
    const std::string need = std::to_string(needColumns) + " x " + std::to_string(needRows);
    const std::string have = std::to_string(terminalColumns) + " x " + std::to_string(terminalRows);
    // The fullest text that fits: each sentence on lines of its own.
    const std::vector<std::vector<std::string>> texts = {
        {"This program needs a window of at least " + need + ".", "This one is " + have + ".",
         "Enlarge the window, or press Esc to quit."},
        {"This program needs a window of at least " + need + ".", "Enlarge it, or press Esc to quit."},
        {"Needs " + need + ".", "Esc quits."},
    };
    std::vector<std::string> lines;
    for (const std::vector<std::string>& sentences : texts) {
        lines.clear();
        for (const std::string& sentence : sentences) {
            const std::vector<std::string> wrapped = WrapAtWords(sentence, terminalColumns);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        // When even the shortest text is too tall, the loop ends with that one in `lines`, and the
        // cut below keeps its first rows.
        if (lines.size() <= terminalRows) break;
    }
    if (lines.size() > terminalRows) lines.resize(terminalRows);
    std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
    const unsigned count = static_cast<unsigned>(lines.size());
    // Three lines on 24 rows start at row (24 - 3) / 2 = 10; the test keeps the unsigned
    // subtraction from wrapping.
    const unsigned top = terminalRows > count ? (terminalRows - count) / 2 : 0;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned width = static_cast<unsigned>(lines[i].size());
        const unsigned left = terminalColumns > width ? (terminalColumns - width) / 2 : 0;
        out += MoveTo(top + i, left) + lines[i];
    }
    return out;
}

}  // namespace pc
