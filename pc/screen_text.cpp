/*
 * Reads the text buffer cell by cell and joins the rows into UTF-8 lines, dropping the attributes.
 */
#include "pc/screen_text.h"

#include "pc/cp437.h"

namespace pc {

namespace {
bool ShowsBlank(std::uint8_t character) {
    return character == 0x20 || character == 0x00;
}
}  // namespace

std::string screenRowText(const Machine& m, unsigned row) {
    // Scanning from the right keeps blanks between words; a row of blanks alone ends at 0 and
    // gives an empty string.
    unsigned end = m.textColumns();
    while (end > 0 && ShowsBlank(static_cast<std::uint8_t>(m.textCell(row, end - 1)))) --end;
    std::string text;
    for (unsigned column = 0; column < end; ++column)
        text += cp437ToUtf8(static_cast<std::uint8_t>(m.textCell(row, column)));
    return text;
}

std::string screenText(const Machine& m) {
    std::string text;
    for (unsigned row = 0; row < m.textRows(); ++row) {
        text += screenRowText(m, row);
        text += '\n';
    }
    return text;
}

}  // namespace pc
